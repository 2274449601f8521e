/*
 * Keeps the window's dirty region and paints the control tree into it. InvalidateRect clips each
 * rectangle to the window, adds it to the region and passes it to the platform window, and
 * GetAndClearDirtyRegion hands the gathered region to the paint cycle and empties it. Draw paints
 * the root control clipped to the region's bounding box. Controls collected during a pass in the
 * shared unclipped list are drawn after it, ordered by controlSortCriterion on their z-orders,
 * each clipped at its parent's client origin.
 */
#include <algorithm>
#include <vector>

#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Renderer/AutoClip.h"

namespace TQ {

void LRootWindow::InvalidateRect(RectT<long> const& rect) const
{
    RectT<long> visible;
    // Rectangles wholly outside the window are dropped; a part outside is cut off, e.g. (-10, -10,
    // 20, 20) on a 100 by 80 window becomes (0, 0, 10, 10).
    if (!RectT<long>::Intersect(visible, rect, RectT<long>(GetSize())))
        return;
    mDirtyRegion.AddRect(visible);
    if (mOSServices)
        mOSServices->OS_InvalidateRect(visible);
}

void LRootWindow::Invalidate() const
{
    InvalidateRect(RectT<long>(GetSize()));
}

TQResult LRootWindow::RedrawWindow()
{
    Invalidate();
    if (mOSServices)
        mOSServices->OS_RedrawWindow();
    return Result::OK;
}

void LRootWindow::GetAndClearDirtyRegion(CRgnLight& out)
{
    // A pending full-repaint request turns into one whole-window invalidation here and is then
    // cleared.
    if (mDirtyNextPeriod) {
        Invalidate();
        mDirtyNextPeriod = false;
    }
    mDirtyRegion.Optimize();
    out.Copy(mDirtyRegion);
    // Cleared after the copy, so each invalidated area is handed out once.
    mDirtyRegion.Clear();
}

TQResult LRootWindow::Draw(CRgnLight const& region)
{
    if (!mRootControl || region.IsEmpty() || !mRenderer)
        return Result::OK;
    if (mRenderer->GetContextStackDepth() > 0 && mRenderer->GetStateStackDepth() > 0) {
        // A drawing pass is under way: this one waits for the next paint.
        if (mOSServices)
            mOSServices->OS_Invalidate();
        return Result::OK;
    }
    // The clip is the root control's rectangle narrowed to the region's bounding box.
    RectT<double> clip = mRootControl->GetRect();
    LTRB_Rect box;
    if (region.GetBox(box))
        clip.Intersect(RectT<double>(RectT<long>(box)));
    // The clip stays in force until the return, so the whole tree draws under it.
    CAutoClip const windowClip(mRenderer, RectT<double>(SizeT<double>(GetSize())), clip, ConstRCPtr<LStencil>(), false);
    return DrawControl(mRootControl, region, false);
}

TQResult LRootWindow::DrawControl(RCPtr<LControl> const& control, CRgnLight const& region, bool child)
{
    // The list the control tree fills is shared by the whole pass; the drawing below fills it
    // again, so what it holds is taken out first, whatever its length.
    static RCPtrArray<LControl> sUnclippedList;
    sUnclippedList.Clear();
    control->Draw(mRenderer, region, sUnclippedList, child);
    if (sUnclippedList.GetCount() == 0)
        return Result::OK;

    RCPtrArray<LControl> unclipped(sUnclippedList);
    sUnclippedList.Clear();
    std::vector<SortControl> order;
    // Each entry keeps its list index, so a stable sort leaves controls of equal z-order in the
    // order they were collected.
    for (unsigned long i = 0; i < unclipped.GetCount(); ++i)
        order.push_back({static_cast<int>(i), unclipped[i]->GetZOrder()});
    std::stable_sort(order.begin(), order.end(), controlSortCriterion);

    for (SortControl const& entry : order) {
        RCPtr<LControl> const& topmost = unclipped[static_cast<unsigned long>(entry.index)];
        RCPtr<LControl> const& parent = topmost->GetParent();
        // A control without a parent has no origin to clip against and is skipped.
        if (!parent)
            continue;
        PointT<long> const origin =
            PointT<long>(parent->GetPositionRootCoordinates()) + PointT<long>(parent->GetClientRect(-1).GetLocation());
        // The clip's origin is the parent's client-area corner in root coordinates, moved back by
        // the parent's scroll offset.
        RectT<double> const originRect =
            RectT<double>(PointT<double>(origin), SizeT<double>()) + (-parent->GetClientScrollOffset());
        mRenderer->SetAlpha(topmost->GetControlAlpha());
        mRenderer->EnableStencil(false);
        CAutoClip const clip(mRenderer, originRect, topmost->GetRect(), ConstRCPtr<LStencil>(), false);
        // Drawn as a child; its own unclipped controls are handled by this recursive call.
        DrawControl(topmost, region, true);
    }
    sUnclippedList.Clear();
    return Result::OK;
}

}  // namespace TQ
