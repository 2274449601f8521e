#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/RootWindow.h"

namespace TQ {

void LRootWindow::InvalidateRect(RectT<long> const& rect) const
{
    RectT<long> visible;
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
    if (mDirtyNextPeriod) {
        Invalidate();
        mDirtyNextPeriod = false;
    }
    mDirtyRegion.Optimize();
    out.Copy(mDirtyRegion);
    mDirtyRegion.Clear();
}

}  // namespace TQ
