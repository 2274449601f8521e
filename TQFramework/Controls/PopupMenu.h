// A popup menu: one menu (LMenuDescriptor) shown as a vertical list of menu rows
// (LMenuListBoxItem, cloned from the row template "templateItem") by a checked list box in
// menu mode. The selection follows the pointer; releasing the left button over an item, or
// Return, activates it. An activated item's command (a notification id) is sent with an
// LMenuActivationParam (this popup's menu, the item's index) to the notification receiver:
// a notification queue's posting receiver (the main menu routes its popups into the root
// window's queue, delivered at the next tick) or, when none is set, the nearest ancestor that
// is not a popup (a context menu's owner, at once).
//
// Three uses:
// - the child "popupMenu" of a menu-bar title, which only shows and hides it
//   (SetAllowSelfDestruct(false): it is never removed, Escape hides it);
// - a context menu made from the skin control "contextMenu" and opened with Show; it removes
//   itself when it closes or loses the focus;
// - a sub-menu, the child popup "submenu" that a popup opens for an item with a sub-menu. A
//   sub-menu shows its parent popup's item itself, not a copy.
//
// Sub-menus open 250 ms after their item is selected by pointing (on the first idle tick after
// more than 250 ms of the application's millisecond clock), at once with Right or a click;
// moving on to a plain item closes an open one after the same delay.
//
// User-interface thread only.
#pragma once

#include <cstdint>

#include "TQFramework/ControlBase/ContextMenuPopup.h"
#include "TQFramework/Controls/CheckedListBox.h"
#include "TQFramework/Controls/MenuDescriptor.h"
#include "TQFramework/Controls/MenuItem.h"
#include "TQFramework/Notification/NotificationQueue.h"

namespace TQ {

class LMenuItemDescriptor;

// What a popup asks of the menu bar above it: when an item is chosen, the focus goes back to
// the control that had it before the bar took it (when that control still has a window).
class IMenuBar {
public:
    virtual RCPtr<LControl> GetPreviouslyFocusedControl() const = 0;

protected:
    ~IMenuBar() = default;
};

// Marks a title of a menu bar: a left drag leaving a popup over a title hands it the capture,
// so that one press-drag-release goes across titles.
class IMenuBarTitle {
protected:
    ~IMenuBarTitle() = default;
};

class LPopupMenu : public LCheckedListBox, public IContextMenuPopup {
public:
    // The name of a sub-menu's popup under its parent popup.
    static constexpr char const SUBMENU_NAME[] = "submenu";
    // How long an item must stay selected by pointing before its sub-menu opens.
    static constexpr std::uint32_t kSubmenuDelayMSecs = 250;
    // Room beside the texts of an item, added to the measured extra width.
    static constexpr int kExtraWidthMargin = 20;

    LPopupMenu(RCPtr<LControl> const& parent, StringT<> const& name) : LCheckedListBox(parent, name) {}

    // A top popup that has or contains the focus and may close itself does so first.
    TQResult SetFocus(bool first) override;
    TQResult SetSkin(ConstRCPtr<LControlDescriptor> const& descriptor) override;
    // A press on a row does not move the focus. 0.
    TQResult OnNonFocusableChildMouseDown(ConstRCPtr<LControl> const& child) override;
    // Left: a sub-menu closes; Right: the selected item's sub-menu opens; Escape: the menu
    // closes itself when it may, a menu-bar title's popup is hidden, any other stays open.
    // Each handled (0); other keys go to the list box.
    TQResult ProcessKey(RCPtr<LKeyParam> const& key) override;
    ~LPopupMenu() override;
    TQResult Initialize() override;
    TQResult InitializeSkin() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;

    // ---- The list box's hooks ----

    void ProcessSelectionChanged() override;
    void ProcessItemActivate() override;
    TQResult AddItemControl() override;
    TQResult UpdateItemControlState(unsigned long item) override;
    // Separators count their own height.
    int GetItemsExtentHeight() const override;
    // Enabled and not a separator.
    bool CanItemActivate(unsigned long item) const override;
    // A menu is never sorted: nothing happens.
    void SwapItemStates(unsigned long a, unsigned long b) override;
    // The label's width plus the hot-key text's, rounded, plus the extra item width; 0 without
    // a menu or past its items.
    int GetItemWidth(unsigned long item) const override;

    // ---- The menu ----

    // A deep copy becomes the menu (an open sub-menu closes first); hot-key texts are filled and
    // the rows rebuilt (UpdateMenu's result). Result::InvalidArgument for a null menu.
    TQResult SetMenuDescriptor(ConstRCPtr<LMenuDescriptor> const& menu) override;
    ConstRCPtr<LMenuDescriptor> GetMenuDescriptor() const { return ConstRCPtr<LMenuDescriptor>(mMenu); }
    TQResult GetMenuItemState(unsigned long item, MenuItemState& state) const;
    // Result::InvalidArgument past the items; 1 when equal to the item's state; else the flags
    // (and a changed text, rebuilding the rows) are applied and the item's row refreshed. 0.
    TQResult SetMenuItemState(unsigned long item, MenuItemState const& state);
    // Rebuilds the rows from the menu: their count, measured separator height and extra width,
    // every item's row state, the list's width from the widest item. 0; 1 without any row.
    TQResult UpdateMenu();
    // Fills the empty hot-key texts of the menu's items (sub-menus too) from the hot keys of the
    // receiver control, then the root window's, then the application's. Result::Fail without a
    // menu or receiver, or with a queue's receiver and no root window.
    TQResult UpdateHotKeyText(RCPtr<LMenuDescriptor> const& menu);
    // Asks the attached updater for every plain item's state, last to first, and applies it.
    // Done whenever the popup becomes visible.
    void CallCommandUpdater();

