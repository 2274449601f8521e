// One title of a menu bar: a control showing its text ("File", "Options") that opens its child
// popup menu "popupMenu" below itself when pressed (a drop-down control whose panel is that
// popup). The popup is only ever shown and hidden, never removed: choosing an item, Escape or a
// second press on the title closes it. While one title of a bar has its popup open,
// pointing at another enabled title switches to that title's menu.
//
// Looks: 0 closed, 1 closed with the pointer over the title, 2 open, 3 disabled (the title or
// an ancestor). Without a "popupMenu" child the title opens nothing.
//
// User-interface thread only.
#pragma once

#include "TQFramework/Controls/DropDownControl.h"
#include "TQFramework/Controls/PopupMenu.h"

namespace TQ {

class LComboMenu : public LDropDownControl, public IMenuBarTitle {
public:
    static constexpr char const POPUP_MENU_NAME[] = "popupMenu";
    // Its own four looks, in place of the drop-down base's seven.
    enum Look : unsigned long { kLookClosed = 0, kLookHover = 1, kLookOpen = 2, kLookDisabled = 3 };

    LComboMenu(RCPtr<LControl> const& parent, StringT<> const& name) : LDropDownControl(parent, name) {}

    ~LComboMenu() override;
    // The drop-down base's Initialize (a failure gives Result::Fail); the handlers for the
    // popup's visibility and item activation; the popup may not remove itself. 0.
    TQResult Initialize() override;
    // Keeps the popup's horizontal position from the skin as the popup offset. 0.
    TQResult InitializeSkin() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;
    // The popup is visible itself (its ancestors not counted).
    bool IsDropDownVisible() const override { return IsPopupMenuOpen(); }
    // ShowPopupMenu. 0.
    TQResult ShowDropDown(bool show) override;

    // Opening: the popup at the popup offset, shifted left so that it ends at the root
    // control's right edge, never past its left edge; shown with the focus, and handed the
    // left-button capture while the press that opened it is still held, so that one
    // press-drag-release chooses an item. Closing hides it. 0.
    TQResult ShowPopupMenu(bool show);
    bool IsPopupMenuOpen() const;
    // Among the parent's children from the last, the first title whose popup is open (this
    // one included); null when none.
    RCPtr<LComboMenu> GetOpenSiblingMenu() const;
    RCPtr<LPopupMenu> GetPopupMenu() const;
    // The popup's copy of its menu; null without a popup.
    ConstRCPtr<LMenuDescriptor> GetMenuDescriptor() const;
    // The popup's SetMenuDescriptor (a copy is installed); 0 without a popup.
    TQResult SetMenuDescriptor(ConstRCPtr<LMenuDescriptor> const& menu);
    // The popup's updater. 0.
    TQResult AttachMenuItemUpdater(ConstRCPtr<LMenuItemUpdater> const& updater);
    // The popup's receiver becomes the queue's posting receiver (a popup keeps its first). 0.
    TQResult SetNotificationQueue(RCPtr<LNotificationQueue> const& queue);

protected:
    void ProcessConditionChange(RCPtr<LConditionsParam> const& conditions) override;

private:
    NotificationHandlerResultCode OnMenuVisibilityConditionChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                                   ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnItemActivated(RCPtr<LNotificationDistributor> const& distributor,
                                                  ConstRCPtr<LNotification> const& notification);
    // Look 2 while open, else 1 with the pointer over the title, else 0.
    void UpdateEnabledLook();
    // The popup's horizontal position (own coordinates) that keeps it inside the root control.
    double PopupPositionInsideRoot(LPopupMenu& popup);

    RCPtr<LNotificationHandler<LComboMenu>> mHandler;
    // The popup's horizontal position as the skin gives it.
    double mPopupOffset = 0.0;
    // Where the left press began, in the popup's coordinates.
    PointT<double> mPressPoint;
};

}  // namespace TQ
