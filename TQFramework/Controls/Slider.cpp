/*
 * Places a thumb button on the straight line between two hidden marker children and keeps the
 * thumb and the value in step both ways: SetThumbPosFromValue maps the value onto the line, and a
 * thumb drag maps the pointer onto the line and back to a value. While a drag runs, mThumbDragging
 * makes SetValue hold outside values in mPendingValue and stops SetThumbPosFromValue from moving
 * the thumb, so the drag's end applies the held value. A left drag on the slider itself starts
 * paging, and the idle tick then pages towards the pointer. Initialize must create mHandler before
 * the thumb is made, because ListenToThumb registers its notifications through it.
 */
#include "TQFramework/Controls/Slider.h"

#include <algorithm>
#include <cmath>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/Controls/Button.h"
#include "TQFramework/System/PointParams.h"
#include "TQFramework/Utilities/Computation/MathUtils.h"

namespace TQ {

namespace {

// The one name used to make the thumb, to find an existing thumb child and to recognise it in
// SetChildSkin.
char const kThumbName[] = "thumb";

// The application clock in seconds, or 0 without an application; at 0 every idle tick sees no time
// pass, so paging never runs out its delay.
double ApplicationSeconds()
{
    LFrameworkApp* const app = GetTheApp();
    return app ? app->GetSystemTime() : 0.0;
}

// Null for a null notification; otherwise the notification's data taken as a conditions record.
RCPtr<LConditionsParam> ConditionsOf(ConstRCPtr<LNotification> const& notification)
{
    return !!notification ? RCPtr<LConditionsParam>::Downcast(notification->GetData()) : RCPtr<LConditionsParam>();
}

// Straight-line distance in doubles, e.g. (3,4) to (0,0) gives 5.
double Distance(PointT<long> const& a, PointT<long> const& b)
{
    return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

}  // namespace

LSlider::~LSlider() = default;

TQResult LSlider::Initialize()
{
    // The base must succeed first; a failed panel stops before the handler or thumb exist.
    if (Result::Failed(LPanel::Initialize()))
        return Result::Fail;
    // Created before CreateThumb, whose ListenToThumb registers through mHandler.
    mHandler = LNotificationHandler<LSlider>::Create(this);
    mThumbEnd = GetChild("thumbEnd");
    mThumbStart = GetChild("thumbStart");
    if (!!mThumbStart)
        CreateThumb();
    // Places a thumb made here, or picks up an existing "thumb" child when none was made.
    ProcessRectChange();
    // 1/128 gives the range 0..127.
    SetIncrementSize(kDefaultIncrement);
    SetMinDragDelta(0);
    // The thumb is made and placed even when the result is Result::Fail.
    return HasLine() ? Result::OK : Result::Fail;
}

ConstRCPtr<LControlDescriptor> LSlider::MakeThumbDescriptor() const
{
    // Each missing piece (thumbStart, its descriptor or layout, the application or its factory)
    // gives a null descriptor.
    LFrameworkApp* const app = GetTheApp();
    if (!mThumbStart)
        return ConstRCPtr<LControlDescriptor>();
    ConstRCPtr<LControlDescriptor> const& start = mThumbStart->GetControlDescriptor();
    if (!start || !start->GetLayoutDescriptor() || !app || !app->GetControlFactory())
        return ConstRCPtr<LControlDescriptor>();
    RCPtr<LLayoutDescriptor> const layout = start->GetLayoutDescriptor()->Clone();
    layout->tabStop = 0;
    // Without docking, anchors or relative parts, only the absolute position places the thumb, and
    // MoveThumbTo sets exactly that.
    for (LayoutPosition& position : layout->position) {
        position.docked = false;
        position.anchor = 0.0f;
        position.relative = 0.0f;
    }
    return app->GetControlFactory()->GetControlDescriptorWithLayout(start, layout, kThumbName);
}

void LSlider::CreateThumb()
{
    // A non-null descriptor comes only when the application and its factory exist, so the factory
    // call below is reached only then.
    ConstRCPtr<LControlDescriptor> const descriptor = MakeThumbDescriptor();
    if (!descriptor)
        return;
    mThumb = RCPtr<LButton>::Downcast(GetTheApp()->GetControlFactory()->CreateControl(descriptor, RCPtr<LControl>(this)));
    ListenToThumb();
}

// The press point comes with the press: the drag conditions that follow it carry none.
void LSlider::ListenToThumb()
{
    // With no thumb created, nothing is registered and the slider has no drag.
    if (!mThumb)
        return;
    mThumb->SetVisible(true);
    RCPtr<LNotificationDistributor> const thumb(mThumb);
    mHandler->RegisterForNotification(&LSlider::OnThumbMouseDown, thumb, ControlNotifications::kMouseDown, 0);
    mHandler->RegisterForNotification(&LSlider::OnThumbMouseMove, thumb, ControlNotifications::kMouseMove, 0);
    mHandler->RegisterForNotification(&LSlider::OnThumbLeftDragConditionChanged, thumb,
                                      ControlNotifications::kLeftDragConditionChange, 0);
    mThumb->SetAlwaysUsePressedLookForButtonDown(true);
}

TQResult LSlider::SetChildSkin(RCPtr<LControl> child, ConstRCPtr<LControlDescriptor> const& descriptor)
{
    // A null child, or a new skin that describes this child, goes straight to the base.
    if (!child || !!descriptor)
        return LPanel::SetChildSkin(child, descriptor);
    if (child->GetName() != kThumbName)
        return Result::Fail;
    // Rebuilt from the current thumbStart's descriptor, so the new marker must already be in
    // place.
    ConstRCPtr<LControlDescriptor> const thumbDescriptor = MakeThumbDescriptor();
    if (!thumbDescriptor)
        return Result::Fail;
    TQResult const result = LPanel::SetChildSkin(child, thumbDescriptor);
    child->SetVisible(true);
    return result;
}

TQResult LSlider::InitializeSkin()
{
    // The markers stay hidden children; only their positions are used, as the line's ends.
    for (RCPtr<LControl> const& marker : {mThumbEnd, mThumbStart}) {
        if (!!marker)
            marker->SetVisible(false);
    }
    ProcessRectChange();
    return Result::OK;
}

NotificationHandlerResultCode LSlider::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                          ConstRCPtr<LNotification> const& notification)
{
    // The slider's own handler goes first; the panel sees only what it reports as not handled,
    // such as the thumb's presses and moves.
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LPanel::HandleNotification(distributor, notification);
}

TQResult LSlider::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                              NotificationIDText id)
{
    // Unmapped from the own handler first, so no handler entry is left pointing at the
    // distributor.
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LPanel::ForceUnregisterNotification(distributor, id);
}

