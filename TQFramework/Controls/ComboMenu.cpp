/*
 * Implements a drop-down title that opens a popup menu child. Initialize registers for the popup's
 * visibility changes and item activations, and InitializeSkin remembers the popup's skin offset.
 * ShowPopupMenu keeps the popup inside the root control, shows or hides it and sets the look.
 * Condition changes keep the look current and record the press point for the mouse capture. They
 * also move an open menu to a sibling title when the pointer enters it.
 */
#include "TQFramework/Controls/ComboMenu.h"

#include <algorithm>

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/Controls/ListBox.h"
#include "TQFramework/Defs/Exceptions/TQException.h"

namespace TQ {

LComboMenu::~LComboMenu() = default;

// ---- Creation and notifications ----

TQResult LComboMenu::Initialize()
{
    if (Result::Failed(LDropDownControl::Initialize()))
        return Result::Fail;
    // The handler is created even without a popup, so HandleNotification and
    // ForceUnregisterNotification can rely on it.
    mHandler = LNotificationHandler<LComboMenu>::Create(this);
    if (RCPtr<LPopupMenu> const popup = GetPopupMenu(); !!popup) {
        RCPtr<LNotificationDistributor> const from(popup);
        TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LComboMenu::OnMenuVisibilityConditionChanged, from,
                                                          ControlNotifications::kVisibilityConditionChange, 0));
        TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LComboMenu::OnItemActivated, from,
                                                          ListBoxNotifications::kItemActivated, 0));
        // The popup may not destroy itself, so the same child is shown again at every opening.
        popup->SetAllowSelfDestruct(false);
    }
    return Result::OK;
}

TQResult LComboMenu::InitializeSkin()
{
    if (RCPtr<LPopupMenu> const popup = GetPopupMenu(); !!popup) {
        LayoutPosition position;
        LayoutSize size;
        // The skin's horizontal offset is remembered before ShowPopupMenu changes it, so each
        // opening starts from the skin value.
        if (Result::Succeeded(popup->GetLayout(0, position, size)))
            mPopupOffset = position.absolute;
    }
    return Result::OK;
}

NotificationHandlerResultCode LComboMenu::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                             ConstRCPtr<LNotification> const& notification)
{
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LDropDownControl::HandleNotification(distributor, notification);
}

TQResult LComboMenu::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                 NotificationIDText id)
{
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LDropDownControl::ForceUnregisterNotification(distributor, id);
}

NotificationHandlerResultCode LComboMenu::OnMenuVisibilityConditionChanged(RCPtr<LNotificationDistributor> const&,
                                                                           ConstRCPtr<LNotification> const&)
{
    // Keeps the look in step when the popup hides or shows itself.
    UpdateEnabledLook();
    return kNotificationNotHandled;
}

NotificationHandlerResultCode LComboMenu::OnItemActivated(RCPtr<LNotificationDistributor> const&,
                                                          ConstRCPtr<LNotification> const&)
{
    // Activating an item closes the popup, which also restores the closed or hover look.
    ShowPopupMenu(false);
    return kNotificationHandled;
}

// ---- The popup ----

RCPtr<LPopupMenu> LComboMenu::GetPopupMenu() const
{
    return RCPtr<LPopupMenu>::Downcast(const_cast<LComboMenu*>(this)->GetChild(POPUP_MENU_NAME));
}

bool LComboMenu::IsPopupMenuOpen() const
{
    RCPtr<LPopupMenu> const popup = GetPopupMenu();
    return !!popup && popup->IsVisible(kScopeSelf);
}

ConstRCPtr<LMenuDescriptor> LComboMenu::GetMenuDescriptor() const
{
    RCPtr<LPopupMenu> const popup = GetPopupMenu();
    return !popup ? ConstRCPtr<LMenuDescriptor>() : popup->GetMenuDescriptor();
}

TQResult LComboMenu::SetMenuDescriptor(ConstRCPtr<LMenuDescriptor> const& menu)
{
    RCPtr<LPopupMenu> const popup = GetPopupMenu();
    // Without a popup the descriptor is dropped and OK returned.
    return !popup ? Result::OK : popup->SetMenuDescriptor(menu);
}

TQResult LComboMenu::AttachMenuItemUpdater(ConstRCPtr<LMenuItemUpdater> const& updater)
{
    if (RCPtr<LPopupMenu> const popup = GetPopupMenu(); !!popup)
        popup->AttachMenuItemUpdater(updater);
    return Result::OK;
}

TQResult LComboMenu::SetNotificationQueue(RCPtr<LNotificationQueue> const& queue)
{
    if (RCPtr<LPopupMenu> const popup = GetPopupMenu(); !!popup)
        popup->SetNotificationQueue(queue);
    return Result::OK;
}

