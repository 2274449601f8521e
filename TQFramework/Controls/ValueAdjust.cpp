#include "TQFramework/Controls/ValueAdjust.h"

#include "TQFramework/Utilities/Storage/Holder.h"

namespace TQ {

namespace {

constexpr VirtualKey kLeftKey = 37, kUpKey = 38, kRightKey = 39, kDownKey = 40;

}  // namespace

void DeliverValueChangeCapture(LControl& control, bool start)
{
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
    if (code.IsVirtualKeyUp() && virtualKey >= kLeftKey && virtualKey <= kDownKey) {
        mAdjusting = false;
        control.DeliverNotificationAllClients(LNotification::Create(ValueAdjustNotifications::kValueChangeKeyUp, key));
        return Result::OK;
    }
    double step = 0.0;
    if (code == KeyCode(kRightKey, 0) || code == KeyCode(kUpKey, 0))
        step = 1.0;
    else if (code == KeyCode(kLeftKey, 0) || code == KeyCode(kDownKey, 0))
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
    bool const up = !!record && record->GetDirection() == raising;
    control.SetRangedValue(control.GetRangedValue() + (up ? 1.0 : -1.0));
    return Result::OK;
}

}  // namespace TQ