// ---- Value and thumb position ----

TQResult LSlider::SetIncrementSize(double step)
{
    // For example, step 0.25 gives 1/0.25 - 1 = 3, so the range 0..3.
    return SetRange(0.0, 1.0 / step - 1.0, kRangeLinear);
}

double LSlider::SetValue(double value)
{
    // The current value comes back unchanged; the held value waits for
    // OnThumbLeftDragConditionChanged.
    if (mThumbDragging) {
        mPendingValue = value;
        return GetValue();
    }
    return SetValueInternal(value);
}

double LSlider::SetValueInternal(double value)
{
    // The thumb is placed from whatever the base stored, not from the argument.
    LControl::SetValue(value);
    SetThumbPosFromValue();
    return GetValue();
}

void LSlider::ProcessRectChange()
{
    LPanel::ProcessRectChange();
    // A thumb already in the children, e.g. one made from a skin, is taken when none is set.
    if (!mThumb)
        mThumb = RCPtr<LButton>::Downcast(GetChild(kThumbName));
    if (!!mThumb)
        SetThumbPosFromValue();
}

PointT<long> LSlider::StartPoint() const
{
    // Callers check HasLine first; without thumbStart this reads a null pointer.
    return PointT<long>(mThumbStart->GetPosition());
}

PointT<long> LSlider::EndPoint() const
{
    return PointT<long>(mThumbEnd->GetPosition());
}

