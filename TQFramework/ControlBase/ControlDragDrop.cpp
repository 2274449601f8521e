// Drag and drop of a control by itself, driven by the left button: moving it in its parent,
// with or without dropping it on other controls, resizing it by its edges, scrolling its own
// content; the auto-scroll of the parent (or the drop target) near their edges.
#include <algorithm>
#include <cmath>

#include "TQFramework/Application/Cursors.h"
#include "TQFramework/ControlBase/ApplicationClock.h"
#include "TQFramework/ControlBase/AutoSetIsTransparentToGetControlFromPoint.h"
#include "TQFramework/ControlBase/Control.h"

namespace TQ {

namespace {

// The zone along a drop target's edges in which it scrolls.
constexpr double kDropTargetScrollZone = 30.0;
// Auto-scroll speed per pixel of depth into an edge zone, in pixels per second.
constexpr double kAutoScrollSpeedPerPixel = 15.0;
// A content-scroll move closer than this to the one before blends its speed with the last.
constexpr double kFlingBlendSeconds = 0.2;
// A release flings the content when the last move came at most this long before it, at
// this speed (pixels per second) or more.
constexpr unsigned long kFlingMaxPauseMilliseconds = 99;
constexpr double kFlingMinimumSpeed = 1000.0;
// 2^52: offsets without a practical maximum.
constexpr double kUnlimitedScrollExtent = 4503599627370496.0;

double Low(RectT<double> const& rect, int dimension)
{
    return dimension == 0 ? rect.GetLeft() : rect.GetTop();
}
double High(RectT<double> const& rect, int dimension)
{
    return dimension == 0 ? rect.GetRight() : rect.GetBottom();
}

// A content-scroll drag takes its direction as a whole: X, Y, or both.
bool ContentScrollCovers(LControl::DragDirection direction, int dimension)
{
    return direction == (LControl::kDragX | LControl::kDragY) ||
           direction == (dimension == 0 ? LControl::kDragX : LControl::kDragY);
}

void ShowCursor(RCPtr<LRootWindow> const& window, StringT<> const& name)
{
    if (!!window)
        window->SetMouseCursor(name);
}

void StopAutoScroll(LControl& control)
{
    control.DisableAutoScroll(0);
    control.DisableAutoScroll(1);
}

// Whether the control is in the tree the window shows now.
bool IsInTreeOf(LRootWindow& window, LControl& control)
{
    return control.GetRootControl().Get() == window.GetRootControl().Get();
}

}  // namespace

// ---- Beginning and end ----

TQResult LControl::SetDragType(DragType type, DragDirection direction)
{
    mDragType = type;
    mDragDirection = direction;
    return Result::OK;
}

void LControl::NoteDragStartPlace()
{
    mDragStartSize = GetSize();
    mParentScrollOffsetAtDragStart = !!mParent ? mParent->GetClientScrollOffset() : PointT<double>(0, 0);
}

void LControl::NoteDragStartLayout()
{
    for (int dimension = 0; dimension < 2; ++dimension) {
        LayoutPosition position;
        LayoutSize size;
        GetLayout(dimension, position, size);
        mDragStartLayoutPosition[dimension] = position.absolute;
        mDragStartLayoutSize[dimension] = size.absolute;
    }
}

void LControl::OnDragBegin()
{
    if (mMouseDragging[0]) {
        NoteDragStartPlace();
        if (mDragType == kDragMoveWithDrop && !!mParent)
            PinToVisibleParentArea();
    }
    NoteDragStartLayout();
}

// While it moves, the control is drawn and hit-tested as a topmost one, docked to the visible
// part of its parent, so that it stays under the mouse while the parent scrolls beneath it.
void LControl::PinToVisibleParentArea()
{
    mDropTarget.SetNull();
    mTopmostBeforeDrag = !ClipsToParent();
    SetClipsToParent(false);
    for (int dimension = 0; dimension < 2; ++dimension) {
        LayoutPosition position;
        LayoutSize size;
        GetLayout(dimension, position, size);
        mDockedBeforeDrag[dimension] = position.docked;
        if (position.docked)
            continue;
        position.docked = true;
        position.absolute = GetPosition()[dimension] - mParent->GetClientScrollOffset()[dimension];
        SetLayout(dimension, position, size);
    }
}

void LControl::ReInitDrag()
{
    mDragStartPoint = mDragStartPoint + mLastDragOffset;
    NoteDragStartPlace();
    NoteDragStartLayout();
}

void LControl::OnDragEnd()
{
    if (mDragType != kDragMoveWithDrop) {
        if (!!mParent)
            StopAutoScroll(*mParent);
        return;
    }
    ShowCursor(GetRootWindow(), Cursors::DEFAULT);
    if (!mTopmostBeforeDrag)
        SetClipsToParent(true);
    // Back in the parent's content where it was dropped.
    for (int dimension = 0; dimension < 2; ++dimension) {
        if (mDockedBeforeDrag[dimension])
            continue;
        LayoutPosition position;
        LayoutSize size;
        GetLayout(dimension, position, size);
        position.docked = false;
        if (!!mParent)
            position.absolute += mParent->GetClientScrollOffset()[dimension];
        SetLayout(dimension, position, size);
    }
    if (!mDropTarget)
        return;
    RCPtr<LControl> const target = mDropTarget;
    StopAutoScroll(*target);
    if (DropsOn(*target))
        target->AcceptDrop(Self());
    target->OnDropOut(Self());
    mDropTarget.SetNull();
}

// Only the release drops, and only on a target in the window's tree: a drag cut off any other
// way (the control or its panel leaving the tree, the root control replaced, the capture taken
// away) ends as a cancelled one, and a target that left the tree takes nothing. Nor does one
// out of sight: a control marked for unparenting is hidden at once and leaves at the next idle
// step.
bool LControl::DropsOn(LControl& target)
{
    RCPtr<LRootWindow> const window = GetRootWindow();
    return mReleasingMouse && !!window && IsInTreeOf(*window, *this) && IsInTreeOf(*window, target) &&
           target.IsVisible(kScopeWithAncestors);
}

TQResult LControl::ReleaseMouseCaptureAtRelease()
{
    mReleasingMouse = true;
    TQResult const result = ReleaseMouseCapture();
    mReleasingMouse = false;
    return result;
}

// ---- A move ----

void LControl::OnDragMove(RCPtr<LPointWithModifiersParam> const& record)
{
    RCPtr<LControl> const parent = mParent;
    if (!parent) {
        // The parent went away under the drag (a panel closed): the drag ends here.
        ReleaseMouseCapture();
        return;
    }
    PointT<double> const point(record->GetPoint());
    PointT<double> const rootPoint = point + GetPositionRootCoordinates();
    PointT<double> offset = point + GetPosition() - mDragStartPoint;
    DragScrollRequests requests;

    if (mDragType != kDragMoveWithDrop)
        LimitDragOffset(*parent, point, offset, requests);
    if (mDragType >= kDragMoveWithDrop && mDragType <= kDragMoveScrollingParent)
        MoveByDragOffset(*parent, offset);
    if (mDragType == kDragResize || mDragType == kDragResizeScrollingParent)
        ResizeByDragOffset(*parent, offset);
    if (mDragType == kDragContentScroll)
        ScrollContentByDragOffset(*parent, offset);
    if (mDragType == kDragMoveWithDrop)
        TrackDropTarget(rootPoint, requests);
    RCPtr<LControl> const scrollTarget = mDragType == kDragMoveWithDrop && !!mDropTarget ? mDropTarget : parent;
    AutoScrollForDrag(*scrollTarget, requests);
    ProcessDragMove(record);
}

// The grabbed point stays in the parent's scrollable area (as the limit hook narrows it).
void LControl::LimitDragOffset(LControl& parent, PointT<double> const& point, PointT<double>& offset,
                               DragScrollRequests& requests)
{
    RectT<double> const scrollRect = parent.GetScrollableRect() + parent.GetClientScrollOffset();
    RectT<double> limitRect = scrollRect;
    GetDragLimitRect(limitRect);
    PointT<double> lowest = limitRect.GetLeftTop() - mDragStartPoint;
    PointT<double> highest = PointT<double>(limitRect.GetRight(), limitRect.GetBottom()) - mDragStartPoint;
    if (mDragType == kDragResize || mDragType == kDragResizeScrollingParent)
        KeepSizeOfOnePixel(lowest, highest);
    if (mDragType == kDragMoveScrollingParent || mDragType == kDragResizeScrollingParent)
        RequestParentScroll(parent, point, offset, scrollRect, limitRect, requests);
    if (mDragType == kDragContentScroll)
        return;
    for (int dimension = 0; dimension < 2; ++dimension) {
        double const clamped = std::clamp(offset[dimension], lowest[dimension], highest[dimension]);
        // Held at the edge, the parent is not asked to scroll there.
        if (clamped != offset[dimension])
            requests[dimension] = DragScrollRequest();
        offset[dimension] = clamped;
    }
    mLastDragOffset = offset;
}

// The edge dragged comes up to one pixel of the opposite one, never past it.
void LControl::KeepSizeOfOnePixel(PointT<double>& lowest, PointT<double>& highest) const
{
    DragDirection const direction = mDragDirection;
    if ((direction & kDragLeftEdge) && !(direction & kDragRightEdge) && highest.x >= mDragStartSize.width)
        highest.x = mDragStartSize.width - 1.0;
    if ((direction & kDragRightEdge) && lowest.x <= -mDragStartSize.width)
        lowest.x = 1.0 - mDragStartSize.width;
    if ((direction & kDragTopEdge) && !(direction & kDragBottomEdge) && highest.y >= mDragStartSize.height)
        highest.y = mDragStartSize.height - 1.0;
    if ((direction & kDragBottomEdge) && lowest.y <= -mDragStartSize.height)
        lowest.y = 1.0 - mDragStartSize.height;
}

// Near the parent's edges the parent is to scroll towards that edge. The zone narrows by as
// much as the limit rectangle reaches beyond the visible area.
void LControl::RequestParentScroll(LControl& parent, PointT<double> const& point, PointT<double> const& offset,
                                   RectT<double> const& scrollRect, RectT<double> const& limitRect,
                                   DragScrollRequests& requests)
{
    static constexpr DragDirection kDimensionBits[2] = {kDragX | kDragRightEdge | kDragLeftEdge,
                                                        kDragY | kDragTopEdge | kDragBottomEdge};
    double const zoneMax = DRAG_SCROLL_OFFSET_MAX;
    PointT<double> pointer = point;
    parent.ConvertCoordinates(Self(), pointer);
    pointer = pointer + parent.GetClientScrollOffset();
    for (int dimension = 0; dimension < 2; ++dimension) {
        if (!(mDragDirection & kDimensionBits[dimension]))
            continue;
        double const low = Low(scrollRect, dimension);
        double const high = High(scrollRect, dimension);
        double const start = mDragStartPoint[dimension];
        double const at = offset[dimension];
        if (pointer[dimension] <= low + 0.5 * (high - low)) {
            double const reach = std::trunc(std::trunc(low) - Low(limitRect, dimension));
            double const edge = (low - start) + std::clamp(zoneMax - reach, 0.0, zoneMax);
            if (at <= edge)
                requests[dimension] = DragScrollRequest{-1, edge - at};
        } else {
            double const reach = std::trunc(High(limitRect, dimension)) - std::trunc(high);
            double const edge = (high - start) - std::clamp(zoneMax - reach, 0.0, zoneMax);
            if (at >= edge)
                requests[dimension] = DragScrollRequest{+1, at - edge};
        }
    }
}

// The layout position that puts the grabbed point at the offset; a docked control also makes
// up for the parent's scrolling since the drag began.
double LControl::DraggedLayoutPosition(LControl const& parent, LayoutPosition const& position, int dimension,
                                       PointT<double> const& offset) const
{
    double value = mDragStartLayoutPosition[dimension] + offset[dimension];
    if (position.docked)
        value -= parent.GetClientScrollOffset()[dimension] - mParentScrollOffsetAtDragStart[dimension];
    return value;
}

void LControl::MoveByDragOffset(LControl const& parent, PointT<double> const& offset)
{
    static constexpr DragDirection kDimensionBits[2] = {kDragX, kDragY};
    for (int dimension = 0; dimension < 2; ++dimension) {
        if (!(mDragDirection & kDimensionBits[dimension]))
            continue;
        LayoutPosition position;
        LayoutSize size;
        GetLayout(dimension, position, size);
        position.absolute = DraggedLayoutPosition(parent, position, dimension, offset);
        SetLayout(dimension, position, size);
    }
}

// The edge dragged follows the mouse; the opposite edge stays where it was.
void LControl::ResizeByDragOffset(LControl const& parent, PointT<double> const& offset)
{
    struct Edges {
        DragDirection low, high;
    };
    static constexpr Edges kEdges[2] = {{kDragLeftEdge, kDragRightEdge}, {kDragTopEdge, kDragBottomEdge}};
    for (int dimension = 0; dimension < 2; ++dimension) {
        bool const high = (mDragDirection & kEdges[dimension].high) != 0;
        bool const low = !high && (mDragDirection & kEdges[dimension].low) != 0;
        if (!high && !low)
            continue;
        LayoutPosition position;
        LayoutSize size;
        GetLayout(dimension, position, size);
        if (low) {
            position.absolute = DraggedLayoutPosition(parent, position, dimension, offset);
            size.absolute = mDragStartLayoutSize[dimension] - offset[dimension];
        } else {
            size.absolute = mDragStartLayoutSize[dimension] + offset[dimension];
        }
        SetLayout(dimension, position, size);
    }
}

// The content follows the mouse; the speed of the recent moves is kept for a fling at the
// release. A move in the same millisecond as the event before changes nothing.
void LControl::ScrollContentByDragOffset(LControl const& parent, PointT<double> const& offset)
{
    RectT<double> const limits = parent.GetDragOverScrollableLimits(Self());
    double const seconds = static_cast<double>(mMouseEventTime - mLastMouseEventTime) / 1000.0;
    if (!(seconds > 0.0))
        return;
    for (int dimension = 0; dimension < 2; ++dimension) {
        double const movement = mLastDragOffset[dimension] - offset[dimension];
        double speed = movement / seconds;
        if (mFlingSpeed[dimension] != 0.0 && seconds < kFlingBlendSeconds)
            speed = 0.5 * speed + 0.5 * mFlingSpeed[dimension];
        mFlingSpeed[dimension] = speed;
        if (!ContentScrollCovers(mDragDirection, dimension) || movement == 0.0)
            continue;
        double const scrolled = GetClientScrollOffset()[dimension] + movement;
        SetClientScrollOffset(dimension, std::clamp(scrolled, Low(limits, dimension), High(limits, dimension)));
    }
    mLastDragOffset = offset;
}

// ---- Drop targets ----

void LControl::TrackDropTarget(PointT<double> const& rootPoint, DragScrollRequests& requests)
{
    RCPtr<LRootWindow> const window = GetRootWindow();
    PointT<long> local;
    RCPtr<LControl> under;
    if (!!window) {
        AutoSetIsTransparentToGetControlFromPoint const seeThrough(Self());
        under = window->GetControlFromPoint(PointT<long>(rootPoint), local, false);
    }
    RCPtr<LControl> const target = !!under ? under->GetDropTarget(Self(), rootPoint) : RCPtr<LControl>();
    PointT<double> targetPoint(local);
    if (!!target && target != under)
        target->ConvertCoordinates(under, targetPoint);
    if (target != mDropTarget) {
        if (RCPtr<LControl> const old = mDropTarget; !!old) {
            StopAutoScroll(*old);
            old->OnDropOut(Self());
        }
        mDropTarget = target;
        if (!!target) {
            ShowCursor(window, Cursors::DROP_MOVE);
            target->OnDropIn(Self());
        }
    }
    if (!mDropTarget) {
        ShowCursor(window, Cursors::NO_DROP);
        return;
    }
    RCPtr<LControl> const current = mDropTarget;
    current->OnDropOver(Self(), rootPoint);
    RequestDropTargetScroll(*current, targetPoint, requests);
}

// Near the edges of its visible area the drop target is to scroll where it allows.
void LControl::RequestDropTargetScroll(LControl const& target, PointT<double> const& targetPoint,
                                       DragScrollRequests& requests)
{
    unsigned long const directions = target.GetDropTargetScrollableDirections(Self());
    if (directions == 0)
        return;
    struct Edges {
        unsigned long towardsLower, towardsHigher;
    };
    static constexpr Edges kEdges[2] = {{kDragLeftEdge, kDragRightEdge}, {kDragTopEdge, kDragBottomEdge}};
    RectT<double> const client = target.GetClientRect(-1);
    RectT<double> const visible = RectT<double>(client.GetSize()) + target.GetClientScrollOffset();
    PointT<double> const pointer = targetPoint + target.GetClientScrollOffset() - client.GetLocation();
    for (int dimension = 0; dimension < 2; ++dimension) {
        double const at = pointer[dimension];
        double const highZone = High(visible, dimension) - kDropTargetScrollZone;
        double const lowZone = Low(visible, dimension) + kDropTargetScrollZone;
        if (at >= highZone) {
            if (directions & kEdges[dimension].towardsHigher)
                requests[dimension] = DragScrollRequest{+1, at - highZone};
        } else if (at <= lowZone && (directions & kEdges[dimension].towardsLower)) {
            requests[dimension] = DragScrollRequest{-1, lowZone - at};
        }
    }
}

RCPtr<LControl> LControl::GetDropTarget(RCPtr<LControl> const& dragged, PointT<double> const& rootPoint) const
{
    RCPtr<LControl> candidate(const_cast<LControl*>(this));
    RCPtrArray<LControl> skipped;
    while (!!candidate) {
        if (candidate->IsDropTarget(dragged))
            return candidate;
        if (!candidate->IsTopmost()) {
            candidate = RCPtr<LControl>(candidate->GetParent());
            continue;
        }
        // A topmost control that takes no drop hands the search to what lies under it.
        skipped.AppendItem(candidate);
        RCPtr<LRootWindow> const window = GetRootWindow();
        dragged->SetIsTransparentToGetControlFromPoint(true);
        for (unsigned long i = 0; i < skipped.GetCount(); ++i)
            skipped[i]->SetIsTransparentToGetControlFromPoint(true);
        PointT<long> local;
        candidate = !!window ? window->GetControlFromPoint(PointT<long>(rootPoint), local, true) : RCPtr<LControl>();
        dragged->SetIsTransparentToGetControlFromPoint(false);
        for (unsigned long i = skipped.GetCount(); i > 0; --i)
            skipped[i - 1]->SetIsTransparentToGetControlFromPoint(false);
    }
    return RCPtr<LControl>();
}

// ---- Auto-scroll ----

// The scroll target scrolls in the dimensions asked for, faster the deeper the grabbed point is
// in the zone, and stops in the others.
void LControl::AutoScrollForDrag(LControl& scrollTarget, DragScrollRequests const& requests)
{
    if (requests[0].towards == 0 && requests[1].towards == 0) {
        StopAutoScroll(scrollTarget);
        return;
    }
    RectT<double> const limits = scrollTarget.GetDragOverScrollableLimits(Self());
    for (int dimension = 0; dimension < 2; ++dimension) {
        DragScrollRequest const& request = requests[dimension];
        if (request.towards == 0) {
            scrollTarget.DisableAutoScroll(dimension);
            continue;
        }
        double const speed = request.towards * (request.depth + 1.0) * kAutoScrollSpeedPerPixel;
        scrollTarget.EnableAutoScroll(dimension, speed, High(limits, dimension), Low(limits, dimension), Self());
    }
}

// A release within 100 ms of the last move, at 1000 pixels a second or more, starts a
// drag-release auto-scroll that slows down on its own.
void LControl::FlingContent()
{
    mReleaseTime = ApplicationMilliseconds();
    if (mReleaseTime - mLastMouseEventTime > kFlingMaxPauseMilliseconds)
        return;
    RectT<double> const limits = GetDragOverScrollableLimits(Self());
    for (int dimension = 0; dimension < 2; ++dimension) {
        if (!ContentScrollCovers(mDragDirection, dimension) || std::abs(std::trunc(mFlingSpeed[dimension])) < kFlingMinimumSpeed)
            continue;
        EnableAutoScroll(dimension, mFlingSpeed[dimension], High(limits, dimension), Low(limits, dimension),
                         RCPtr<LControl>());
        SetAutoScrollDragRelease(dimension, mReleaseTime);
    }
}

// ---- What the base class allows ----

RectT<double> LControl::GetDragOverScrollableLimits(RCPtr<LControl> const&) const
{
    return RectT<double>(0.0, 0.0, kUnlimitedScrollExtent, kUnlimitedScrollExtent);
}

RectT<double> LControl::GetScrollableRect() const
{
    return RectT<double>(GetClientRect(-1).GetSize());
}

TQResult LControl::AcceptDrop(RCPtr<LControl> const&)
{
    return Result::Fail;
}

}  // namespace TQ
