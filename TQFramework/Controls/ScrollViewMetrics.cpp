// The scroll view's bars and its offset kept in step: the bars' metrics from the extent, the
// offset from a bar's value, a bar's value from the offset, and the wheel stepping a bar.
#include <algorithm>
#include <cmath>

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/Controls/ScrollView.h"
#include "TQFramework/Notification/AutoNotificationDisabler.h"
#include "TQFramework/Utilities/Computation/MathUtils.h"

namespace TQ {

// Each bar that exists and has a parent is refreshed by its axis's scroll type: line-scrolled axes
// count whole lines, and every other type works in pixels. A bar without a parent is skipped and
// keeps its old metrics.
void LScrollView::UpdateScrollbarMetrics()
{
    for (LScrollbar::ScrollBarOrientation const orientation : {LScrollbar::kHorizontal, LScrollbar::kVertical}) {
        RCPtr<LScrollbar> const bar = GetScrollBar(orientation);
        if (!bar || !bar->HasParent())
            continue;
        if (mScrollType[orientation] == kScrollByLine)
            UpdateLineMetrics(*bar, orientation);
        else
            UpdatePixelMetrics(*bar, orientation == LScrollbar::kHorizontal ? 0 : 1);
    }
}

// Example: a 200-pixel view over an 800-pixel extent gives the range 0..600, a thumb proportion of
// 0.25, a page of 200/600 ≈ 0.333 and a line of a tenth of that. When the extent is not above the
// view, proportion and page stay 1.
void LScrollView::UpdatePixelMetrics(LScrollbar& bar, int dimension)
{
    double const view = GetScrollableRect().GetSize()[dimension];
    double const extent = mClientExtent[dimension];
    double proportion = 1.0;
    double page = 1.0;
    if (extent > view) {
        proportion = std::clamp(static_cast<float>(view / extent), 0.0f, 1.0f);
        page = std::clamp(static_cast<float>(view / (extent - view)), 0.0f, 1.0f);
    }
    bar.SetRange(0.0, extent - view, LControl::kRangeLinear);
    bar.SetThumbProportion(proportion);
    bar.SetPageSize(page);
    bar.SetLineSize(page / 10.0);
    // The offset comes from the range the bar holds: an extent without a finite size leaves the
    // bar its last range, and the offset its last finite place.
    double const offset = std::max(0.0, MathUtils::RoundNearest(bar.GetRangedValue()));
    if (GetClientScrollOffset()[dimension] != offset)
        SetClientScrollOffset(dimension, offset);
}

// Lines are counted on the vertical axis: the extent's and the view's heights.
void LScrollView::UpdateLineMetrics(LScrollbar& bar, LScrollbar::ScrollBarOrientation orientation)
{
    // Example: a 1000-pixel extent with 20-pixel lines gives 50 lines. With 10 lines per page the
    // bar scrolls over 40 positions: a line is 1/40 = 0.025, a page 0.25 and the thumb 10/50 = 0.2
    // of the track. When a page holds every line, line and thumb are 1 and the range is 0..0.
    long const lines = static_cast<long>(std::trunc(mClientExtent.height / mLineSize[orientation]));
    long const pageLines = GetLinesPerPage(orientation);
    bool const scrolls = lines > pageLines;
    double const line = scrolls ? 1.0 / static_cast<double>(lines - pageLines) : 1.0;
    bar.SetLineSize(line);
    bar.SetPageSize(std::min(1.0, line * static_cast<double>(pageLines)));
    bar.SetThumbProportion(scrolls ? static_cast<double>(pageLines) / static_cast<double>(lines) : 1.0);
    // The ranged value is read before the new range is set and then capped at the new maximum, so
    // a bar scrolled past the last full page lands on it.
    double const ranged = bar.GetRangedValue();
    double const maximum = std::max(0.0, static_cast<double>(lines - pageLines));
    bar.SetRange(0.0, maximum, LControl::kRangeLinear);
    bar.SetRangedValue(std::min(maximum, ranged));
    // A bar at its end stays there while its range shrinks, and an unchanged value scrolls
    // nothing: the offset is brought back inside the content here, as the pixel metrics do.
    int const dimension = orientation == LScrollbar::kHorizontal ? 0 : 1;
    double const offset = BarOffset(bar, orientation);
    if (GetClientScrollOffset()[dimension] != offset)
        SetClientScrollOffset(dimension, offset);
}

// Converts a bar's ranged value to a client offset. For line scrolling it is whole lines times the
// line size, so 7.6 lines of 20 pixels give 140; otherwise it is the value rounded to the nearest
// pixel.
double LScrollView::BarOffset(LScrollbar const& bar, LScrollbar::ScrollBarOrientation orientation) const
{
    double const ranged = bar.GetRangedValue();
    return mScrollType[orientation] == kScrollByLine ? std::trunc(ranged) * mLineSize[orientation]
                                                     : MathUtils::RoundNearest(ranged);
}

// Only a value change from one of the view's own bars moves the offset, and only on that bar's
// axis. The base's per-axis setter is called directly, not this class's point overload.
NotificationHandlerResultCode LScrollView::OnScrollbarValueChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                                   ConstRCPtr<LNotification> const&)
{
    for (LScrollbar::ScrollBarOrientation const orientation : {LScrollbar::kHorizontal, LScrollbar::kVertical}) {
        RCPtr<LScrollbar> const& bar = GetScrollBar(orientation);
        if (!bar || distributor.Get() != static_cast<LNotificationDistributor*>(bar.Get()))
            continue;
        LControl::SetClientScrollOffset(orientation == LScrollbar::kHorizontal ? 0 : 1, BarOffset(*bar, orientation));
        return kNotificationHandled;
    }
    return kNotificationNotHandled;
}

