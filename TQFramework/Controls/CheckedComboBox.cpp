/*
 * Wires a combo box to its checked list box. Initialize finds the list child and registers for its
 * check changes. OnItemChecked passes those changes on to this control's clients and refreshes the
 * look. The look is the combo box's state look plus seven while any item is checked.
 * SetSelectedIndex and InitializeSkin copy the selected item's check and icon onto the optional
 * header check box.
 */
#include "TQFramework/Controls/CheckedComboBox.h"

#include "TQFramework/Defs/Exceptions/TQException.h"

namespace TQ {

LCheckedComboBox::~LCheckedComboBox() = default;

TQResult LCheckedComboBox::Initialize()
{
    // The list is fetched before the base Initialize runs, and both are tested together: either a
    // base failure or a null list gives Result::Fail.
    mCheckedList = RCPtr<LCheckedListBox>::Downcast(GetChild(LIST_BOX_NAME));
    if (Result::Failed(LComboBox::Initialize()) || !mCheckedList)
        return Result::Fail;
    RCPtr<LButton> const header = GetCheckBox();
    if (!!header)
        header->SetUseParentTooltip(true);
    // In the icons variant the header is made transparent to the mouse, so its HitTest never picks
    // it.
    if (mCheckedList->HasOverlayImages())
        SetHeaderCheckBoxIsTransparentToMouse(true);
    mHandler = LNotificationHandler<LCheckedComboBox>::Create(this);
    TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LCheckedComboBox::OnItemChecked,
                                                      RCPtr<LNotificationDistributor>(mCheckedList),
                                                      CheckedListBoxNotifications::kItemCheckChange, 0));
    return Result::OK;
}

TQResult LCheckedComboBox::InitializeSkin()
{
    ShowOverlayOf(GetSelectedIndex());
    return LComboBox::InitializeSkin();
}

NotificationHandlerResultCode LCheckedComboBox::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                                   ConstRCPtr<LNotification> const& notification)
{
    // Only what the own handler leaves unhandled reaches the combo box.
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LComboBox::HandleNotification(distributor, notification);
}

TQResult LCheckedComboBox::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                       NotificationIDText id)
{
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LComboBox::ForceUnregisterNotification(distributor, id);
}

// Whether any item is checked can only have changed when the count went between none and one.
NotificationHandlerResultCode LCheckedComboBox::OnItemChecked(RCPtr<LNotificationDistributor> const&,
                                                              ConstRCPtr<LNotification> const& notification)
{
    // For example, a check taking the count from 1 to 2 skips the update, 1 to 0 repaints, and an
    // uncheck from 2 to 1 also repaints without changing the look.
    if (mCheckedList->GetCheckedItemCount() < 2)
        UpdateLook();
    // The list's data is passed on as it is, so clients get the same item index and value.
    DeliverNotificationAllClients(
        LNotification::Create(CheckedListBoxNotifications::kItemCheckChange, notification->GetData()));
    return kNotificationHandled;
}

bool LCheckedComboBox::IsChecked(unsigned long index) const
{
    return !!mCheckedList && mCheckedList->IsChecked(index);
}

bool LCheckedComboBox::AreAnyItemsChecked() const
{
    return !!mCheckedList && mCheckedList->AreAnyItemsChecked();
}

RCPtr<LButton> LCheckedComboBox::GetCheckBox() const
{
    return RCPtr<LButton>::Downcast(const_cast<LCheckedComboBox*>(this)->GetChild(CHECKBOX_NAME));
}

void LCheckedComboBox::SetHeaderCheckBoxIsTransparentToMouse(bool transparent)
{
    if (RCPtr<LButton> const header = GetCheckBox(); !!header)
        header->SetIsTransparentToMouse(transparent);
}

TQResult LCheckedComboBox::SetItemCount(unsigned long count)
{
    TQResult const result = LComboBox::SetItemCount(count);
    // The look is refreshed even when the base fails, and the base's result is returned unchanged.
    UpdateLook();
    return result;
}

void LCheckedComboBox::ShowOverlayOf(int index)
{
    RCPtr<LButton> const header = GetCheckBox();
    if (!header)
        return;
    // No list, an index of -1, or an index past the list's items all count as no item, and the
    // header's icon is cleared.
    bool const isItem =
        !!mCheckedList && index >= 0 && static_cast<unsigned long>(index) < mCheckedList->GetItemCount();
    LayCheckBoxOverlay(*header, isItem ? mCheckedList->GetCheckboxOverlay(static_cast<unsigned long>(index))
                                       : ConstRCPtr<LBitmap>());
}

int LCheckedComboBox::SetSelectedIndex(int index)
{
    RCPtr<LButton> const header = GetCheckBox();
    // This range uses the combo box's item count. An index outside it, such as -1, leaves the
    // header's check as it was and only clears the icon.
    if (!!header && index >= 0 && static_cast<unsigned long>(index) < GetItemCount())
        header->SetValue(IsChecked(static_cast<unsigned long>(index)) ? 1.0 : 0.0);
    ShowOverlayOf(index);
    return LComboBox::SetSelectedIndex(index);
}

TQResult LCheckedComboBox::UpdateLook()
{
    // For example, a state look of 1 with any item checked activates look 8.
    SetActiveLook(StateLook() + (AreAnyItemsChecked() ? kCheckedLookOffset : 0), true);
    return Result::OK;
}

}  // namespace TQ
