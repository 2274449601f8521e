// What the knob and the slider share: the notifications of a value being adjusted, and the
// arrow keys and wheel turns that step a control's ranged value by one.
#pragma once

#include "TQFramework/ControlBase/Control.h"

namespace TQ {

namespace ValueAdjustNotifications {
// LHolder<bool>: true when a drag of the value starts, false when it ends.
inline constexpr char const kValueChangeCapture[] = "NID_VALUE_CHANGE_CAPTURE";
// The key record, at the first arrow-key step while no arrow key is held.
inline constexpr char const kValueChangeKeyDown[] = "NID_VALUE_CHANGE_KEY_DOWN";
// The key record at the release of an arrow key; no data when the focus leaves while one is held.
inline constexpr char const kValueChangeKeyUp[] = "NID_VALUE_CHANGE_KEY_UP";
}  // namespace ValueAdjustNotifications

// Delivers "NID_VALUE_CHANGE_CAPTURE" with the flag to the control's clients.
void DeliverValueChangeCapture(LControl& control, bool start);

// The arrow keys of one control: Right and Up without modifiers add a step of the ranged value,
// Left and Down take one away; the first step while no arrow key is held and the release are
// announced to the control's clients.
class ArrowKeyAdjuster {
public:
    // 0 when the key was an arrow key's step or release, 1 for any other key.
    TQResult HandleKey(LControl& control, RCPtr<LKeyParam> const& key);
    // The control lost the focus: an arrow key still held ends without data.
    void EndOnFocusLoss(LControl& control);
    bool IsAdjusting() const { return mAdjusting; }

private:
    bool mAdjusting = false;
};

// One step of the ranged value: up for the wheel's `raising` direction, down for any other. 0.
TQResult StepByWheel(LControl& control, RCPtr<LMouseWheelParam> const& record, MouseWheelDirection raising);

}  // namespace TQ