// mScrolling is set only for the duration of the base call and is then restored to its earlier
// value rather than cleared, so a nested call leaves an outer call's state intact.
TQResult LScrollView::SetClientScrollOffset(PointT<double> const& offset)
{
    bool const wasScrolling = mScrolling;
    mScrolling = true;
    TQResult const result = LControl::SetClientScrollOffset(offset);
    mScrolling = wasScrolling;
    return result;
}

// Pushes the new offset back into each bar as a 0..1 fraction of the maximum offset, so 150 of 600
// gives 0.25, and an axis with no room to scroll gets 0. The bars are set quietly, and then the
// base does its own processing.
void LScrollView::ProcessScrollOffsetChange(PointT<double> const& oldOffset, PointT<double> const& newOffset)
{
    PointT<double> const maximum = GetMaxScrollOffset();
    for (LScrollbar::ScrollBarOrientation const orientation : {LScrollbar::kHorizontal, LScrollbar::kVertical}) {
        int const dimension = orientation == LScrollbar::kHorizontal ? 0 : 1;
        if (!!GetScrollBar(orientation))
            SetBarValueQuietly(GetScrollBar(orientation),
                               maximum[dimension] > 0 ? newOffset[dimension] / maximum[dimension] : 0.0);
    }
    LControl::ProcessScrollOffsetChange(oldOffset, newOffset);
}

// When the view's handler is registered for this bar's value change, that notification is disabled
// while the disabler object lives around SetValue. Otherwise the value is set directly.
void LScrollView::SetBarValueQuietly(RCPtr<LScrollbar> const& bar, double value)
{
    RCPtr<LNotificationDistributor> const distributor(bar);
    if (!mHandler || !mHandler->IsRegistered(distributor, ControlNotifications::kValueChange)) {
        bar->SetValue(value);
        return;
    }
    CAutoNotificationDisabler<LScrollView> const quiet(mHandler, distributor, ControlNotifications::kValueChange);
    bar->SetValue(value);
}

// ---- The wheel ----

TQResult LScrollView::ProcessMouseWheel(RCPtr<LMouseWheelParam> const& record)
{
    // With neither bar visible, nothing scrolls and 1 is returned.
    if (!IsHBarVisible() && !IsVBarVisible())
        return 1;
    bool const alt = (record->GetModifiers() & Modifier::Alt) != 0;
    // The vertical bar takes the wheel unless it is hidden, or unless Alt is held while the
    // horizontal bar shows. Wheel down moves towards the end, and Shift turns a line step into a
    // page step.
    RCPtr<LScrollbar> const& bar = !IsVBarVisible() || (alt && IsHBarVisible()) ? mHBar : mVBar;
    ScrollBy(*bar, record->GetDirection() == WheelDown, record->HasShiftModifier());
    return Result::OK;
}

TQResult LScrollView::ProcessMouseHWheel(RCPtr<LMouseWheelParam> const& record)
{
    if (!IsHBarVisible() && !IsVBarVisible())
        return 1;
    // A horizontal wheel prefers the horizontal bar and falls back to the vertical one; tilting
    // left moves towards the end.
    ScrollBy(IsHBarVisible() ? *mHBar : *mVBar, record->GetDirection() == WheelLeft, record->HasShiftModifier());
    return Result::OK;
}

void LScrollView::ScrollBy(LScrollbar& bar, bool towardsEnd, bool page)
{
    LScrollbar::ScrollDirection const direction = towardsEnd ? LScrollbar::kTowardsEnd : LScrollbar::kTowardsStart;
    if (page)
        bar.ScrollByPage(direction);
    else
        bar.ScrollByLine(direction);
}

}  // namespace TQ
