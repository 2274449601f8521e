/*
 * Keeps one check state per item in mCheckedStates along with a running checked count, and mirrors
 * them onto the rows' "checkBox" buttons. Changes travel both ways. SetChecked and
 * UpdateItemControlState push item states out to the row check boxes with mRelabelling set. A
 * check box's value change comes back through OnItemCheckboxValueChanged, which updates the state,
 * selects the item and notifies clients. Each row passes its check box's hover on to itself and
 * can copy its own looks onto the box. Icons come either from the fourth look's non-client images
 * or from each item's stored overlay.
 */
#include "TQFramework/Controls/CheckedListBox.h"

#include <typeinfo>

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/ControlBase/DockedPart.h"
#include "TQFramework/ControlBase/Look.h"
#include "TQFramework/ControlBase/VisualPart.h"
#include "TQFramework/Controls/CheckedListBoxParams.h"
#include "TQFramework/Defs/Exceptions/TQException.h"

namespace TQ {

// ---- Row ----

LCheckedListBoxItem::~LCheckedListBoxItem() = default;

TQResult LCheckedListBoxItem::Initialize()
{
    TQResult const baseResult = LListBoxItem::Initialize();
    if (Result::Failed(baseResult))
        return baseResult;
    mHandler = LNotificationHandler<LCheckedListBoxItem>::Create(this);
    // A row without a check box still initializes; it just gets no hover relay.
    if (RCPtr<LButton> const box = GetCheckBox(); !!box) {
        TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LCheckedListBoxItem::OnHoverConditionChanged,
                                                          RCPtr<LNotificationDistributor>(box),
                                                          ControlNotifications::kHoverConditionChange, 0));
        box->SetNotFocusable(true);
        box->SetUseParentTooltip(true);
    }
    return Result::OK;
}

NotificationHandlerResultCode LCheckedListBoxItem::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                                      ConstRCPtr<LNotification> const& notification)
{
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LListBoxItem::HandleNotification(distributor, notification);
}

TQResult LCheckedListBoxItem::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                          NotificationIDText id)
{
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LListBoxItem::ForceUnregisterNotification(distributor, id);
}

NotificationHandlerResultCode LCheckedListBoxItem::OnHoverConditionChanged(RCPtr<LNotificationDistributor> const&,
                                                                           ConstRCPtr<LNotification> const& notification)
{
    RCPtr<LConditionsParam> const conditions = RCPtr<LConditionsParam>::Downcast(notification->GetData());
    // Null data counts as the pointer being outside. The result is not handled, so the base row's
    // handler also receives the hover change.
    SetHasLogicalHover(!!conditions && conditions->IsMouseIn());
    return kNotificationNotHandled;
}

TQResult LCheckedListBoxItem::SetActiveLook(unsigned long index, bool exclusive)
{
    TQResult result = LListBoxItem::SetActiveLook(index, exclusive);
    // A failed row look, an uninitialized row or a cleared follow flag leaves the check box's look
    // alone.
    if (Result::Succeeded(result) && IsInitialized() && mCheckBoxLookFollowsItemLook)
        result = SetCheckBoxActiveLook(index, exclusive);
    return result;
}

TQResult LCheckedListBoxItem::SetCheckBoxActiveLook(unsigned long index, bool exclusive)
{
    RCPtr<LButton> const box = GetCheckBox();
    // Also 1 when the row has no check box, since there is then nothing to set.
    if (!IsInitialized() || !box)
        return 1;
    return box->SetActiveLook(index, exclusive);
}

void LayCheckBoxOverlay(LButton& box, ConstRCPtr<LBitmap> const& image)
{
    // Looks the skin does not define are skipped. For example, with three looks and look 1
    // missing, looks 2 and 0 get the image.
    for (unsigned long look = box.GetLookCount(); look > 0; --look)
        if (!!box.GetLook(static_cast<int>(look - 1)))
            box.SetOverlayImage(image, LBitmap::RESIZE_STRETCH, look - 1, true);
}

TQResult LCheckedListBoxItem::SetCheckOverlay(ConstRCPtr<LBitmap> const& image)
{
    if (RCPtr<LButton> const box = GetCheckBox(); !!box)
        LayCheckBoxOverlay(*box, image);
    return Result::OK;
}

RCPtr<LButton> LCheckedListBoxItem::GetCheckBox() const
{
    return RCPtr<LButton>::Downcast(const_cast<LCheckedListBoxItem*>(this)->GetChild(CHECKBOX_NAME));
}

void LCheckedListBoxItem::SetChecked(bool checked)
{
    if (RCPtr<LButton> const box = GetCheckBox(); !!box)
        box->SetValue(checked ? 1.0 : 0.0);
}

