/*
 * Steps a control's ranged value by one for arrow keys and wheel turns, and tells the control's
 * clients when a key adjustment starts and ends. ArrowKeyAdjuster keeps one flag, so a held key
 * announces only its first step. A release, or a focus loss while adjusting, clears the flag and
 * announces the end.
 */
#include "TQFramework/Controls/ValueAdjust.h"

#include "TQFramework/Utilities/Storage/Holder.h"
#include "TQFramework/System/VirtualKeyCodes.h"

namespace TQ {

void DeliverValueChangeCapture(LControl& control, bool start)
{
    // The flag travels in a holder, so clients read true for a drag start and false for its end.
    RCPtr<LHolder<bool>> const holder = LHolder<bool>::Create();
    *holder->Get() = start;
    control.DeliverNotificationAllClients(LNotification::Create(ValueAdjustNotifications::kValueChangeCapture, holder));
}

TQResult ArrowKeyAdjuster::HandleKey(LControl& control, RCPtr<LKeyParam> const& key)
{
    if (!key)
        return 1;
    KeyCode const& code = key->GetKey();
    VirtualKey const virtualKey = code.GetVirtualKey();
    // Any key-up between kLeft and kDown ends the adjustment and is announced, even if no step was
    // taken.
    if (code.IsVirtualKeyUp() && virtualKey >= VirtualKeys::kLeft && virtualKey <= VirtualKeys::kDown) {
        mAdjusting = false;
        control.DeliverNotificationAllClients(LNotification::Create(ValueAdjustNotifications::kValueChangeKeyUp, key));
        return Result::OK;
    }
    double step = 0.0;
    // Only unmodified arrows step: Shift+Right matches neither pair and gets 1.
    if (code == KeyCode(VirtualKeys::kRight, 0) || code == KeyCode(VirtualKeys::kUp, 0))
        step = 1.0;
    else if (code == KeyCode(VirtualKeys::kLeft, 0) || code == KeyCode(VirtualKeys::kDown, 0))
        step = -1.0;
    else
        return 1;
    if (!mAdjusting) {
        mAdjusting = true;
        control.DeliverNotificationAllClients(LNotification::Create(ValueAdjustNotifications::kValueChangeKeyDown, key));
    }
    control.SetRangedValue(control.GetRangedValue() + step);
    return Result::OK;
}

void ArrowKeyAdjuster::EndOnFocusLoss(LControl& control)
{
    if (!mAdjusting)
        return;
    mAdjusting = false;
    control.DeliverNotificationAllClients(LNotification::Create(ValueAdjustNotifications::kValueChangeKeyUp));
}

TQResult StepByWheel(LControl& control, RCPtr<LMouseWheelParam> const& record, MouseWheelDirection raising)
{
    // A null record counts as not raising, so it steps down by one.
    bool const up = !!record && record->GetDirection() == raising;
    control.SetRangedValue(control.GetRangedValue() + (up ? 1.0 : -1.0));
    return Result::OK;
}

}  // namespace TQ
