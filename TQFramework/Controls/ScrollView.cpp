/*
 * Keeps a scroll view's bars in step with its content size and its own size. Changes of size,
 * skin, children or extent all end in UpdateScrollableRect. It decides from the room without bars
 * which bars the extent needs, shows or hides them through a layout size, and sets their metrics.
 * A guard flag stops it running again from the layout changes it causes. The extent is either set
 * by the owner or, with an auto type, measured from the children's edges. The bars reach the view
 * through value-change notifications answered by the view's own handler.
 */
#include "TQFramework/Controls/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/Notification/AutoNotificationDisabler.h"

namespace TQ {

namespace {

// Guards the indexing of the per-axis arrays, which hold one entry for each of the two
// orientations.
bool IsOrientation(int orientation)
{
    return orientation == LScrollbar::kHorizontal || orientation == LScrollbar::kVertical;
}

// The dimension a bar scrolls: X for the horizontal bar, Y for the vertical one.
int DimensionOf(LScrollbar::ScrollBarOrientation orientation)
{
    return orientation == LScrollbar::kHorizontal ? 0 : 1;
}

}  // namespace

LScrollView::~LScrollView() = default;

TQResult LScrollView::Initialize()
{
    TQResult const result = LControl::Initialize();
    if (Result::Failed(result))
        return result;
    // The handler must exist before InitializeScrollBars, which registers the bars with it.
    mHandler = LNotificationHandler<LScrollView>::Create(this);
    mCorner = GetChild("corner");
    mHBar = RCPtr<LScrollbar>::Downcast(GetChild("hBar"));
    mVBar = RCPtr<LScrollbar>::Downcast(GetChild("vBar"));
    InitializeScrollBars();
    return Result::OK;
}

TQResult LScrollView::InitializeScrollBars()
{
    mCornerSize = SizeT<double>();
    if (!!mCorner) {
        LayoutPosition position;
        LayoutSize size;
        for (int dimension = 0; dimension < 2; ++dimension) {
            mCorner->GetLayout(dimension, position, size);
            mCornerSize[dimension] = size.absolute;
        }
    }
    for (LScrollbar::ScrollBarOrientation const orientation : {LScrollbar::kHorizontal, LScrollbar::kVertical}) {
        RCPtr<LScrollbar> const& bar = GetScrollBar(orientation);
        if (!bar)
            continue;
        // Registration happens only before the view is initialized, so a re-skin's call does not
        // register the bars a second time.
        if (!IsInitialized() && !!mHandler)
            mHandler->RegisterForNotification(&LScrollView::OnScrollbarValueChanged,
                                              RCPtr<LNotificationDistributor>(bar), ControlNotifications::kValueChange,
                                              0);
        // The bar's thickness lies across the axis it scrolls.
        int const cross = 1 - DimensionOf(orientation);
        // A corner that gives no size in that dimension takes the bar's current thickness: a
        // vertical bar 15 wide sets the width to 15.
        if (mCornerSize[cross] == 0.0)
            mCornerSize[cross] = bar->GetSize()[cross];
    }
    UpdateScrollableRect();
    return Result::OK;
}

TQResult LScrollView::SetSkin(ConstRCPtr<LControlDescriptor> const& descriptor)
{
    if (!IsInitialized())
        return LControl::SetSkin(descriptor);
    AutoClientExtentType const autoType = mAutoClientExtentType;
    // Auto extent is off while the new skin lays out the children, so their passing rectangles do
    // not change the extent. It is measured once afterwards.
    mAutoClientExtentType = kAutoExtentNone;
    TQResult const result = LControl::SetSkin(descriptor);
    InitializeScrollBars();
    mAutoClientExtentType = autoType;
    UpdateAutoExtent();
    UpdateScrollableRect();
    ProcessRectChange();
    return result;
}

NotificationHandlerResultCode LScrollView::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                              ConstRCPtr<LNotification> const& notification)
{
    // The view's own handler is asked first; only what it leaves unhandled goes to the base.
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LControl::HandleNotification(distributor, notification);
}

TQResult LScrollView::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                  NotificationIDText id)
{
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LControl::ForceUnregisterNotification(distributor, id);
}

// ---- Settings and questions ----

void LScrollView::SetScrollType(LScrollbar::ScrollBarOrientation orientation, ScrollType type)
{
    if (IsOrientation(orientation))
        mScrollType[orientation] = type;
}

// The line size divides the extent and the page: a size below one pixel is refused.
TQResult LScrollView::SetLineSize(LScrollbar::ScrollBarOrientation orientation, int size)
{
    if (!IsOrientation(orientation) || size < 1)
        return Result::InvalidArgument;
    mLineSize[orientation] = size;
    UpdateScrollbarMetrics();
    return Result::OK;
}

