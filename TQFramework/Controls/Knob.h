// The rotary control: a film strip of frame looks, the value picking the frame. It turns with a
// left drag, either linearly (right and up raise the value, Ctrl a quarter as fast in finer
// steps) or radially (the value follows the pointer's angle around the centre), with the arrow
// keys and with both wheels, one step of 1/128 each.
//
// Looks: frames 0 to N-1, N counted up to the first missing look; slot N empty; N+1, when
// present, the focus look and N+2 the disabled look, whose images are laid over every frame
// while the knob has the focus or is disabled. A skin without frames makes a knob that shows no
// frame and ignores drags.
//
// Create parameters: "LINEAR_GESTURE_FULL_RANGE" (pixels of drag for the whole range; below 2,
// or absent, N x RoundNearest(128 / N) with at least one pixel per frame),
// "RADIAL_GESTURE_START_ANGLE" and "RADIAL_GESTURE_END_ANGLE" (degrees clockwise from the top;
// both 0, the default, for the linear gesture), "FINE_ADJUST_MULTIPLIER" (0.25; 0 also gives it).
//
// Notifications to the clients: "NID_VALUE_CHANGE_CAPTURE" (LHolder<bool>, true when a drag
// starts, false at its end), "NID_VALUE_CHANGE_KEY_DOWN" (the key record, at the first arrow
// step while none is held) and "NID_VALUE_CHANGE_KEY_UP" (the key record at the release; no data
// when the focus leaves while an arrow is held). User-interface thread only.
#pragma once

#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/Controls/ValueAdjust.h"

namespace TQ {

class LKnob : public LControl {
public:
    // One key or wheel step of the value.
    static constexpr double kDefaultIncrement = 0.0078125;
    static constexpr double kDefaultFineAdjustMultiplier = 0.25;

    LKnob(RCPtr<LControl> const& parent, StringT<> const& name) : LControl(parent, name) {}

    // During a left drag the value waits for the drag's end (a value outside 0..1 is then
    // dropped); otherwise it is set at once. The current value.
    double SetValue(double value) override;
    // The frame nearest the value becomes the active look.
    void ProcessValueChange() override;
    // Arrow keys without modifiers step the value (0); every other key 1.
    TQResult ProcessKey(RCPtr<LKeyParam> const& key) override;
    ~LKnob() override;
    // The base's failure at once; else the create parameters and a range of 0 to 127 steps.
    TQResult Initialize() override;
    // Counts the frames, lays the focus and disabled images as the state asks, computes the
    // linear full range when none was given and the centre. 0.
    TQResult InitializeSkin() override;

    // The range counts steps of that size: 0 to 1/step - 1. SetRange's result: a step that
    // makes that range not finite (0, or so small that 1/step overflows) is refused.
    TQResult SetIncrementSize(double step);
    // The control base's SetValue.
    double SetValueInternal(double value);
    // The value for a pointer at p (knob coordinates) on the radial gesture; nothing in the
    // dead zone beyond [0, 1] or at the centre itself.
    void UpdateRadialModeValue(PointT<long> const& point);

    bool IsRadialMode() const { return mRadialMode; }
    int GetLinearFullRange() const { return mLinearFullRange; }
    double GetRadialStartAngle() const { return mRadialStartAngle; }
    double GetRadialEndAngle() const { return mRadialEndAngle; }
    double GetFineAdjustMultiplier() const { return mFineAdjustMultiplier; }
    unsigned GetFrameCount() const { return mFrameCount; }
    long GetFocusLookIndex() const { return mFocusLook; }
    long GetDisabledLookIndex() const { return mDisabledLook; }
    PointT<long> const& GetCentre() const { return mCentre; }

    // Into [0, 360).
    static double NormalizeDegrees(double degrees);
    static double RadiansToDegrees(double radians);
    // The angle (degrees clockwise from the top, normalized) of a point relative to the centre.
    static double CartesianToPolar(PointT<long> const& point);

protected:
    void ProcessConditionChange(RCPtr<LConditionsParam> const& conditions) override;
    // The press point starts the drag.
    void ProcessLeftMouseDown(RCPtr<LMouseButtonParam> const& record) override;
    void ProcessMouseMove(RCPtr<LPointWithModifiersParam> const& record) override;
    // Up adds a step, every other direction takes one away. 0.
    TQResult ProcessMouseWheel(RCPtr<LMouseWheelParam> const& record) override;
    // Right adds a step, every other direction takes one away. 0.
    TQResult ProcessMouseHWheel(RCPtr<LMouseWheelParam> const& record) override;

private:
    void ReadCreateParameters();
    void CountFrames();
    void ComputeLinearFullRange();
    // The image of a look (its client part's bitmap) over every frame, or none.
    void LayOverFrames(long lookIndex, bool show);
    // Whether the application reports Ctrl held; false where it cannot report keys.
    static bool IsFineAdjustKeyDown();
    void LinearDragStep(PointT<long> const& point);

    bool mRadialMode = false;
    int mLinearFullRange = 0;
    // The full range the skin gave (create parameter); 0 when absent or below 2.
    int mGivenFullRange = 0;
    double mRadialStartAngle = 0.0;
    double mRadialEndAngle = 0.0;
    double mFineAdjustMultiplier = 0.0;
    unsigned mFrameCount = 0;
    PointT<long> mLastPoint;
    PointT<long> mPointBeforeLast;
    PointT<long> mPressPoint;
    PointT<long> mCentre;
    // A value set during a drag; -1 for none.
    double mPendingValue = -1.0;
    long mFocusLook = -1;
    long mDisabledLook = -1;
    ArrowKeyAdjuster mArrowKeys;
};

}  // namespace TQ
