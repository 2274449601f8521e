#include "TQFramework/Controls/DropDownControl.h"

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/System/MouseParams.h"

namespace TQ {

LDropDownControl::~LDropDownControl() = default;

TQResult LDropDownControl::Initialize()
{
    TQResult const result = LControl::Initialize();
    mHandler = LNotificationHandler<LDropDownControl>::Create(this);
    TQ_CHECK_RESULT(mHandler->RegisterForNotification(
        &LDropDownControl::OnMouseDown, RCPtr<LNotificationDistributor>(this), ControlNotifications::kMouseDown, 0));
    return result;
}

NotificationHandlerResultCode LDropDownControl::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                                   ConstRCPtr<LNotification> const& notification)
{
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LControl::HandleNotification(distributor, notification);
}

TQResult LDropDownControl::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                       NotificationIDText id)
{
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LControl::ForceUnregisterNotification(distributor, id);
}

TQResult LDropDownControl::SetFocus(bool first)
{
    TQResult const result = LControl::SetFocus(first);
    bool const wasOpen = IsDropDownVisible();
    if (wasOpen)
        ShowDropDown(false);
    // Set after hiding: hiding a panel that held the focus may give it back to this control
    // through SetFocus again, which finds the panel closed.
    mOpenAtFocusChange = wasOpen;
    return result;
}

TQResult LDropDownControl::RemoveFocus()
{
    ShowDropDown(false);
    return LControl::RemoveFocus();
}

// Only a left press reaches the capture step that clears the flag again: a right or middle press
// that closed the panel must not leave it set, or the next left press would be swallowed.
NotificationHandlerResultCode LDropDownControl::OnMouseDown(RCPtr<LNotificationDistributor> const&,
                                                            ConstRCPtr<LNotification> const& notification)
{
    RCPtr<LMouseButtonParam> const record =
        !notification ? RCPtr<LMouseButtonParam>() : RCPtr<LMouseButtonParam>::Downcast(notification->GetData());
    bool const leftPress = !!record && record->GetEventButton() == MouseButtons::Left;
    if (mOpenAtFocusChange && leftPress)
        mIgnoreNextPress = true;
    return kNotificationNotHandled;
}

void LDropDownControl::ProcessConditionChange(RCPtr<LConditionsParam> const& conditions)
{
    if (!conditions || !conditions->IsLeftDragableStart())
        return;
    if (mIgnoreNextPress)
        mIgnoreNextPress = false;
    else
        ShowDropDown(true);
}

unsigned long LDropDownControl::StateLook() const
{
    bool const hover = IsMouseOver();
    if (!IsEnabled(kScopeWithAncestors))
        return kLookDisabled;
    if (IsDropDownVisible())
        return hover ? kLookOpenHover : kLookOpen;
    return (HasOrContainsFocus() ? kLookFocus : kLookClosed) + (hover ? kLookHover : kLookClosed);
}

}  // namespace TQ
