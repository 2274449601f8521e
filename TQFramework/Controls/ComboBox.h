// A drop-down list with an optional editable text field. Pressing the combo box (or Down or
// Return) opens its list box child "listBox" below or above it; activating a row selects that
// item and shows its text. When the skin gives it a child "textBox", the combo box is editable:
// a validated text selects the item it names, letter case ignored, or clears the selection.
//
// The items are the list box's; the list runs in menu mode (activating a row hides it). The
// combo box's own text comparisons ignore letter case, except the preselection of the row that
// shows exactly the combo box's text when the list opens.
//
// Looks: 0 closed, 1 closed with the focus in it, 2 closed with the pointer over it, 3 both,
// 4 open, 5 open with the pointer over it, 6 disabled (the control or an ancestor).
//
// User-interface thread only.
#pragma once

#include "TQFramework/Controls/DropDownControl.h"
#include "TQFramework/Controls/ListBox.h"
#include "TQFramework/Controls/TextBox.h"

namespace TQ {

namespace ComboBoxNotifications {
// To the clients at the start of every opening of the list, before it is measured, so that
// they may fill it; no data.
inline constexpr char const kDropDownOpening[] = "NID_DROPDOWN_OPENING";
}  // namespace ComboBoxNotifications

class LComboBox : public LDropDownControl {
public:
    static constexpr char const LIST_BOX_NAME[] = "listBox";
    static constexpr char const TEXT_BOX_NAME[] = "textBox";

    LComboBox(RCPtr<LControl> const& parent, StringT<> const& name) : LDropDownControl(parent, name) {}

    // The text through the control base; a changed text selects the item it names, letter case
    // ignored (none: the selection is cleared). The base's result.
    TQResult SetControlText(StringT<> const& text) override;
    using LControl::SetControlText;
    // Closed: Down or Return opens the list. Open: Escape closes it. 0 for these, else 1.
    TQResult ProcessKey(RCPtr<LKeyParam> const& key) override;
    // A key the list or the text box left: Escape closes the list (ShowListBox's result); 0.
    TQResult OnUnhandledChildKey(RCPtr<LKeyParam> const& key) override;
    ~LComboBox() override;
    // The drop-down base, the list box (both required: else Result::Fail), the handlers on the
    // list and the text box, menu mode, the list closed; then the items of the string table
    // with the initial selection shown (no notification). 0.
    TQResult Initialize() override;
    // The base's, then "INITIAL_SELECTED_INDEX" (0 when absent).
    TQResult ParseCreateParameters() override;
    // Closes the list and measures it again for the new skin (Result::Fail without a list box).
    TQResult InitializeSkin() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;
    // The text when its look crops it, else the control's own tool tip.
    StringT<> GetToolTipText() const override;
    bool IsDropDownVisible() const override { return IsListVisible(); }
    TQResult ShowDropDown(bool show) override { return ShowListBox(show); }

    // The list box's result; a selection at or past the new count is cleared; an open list is
    // placed again. Result::Fail without a list box.
    virtual TQResult SetItemCount(unsigned long count);
    // i < 0 clears the selection. Otherwise the item is selected in the list and its text shown
    // (also in the text box); "NID_SELECTION_CHANGE" when another item than before is chosen.
    // The new selected index (-1 when the list refused it).
    virtual int SetSelectedIndex(int index);
    // Activates the look for the present state. 0.
    virtual TQResult UpdateLook();

    int GetSelectedIndex() const { return mSelectedIndex; }
    unsigned long GetItemCount() const;
    // The index; an item inserted at or before the selected one moves the selected index with
    // it; an item named by the text of a combo box without a selection is selected.
    // Result::InvalidArgument for null data, Result::Fail without a list box, or the list's
    // failure.
    TQResult InsertItem(unsigned long index, RCPtr<LTaggableObject> const& data);
    TQResult AppendItem(StringT<> const& text);
    RCPtr<LTaggableObject> GetItemData(unsigned long index) const;
    // The last item with that text; -1 when none or without a list box.
    int GetIndexOfItem(StringT<> const& text, bool caseSensitive) const;
    // Selects the first item with that text after startAfter, wrapping (none clears).
    int SelectString(StringT<> const& text, int startAfter, bool caseSensitive);
    // The list box exists and is visible itself.
    bool IsListVisible() const;
    bool IsEditable() const { return !!GetComboTextBox(); }
    // Opening: "NID_DROPDOWN_OPENING", then the list is placed below or above the combo box
    // (ComboListPlacement), cut to whole rows, its row with exactly the combo box's text
    // selected (else the first), shown, handed the left-button capture while the press that
    // opened it is held, and given the focus. Closing hides it. 0; Result::Fail without a list.
    TQResult ShowListBox(bool show);
    RCPtr<LListBox> GetComboListBox() const;
    RCPtr<LTextBox> GetComboTextBox() const;

protected:
    void ProcessConditionChange(RCPtr<LConditionsParam> const& conditions) override;

private:
    NotificationHandlerResultCode OnLBVisibilityConditionChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                                 ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnItemActivated(RCPtr<LNotificationDistributor> const& distributor,
                                                  ConstRCPtr<LNotification> const& notification);
    // The text box's "NID_TEXTBOX_VALIDATING" and "NID_TEXTBOX_TEXT_CHANGE", passed on to the clients.
    NotificationHandlerResultCode OnTextBoxPassedOn(RCPtr<LNotificationDistributor> const& distributor,
                                                    ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnTextBoxValidated(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnTextBoxFocusChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                        ConstRCPtr<LNotification> const& notification);
    // The text box's notification to the combo box's clients, with the same data.
    void PassOn(ConstRCPtr<LNotification> const& notification);
    void RegisterHandlers();
    void ShowInitialSelection();
    // The list's horizontal and vertical minimum and maximum sizes for this combo box's width
    // and the list's row height.
    TQResult InitializeMeasurements();
    void PlaceListBox();
    // From the last item to the first, every item with exactly the combo box's text is selected
    // and scrolled into view, so the first ends selected; none: the first item.
    void PreselectShownText();
    StringT<> ItemText(unsigned long index) const;

    RCPtr<LNotificationHandler<LComboBox>> mHandler;
    RCPtr<LListBox> mListBox;
    int mSelectedIndex = -1;
    int mInitialSelectedIndex = 0;
    // Where the last left press on the combo box began, in the list box's coordinates.
    PointT<double> mPressPoint;
};

}  // namespace TQ
