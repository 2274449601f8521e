// A combo box whose drop-down list is a checked list box: the user checks items in the open
// list, the combo box's look tells whether any item is checked, and its child button
// "checkBox" (the header check box, optional) mirrors the check and the icon of the selected
// item. In the icons variant (a list with overlay images) the header check box lets the mouse
// through.
//
// Looks: the combo box's seven while no item is checked, each seven places higher while any
// is.
//
// User-interface thread only.
#pragma once

#include "TQFramework/Controls/CheckedListBox.h"
#include "TQFramework/Controls/ComboBox.h"

namespace TQ {

class LCheckedComboBox : public LComboBox {
public:
    static constexpr char const CHECKBOX_NAME[] = "checkBox";
    // Added to a look index while any item is checked.
    static constexpr unsigned long kCheckedLookOffset = 7;

    LCheckedComboBox(RCPtr<LControl> const& parent, StringT<> const& name) : LComboBox(parent, name) {}

    ~LCheckedComboBox() override;
    // The combo box's Initialize; Result::Fail when it fails or the list is not a checked list
    // box. The header check box shows this control's tool tip; the handler passes the list's
    // check changes on. 0.
    TQResult Initialize() override;
    // The selected item's icon on the header check box, then the combo box's (its result).
    TQResult InitializeSkin() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;
    // The combo box's, then the look.
    TQResult SetItemCount(unsigned long count) override;
    // The header check box takes the item's check and icon (no item: no icon, the check left
    // as it was); then the combo box's.
    int SetSelectedIndex(int index) override;
    // The combo box's look, seven higher while any item is checked. 0.
    TQResult UpdateLook() override;

    bool IsChecked(unsigned long index) const;
    bool AreAnyItemsChecked() const;
    // Null when the skin gives none.
    RCPtr<LButton> GetCheckBox() const;
    // Applied to the header check box when there is one.
    void SetHeaderCheckBoxIsTransparentToMouse(bool transparent);

private:
    // The list's "NID_ITEM_CHECK_CHANGE", passed on to this control's clients with the same
    // data. Handled.
    NotificationHandlerResultCode OnItemChecked(RCPtr<LNotificationDistributor> const& distributor,
                                                ConstRCPtr<LNotification> const& notification);
    // The item's icon on the header check box; null without an item.
    void ShowOverlayOf(int index);

    RCPtr<LNotificationHandler<LCheckedComboBox>> mHandler;
    RCPtr<LCheckedListBox> mCheckedList;
};

}  // namespace TQ
