/*
 * Implements the knob: a normalized value from 0 to 1 selects one of its frame looks. Initialize
 * reads the skin's create parameters, and InitializeSkin counts the frames and derives the linear
 * drag range and the centre. Left drags set the value either from the pointer's angle around the
 * centre (radial mode) or from its movement (linear mode), with Ctrl for finer steps. A value set
 * from outside during a left drag is held and applied when the drag ends. Focus and disabled looks
 * sit just after the frames and are laid over every frame as overlay images.
 */
#include "TQFramework/Controls/Knob.h"

#include <algorithm>
#include <cmath>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/DockedPart.h"
#include "TQFramework/ControlBase/VisualPart.h"
#include "TQFramework/Utilities/Computation/MathUtils.h"
#include "TQFramework/System/VirtualKeyCodes.h"

namespace TQ {

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kDegreesPerRadian = 57.29577951308232;
// The drag distance of the whole range, in pixels, that the frames share.
constexpr double kDefaultFullRange = 128.0;

}  // namespace

LKnob::~LKnob() = default;

TQResult LKnob::Initialize()
{
    TQResult const result = LControl::Initialize();
    if (Result::Failed(result))
        return result;
    ReadCreateParameters();
    // Radial mode is decided before normalizing, so a given angle of 360 still turns it on,
    // although it normalizes to 0.
    mRadialMode = !(mRadialStartAngle == 0.0 && mRadialEndAngle == 0.0);
    mRadialStartAngle = NormalizeDegrees(mRadialStartAngle);
    mRadialEndAngle = NormalizeDegrees(mRadialEndAngle);
    // A multiplier of 0, given or left unset, takes the default.
    if (mFineAdjustMultiplier == 0.0)
        mFineAdjustMultiplier = kDefaultFineAdjustMultiplier;
    // SetIncrementSize sets the range from 0 to 1 / step - 1: a step of 0.01 gives 0 to 99.
    SetIncrementSize(kDefaultIncrement);
    return result;
}

void LKnob::ReadCreateParameters()
{
    ConstRCPtr<LControlDescriptor> const& descriptor = GetControlDescriptor();
    RCPtr<LStringTable> const parameters = !!descriptor ? descriptor->GetCreateParams() : RCPtr<LStringTable>();
    if (!parameters)
        return;
    StringT<> text;
    // The linear step divides by the full range less one: a range below 2 would divide by zero
    // or turn the gesture round, so it counts as not given.
    if (parameters->GetString("LINEAR_GESTURE_FULL_RANGE", text)) {
        int const given = text.ToInt();
        mGivenFullRange = given >= 2 ? given : 0;
    }
    if (parameters->GetString("RADIAL_GESTURE_START_ANGLE", text))
        mRadialStartAngle = text.ToDouble();
    if (parameters->GetString("RADIAL_GESTURE_END_ANGLE", text))
        mRadialEndAngle = text.ToDouble();
    if (parameters->GetString("FINE_ADJUST_MULTIPLIER", text))
        mFineAdjustMultiplier = text.ToDouble();
}

TQResult LKnob::SetIncrementSize(double step)
{
    return SetRange(0.0, 1.0 / step - 1.0, kRangeLinear);
}

TQResult LKnob::InitializeSkin()
{
    CountFrames();
    // Overlays are applied here too, so a knob that is already focused or disabled shows it before
    // any condition change.
    if (HasFocus())
        LayOverFrames(mFocusLook, true);
    if (!IsEnabled(kScopeWithAncestors))
        LayOverFrames(mDisabledLook, true);
    ComputeLinearFullRange();
    RectT<double> const client = GetClientRect(-1);
    // The centre is truncated to whole pixels: a client rectangle at x 0, 41 wide, gives x 20.
    mCentre = PointT<long>(static_cast<long>(client.x + client.width / 2.0),
                           static_cast<long>(client.y + client.height / 2.0));
    ProcessValueChange();
    return Result::OK;
}

void LKnob::CountFrames()
{
    // Frames are the unbroken run of looks from 0. The look right after them is skipped, the next
    // is the focus overlay and the one after that the disabled overlay, each -1 when absent.
    // Example: looks 0 to 31 and 33 give 32 frames, focus look 33 and disabled look -1.
    mFrameCount = 0;
    while (HasLookAt(mFrameCount))
        ++mFrameCount;
    mFocusLook = HasLookAt(mFrameCount + 1) ? static_cast<long>(mFrameCount) + 1 : -1;
    mDisabledLook = HasLookAt(mFrameCount + 2) ? static_cast<long>(mFrameCount) + 2 : -1;
}