bool LSlider::IsVertical() const
{
    // Markers at one point give both IsVertical and IsHorizontal true; CalcThumbPosFromMouse then
    // takes the vertical case.
    return HasLine() && StartPoint().x == EndPoint().x;
}

bool LSlider::IsHorizontal() const
{
    return HasLine() && StartPoint().y == EndPoint().y;
}

void LSlider::SetThumbPosFromValue()
{
    if (mThumbDragging || !mThumb || !HasLine())
        return;
    PointT<long> const start = StartPoint();
    PointT<long> const end = EndPoint();
    double const value = GetValue();
    // Each coordinate is interpolated and rounded: start (10,100), end (10,0), value 0.25 give
    // (10, 100 + round(-25)) = (10,75).
    PointT<long> const position(start.x + MathUtils::ToIntNearest((end.x - start.x) * value),
                                start.y + MathUtils::ToIntNearest((end.y - start.y) * value));
    // An unchanged position leaves the layout alone.
    if (position != PointT<long>(mThumb->GetPosition()))
        MoveThumbTo(position);
}

void LSlider::MoveThumbTo(PointT<long> const& position)
{
    // Dimension 0 is X and 1 is Y; only the absolute part changes and the size is written back
    // unchanged.
    for (int dimension = 0; dimension < 2; ++dimension) {
        LayoutPosition layoutPosition;
        LayoutSize size;
        mThumb->GetLayout(dimension, layoutPosition, size);
        layoutPosition.absolute = static_cast<double>(position[dimension]);
        mThumb->SetLayout(dimension, layoutPosition, size);
    }
}

void LSlider::SetValueFromThumbPos()
{
    if (!!mThumb)
        SetValueInternal(CalcValueFromPos(PointT<long>(mThumb->GetPosition())));
}

// Markers at one point would divide 0 by 0.
double LSlider::CalcValueFromPos(PointT<long> const& point) const
{
    if (!HasLine())
        return 0.0;
    double const length = Distance(EndPoint(), StartPoint());
    // For example, start (0,0), end (0,100) and a point at (0,25) give 25/100 = 0.25.
    return length > 0.0 ? Distance(point, StartPoint()) / length : 0.0;
}

// The markers may lie either way round (a vertical slider with 0 at the bottom): the thumb is
// kept between the smaller and the larger coordinate of the two.
PointT<long> LSlider::CalcThumbPosFromMouse(PointT<long> const& pointer) const
{
    if (!HasLine())
        return !!mThumb ? PointT<long>(mThumb->GetPosition()) : PointT<long>();
    // Taking off the grab offset keeps the thumb's corner where it was relative to the pointer.
    PointT<long> const point = pointer - mGrabOffset;
    PointT<long> const start = StartPoint();
    PointT<long> const end = EndPoint();
    PointT<long> const current = !!mThumb ? PointT<long>(mThumb->GetPosition()) : start;
    PointT<long> target;
    if (IsVertical()) {
        // Vertical line: X stays at the thumb's current X, so only Y follows the pointer.
        target = PointT<long>(current.x, point.y);
    } else if (IsHorizontal()) {
        target = PointT<long>(point.x, current.y);
    } else {
        // The foot of the perpendicular from the point to the line.
        float const m = static_cast<float>(end.y - start.y) / static_cast<float>(end.x - start.x);
        float const k = 1.0f / m;
        float const b = static_cast<float>(start.y) - static_cast<float>(start.x) * m;
        long const x = MathUtils::ToIntNearest((point.x * k + point.y - b) / (k + m));
        target = PointT<long>(x, MathUtils::ToIntNearest(x * m + b));
    }
    // Clamped to the box the markers span, whatever their order: start (10,100), end (10,0) allow
    // Y from 0 to 100.
    target.x = std::clamp(target.x, std::min(start.x, end.x), std::max(start.x, end.x));
    target.y = std::clamp(target.y, std::min(start.y, end.y), std::max(start.y, end.y));
    return target;
}

