/*
 * Keeps a control's value, its range, its client scroll offset, automatic scrolling and idle work,
 * and shows tool tips. The value is stored normalised to 0..1 and mapped to a linear or
 * logarithmic range. Idle requests are counted, and only the first registers for the root window's
 * idle notification. OnIdle then advances any running auto scroll, unparents the children marked
 * for it and runs ProcessIdle. A running auto scroll holds one idle request from EnableAutoScroll
 * until DisableAutoScroll, which the fling slowdown also calls.
 */
#include <algorithm>
#include <cmath>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/ApplicationClock.h"
#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/ControlBase/ToolTipPresenter.h"
#include "TQFramework/System/ValueParam.h"
#include "TQFramework/Utilities/Computation/MathUtils.h"

namespace TQ {

namespace {

// A fling keeps its speed this long after the release before it slows down.
constexpr unsigned long kFlingHoldMilliseconds = 1000;

// Dimension 0 is x and dimension 1 is y, as SetClientScrollOffset(int, double) uses them.
bool IsDimension(int dimension)
{
    return dimension == 0 || dimension == 1;
}

double RangedValueInRange(double minimum, double maximum, LControl::RangeType type, double value)
{
    if (type == LControl::kRangeLogarithmic)
        return minimum * std::pow(maximum / minimum, value);
    return minimum + (maximum - minimum) * value;
}

// Every ranged value, and every value mapped back from one, is a number. The ranged values run
// monotonically from value 0 to value 1, so two finite ends keep all between them finite: this
// refuses non-finite bounds and spans (or ratios) that overflow although both bounds are finite.
// The logarithmic way back divides by log(maximum / minimum), which an underflowing ratio makes
// infinite.
bool IsFiniteRange(double minimum, double maximum, LControl::RangeType type)
{
    if (!std::isfinite(RangedValueInRange(minimum, maximum, type, 0.0)) ||
        !std::isfinite(RangedValueInRange(minimum, maximum, type, 1.0)))
        return false;
    return type != LControl::kRangeLogarithmic || std::isfinite(std::log(maximum / minimum));
}

}  // namespace

// ---- Value and range ----

double LControl::SetValue(double value)
{
    // std::clamp passes NaN through, and a stored NaN never compares equal again.
    if (!std::isfinite(value))
        return mValue;
    // For example, 1.5 is stored as 1 and -0.2 as 0.
    double const clamped = std::clamp(value, 0.0, 1.0);
    if (clamped == mValue)
        return mValue;
    // The control is held so that notification handlers cannot destroy it during the call; a
    // control not yet counted is not held.
    RCPtr<LControl> const self = GetReferenceCount() > 0 ? Self() : RCPtr<LControl>();
    mValue = clamped;
    ProcessValueChange();
    // Clients get both the normalised value and the ranged value.
    DeliverNotificationAllClients(LNotification::Create(
        ControlNotifications::kValueChange, RCPtr<LRefCountedObject>(LValueParam::Create(mValue, GetRangedValue()))));
    return mValue;
}

TQResult LControl::SetRange(double minimum, double maximum, RangeType type)
{
    if (type != kRangeLinear && type != kRangeLogarithmic)
        return Result::InvalidArgument;
    // A logarithmic range needs both ends positive. The ends may be given in either order, so a
    // reversed range such as 100 to 0 is accepted.
    if (type == kRangeLogarithmic && !(minimum > 0.0 && maximum > 0.0))
        return Result::InvalidArgument;
    if (!IsFiniteRange(minimum, maximum, type))
        return Result::InvalidArgument;
    mRangeMinimum = minimum;
    mRangeMaximum = maximum;
    mRangeType = type;
    return Result::OK;
}

TQResult LControl::GetRange(double& minimum, double& maximum, RangeType& type) const
{
    minimum = mRangeMinimum;
    maximum = mRangeMaximum;
    type = mRangeType;
    return Result::OK;
}

double LControl::GetRangedValueForValue(double value) const
{
    return RangedValueInRange(mRangeMinimum, mRangeMaximum, mRangeType, value);
}

double LControl::GetValueForRangedValue(double rangedValue) const
{
    // Equal ends would divide by zero, so any ranged value maps to 0.
    if (mRangeMinimum == mRangeMaximum)
        return 0.0;
    // The clamp uses the lower and upper ends, so reversed ranges work: ends 100 and 0 with 25
    // give (25 - 100) / (0 - 100) = 0.75.
    double const r =
        std::clamp(rangedValue, std::min(mRangeMinimum, mRangeMaximum), std::max(mRangeMinimum, mRangeMaximum));
    // With ends 1 and 100, a ranged value of 10 gives log 10 / log 100 = 0.5.
    if (mRangeType == kRangeLogarithmic)
        return std::log(r / mRangeMinimum) / std::log(mRangeMaximum / mRangeMinimum);
    return (r - mRangeMinimum) / (mRangeMaximum - mRangeMinimum);
}

double LControl::SetRangedValue(double rangedValue)
{
    // The returned ranged value reflects clamping, so it can differ from the one asked for.
    SetValue(GetValueForRangedValue(rangedValue));
    return GetRangedValue();
}

// ---- Client scrolling ----

TQResult LControl::SetClientScrollOffset(PointT<double> const& offset)
{
    // The flag stays set through the children's updates and the notification, and is cleared on
    // both ways out.
    mScrollChangeInProgress = true;
    PointT<double> rounded = offset;
    // Offsets are whole numbers: 10.4 rounds to 10, and if that is the current offset, nothing
    // changes and 1 is returned.
    rounded.Round();
    if (rounded == mClientScrollOffset) {
        mScrollChangeInProgress = false;
        return 1;
    }
    RCPtr<LControl> const self = GetReferenceCount() > 0 ? Self() : RCPtr<LControl>();
    // The topmost descendants' old places are invalidated before the offset moves them.
    InvalidateTopmost();
    PointT<double> const old = mClientScrollOffset;
    mClientScrollOffset = rounded;
    for (unsigned long i = 0; i < GetChildCount(); ++i)
        GetChildAt(i)->OnParentScrolled(old, rounded);
    // Topmost descendants that moved with the content are drawn outside this control's area,
    // so their new places need their own invalidation.
    InvalidateWithTopmost();
    ProcessScrollOffsetChange(old, rounded);
    DeliverNotificationAllClients(LNotification::Create(ControlNotifications::kScrollOffsetChange));
    // The content under a mouse that did not move has changed, so the window is asked again for
    // the control under it; the point it returns is not used.
    FindControlUnderStillMouse();
    mScrollChangeInProgress = false;
    return Result::OK;
}

void LControl::FindControlUnderStillMouse()
{
    RCPtr<LRootWindow> const window = GetRootWindow();
    if (!window)
        return;
    PointT<long> const mouse = window->GetMousePosition();
    PointT<double> local(mouse);
    ConvertCoordinates(ConstRCPtr<LControl>(GetRootControl()), local);
    if (!RectT<double>(GetSize()).Contains(local))
        return;
    PointT<long> underMouse;
    window->GetControlFromPoint(mouse, underMouse, true);
}

TQResult LControl::SetClientScrollOffset(int dimension, double offset)
{
    if (!IsDimension(dimension))
        return Result::InvalidArgument;
    PointT<double> point = mClientScrollOffset;
    (dimension == 0 ? point.x : point.y) = offset;
    return SetClientScrollOffset(point);
}

TQResult LControl::EnableAutoScroll(int dimension, double speed, double maximum, double minimum,
                                    RCPtr<LControl> const& target)
{
    if (!IsDimension(dimension))
        return Result::InvalidArgument;
    // A running scroll only takes the new settings. Only the first start stamps the time and
    // requests idle, so each running scroll holds exactly one request, which DisableAutoScroll
    // releases.
    AutoScroll& scroll = mAutoScroll[dimension];
    scroll.speed = speed;
    scroll.maximum = maximum;
    scroll.minimum = minimum;
    scroll.target = target;
    if (scroll.running)
        return Result::OK;
    scroll.running = true;
    scroll.lastStepTime = ApplicationSeconds();
    RequestIdle();
    return Result::OK;
}

TQResult LControl::DisableAutoScroll(int dimension)
{
    if (!IsDimension(dimension))
        return Result::InvalidArgument;
    AutoScroll& scroll = mAutoScroll[dimension];
    // The target is dropped even when no scroll runs, and 1 is returned in that case.
    scroll.target.SetNull();
    if (!scroll.running)
        return 1;
    scroll.running = false;
    scroll.dragRelease = false;
    ReleaseIdle();
    return Result::OK;
}

bool LControl::IsAutoScrollInProgress(int dimension) const
{
    return IsDimension(dimension) && mAutoScroll[dimension].running;
}

void LControl::SetAutoScrollDragRelease(int dimension, unsigned long releaseTime)
{
    if (!IsDimension(dimension))
        return;
    mAutoScroll[dimension].dragRelease = true;
    // One release time serves both dimensions.
    mReleaseTime = releaseTime;
}

void LControl::AutoScrollStep(int dimension, double now)
{
    AutoScroll& scroll = mAutoScroll[dimension];
    double const elapsed = now - scroll.lastStepTime;
    // At a speed of 300 and 0.05 seconds elapsed, the step is 15, clamped to the scroll's minimum
    // and maximum. The step time moves on even when the step rounds to 0.
    double const step = MathUtils::RoundNearest(scroll.speed * elapsed);
    scroll.lastStepTime = now;
    if (step != 0.0) {
        double const current = dimension == 0 ? mClientScrollOffset.x : mClientScrollOffset.y;
        SetClientScrollOffset(dimension, std::clamp(current + step, scroll.minimum, scroll.maximum));
        DragTargetWithScrolledContent(scroll.target);
    }
    // After the hold, the speed shrinks toward 0: a speed of 200, deceleration 1000 and 0.05
    // seconds give 150. A speed that reaches or crosses 0 ends the scroll.
    if (scroll.dragRelease && ApplicationMilliseconds() - mReleaseTime > kFlingHoldMilliseconds) {
        double const slowdown = MathUtils::RoundNearest(mFlingDeceleration * elapsed);
        double const slower = scroll.speed > 0 ? scroll.speed - slowdown : scroll.speed + slowdown;
        if (slower == 0.0 || (slower > 0) != (scroll.speed > 0))
            DisableAutoScroll(dimension);
        else
            scroll.speed = slower;
    }
}

void LControl::DragTargetWithScrolledContent(RCPtr<LControl> target)
{
    RCPtr<LRootWindow> const window = GetRootWindow();
    if (!target || !window)
        return;
    // The mouse position, made relative to the target, goes to the target as a drag move, so a
    // dragged item follows the scrolling content.
    PointT<long> const point = window->GetMousePosition() - PointT<long>(target->GetPositionRootCoordinates());
    target->OnDragMove(LPointWithModifiersParam::Create(point, window->GetKeyboardModifiers()));
}

// ---- Idle work ----

TQResult LControl::RegisterIdle(bool registering)
{
    return RegisterIdle(GetRootWindow(), registering);
}

TQResult LControl::RegisterIdle(RCPtr<LRootWindow> const& window, bool registering)
{
    // Without a window there is nothing to register; the request count is kept, so acquiring a
    // root window registers later. Before Initialize there is no handler and registration fails.
    if (!window)
        return Result::OK;
    if (!mNotificationHandler)
        return Result::Fail;
    RCPtr<LNotificationDistributor> const distributor(window.Get());
    if (!registering)
        return mNotificationHandler->UnregisterNotification(distributor, ControlNotifications::kIdle);
    if (mNotificationHandler->IsRegistered(distributor, ControlNotifications::kIdle))
        return Result::OK;
    return mNotificationHandler->RegisterForNotification(&LControl::OnIdle, distributor, ControlNotifications::kIdle,
                                                         0);
}

void LControl::RegisterIdleInSubtree(RCPtr<LRootWindow> const& window, bool registering)
{
    // Only controls with outstanding requests register. A failed registration drops the request
    // count to 0, so the next RequestIdle tries again.
    if (mIdleRequestCount > 0 && Result::Failed(RegisterIdle(window, registering)) && registering)
        mIdleRequestCount = 0;
    for (unsigned long i = GetChildCount(); i > 0; --i)
        GetChildAt(i - 1)->RegisterIdleInSubtree(window, registering);
}

TQResult LControl::RequestIdle()
{
    // Only the first request registers; later ones just count.
    if (mIdleRequestCount++ > 0)
        return Result::OK;
    TQResult const registered = RegisterIdle(true);
    if (Result::Failed(registered))
        mIdleRequestCount = 0;
    return registered;
}

TQResult LControl::ReleaseIdle()
{
    // A release with no requests outstanding is ignored; the last one unregisters.
    if (mIdleRequestCount == 0)
        return Result::OK;
    if (--mIdleRequestCount > 0)
        return Result::OK;
    return RegisterIdle(false);
}

NotificationHandlerResultCode LControl::OnIdle(RCPtr<LNotificationDistributor> const&, ConstRCPtr<LNotification> const&)
{
    RCPtr<LControl> const self = GetReferenceCount() > 0 ? Self() : RCPtr<LControl>();
    double const now = ApplicationSeconds();
    // Auto scroll steps run first, then the pressed-button hand-over, then unparenting, then the
    // control's own idle work.
    for (int dimension = 0; dimension < 2; ++dimension) {
        if (mAutoScroll[dimension].running)
            AutoScrollStep(dimension, now);
    }
    HandOverPreemptedPress();
    ProcessChildrenMarkedForUnparenting();
    ProcessIdle();
    return kNotificationHandled;
}

// ---- Tool tips ----

namespace {
// The skin's top-level control a tool tip is made from, and the child name it gets.
char const* const kToolTipControlName = "toolTip";
}  // namespace

TQResult LControl::ShowTooltip(bool show)
{
    // Hiding dismisses the child named toolTip if it presents tool tips. Showing creates one as a
    // child of this control, but only when there is text, an application, a factory and the skin's
    // toolTip descriptor.
    if (!show) {
        RCPtr<LControl> const tip = GetChild(kToolTipControlName);
        if (auto* const presenter = dynamic_cast<IToolTipPresenter*>(tip.Get()))
            presenter->Dismiss();
        return Result::OK;
    }
    StringT<> const text = GetToolTipText();
    LFrameworkApp* const app = GetTheApp();
    if (text.IsEmpty() || !app || !app->GetControlFactory())
        return Result::OK;
    RCPtr<LControlFactory> const& factory = app->GetControlFactory();
    RCPtr<LControlDescriptor> const& descriptor = factory->GetControlDescriptor(kToolTipControlName);
    if (!descriptor)
        return Result::OK;
    RCPtr<LControl> const tip = factory->CreateControl(ConstRCPtr<LControlDescriptor>(descriptor), Self());
    if (auto* const presenter = dynamic_cast<IToolTipPresenter*>(tip.Get())) {
        tip->SetControlText(text);
        presenter->Show();
    }
    return Result::OK;
}

RCPtr<LControl> LControl::GetTooltipSource()
{
    // The walk goes up while a control has no text of its own and defers to its parent; the first
    // control that has text or does not defer is the source.
    if (mToolTipText.IsEmpty() && mUseParentToolTip && !!mParent)
        return mParent->GetTooltipSource();
    return Self();
}

}  // namespace TQ