// More than 256 frames would round 128 / N to 0 pixels per frame: each frame keeps one pixel.
void LKnob::ComputeLinearFullRange()
{
    if (mGivenFullRange >= 2) {
        mLinearFullRange = mGivenFullRange;
        return;
    }
    if (mFrameCount == 0) {
        mLinearFullRange = 0;
        return;
    }
    // Example: 32 frames give 4 pixels each, a range of 128. 100 frames give round(1.28) = 1, a
    // range of 100. 300 frames give round(0.43) = 0, raised to 1, a range of 300.
    double const perFrame = std::max(1.0, MathUtils::RoundNearest(kDefaultFullRange / mFrameCount));
    mLinearFullRange = static_cast<int>(mFrameCount * perFrame);
}

void LKnob::LayOverFrames(long lookIndex, bool show)
{
    // This rejects an absent look (-1) and look 0, which is always a frame.
    if (lookIndex < 1 || !HasLookAt(static_cast<unsigned long>(lookIndex)))
        return;
    ConstRCPtr<LBitmap> bitmap;
    if (show) {
        RCPtr<LDockedPart> const& client = GetLook(static_cast<int>(lookIndex))->GetClientPart();
        ConstRCPtr<LVisualPart> const part = !!client ? client->GetVisualPart() : ConstRCPtr<LVisualPart>();
        if (!!part)
            bitmap = part->GetBitmap();
    }
    for (unsigned long frame = mFrameCount; frame-- > 0;)
        SetOverlayImage(bitmap, LBitmap::RESIZE_STRETCH, frame, false);
}

void LKnob::ProcessValueChange()
{
    if (mFrameCount == 0)
        return;
    // Example: 32 frames at value 0.25 give 31 × 0.25 = 7.75, so look 8 is shown.
    SetActiveLook(static_cast<unsigned long>(MathUtils::ToIntNearest((mFrameCount - 1) * GetValue())), true);
}

double LKnob::SetValue(double value)
{
    // During a user drag an outside value is only remembered and the current value is returned.
    // The drag end applies it if it lies from 0 to 1.
    if (IsLeftDragging()) {
        mPendingValue = value;
        return GetValue();
    }
    return SetValueInternal(value);
}

double LKnob::SetValueInternal(double value)
{
    return LControl::SetValue(value);
}

// ---- Drags ----

void LKnob::ProcessLeftMouseDown(RCPtr<LMouseButtonParam> const& record)
{
    // The press point is kept because the drag start, which needs it, arrives later as a condition
    // change.
    if (!!record)
        mPressPoint = record->GetPoint();
}

void LKnob::ProcessConditionChange(RCPtr<LConditionsParam> const& conditions)
{
    if (!conditions)
        return;
    if (conditions->IsLeftDraggingStart()) {
        // Both history points start at the press, so the first move's diagonal test has a base.
        mLastPoint = mPointBeforeLast = mPressPoint;
        if (mRadialMode && mFrameCount > 0)
            UpdateRadialModeValue(mPressPoint);
        // -1 marks "no pending value", since it lies outside the accepted 0 to 1.
        mPendingValue = -1.0;
        DeliverValueChangeCapture(*this, true);
    } else if (conditions->IsLeftDraggingEnd()) {
        if (mPendingValue >= 0.0 && mPendingValue <= 1.0)
            SetValueInternal(mPendingValue);
        mPendingValue = -1.0;
        DeliverValueChangeCapture(*this, false);
    } else if (conditions->LostKeyboardFocus()) {
        mArrowKeys.EndOnFocusLoss(*this);
    }
    // The focus overlay follows the keyboard focus. The disabled overlay shows when the knob was
    // enabled before the change, that is, when it is disabled now.
    if (conditions->IsKeyboardFocusChanged())
        LayOverFrames(mFocusLook, conditions->RecievedKeyboardFocus());
    if (conditions->IsEnabledChanged())
        LayOverFrames(mDisabledLook, !conditions->WasEnabled());
}

void LKnob::ProcessMouseMove(RCPtr<LPointWithModifiersParam> const& record)
{
    if (!record || !IsLeftDragging() || mFrameCount == 0)
        return;
    if (mRadialMode)
        UpdateRadialModeValue(record->GetPoint());
    else
        LinearDragStep(record->GetPoint());
}

bool LKnob::IsFineAdjustKeyDown()
{
    LFrameworkApp* const app = GetTheApp();
    bool down = false;
    bool toggled = false;
    // Without an application the fine-adjust key counts as up.
    if (app)
        app->GetKeyState(VirtualKeys::kCtrl, down, toggled);
    return down;
}

