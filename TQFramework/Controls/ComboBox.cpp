/*
 * Implements the combo box's creation, its notification wiring and its item and selection
 * bookkeeping on top of the drop-down base. ParseCreateParameters reads the start-up index.
 * Initialize then finds the list box child, registers handlers on it and on the optional text box,
 * and fills the list from the string table. The list box holds the items, and the combo box keeps
 * mSelectedIndex in step with the list's selection and its own text. OnItemActivated,
 * SetControlText, SelectString and SetItemCount all go through SetSelectedIndex for this. Text box
 * notifications are relayed to the combo box's own clients, while keys and condition changes open
 * or close the list and refresh the look.
 */
#include "TQFramework/Controls/ComboBox.h"

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/System/VirtualKeyCodes.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"

namespace TQ {

LComboBox::~LComboBox() = default;

// ---- Creation and notifications ----

TQResult LComboBox::ParseCreateParameters()
{
    // The base parses first, and its result is returned whatever happens below.
    TQResult const result = LDropDownControl::ParseCreateParameters();
    // The index is reset to 0 first, so a descriptor without the parameter starts on the first
    // item.
    mInitialSelectedIndex = 0;
    ConstRCPtr<LControlDescriptor> const& descriptor = GetControlDescriptor();
    // No descriptor or no create parameters leaves the index at 0.
    RCPtr<LStringTable> const parameters = !!descriptor ? descriptor->GetCreateParams() : RCPtr<LStringTable>();
    StringT<> text;
    if (!!parameters && parameters->GetString("INITIAL_SELECTED_INDEX", text))
        mInitialSelectedIndex = text.ToInt();
    return result;
}

TQResult LComboBox::Initialize()
{
    // mListBox is set only after the base succeeded; most later members that use the list check it
    // for null.
    if (Result::Failed(LDropDownControl::Initialize()))
        return Result::Fail;
    mListBox = GetComboListBox();
    if (!mListBox)
        return Result::Fail;
    // RegisterHandlers needs mListBox already set, since it registers on the list as a
    // notification distributor.
    RegisterHandlers();
    mListBox->SetMenuMode(true);
    // The list starts closed whatever its skin visibility says.
    ShowListBox(false);
    // Without a string table the list stays empty and no initial selection is shown, so
    // mSelectedIndex stays -1.
    if (ConstRCPtr<LStringTable> const table = GetStringTable(); !!table) {
        mListBox->PopulateItemsFromStringTable(table);
        ShowInitialSelection();
    }
    return Result::OK;
}

void LComboBox::RegisterHandlers()
{
    // One handler object routes both the list's and the text box's notifications to the member
    // functions below; HandleNotification asks it first.
    mHandler = LNotificationHandler<LComboBox>::Create(this);
    RCPtr<LNotificationDistributor> const list(mListBox);
    TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LComboBox::OnLBVisibilityConditionChanged, list,
                                                      ControlNotifications::kVisibilityConditionChange, 0));
    TQ_CHECK_RESULT(
        mHandler->RegisterForNotification(&LComboBox::OnItemActivated, list, ListBoxNotifications::kItemActivated, 0));
    // Without a text box the combo box is not editable, and only the two list registrations are
    // made.
    RCPtr<LTextBox> const textBox = GetComboTextBox();
    if (!textBox)
        return;
    RCPtr<LNotificationDistributor> const field(textBox);
    // Validating and text-change notifications share one member that only relays them to the
    // clients.
    TQ_CHECK_RESULT(
        mHandler->RegisterForNotification(&LComboBox::OnTextBoxPassedOn, field, TextBoxNotifications::kValidating, 0));
    TQ_CHECK_RESULT(
        mHandler->RegisterForNotification(&LComboBox::OnTextBoxValidated, field, TextBoxNotifications::kValidated, 0));
    TQ_CHECK_RESULT(
        mHandler->RegisterForNotification(&LComboBox::OnTextBoxPassedOn, field, TextBoxNotifications::kTextChange, 0));
    TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LComboBox::OnTextBoxFocusChanged, field,
                                                      ControlNotifications::kHasFocusConditionChange, 0));
}

// Neither the text box nor the clients hear of the start-up selection.
void LComboBox::ShowInitialSelection()
{
    // Out-of-range indices leave no selection, for example 5 with 3 items, or any negative value.
    int const index = mInitialSelectedIndex;
    if (index < 0 || static_cast<unsigned long>(index) >= mListBox->GetItemCount())
        return;
    // If the list refuses the selection, neither the text nor mSelectedIndex changes.
    if (Result::Failed(mListBox->SetSelected(index, index, true)))
        return;
    // LControl's SetControlText is called directly so that this class's override does not look the
    // text up again and send a selection change.
    LControl::SetControlText(ItemText(static_cast<unsigned long>(index)));
    mSelectedIndex = index;
}

NotificationHandlerResultCode LComboBox::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                            ConstRCPtr<LNotification> const& notification)
{
    // AskOwnHandler is given the initialized state along with the handler; only a not-handled
    // answer falls through to the drop-down base.
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LDropDownControl::HandleNotification(distributor, notification);
}

