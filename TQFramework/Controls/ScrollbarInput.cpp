// The scroll bar's pointer input: dragging the thumb, the line buttons, paging while the track
// is held, and the channel's look for the part being paged.
#include <algorithm>
#include <cmath>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/Scrollbar.h"
#include "TQFramework/System/PointParams.h"
#include "TQFramework/Utilities/Computation/MathUtils.h"

namespace TQ {

namespace {

// The application clock in seconds, or 0 without an application; at 0 the paging countdown never
// moves, since each tick sees no time pass.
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

}  // namespace

void LScrollbar::RegisterPartNotifications()
{
    using Function = LNotificationHandler<LScrollbar>::MemberFunction;
    // Registers this bar's member function for one notification id sent by the given part.
    auto const listen = [this](Function function, RCPtr<LControl> const& part, char const* id) {
        mHandler->RegisterForNotification(function, RCPtr<LNotificationDistributor>(part), id, 0);
    };
    // Without a channel the thumb is neither looked up nor listened to, and mThumb keeps what it
    // held.
    if (RCPtr<LControl> const channel = Channel(); !!channel) {
        listen(&LScrollbar::OnChannelLeftDragConditionChanged, channel, ControlNotifications::kLeftDragConditionChange);
        listen(&LScrollbar::OnChannelHoverConditionChanged, channel, ControlNotifications::kHoverConditionChange);
        listen(&LScrollbar::OnPartMouseDown, channel, ControlNotifications::kMouseDown);
        // The thumb is the channel's child, not the bar's, so its points need both parents'
        // offsets to reach bar coordinates.
        mThumb = RCPtr<LButton>::Downcast(channel->GetChild("thumb"));
        if (!!mThumb) {
            listen(&LScrollbar::OnThumbMouseMove, mThumb, ControlNotifications::kMouseMove);
            listen(&LScrollbar::OnPartMouseDown, mThumb, ControlNotifications::kMouseDown);
            listen(&LScrollbar::OnThumbLeftDragConditionChanged, mThumb, ControlNotifications::kLeftDragConditionChange);
            mThumb->SetAlwaysUsePressedLookForButtonDown(true);
        }
    }
    // Both line buttons step the value by mLineSize on each auto-repeat notification, the first
    // press included as far as the button sends it.
    for (char const* const name : {"dec", "inc"}) {
        if (RCPtr<LButton> const button = RCPtr<LButton>::Downcast(GetChild(name)); !!button) {
            listen(&LScrollbar::OnIncDecButtonAutoRepeat, button, ButtonNotifications::kAutoRepeat);
            button->EnableAutoRepeat(true);
        }
    }
}

// ---- Thumb and line buttons ----

// The press point comes with the press: the condition records carry no drag start point. A
// press is reported before the capture, and so before the drag conditions it leads to.
NotificationHandlerResultCode LScrollbar::OnPartMouseDown(RCPtr<LNotificationDistributor> const& distributor,
                                                          ConstRCPtr<LNotification> const& notification)
{
    RCPtr<LPointParam> const record =
        !!notification ? RCPtr<LPointParam>::Downcast(notification->GetData()) : RCPtr<LPointParam>();
    RCPtr<LControl> const channel = Channel();
    if (!record)
        return kNotificationNotHandled;
    LNotificationDistributor const* const sender = distributor.Get();
    // A thumb press keeps the offset in the thumb's own coordinates; a channel press keeps the
    // point in channel client coordinates, the frame GetChannelPointType is later given.
    if (!!mThumb && sender == static_cast<LNotificationDistributor const*>(mThumb.Get()))
        mGrabOffset = record->GetPoint();
    else if (!!channel && sender == static_cast<LNotificationDistributor const*>(channel.Get()))
        mChannelPressPoint = PointT<double>(record->GetPoint()) - channel->GetClientRect(-1).GetLocation();
    // Reported as not handled so the press goes on to the capture and the drag conditions.
    return kNotificationNotHandled;
}

NotificationHandlerResultCode LScrollbar::OnThumbLeftDragConditionChanged(RCPtr<LNotificationDistributor> const&,
                                                                          ConstRCPtr<LNotification> const& notification)
{
    RCPtr<LConditionsParam> const conditions = ConditionsOf(notification);
    if (!conditions || !mThumb)
        return kNotificationNotHandled;
    if (conditions->IsLeftDraggingStart()) {
        // Pending is cleared at the start so a value from an earlier drag is not applied.
        mDragging = true;
        mPendingValue = -1.0;
    } else if (conditions->IsLeftDraggingEnd()) {
        mDragging = false;
        // Only a held value in 0..1 is applied; -1, meaning none, and values outside are dropped.
        if (mPendingValue >= 0.0 && mPendingValue <= 1.0)
            SetValueInternal(mPendingValue);
        mPendingValue = -1.0;
    }
    return kNotificationHandled;
}

// The move also reaches the base: the handler reports it as not taken.
NotificationHandlerResultCode LScrollbar::OnThumbMouseMove(RCPtr<LNotificationDistributor> const&,
                                                           ConstRCPtr<LNotification> const& notification)
{
    RCPtr<LPointWithModifiersParam> const record =
        !!notification ? RCPtr<LPointWithModifiersParam>::Downcast(notification->GetData())
                       : RCPtr<LPointWithModifiersParam>();
    RCPtr<LControl> const channel = Channel();
    if (!mDragging || !record || !mThumb || !channel)
        return kNotificationNotHandled;
    // Into the bar's coordinates.
    PointT<long> const point = record->GetPoint() + PointT<long>(mThumb->GetParentToChildOuterCoordOffset()) +
                               PointT<long>(channel->GetParentToChildOuterCoordOffset());
    // The record is rewritten so the base receives the point in bar coordinates.
    record->SetPoint(point);
    int const dimension = GetThrowDimension();
    // The thumb's would-be start along the track: pointer minus the rounded channel client origin,
    // the bar's client location and the grab offset. Vertical, y 50, origin 10.4, client 0, grab 5
    // give 50 - 10 - 0 - 5 = 35.
    long const along = point[dimension] - MathUtils::ToIntNearest(mChannelClientOrigin) -
                       static_cast<long>(GetClientRect(-1).GetLocation()[dimension]) - mGrabOffset[dimension];
    // A thumb that fills the track has no room: both bounds are the track's start.
    long const first = static_cast<long>(mTrackStart);
    // Track 0..100 with a thumb of 20 allows 0..80, so an along of 95 is clamped to 80.
    long const last = std::max(first, static_cast<long>(std::trunc(mTrackEnd - mThumbLength)));
    long const position = std::clamp(along, first, last);
    // A move clamped to the same position changes neither the thumb nor the value.
    if (position != mThumb->GetPosition()[dimension]) {
        MoveThumbTo(static_cast<double>(position));
        CalcValueFromThumbPos();
    }
    return kNotificationNotHandled;
}

NotificationHandlerResultCode LScrollbar::OnIncDecButtonAutoRepeat(RCPtr<LNotificationDistributor> const& distributor,
                                                                   ConstRCPtr<LNotification> const&)
{
    LNotificationDistributor const* const sender = distributor.Get();
    // The buttons are looked up by name on each repeat; a sender that is neither leaves the value
    // alone.
    if (sender == static_cast<LNotificationDistributor const*>(GetChild("dec").Get()))
        SetValue(GetValue() - mLineSize);
    else if (sender == static_cast<LNotificationDistributor const*>(GetChild("inc").Get()))
        SetValue(GetValue() + mLineSize);
    else
        return kNotificationNotHandled;
    return kNotificationHandled;
}

// ---- Paging ----

void LScrollbar::PageTowards(ChannelPointType side)
{
    // Any state other than before or after the thumb pages nothing.
    if (side == kBeforeThumb)
        SetValue(GetValue() - mPageSize);
    else if (side == kAfterThumb)
        SetValue(GetValue() + mPageSize);
}

NotificationHandlerResultCode LScrollbar::OnChannelLeftDragConditionChanged(RCPtr<LNotificationDistributor> const&,
                                                                            ConstRCPtr<LNotification> const& notification)
{
    RCPtr<LConditionsParam> const conditions = ConditionsOf(notification);
    RCPtr<LControl> const channel = Channel();
    if (!conditions || !channel)
        return kNotificationNotHandled;
    // The press point was stored by OnPartMouseDown, which runs before the capture and so before
    // this condition.
    if (conditions->IsLeftDragableStart()) {
        mChannelPagingState = GetChannelPointType(mChannelPressPoint);
        // Only a press in the track pages; the idle request is held exactly while it does.
        if (IsPaging()) {
            // The first page comes at once; the countdown then waits the initial delay before
            // repeating.
            PageTowards(mChannelPagingState);
            UpdateChannelLook();
            mLastTime = ApplicationSeconds();
            mCountdown = mInitialDelay;
            RequestIdle();
        }
    } else if (conditions->IsReleaseCapture() && IsPaging()) {
        mChannelPagingState = kNotInTrack;
        SetChannelLookNormal();
        ReleaseIdle();
    }
    // While paging, any other drag change redraws the paged part, as the pointer may have crossed
    // to the other side.
    if (IsPaging())
        UpdateChannelLook();
    return kNotificationHandled;
}

NotificationHandlerResultCode LScrollbar::OnChannelHoverConditionChanged(RCPtr<LNotificationDistributor> const&,
                                                                         ConstRCPtr<LNotification> const& notification)
{
    RCPtr<LConditionsParam> const conditions = ConditionsOf(notification);
    if (!conditions)
        return kNotificationNotHandled;
    // Restarting the clock on entry keeps time spent outside the channel out of the countdown.
    if (conditions->IsHoverIn())
        mLastTime = ApplicationSeconds();
    if (IsPaging())
        UpdateChannelLook();
    return kNotificationHandled;
}

// Time counts only while the pointer stays on the paged side: the paging pauses elsewhere.
void LScrollbar::ProcessIdle()
{
    // The base's idle work runs even when not paging.
    LControl::ProcessIdle();
    if (!IsPaging())
        return;
    double const now = ApplicationSeconds();
    // Off the channel, or on the other side of the thumb, the clock moves on but the countdown is
    // kept, so paging resumes where it paused.
    if (!MousePositionMatchesChannelStatus()) {
        mLastTime = now;
        return;
    }
    // For example, 0.3 left and a tick 0.35 s later leaves -0.05: one page, and the countdown
    // restarts at mRepeatInterval; the overshoot is not carried over.
    mCountdown -= now - mLastTime;
    mLastTime = now;
    if (mCountdown > 0.0)
        return;
    mCountdown = mRepeatInterval;
    PageTowards(mChannelPagingState);
    UpdateChannelLook();
}

bool LScrollbar::MouseInChannel(PointT<double>& channelClientPoint)
{
    RCPtr<LControl> const channel = Channel();
    RCPtr<LRootWindow> const window = GetRootWindow();
    if (!channel || !window)
        return false;
    // The pointer relative to the channel's outer corner; the containment test below uses this
    // frame.
    PointT<double> const point = PointT<double>(window->GetMousePosition()) - channel->GetPositionRootCoordinates();
    // Written even when the pointer is outside; left untouched when the channel or window is
    // missing.
    channelClientPoint = point - channel->GetClientRect(-1).GetLocation();
    return RectT<double>(channel->GetSize()).Contains(point);
}

bool LScrollbar::MousePositionMatchesChannelStatus()
{
    PointT<double> point;
    // The pointer must lie in the channel and classify as the side that was pressed; otherwise
    // paging and its look pause.
    return MouseInChannel(point) && GetChannelPointType(point) == mChannelPagingState;
}

// ---- The channel's looks ----

void LScrollbar::UpdateChannelLook()
{
    RCPtr<LControl> const channel = Channel();
    if (!channel || !mThumb)
        return;
    if (!MousePositionMatchesChannelStatus()) {
        SetChannelLookNormal();
        return;
    }
    // Look 1 shows the paged part: fully opaque, clipped to the part between the channel's edge
    // and the thumb on the paged side.
    channel->SetLookAlpha(1, 1.0f, false);
    channel->ClearLookClippingRegion(1);
    // Starts as the whole channel in its outer coordinates, then is cut at the thumb.
    RectT<long> paged(0, 0, static_cast<long>(channel->GetSize().width), static_cast<long>(channel->GetSize().height));
    // The thumb's rect is in channel client coordinates; adding the client origin brings it to the
    // outer frame of paged.
    PointT<long> const origin(channel->GetClientRect(-1).GetLocation());
    RectT<long> const thumb(mThumb->GetRect());
    bool const vertical = mOrientation == kVertical;
    if (mChannelPagingState == kAfterThumb) {
        if (vertical) {
            // Channel height 200, origin y 10, thumb bottom 80: the part starts at 90 and keeps
            // 200 - 90 = 110.
            paged.y = thumb.GetBottom() + origin.y;
            paged.height -= paged.y;
        } else {
            paged.x = thumb.GetRight() + origin.x;
            paged.width -= paged.x;
        }
    } else if (vertical) {
        // Thumb at y 40 with origin y 10: the part runs from 0 to 50.
        paged.height = thumb.y + origin.y;
    } else {
        paged.width = thumb.x + origin.x;
    }
    CRgnLight region;
    region.AddRect(paged);
    region.Optimize();
    channel->SetLookClippingRegion(1, region);
    // Look 0 is clipped to the complement of look 1's region, so the two looks share the channel
    // without overlap.
    channel->ComplementLookClippingRegion(0, 1);
}

void LScrollbar::SetChannelLookNormal()
{
    RCPtr<LControl> const channel = Channel();
    if (!channel)
        return;
    // Every look's clipping is cleared and look 0 is shown fully opaque.
    channel->ClearAllLooksClippingRegion();
    channel->SetLookAlpha(0, 1.0f, true);
}

}  // namespace TQ