void LKnob::LinearDragStep(PointT<long> const& point)
{
    bool const fine = IsFineAdjustKeyDown();
    long dx = point.x - mLastPoint.x;
    long dy = point.y - mLastPoint.y;
    // e compares the movement along x with that along y, over the two moves since the point before
    // last.
    long const e = (point.x - mPointBeforeLast.x) - (point.y - mPointBeforeLast.y);
    // A diagonal step counts along the axis it follows more closely.
    if (dx > 0 && dy > 0) {
        if (e > 0 && dy > dx)
            dy = 0;
        else if (e < 0 && dx > dy)
            dx = 0;
    } else if (dx < 0 && dy < 0) {
        if (e > 0 && dy > dx)
            dx = 0;
        else if (e < 0 && dx > dy)
            dy = 0;
    }
    // Right and up both raise the value, since dy counts negative upward. Example: a range of 128
    // gives a span of 127, so 127 pixels to the right cover the whole range. With Ctrl and a
    // multiplier of 0.25, the delta is quartered and the value snaps to 128 / 0.25 - 1 = 511 steps
    // instead of 127.
    double const span = mLinearFullRange - 1.0;
    double delta = static_cast<double>(dx - dy) / span;
    if (fine)
        delta *= mFineAdjustMultiplier;
    double const value = std::clamp(GetValue() + delta, 0.0, 1.0);
    double const steps = fine ? mLinearFullRange / mFineAdjustMultiplier - 1.0 : span;
    // A multiplier of the skin's that leaves no whole step keeps the unstepped value.
    SetValueInternal(std::isfinite(steps) && steps >= 1.0 ? MathUtils::ToIntNearest(value * steps) / steps : value);
    mPointBeforeLast = mLastPoint;
    mLastPoint = point;
}

void LKnob::UpdateRadialModeValue(PointT<long> const& point)
{
    PointT<long> const relative = point - mCentre;
    // At the exact centre there is no angle, so the value stays.
    if (relative.x == 0 && relative.y == 0)
        return;
    double angle = CartesianToPolar(relative);
    double const start = mRadialStartAngle;
    double end = mRadialEndAngle;
    // Example: start 225 and end 135 make end 495. Pointing up (0) becomes 360 and gives (360 -
    // 225) / 270 = 0.5. Pointing down (180) becomes 540, outside the range. It lies at the dead
    // zone's midpoint 495 + (585 - 495) / 2 = 540, so it gives 1.0, while 200 (560) gives 0.
    if (start >= end)
        end += 360.0;
    if (start >= angle)
        angle += 360.0;
    double value;
    if (start <= angle && angle <= end)
        value = (angle - start) / (end - start);
    else
        value = angle <= end + (start + 360.0 - end) / 2.0 ? 1.0 : 0.0;
    if (value >= 0.0 && value <= 1.0)
        SetValueInternal(value);
}

double LKnob::CartesianToPolar(PointT<long> const& point)
{
    // Adding a quarter turn puts 0 degrees straight up with screen y pointing down, growing
    // clockwise: a pointer straight right, atan2(0, 1) = 0, gives 90.
    return RadiansToDegrees(std::atan2(static_cast<double>(point.y), static_cast<double>(point.x)) + kHalfPi);
}

double LKnob::RadiansToDegrees(double radians)
{
    return NormalizeDegrees(radians * kDegreesPerRadian);
}

// A skin's angle that is no finite number counts as 0 instead of never reaching the range.
double LKnob::NormalizeDegrees(double degrees)
{
    if (!std::isfinite(degrees))
        return 0.0;
    // std::fmod keeps the sign, so -90 gives -90, and adding 360 makes 270. A tiny negative
    // remainder plus 360 can round to exactly 360, which the last line turns into 0.
    double normalized = std::fmod(degrees, 360.0);
    if (normalized < 0.0)
        normalized += 360.0;
    return normalized >= 360.0 ? 0.0 : normalized;
}

// ---- Keys and wheels ----

TQResult LKnob::ProcessKey(RCPtr<LKeyParam> const& key)
{
    return mArrowKeys.HandleKey(*this, key);
}

TQResult LKnob::ProcessMouseWheel(RCPtr<LMouseWheelParam> const& record)
{
    return StepByWheel(*this, record, WheelUp);
}

TQResult LKnob::ProcessMouseHWheel(RCPtr<LMouseWheelParam> const& record)
{
    // Vertical and horizontal wheels go through the same stepping helper, differing only in the
    // direction passed.
    return StepByWheel(*this, record, WheelRight);
}

}  // namespace TQ