void LCheckedListBoxItem::SetCheckBoxVisible(bool visible)
{
    if (RCPtr<LButton> const box = GetCheckBox(); !!box)
        box->SetVisible(visible);
}

void LCheckedListBoxItem::SetCheckBoxIsTransparentToMouse(bool transparent)
{
    if (RCPtr<LButton> const box = GetCheckBox(); !!box)
        box->SetIsTransparentToMouse(transparent);
}

void LCheckedListBoxItem::SetCheckboxIsAutoValueSet(bool autoValueSet)
{
    if (RCPtr<LButton> const box = GetCheckBox(); !!box)
        box->SetIsAutoValueSet(autoValueSet);
}

// ---- List ----

LCheckedListBox::~LCheckedListBox() = default;

TQResult LCheckedListBox::Initialize()
{
    mHandler = LNotificationHandler<LCheckedListBox>::Create(this);
    TQResult const result = LListBox::Initialize();
    if (Result::Failed(result))
        return result;
    // Subclasses (the popup menu) make their own check boxes and take no icons.
    if (typeid(*this) == typeid(LCheckedListBox) && GetLookCount() > kOverlayImagesLook) {
        CollectOverlayImages();
        // The flag is stored in mCheckBoxTransparentToMouse, so rows that AddItemControl creates
        // later get it as well.
        SetCheckBoxIsTransparentToMouse(true);
        // Rows were labelled before the images existed, so they are relabelled from the top line
        // to pick up their icons.
        UpdateItemControlStateRange(GetTopLineIndex());
    }
    return result;
}

void LCheckedListBox::CollectOverlayImages()
{
    RCPtr<LLook> const& look = GetLook(static_cast<int>(kOverlayImagesLook));
    if (!look)
        return;
    // Only parts with a bitmap add an image, so image i need not come from part i.
    for (unsigned long i = 0; i < look->GetNonClientPartsCount(); ++i) {
        RCPtr<LDockedPart> const& part = look->GetNonClientPart(i);
        ConstRCPtr<LVisualPart> const visual = !part ? ConstRCPtr<LVisualPart>() : part->GetVisualPart();
        if (!!visual && visual->HasBitmap())
            mOverlayImages.push_back(visual->GetBitmap());
    }
}

ConstRCPtr<LBitmap> LCheckedListBox::GetCheckboxOverlay(unsigned long index) const
{
    if (index >= GetItemCount())
        return ConstRCPtr<LBitmap>();
    // For example, with 3 images, item 7 gets image 1 (7 mod 3). HasOverlayImages keeps the modulo
    // away from zero images.
    if (HasOverlayImages())
        return mOverlayImages[index % mOverlayImages.size()];
    return mCheckedStates[index].GetCheckBoxOverlay();
}

NotificationHandlerResultCode LCheckedListBox::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                                  ConstRCPtr<LNotification> const& notification)
{
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LListBox::HandleNotification(distributor, notification);
}

TQResult LCheckedListBox::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                      NotificationIDText id)
{
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LListBox::ForceUnregisterNotification(distributor, id);
}

TQResult LCheckedListBox::AddItemControl()
{
    TQResult const result = LListBox::AddItemControl();
    RCPtr<LCheckedListBoxItem> const row =
        Result::Failed(result) ? RCPtr<LCheckedListBoxItem>() : GetCheckedListBoxItemControlAt(GetItemControlCount() - 1);
    // A failed base add, or no checked row at the last place, returns the base's result with
    // nothing more done.
    if (!row)
        return result;
    // A new row takes the list's current settings, so settings made before the row existed still
    // reach it.
    row->SetCheckBoxIsTransparentToMouse(mCheckBoxTransparentToMouse);
    row->SetCheckboxIsAutoValueSet(mCheckBoxAutoValueSet);
    // This subscription is how a user's toggle on any row reaches OnItemCheckboxValueChanged.
    if (RCPtr<LButton> const box = row->GetCheckBox(); !!box)
        TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LCheckedListBox::OnItemCheckboxValueChanged,
                                                          RCPtr<LNotificationDistributor>(box),
                                                          ControlNotifications::kValueChange, 0));
    // The row was labelled before its check box was wired.
    UpdateItemControlState(GetTopLineIndex() + GetItemControlCount() - 1);
    return result;
}

RCPtr<LCheckedListBoxItem> LCheckedListBox::GetCheckedListBoxItemControlAt(unsigned long row) const
{
    return RCPtr<LCheckedListBoxItem>::Downcast(RCPtr<LListBoxItem>(GetListBoxItemControlAt(row)));
}