TQResult LComboBox::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                NotificationIDText id)
{
    // The handler may still be null before Initialize; the base is told to unregister either way.
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LDropDownControl::ForceUnregisterNotification(distributor, id);
}

NotificationHandlerResultCode LComboBox::OnLBVisibilityConditionChanged(RCPtr<LNotificationDistributor> const&,
                                                                        ConstRCPtr<LNotification> const&)
{
    // The look depends on whether the list is open, so it is refreshed on every list visibility
    // change; returning not-handled lets others see it too.
    UpdateLook();
    return kNotificationNotHandled;
}

NotificationHandlerResultCode LComboBox::OnItemActivated(RCPtr<LNotificationDistributor> const&,
                                                         ConstRCPtr<LNotification> const&)
{
    // The list's own selection at activation becomes the combo box's; SetSelectedIndex then copies
    // the row's text and notifies clients if it changed.
    SetSelectedIndex(static_cast<int>(mListBox->GetSelectedIndex()));
    return kNotificationHandled;
}

void LComboBox::PassOn(ConstRCPtr<LNotification> const& notification)
{
    // A fresh notification with the same ID and data is delivered to the combo box's clients.
    DeliverNotificationAllClients(LNotification::Create(notification->GetID(), notification->GetData()));
}

NotificationHandlerResultCode LComboBox::OnTextBoxPassedOn(RCPtr<LNotificationDistributor> const&,
                                                           ConstRCPtr<LNotification> const& notification)
{
    PassOn(notification);
    return kNotificationNotHandled;
}

NotificationHandlerResultCode LComboBox::OnTextBoxValidated(RCPtr<LNotificationDistributor> const&,
                                                            ConstRCPtr<LNotification> const& notification)
{
    // Data of another type leaves the selection alone. A validated text selects the first matching
    // item, letter case ignored, with the search starting after -1. The notification is relayed
    // either way.
    RCPtr<LTextValidationParams> const record = RCPtr<LTextValidationParams>::Downcast(notification->GetData());
    if (!!record)
        SelectString(record->GetText(), -1, false);
    PassOn(notification);
    return kNotificationNotHandled;
}

NotificationHandlerResultCode LComboBox::OnTextBoxFocusChanged(RCPtr<LNotificationDistributor> const&,
                                                               ConstRCPtr<LNotification> const&)
{
    // The list closes when the text box gains the focus; losing the focus leaves the list as it
    // is.
    if (RCPtr<LTextBox> const textBox = GetComboTextBox(); !!textBox && textBox->HasFocus())
        ShowListBox(false);
    return kNotificationNotHandled;
}

// ---- Items and selection ----

RCPtr<LListBox> LComboBox::GetComboListBox() const
{
    // GetChild is not const, hence the cast; a child of another type downcasts to null.
    return RCPtr<LListBox>::Downcast(const_cast<LComboBox*>(this)->GetChild(LIST_BOX_NAME));
}

RCPtr<LTextBox> LComboBox::GetComboTextBox() const
{
    return RCPtr<LTextBox>::Downcast(const_cast<LComboBox*>(this)->GetChild(TEXT_BOX_NAME));
}

StringT<> LComboBox::ItemText(unsigned long index) const
{
    return mListBox->GetItemString(index);
}

unsigned long LComboBox::GetItemCount() const
{
    // Returns 0 until Initialize has found a list.
    return !mListBox ? 0 : mListBox->GetItemCount();
}

TQResult LComboBox::SetItemCount(unsigned long count)
{
    if (!mListBox)
        return Result::Fail;
    TQResult const result = static_cast<TQResult>(mListBox->SetItemCount(count));
    // For example, with selected index 4 and a new count of 3, the selection is cleared;
    // SetSelectedIndex(-1) sends no notification.
    if (mSelectedIndex >= 0 && static_cast<unsigned long>(mSelectedIndex) >= count)
        SetSelectedIndex(-1);
    // An open list is placed again for the new row count.
    if (IsListVisible())
        ShowListBox(true);
    return result;
}

int LComboBox::SetSelectedIndex(int index)
{
    // Without a list the selection is only reset, with no notification.
    if (!mListBox) {
        mSelectedIndex = -1;
        return mSelectedIndex;
    }
    // Clearing sends no selection-change notification and leaves the text as it was.
    if (index < 0) {
        mSelectedIndex = -1;
        mListBox->ClearSelection();
        return mSelectedIndex;
    }
    // former decides below whether the clients are told.
    int const former = mSelectedIndex;
    TQResult const result = mListBox->SetSelected(index, index, true);
    // The list's success result is taken as the selected index; a failure makes it -1 and returns
    // early with the text unchanged.
    mSelectedIndex = Result::Failed(result) ? -1 : static_cast<int>(result);
    if (mSelectedIndex < 0)
        return mSelectedIndex;
    StringT<> const text = ItemText(static_cast<unsigned long>(mSelectedIndex));
    LControl::SetControlText(text);
    // The text box shows the same text when the combo box is editable.
    if (RCPtr<LTextBox> const textBox = GetComboTextBox(); !!textBox)
        textBox->SetControlText(text);
    // Re-selecting the same index sets the text again but notifies no one, for example activating
    // row 2 while row 2 is selected.
    if (mSelectedIndex != former)
        DeliverNotificationAllClients(LNotification::Create(ListBoxNotifications::kSelectionChange));
    return mSelectedIndex;
}