    // ---- Showing, closing ----

    // Opens at the mouse position, shifted back inside the root window (never to a negative
    // position), visible and with the focus. 0.
    TQResult Show() override;
    void SetAllowSelfDestruct(bool allow) { mAllowSelfDestruct = allow; }
    bool CanSelfDestruct() const { return mAllowSelfDestruct && !mSelfDestructInProgress; }
    // Closes the whole chain from its top popup, which leaves its parent at the next idle step.
    void SelfDestruct();

    // ---- Receiver and updater ----

    // The queue's posting receiver receives the activated commands. Result::InvalidArgument for
    // a null queue; Result::Fail when a receiver is set already (the first stays). 0.
    TQResult SetNotificationQueue(RCPtr<LNotificationQueue> const& queue);
    // The receiver set from a queue, else the nearest ancestor that is not a popup; null.
    RCPtr<LNotificationReceiver> GetNotificationReceiver() const;
    TQResult AttachMenuItemUpdater(ConstRCPtr<LMenuItemUpdater> const& updater);
    // Without an attached updater, the receiver control's updater is attached first.
    ConstRCPtr<LMenuItemUpdater> GetAttachedMenuItemUpdater();

    // ---- Sub-menus ----

    // The parent control as a popup: non-null for a sub-menu.
    RCPtr<LPopupMenu> GetParentMenu() const;
    bool HasParentMenu() const { return !!GetParentMenu(); }
    // The popup is in this one's chain of open sub-menus or of parent popups.
    bool IsSubOrParentMenu(RCPtr<LPopupMenu> const& popup) const;
    RCPtr<LPopupMenu> const& GetOpenSubmenu() const { return mOpenSubmenu; }
    // Opens item's sub-menu beside its row (closing another first). Result::InvalidArgument
    // for an item without a sub-menu, Result::Fail when the popup cannot be made. 0.
    TQResult CreateSubmenu(unsigned long item);
    // Closes the open sub-menu and its own. 0.
    TQResult RemoveSubmenu();
    // The parent popup's item itself becomes the menu. Result::InvalidArgument without a
    // parent popup, past its items, or for an item without a sub-menu.
    TQResult SetMenuDescriptorFromParent(unsigned long item);
    // Null past the last row.
    RCPtr<LMenuListBoxItem> GetMenuListBoxItemControlAt(unsigned long row) const;

protected:
    void ProcessConditionChange(RCPtr<LConditionsParam> const& conditions) override;
    // A left drag that leaves the popup hands the capture to the title or popup of the same
    // menu under the pointer.
    void ProcessMouseMove(RCPtr<LPointWithModifiersParam> const& record) override;
    // A release activates the row it is on, also when the keys moved the selection elsewhere
    // while the pointer stayed put.
    void ProcessLeftMouseUp(RCPtr<LMouseButtonParam> const& record) override;
    void ProcessIdle() override;

private:
    RCPtr<LMenuItemDescriptor> ItemAt(unsigned long item) const;
    void InitializeMeasurements();
    TQResult ParseStringTable();
    // Selects the first item that can be activated.
    void SelectFirstItem();
    bool IsPointerOverItem(unsigned long item) const;
    void ItemActivated(RCPtr<LMenuItemDescriptor> const& item);
    // Under a menu bar, the focus goes back to the control that had it before the bar took it.
    void GiveFocusBackFromMenuBar();
    TQResult InstallMenu(RCPtr<LMenuDescriptor> const& menu);
    void MeasureExtraWidth(LMenuListBoxItem& row);
    void MeasureSeparatorHeight(LMenuListBoxItem& row);
    LPopupMenu& TopMenu();
    // Runs a focus move between popups of this chain; the top popup meanwhile does not take the
    // focus passing through none of them for the menu losing it.
    template <class Move>
    void MoveFocusInsideChain(Move const& move);
    void PlaceSubmenu(LPopupMenu& submenu, unsigned long item) const;
    void OnSubmenuHover();
    void StartSubmenuDelay();
    void CancelSubmenuDelay();
    void HandOverDrag(PointT<long> const& point);
    NotificationHandlerResultCode OnMenuItemHoverConditionChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                                  ConstRCPtr<LNotification> const& notification);

    RCPtr<LNotificationHandler<LPopupMenu>> mHandler;
    RCPtr<LMenuDescriptor> mMenu;
    RCPtr<LPopupMenu> mOpenSubmenu;
    RCPtr<LMenuDescriptor> mOpenSubmenuItem;
    RCPtr<LNotificationReceiver> mReceiver;
    // The queue the receiver came from, compared by identity only (holding it would keep a
    // root window alive from inside its own tree).
    LNotificationQueue const* mReceiverQueue = nullptr;
    ConstRCPtr<LMenuItemUpdater> mUpdater;
    bool mSubmenuDelayRunning = false;
    std::uint32_t mSubmenuDelayStart = 0;
    bool mClosingSubmenu = false;
    bool mFocusMovingInside = false;
    bool mAllowSelfDestruct = true;
    bool mSelfDestructInProgress = false;
    int mSeparatorHeight = 0;
    int mSeparatorCount = 0;
};

}  // namespace TQ