// ---- The thumb ----

NotificationHandlerResultCode LSlider::OnThumbMouseDown(RCPtr<LNotificationDistributor> const&,
                                                        ConstRCPtr<LNotification> const& notification)
{
    RCPtr<LPointParam> const record =
        !!notification ? RCPtr<LPointParam>::Downcast(notification->GetData()) : RCPtr<LPointParam>();
    // In the thumb's own coordinates; reported as not handled so the press still reaches the base.
    if (!!record)
        mGrabOffset = record->GetPoint();
    return kNotificationNotHandled;
}

NotificationHandlerResultCode LSlider::OnThumbLeftDragConditionChanged(RCPtr<LNotificationDistributor> const&,
                                                                       ConstRCPtr<LNotification> const& notification)
{
    RCPtr<LConditionsParam> const conditions = ConditionsOf(notification);
    if (!conditions)
        return kNotificationNotHandled;
    if (conditions->IsLeftDraggingStart()) {
        // Pending is cleared at the start so a value from an earlier drag is not applied.
        mThumbDragging = true;
        mPendingValue = -1.0;
        DeliverValueChangeCapture(*this, true);
    } else if (conditions->IsLeftDraggingEnd()) {
        // The flag is cleared before SetValueInternal; otherwise SetThumbPosFromValue would skip
        // placing the thumb.
        mThumbDragging = false;
        // Only a held value in 0..1 is applied; -1, meaning none, and values outside are dropped.
        if (mPendingValue >= 0.0 && mPendingValue <= 1.0)
            SetValueInternal(mPendingValue);
        mPendingValue = -1.0;
        DeliverValueChangeCapture(*this, false);
    }
    return kNotificationHandled;
}

NotificationHandlerResultCode LSlider::OnThumbMouseMove(RCPtr<LNotificationDistributor> const&,
                                                        ConstRCPtr<LNotification> const& notification)
{
    RCPtr<LPointWithModifiersParam> const record =
        !!notification ? RCPtr<LPointWithModifiersParam>::Downcast(notification->GetData())
                       : RCPtr<LPointWithModifiersParam>();
    if (!mThumbDragging || !record || !mThumb)
        return kNotificationNotHandled;
    // Into slider coordinates; the record is rewritten so the receivers after this one see the
    // same point.
    PointT<long> const point = record->GetPoint() + PointT<long>(mThumb->GetParentToChildOuterCoordOffset());
    record->SetPoint(point);
    PointT<long> const target = CalcThumbPosFromMouse(point);
    // Only a real move changes the value; moves clamped to the same spot do nothing.
    if (target != PointT<long>(mThumb->GetPosition())) {
        MoveThumbTo(target);
        SetValueFromThumbPos();
    }
    // Reported as not handled, so the move also reaches the base.
    return kNotificationNotHandled;
}

// ---- Paging ----

void LSlider::ProcessConditionChange(RCPtr<LConditionsParam> const& conditions)
{
    // The base first, so the enabled state and focus it updates are current for the checks below.
    LPanel::ProcessConditionChange(conditions);
    if (!conditions)
        return;
    // A drag on the slider itself starts paging only when it and its ancestors are enabled and
    // paging is not already running.
    if (conditions->IsLeftDraggingStart() && IsEnabled(kScopeWithAncestors) && !mPaging)
        StartPaging();
    else if (conditions->IsLeftDraggingEnd() && mPaging)
        StopPaging();
    if (conditions->LostContainsKeyboardFocus())
        mArrowKeys.EndOnFocusLoss(*this);
    if (conditions->ContainsKeyboardFocusChanged() || conditions->IsEnabledChanged())
        UpdateLook();
}

void LSlider::UpdateLook()
{
    // Disabled (2) wins over focus (1); otherwise normal (0).
    unsigned long const look = !IsEnabled(kScopeWithAncestors) ? 2 : ContainsFocus() ? 1 : 0;
    SetActiveLook(look, true);
}