TQResult LScrollView::SetClientExtent(SizeT<double> const& extent)
{
    // An equal extent returns 1 and notifies nobody.
    if (extent == mClientExtent)
        return 1;
    mClientExtent = extent;
    // The bars are decided for the new extent before the clients hear of it.
    ProcessClientExtentChange();
    DeliverNotificationAllClients(LNotification::Create(ScrollViewNotifications::kClientExtentChange));
    return Result::OK;
}

TQResult LScrollView::SetClientExtent(int dimension, double extent)
{
    if (dimension != 0 && dimension != 1)
        return Result::InvalidArgument;
    SizeT<double> changed = mClientExtent;
    changed[dimension] = extent;
    // Goes through the full setter, so the equality test and the notification apply here too.
    return SetClientExtent(changed);
}

TQResult LScrollView::SetAutoClientExtent(AutoClientExtentType type, long marginX, long marginY)
{
    mAutoClientExtentType = type;
    mAutoExtentMargin = SizeT<long>(marginX, marginY);
    UpdateAutoExtent();
    return Result::OK;
}

TQResult LScrollView::ScrollToLine(long line, LScrollbar::ScrollBarOrientation orientation)
{
    if (!IsOrientation(orientation))
        return Result::InvalidArgument;
    PointT<double> offset = GetClientScrollOffset();
    offset[DimensionOf(orientation)] = static_cast<double>(line) * mLineSize[orientation];
    SetClientScrollOffset(offset);
    return Result::OK;
}

RectT<double> LScrollView::GetScrollableRect() const
{
    RectT<double> rect = GetClientRect(-1);
    // A vertical bar takes width and a horizontal bar takes height, each by its thickness.
    if (IsVBarVisible())
        rect.width -= mCornerSize.width;
    if (IsHBarVisible())
        rect.height -= mCornerSize.height;
    rect.width = std::max(0.0, rect.width);
    rect.height = std::max(0.0, rect.height);
    return rect;
}

RectT<double> LScrollView::GetDragOverScrollableLimits(RCPtr<LControl> const& dragged) const
{
    RectT<double> const open = LControl::GetDragOverScrollableLimits(dragged);
    PointT<double> const maximum = GetMaxScrollOffset();
    // Width and height hold the largest offsets, so the limits run from 0 to the maximum.
    return RectT<double>(0.0, 0.0, mClientExtent.width > 0 ? maximum.x : open.GetRight(),
                         mClientExtent.height > 0 ? maximum.y : open.GetBottom());
}

PointT<double> LScrollView::GetMaxScrollOffset() const
{
    SizeT<double> const view = GetScrollableRect().GetSize();
    return PointT<double>(std::max(0.0, mClientExtent.width - view.width),
                          std::max(0.0, mClientExtent.height - view.height));
}

long LScrollView::GetLinesPerPage(LScrollbar::ScrollBarOrientation orientation) const
{
    int const lineSize = IsOrientation(orientation) ? mLineSize[orientation] : kDefaultLineSize;
    // Truncated: a height of 95 with lines of 20 gives 4. An invalid orientation counts lines of 1
    // pixel.
    return static_cast<long>(std::trunc(GetScrollableRect().height / lineSize));
}

SizeT<double> LScrollView::GetCurrentCornerSize() const
{
    if (!!mCorner)
        return mCorner->GetSize();
    return SizeT<double>(!!mVBar ? mVBar->GetSize().width : 0.0, !!mHBar ? mHBar->GetSize().height : 0.0);
}

// ---- Showing and hiding the bars ----

TQResult LScrollView::UpdateScrollableRect()
{
    // Showing a bar changes layouts, and those changes call back in here; the flag turns those
    // calls into no-ops.
    if (mUpdating)
        return 1;
    mUpdating = true;
    SizeT<double> const corner = GetCurrentCornerSize();
    RectT<double> const before = GetScrollableRect();
    // The room without bars.
    SizeT<double> room = before.GetSize();
    // A thickness above 0 means that bar is shown now, so its room is given back.
    if (corner.width > 0)
        room.width += corner.width;
    if (corner.height > 0)
        room.height += corner.height;
    UpdateAutoExtent();
    SizeT<double> const extent = mClientExtent;

    // Example with room 200 by 100 and bars 10 thick: an extent of 205 by 95 needs no vertical bar
    // at first. It does need a horizontal one, and then 95 exceeds the 90 left, so both bars show.
    bool vertical = extent.height > room.height;
    bool const horizontal = extent.width > (vertical ? room.width - mCornerSize.width : room.width);
    if (!vertical && horizontal)
        vertical = extent.height > room.height - mCornerSize.height;
    ShowScrollbar(LScrollbar::kVertical, vertical);
    ShowScrollbar(LScrollbar::kHorizontal, horizontal);
    UpdateScrollbarMetrics();

    // The corner size read before the change tells which bars were shown then.
    if (IsVBarVisible() != (corner.width > 0))
        ProcessScrolbarVisiblityChange(LScrollbar::kVertical);
    if (IsHBarVisible() != (corner.height > 0))
        ProcessScrolbarVisiblityChange(LScrollbar::kHorizontal);
    if (GetScrollableRect() != before)
        ProcessScrollableRectChange();
    // Measured again after the bars changed the layout. An extent change from here does not decide
    // the bars again, because the guard is still set.
    UpdateAutoExtent();
    mUpdating = false;
    return Result::OK;
}