TQResult LCheckedListBox::UpdateItemControlState(unsigned long item)
{
    long const row = GetItemControlIndexForItem(item);
    // An item with no row returns 1 with nothing done.
    if (row < 0)
        return 1;
    TQResult const result = LListBox::UpdateItemControlState(item);
    RCPtr<LCheckedListBoxItem> const control = GetCheckedListBoxItemControlAt(static_cast<unsigned long>(row));
    if (!control)
        return result;
    // A row past the last item gets an unchecked, hidden check box and the null overlay that
    // GetCheckboxOverlay returns there.
    bool const exists = item < GetItemCount();
    SetRowCheckQuietly(*control, exists && IsChecked(item));
    control->SetCheckOverlay(GetCheckboxOverlay(item));
    control->SetCheckBoxVisible(exists);
    return result;
}

void LCheckedListBox::SetRowCheckQuietly(LCheckedListBoxItem& row, bool checked)
{
    // The flag is saved and restored rather than cleared, so a quiet set nested inside another
    // leaves the outer one quiet.
    bool const relabelling = mRelabelling;
    mRelabelling = true;
    row.SetChecked(checked);
    mRelabelling = relabelling;
}

NotificationHandlerResultCode LCheckedListBox::OnItemCheckboxValueChanged(
    RCPtr<LNotificationDistributor> const& distributor, ConstRCPtr<LNotification> const&)
{
    RCPtr<LButton> const box = RCPtr<LButton>::Downcast(distributor);
    // Value changes that arrive while the list is relabelling are its own, not the user's, so they
    // are swallowed here.
    if (mRelabelling || !box)
        return kNotificationHandled;
    // The check box's parent is the row; a row showing no item is ignored.
    long const index = GetItemIndex(box->GetParent());
    if (index < 0 || static_cast<unsigned long>(index) >= GetItemCount())
        return kNotificationHandled;
    // Keeps this list alive until the handler returns, whatever the clients do when notified.
    RCPtr<LControl> const self(this);
    double const value = box->GetValue();
    // Same threshold as GetCheck: 0.5 or more is checked. SetChecked then relabels the row quietly
    // and adjusts the count.
    SetChecked(static_cast<unsigned long>(index), value >= 0.5);
    SetSelected(index, index, !GetIsMultiSelect());
    DeliverNotificationAllClients(LNotification::Create(
        CheckedListBoxNotifications::kItemCheckChange,
        RCPtr<LRefCountedObject>(LIndexedDataWithValueParam::Create(RCPtr<LRefCountedObject>(), static_cast<int>(index), value))));
    return kNotificationHandled;
}

// ---- State storage ----

void LCheckedListBox::InsertItemStateAt(unsigned long index)
{
    // A new item starts unchecked, so the count needs no change.
    mCheckedStates.insert(mCheckedStates.begin() + static_cast<long>(index), CheckedListItemState());
}

void LCheckedListBox::RemoveItemStateAt(unsigned long index)
{
    // The count is lowered while the state still exists, before the erase.
    if (mCheckedStates[index].IsChecked())
        --mCheckedCount;
    mCheckedStates.erase(mCheckedStates.begin() + static_cast<long>(index));
}

void LCheckedListBox::SwapItemStates(unsigned long a, unsigned long b)
{
    if (a >= GetItemCount() || b >= GetItemCount())
        return;
    std::swap(mCheckedStates[a], mCheckedStates[b]);
    SwapItemWidths(a, b);
    // Both rows show the states they now hold.
    UpdateItemControlState(a);
    UpdateItemControlState(b);
}

long LCheckedListBox::SetItemCount(unsigned long count)
{
    long const result = LListBox::SetItemCount(count);
    // Recounted from the states themselves, whatever the base inserted or removed along the way.
    mCheckedCount = 0;
    for (unsigned long i = GetItemCount(); i > 0; --i)
        mCheckedCount += mCheckedStates[i - 1].IsChecked() ? 1 : 0;
    return result;
}

bool LCheckedListBox::IsChecked(unsigned long index) const
{
    return index < GetItemCount() && mCheckedStates[index].IsChecked();
}

void LCheckedListBox::SetChecked(unsigned long index, bool checked)
{
    // An unchanged state returns early, so the count moves only on real changes.
    if (index >= GetItemCount() || mCheckedStates[index].IsChecked() == checked)
        return;
    mCheckedStates[index].SetChecked(checked);
    if (checked)
        ++mCheckedCount;
    else
        --mCheckedCount;
    // The relabel goes through SetRowCheckQuietly, so the row's value change sends no
    // notification.
    UpdateItemControlState(index);
}

void LCheckedListBox::SetCheckBoxIsTransparentToMouse(bool transparent)
{
    mCheckBoxTransparentToMouse = transparent;
    // The flag is stored first so that rows created later take it too.
    for (unsigned long row = GetItemControlCount(); row > 0; --row)
        if (RCPtr<LCheckedListBoxItem> const control = GetCheckedListBoxItemControlAt(row - 1); !!control)
            control->SetCheckBoxIsTransparentToMouse(transparent);
}

}  // namespace TQ
