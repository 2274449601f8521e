// A list box whose items carry a check state, shown by the "checkBox" button of every row
// (LCheckedListBoxItem). The item states are the truth: relabelling a row sets its check box
// without counting as a user's change; a user's toggle of a row's check box checks that item,
// selects it alone and sends "NID_ITEM_CHECK_CHANGE". The checked count always equals a
// recount of the checked items.
//
// User-interface thread only.
#pragma once

#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/ListBox.h"

namespace TQ {

namespace CheckedListBoxNotifications {
// To the clients after a user's toggle changed an item's check; LIndexedDataWithValueParam
// (no data, the item's index, the check box's value).
inline constexpr char const kItemCheckChange[] = "NID_ITEM_CHECK_CHANGE";
}  // namespace CheckedListBoxNotifications

// The image over every look of a check box, from the last look to the first, stretched; null
// removes it.
void LayCheckBoxOverlay(LButton& box, ConstRCPtr<LBitmap> const& image);

// The row: a list-box row with a child button "checkBox" whose value is the check. The row
// shows its hover look while the pointer is over its check box.
class LCheckedListBoxItem : public LListBoxItem {
public:
    static constexpr char const CHECKBOX_NAME[] = "checkBox";

    LCheckedListBoxItem(RCPtr<LControl> const& parent, StringT<> const& name) : LListBoxItem(parent, name) {}

    ~LCheckedListBoxItem() override;
    // The base's failure at once; otherwise the check box is made not focusable and shows the
    // row's tool tip, and its hover becomes the row's logical hover. 0.
    TQResult Initialize() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;
    // The row's look; once initialized and with the look-follows flag, the check box takes the
    // same look, and its result is returned.
    TQResult SetActiveLook(unsigned long index, bool exclusive) override;

    // Null when the row has no such child.
    RCPtr<LButton> GetCheckBox() const;
    void SetChecked(bool checked);
    void SetCheckBoxVisible(bool visible);
    void SetCheckBoxIsTransparentToMouse(bool transparent);
    void SetCheckboxIsAutoValueSet(bool autoValueSet);
    void SetCheckboxLookFollowsItemLook(bool follows) { mCheckBoxLookFollowsItemLook = follows; }
    bool IsCheckboxLookFollowsItemLook() const { return mCheckBoxLookFollowsItemLook; }
    // The image over every look of the check box, stretched; null removes it. 0.
    TQResult SetCheckOverlay(ConstRCPtr<LBitmap> const& image);
    // The check box's look; 1 before the row is initialized.
    TQResult SetCheckBoxActiveLook(unsigned long index, bool exclusive);

private:
    NotificationHandlerResultCode OnHoverConditionChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                          ConstRCPtr<LNotification> const& notification);

    RCPtr<LNotificationHandler<LCheckedListBoxItem>> mHandler;
    bool mCheckBoxLookFollowsItemLook = false;
};

class LCheckedListBox : public LListBox {
public:
    class CheckedListItemState : public ItemState {
    public:
        bool IsChecked() const { return mChecked; }
        void SetChecked(bool checked) { mChecked = checked; }
        // Laid over the row's check box when the list has no overlay images.
        ConstRCPtr<LBitmap> const& GetCheckBoxOverlay() const { return mCheckBoxOverlay; }
        void SetCheckBoxOverlay(ConstRCPtr<LBitmap> const& overlay) { mCheckBoxOverlay = overlay; }

    private:
        bool mChecked = false;
        ConstRCPtr<LBitmap> mCheckBoxOverlay;
    };

    // The look whose non-client images become the rows' icons.
    static constexpr unsigned long kOverlayImagesLook = 3;

    LCheckedListBox(RCPtr<LControl> const& parent, StringT<> const& name) : LListBox(parent, name) {}

    ~LCheckedListBox() override;
    // The base's result. For this class itself (not a subclass such as the popup menu) with a
    // fourth look, that look's non-client images become the overlay images (the icon of item i
    // is image i modulo their number) and the check boxes let the mouse through to the rows.
    TQResult Initialize() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;
    unsigned long GetItemCount() const override { return static_cast<unsigned long>(mCheckedStates.size()); }
    // The base's result; the checked count is then recounted.
    long SetItemCount(unsigned long count) override;
    TQResult AddItemControl() override;
    // Also the row's check box: hidden past the last item, else showing the item's check.
    TQResult UpdateItemControlState(unsigned long item) override;
    void SwapItemStates(unsigned long a, unsigned long b) override;
    ItemState& GetListBoxItemStateAt(unsigned long index) override { return mCheckedStates[index]; }
    ItemState const& GetListBoxItemStateAt(unsigned long index) const override { return mCheckedStates[index]; }
    void InsertItemStateAt(unsigned long index) override;
    void RemoveItemStateAt(unsigned long index) override;
    virtual CheckedListItemState& GetCheckedListBoxItemStateAt(unsigned long index) { return mCheckedStates[index]; }

    bool IsChecked(unsigned long index) const;
    // Nothing past the items or when unchanged; no notification.
    void SetChecked(unsigned long index, bool checked);
    unsigned long GetCheckedItemCount() const { return mCheckedCount; }
    bool AreAnyItemsChecked() const { return mCheckedCount > 0; }
    bool IsCheckboxAutoValueSet() const { return mCheckBoxAutoValueSet; }
    void SetCheckBoxIsTransparentToMouse(bool transparent);
    bool HasOverlayImages() const { return !mOverlayImages.empty(); }
    // Null past the items; else the overlay image for the item, or without any its state's.
    ConstRCPtr<LBitmap> GetCheckboxOverlay(unsigned long index) const;
    // Null beyond the rows.
    RCPtr<LCheckedListBoxItem> GetCheckedListBoxItemControlAt(unsigned long row) const;

private:
    NotificationHandlerResultCode OnItemCheckboxValueChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                             ConstRCPtr<LNotification> const& notification);
    // Sets the row's check box without the change counting as the user's.
    void SetRowCheckQuietly(LCheckedListBoxItem& row, bool checked);
    void CollectOverlayImages();

    RCPtr<LNotificationHandler<LCheckedListBox>> mHandler;
    std::vector<CheckedListItemState> mCheckedStates;
    bool mCheckBoxTransparentToMouse = false;
    bool mCheckBoxAutoValueSet = true;
    unsigned long mCheckedCount = 0;
    std::vector<ConstRCPtr<LBitmap>> mOverlayImages;
    bool mRelabelling = false;
};

}  // namespace TQ