void LScrollView::ShowScrollbar(LScrollbar::ScrollBarOrientation orientation, bool show)
{
    RCPtr<LScrollbar> const& bar = GetScrollBar(orientation);
    if (!bar || IsBarVisible(bar) == show)
        return;
    int const cross = 1 - DimensionOf(orientation);
    RCPtr<LControl> const target = !!mCorner ? mCorner : RCPtr<LControl>(bar);
    LayoutPosition position;
    LayoutSize size;
    target->GetLayout(cross, position, size);
    size.reference = LayoutSize::kSelf;
    // Truncated: a thickness of 15.7 lays out as 15.
    size.absolute = show ? std::trunc(mCornerSize[cross]) : 0.0;
    target->SetLayout(cross, position, size);
}

// ---- Content, size and children ----

TQResult LScrollView::UpdateAutoExtent()
{
    if (mAutoClientExtentType == kAutoExtentNone)
        return 1;
    long right = 0;
    long bottom = 0;
    for (unsigned long i = 0; i < GetChildCount(); ++i) {
        RCPtr<LControl> const& child = GetChildAt(i);
        RectT<long> const rect(child->GetRect());
        // A child docked on an axis does not count towards that axis's extent.
        if (!child->IsDocked(kDockedX))
            right = std::max(right, rect.GetRight());
        if (!child->IsDocked(kDockedY))
            bottom = std::max(bottom, rect.GetBottom());
    }
    SizeT<double> extent = mClientExtent;
    // Example: right edges 120 and 300 with a margin of 10 give a width of 310. A height-only type
    // leaves the width as it was.
    if (mAutoClientExtentType != kAutoExtentHeight)
        extent.width = static_cast<double>(right + mAutoExtentMargin.width);
    if (mAutoClientExtentType != kAutoExtentWidth)
        extent.height = static_cast<double>(bottom + mAutoExtentMargin.height);
    SetClientExtent(extent);
    return Result::OK;
}

void LScrollView::ProcessClientExtentChange()
{
    UpdateScrollableRect();
    // The offscreen surface is cut to the content, so it follows the new extent.
    if (IsOffscreenRenderingEnabled())
        TriggerOffscreenSurfaceRectUpdate();
}

void LScrollView::ProcessPreRectChange()
{
    // While the view's own rectangle changes, child moves are ignored; ProcessRectChange updates
    // once afterwards.
    mRectChanging = true;
    LControl::ProcessPreRectChange();
}

void LScrollView::ProcessRectChange()
{
    LControl::ProcessRectChange();
    mRectChanging = false;
    UpdateAutoExtent();
    UpdateScrollableRect();
}

void LScrollView::ProcessChildRectChange(RCPtr<LControl> const& child)
{
    if (!mUpdating && !mScrolling && !mRectChanging && !!child) {
        // A child docked on both axes follows the view, so only the bars are decided again. Other
        // children change the auto extent, which decides the bars when it changes.
        if (child->IsDocked(kDockedBoth))
            UpdateScrollableRect();
        else
            UpdateAutoExtent();
    }
    LControl::ProcessChildRectChange(child);
}

void LScrollView::ProcessChildRemoved(RCPtr<LControl> const& child, unsigned long index)
{
    // Only while attached under a root window.
    if (!!GetRootWindow())
        UpdateAutoExtent();
    LControl::ProcessChildRemoved(child, index);
}

RectT<double> LScrollView::CalculateOffscreenSurfaceRectScrollOffsetCoord() const
{
    PointT<double> const offset = GetClientScrollOffset();
    RectT<double> rect(std::max(0.0, offset.x), std::max(0.0, offset.y), GetClientRect(-1).width,
                       GetClientRect(-1).height);
    RectT<double> const content = CalcNotDockedChildrenRect();
    // Example: offset 0,50, client 200 by 100, content right 150 and bottom 120 give 150 wide and
    // 70 high. Content ending above the offset still gives at least 1.
    rect.width = std::max(1.0, std::min(rect.GetRight(), content.GetRight()) - rect.x);
    rect.height = std::max(1.0, std::min(rect.GetBottom(), content.GetBottom()) - rect.y);
    return rect;
}

}  // namespace TQ