void LSlider::StartPaging()
{
    mPaging = true;
    // Nothing is paged here: the first page comes when ProcessIdle runs the initial delay down.
    RequestIdle();
    mPagingClock = ApplicationSeconds();
    mPagingTimeLeft = kPagingInitialDelay;
}

void LSlider::StopPaging()
{
    mPaging = false;
    ReleaseIdle();
}

bool LSlider::PointerOnSlider(PointT<long>& point) const
{
    RCPtr<LRootWindow> const window = GetRootWindow();
    if (!window)
        return false;
    // The point is written even when it lies outside; the test is against the slider's own size
    // from (0,0).
    point = window->GetMousePosition() - PointT<long>(GetPositionRootCoordinates());
    return RectT<double>(PointT<double>(0, 0), GetSize()).Contains(PointT<double>(point));
}

// Time counts only while the pointer is on the slider: the paging pauses elsewhere.
void LSlider::ProcessIdle()
{
    LPanel::ProcessIdle();
    if (!mPaging)
        return;
    double const now = ApplicationSeconds();
    PointT<long> point;
    // Off the slider, or disabled, the clock moves on but the time left is kept, so the wait
    // resumes where it stopped.
    if (!PointerOnSlider(point) || !IsEnabled(kScopeWithAncestors)) {
        mPagingClock = now;
        return;
    }
    // For example, 0.3 left and a tick 0.32 s later leaves -0.02: a page, and the wait restarts at
    // 0.1; the overshoot is not carried over.
    mPagingTimeLeft -= now - mPagingClock;
    mPagingClock = now;
    if (mPagingTimeLeft > 0.0)
        return;
    mPagingTimeLeft = kPagingInterval;
    ProcessPageAtPoint(point);
}

void LSlider::ProcessLeftClick(RCPtr<LMouseButtonParam> const& record)
{
    // Each click pages once at its point.
    if (!!record)
        ProcessPageAtPoint(record->GetPoint());
}

void LSlider::ProcessPageAtPoint(PointT<long> const& point)
{
    if (!mThumb || !HasLine())
        return;
    SizeT<double> const thumbSize = mThumb->GetSize();
    // Taking off half the thumb aims its centre at the point; CalcThumbPosFromMouse also takes off
    // mGrabOffset from the last thumb press.
    PointT<long> const halfThumb(static_cast<long>(thumbSize.width / 2.0), static_cast<long>(thumbSize.height / 2.0));
    PointT<long> const target = CalcThumbPosFromMouse(point - halfThumb);
    double const targetValue = CalcValueFromPos(target);
    double const value = GetValue();
    PointT<long> const start = StartPoint();
    // The thumb lying farther from the start than the target means paging towards lower values.
    bool const thumbBeyondTarget = Distance(PointT<long>(mThumb->GetPosition()), start) > Distance(target, start);
    // The page is bounded by the target: value 0.5, target 0.2, page 0.1 give max(0.2, 0.4) = 0.4;
    // a target of 0.45 gives 0.45, so the thumb never passes the pointer.
    SetValueInternal(thumbBeyondTarget ? std::max(targetValue, value - mPageSize)
                                       : std::min(targetValue, value + mPageSize));
}

// ---- Keys and wheels ----

TQResult LSlider::OnUnhandledChildKey(RCPtr<LKeyParam> const& key)
{
    // The arrow-key adjuster takes the key first; only keys it does not take go to the panel.
    if (mArrowKeys.HandleKey(*this, key) == Result::OK)
        return Result::OK;
    return LPanel::OnUnhandledChildKey(key);
}

TQResult LSlider::ProcessMouseWheel(RCPtr<LMouseWheelParam> const& record)
{
    // Up is the direction that adds a step.
    return StepByWheel(*this, record, WheelUp);
}

TQResult LSlider::ProcessMouseHWheel(RCPtr<LMouseWheelParam> const& record)
{
    // Right is the direction that adds a step.
    return StepByWheel(*this, record, WheelRight);
}

}  // namespace TQ