TQResult LComboBox::SetControlText(StringT<> const& text)
{
    TQResult const result = LControl::SetControlText(text);
    // This runs only when the base reports OK. GetIndexOfItem ignores letter case here and yields
    // -1 for no match, which clears the selection.
    if (result == Result::OK)
        SetSelectedIndex(GetIndexOfItem(text, false));
    return result;
}

TQResult LComboBox::InsertItem(unsigned long index, RCPtr<LTaggableObject> const& data)
{
    if (!mListBox)
        return Result::Fail;
    // Null data is refused before the list is touched.
    if (!data)
        return Result::InvalidArgument;
    TQResult const inserted = mListBox->InsertItem(index, data);
    if (Result::Failed(inserted))
        return inserted;
    // An insertion at or before the selection shifts it, so with 3 selected, inserting at 1 or at
    // 3 gives 4. With no selection, the new item is selected if its text equals the combo box's
    // text, case ignored.
    if (mSelectedIndex >= 0 && inserted <= mSelectedIndex)
        ++mSelectedIndex;
    else if (mSelectedIndex < 0 && GetControlText().Compare(ItemText(static_cast<unsigned long>(inserted)), false) == 0)
        SetSelectedIndex(static_cast<int>(inserted));
    return inserted;
}

TQResult LComboBox::AppendItem(StringT<> const& text)
{
    // The text is wrapped as item data and appended after the last item.
    return InsertItem(GetItemCount(), LStringWrapper::Create(text));
}

RCPtr<LTaggableObject> LComboBox::GetItemData(unsigned long index) const
{
    return !mListBox ? RCPtr<LTaggableObject>() : mListBox->GetItemData(index);
}

int LComboBox::GetIndexOfItem(StringT<> const& text, bool caseSensitive) const
{
    return !mListBox ? -1 : static_cast<int>(mListBox->GetIndexOfItem(text, caseSensitive));
}

int LComboBox::SelectString(StringT<> const& text, int startAfter, bool caseSensitive)
{
    // A failing result from the list's search counts as no match and clears the selection.
    long const found = !mListBox ? -1 : mListBox->SelectString(text, startAfter, caseSensitive);
    return SetSelectedIndex(Result::Failed(static_cast<TQResult>(found)) ? -1 : static_cast<int>(found));
}

// ---- Keys, conditions and looks ----

TQResult LComboBox::ProcessKey(RCPtr<LKeyParam> const& param)
{
    KeyCode const& key = param->GetKey();
    // While closed, only Down and Return act; any other key changes nothing.
    if (!IsListVisible()) {
        if (!VirtualKeys::IsPressed(key, VirtualKeys::kDown) && !VirtualKeys::IsPressed(key, VirtualKeys::kReturn))
            return 1;
        ShowListBox(true);
        return Result::OK;
    }
    // While open, only Escape acts here.
    if (!VirtualKeys::IsPressed(key, VirtualKeys::kEscape))
        return 1;
    ShowListBox(false);
    return Result::OK;
}

TQResult LComboBox::OnUnhandledChildKey(RCPtr<LKeyParam> const& key)
{
    // Escape returns ShowListBox's result; other keys are ignored with OK.
    if (VirtualKeys::IsPressed(key->GetKey(), VirtualKeys::kEscape))
        return ShowListBox(false);
    return Result::OK;
}

// The press point is taken before the drop-down base opens the list for this press, so that
// the capture handed to the list starts where this press began.
void LComboBox::ProcessConditionChange(RCPtr<LConditionsParam> const& conditions)
{
    if (!!conditions && conditions->IsLeftDragableStart()) {
        // The record's point is where the press was, in this control's coordinates.
        mPressPoint = conditions->GetDragStartPoint();
        // For example, a press at (40, 10) with the list at (0, 24) is stored as (40, -14).
        if (!!mListBox)
            mPressPoint = mPressPoint - mListBox->GetPosition();
    }
    LDropDownControl::ProcessConditionChange(conditions);
    // The look is refreshed after the base, which may have opened or closed the list.
    UpdateLook();
}

TQResult LComboBox::UpdateLook()
{
    // StateLook picks the look index for the present open, focus, hover and enabled state.
    SetActiveLook(StateLook(), true);
    return Result::OK;
}

StringT<> LComboBox::GetToolTipText() const
{
    // A cropped text is shown whole as the tool tip.
    return IsControlTextCropped() ? GetControlText() : LDropDownControl::GetToolTipText();
}

}  // namespace TQ