RCPtr<LComboMenu> LComboMenu::GetOpenSiblingMenu() const
{
    RCPtr<LControl> const& parent = GetParent();
    if (!parent)
        return RCPtr<LComboMenu>();
    // The parent's children are searched from last to first for a combo menu with its popup open;
    // this title itself counts too.
    for (unsigned long i = parent->GetChildCount(); i-- > 0;) {
        RCPtr<LComboMenu> const title = RCPtr<LComboMenu>::Downcast(parent->GetChildAt(i));
        if (!!title && title->IsPopupMenuOpen())
            return title;
    }
    return RCPtr<LComboMenu>();
}

TQResult LComboMenu::ShowDropDown(bool show)
{
    ShowPopupMenu(show);
    return Result::OK;
}

double LComboMenu::PopupPositionInsideRoot(LPopupMenu& popup)
{
    RCPtr<LControl> const root = GetRootControl();
    // Without a root control the skin offset is used unchanged.
    if (!root)
        return mPopupOffset;
    ConstRCPtr<LControl> const self(this);
    // The offset is converted to root coordinates to test the popup's right edge. For example, at
    // root x 700, a popup 200 wide ends at 900, past a root 800 wide, so it moves to root x 600,
    // which converted back is -100 here.
    PointT<double> inRoot(mPopupOffset, 0.0);
    root->ConvertCoordinates(self, inRoot);
    double const popupWidth = popup.GetSize().width;
    double const rootWidth = root->GetSize().width;
    if (inRoot.x + popupWidth <= rootWidth)
        return mPopupOffset;
    // A popup wider than the root is pinned to root x 0.
    PointT<double> inside(std::max(rootWidth - popupWidth, 0.0), 0.0);
    ConvertCoordinates(ConstRCPtr<LControl>(root), inside);
    return inside.x;
}

TQResult LComboMenu::ShowPopupMenu(bool show)
{
    RCPtr<LPopupMenu> const popup = GetPopupMenu();
    if (!popup)
        return Result::OK;
    if (show) {
        double const x = PopupPositionInsideRoot(*popup);
        LayoutPosition position;
        LayoutSize size;
        // The layout is rewritten only when the offset changed.
        if (Result::Succeeded(popup->GetLayout(0, position, size)) && position.absolute != x) {
            position.absolute = x;
            popup->SetLayout(0, position, size);
        }
    }
    popup->SetVisible(show);
    if (show) {
        popup->SetFocus(true);
        SetActiveLook(kLookOpen, true);
        // The capture starts where the opening press began, as recorded in ProcessConditionChange.
        if (IsLeftMouseDragable())
            popup->SetMouseCapture(MouseButtons::Left, PointT<long>(mPressPoint));
    } else {
        // When closing, the look is hover or closed depending on the pointer.
        SetActiveLook(IsMouseOver() ? kLookHover : kLookClosed, true);
    }
    return Result::OK;
}

// ---- Conditions ----

void LComboMenu::UpdateEnabledLook()
{
    SetActiveLook(IsPopupMenuOpen() ? kLookOpen : IsMouseOver() ? kLookHover : kLookClosed, true);
}

void LComboMenu::ProcessConditionChange(RCPtr<LConditionsParam> const& conditions)
{
    // When enabled with its ancestors, the look follows open and hover; otherwise the disabled
    // look is shown.
    if (IsEnabled(kScopeWithAncestors)) {
        UpdateEnabledLook();
        // Only when the pointer enters, an open sibling menu is closed and this one opened, so the
        // open menu follows the pointer along the titles.
        if (!!conditions && conditions->MouseOverChanged() && IsMouseOver()) {
            // Switching to one's own open menu would close and reopen it, losing its selection.
            RCPtr<LComboMenu> const open = GetOpenSiblingMenu();
            if (!!open && open.Get() != this) {
                open->ShowPopupMenu(false);
                ShowPopupMenu(true);
            }
        }
    } else {
        SetActiveLook(kLookDisabled, true);
    }
    if (!!conditions && conditions->IsLeftDragableStart()) {
        RCPtr<LPopupMenu> const popup = GetPopupMenu();
        // The record's point is where the press was, in this control's coordinates.
        mPressPoint = conditions->GetDragStartPoint();
        // The point is stored relative to the popup's position.
        if (!!popup)
            mPressPoint = mPressPoint - popup->GetPosition();
    }
    // The base runs after the point is stored, since it may open the popup for this same press.
    LDropDownControl::ProcessConditionChange(conditions);
}

}  // namespace TQ
