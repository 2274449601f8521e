/*
 * Builds a GDI+ render context that owns two offscreen surfaces of the viewport's size, swaps
 * them, recreates them when the viewport changes, and copies the back surface's dirty rectangles
 * to the window. RenderStart calls UpdateSurfaceSizes before drawing, and RenderFinish calls
 * Present after drawing. Both read the dirty region kept by the base context.
 */
#include "TQFramework/Renderer/GDIPlus/GDIRenderContextInfo.h"

#include <utility>

#include "TQFramework/Utilities/Storage/TQArray.h"

namespace TQ {

using namespace GDIP;

namespace {
// Returned for both dimensions by GetMaxOffscreenSurfaceSize.
constexpr long kMaxSurfaceSide = 4096;

HWND WindowOf(LRenderContextInfo const& context)
{
    // The base context stores the window handle in another type; it is cast back to HWND for GDI+.
    return static_cast<HWND>(context.GetWindow());
}
}  // namespace

RCPtr<LGDIRenderContextInfo> LGDIRenderContextInfo::Create(RectT<long> const& viewport, HWND window, bool offscreen)
{
    return RCPtr<LGDIRenderContextInfo>(new LGDIRenderContextInfo(viewport, window, offscreen));
}

LGDIRenderContextInfo::LGDIRenderContextInfo(RectT<long> const& viewport, HWND window, bool offscreen)
    : LRenderContextInfo(viewport, window, offscreen),
      mBackSurface(LGDIRendererOffscreenSurface::Create(viewport.GetSize(), window)),
      mFrontSurface(LGDIRendererOffscreenSurface::Create(viewport.GetSize(), window))
{}

SizeT<long> LGDIRenderContextInfo::GetMaxOffscreenSurfaceSize() const
{
    return SizeT<long>(kMaxSurfaceSide, kMaxSurfaceSide);
}

void LGDIRenderContextInfo::SwapSurfaces()
{
    std::swap(mBackSurface, mFrontSurface);
}

void LGDIRenderContextInfo::UpdateSurfaceSizes()
{
    RectT<long> const& viewport = GetViewportRect();
    SizeT<long> const size = mBackSurface->GetSize();
    bool const sameSize = size.width == viewport.width && size.height == viewport.height;
    // Returns early only when the sizes match and the dirty region is not the whole viewport. For
    // example, an 800 x 600 viewport, an 800 x 600 back surface and a dirty region covering all
    // 800 x 600 still recreate both surfaces, which clears them.
    if (sameSize && !(GetDirtyRegion() == viewport))
        return;
    mBackSurface->SetSize(viewport.GetSize());
    // The front surface is resized together with the back one, so SwapSurfaces never exchanges
    // surfaces of different sizes.
    mFrontSurface->SetSize(viewport.GetSize());
}

void LGDIRenderContextInfo::Present()
{
    // A synchronous flush makes all queued drawing reach the back bitmap before it is copied.
    GdipFlush(GetGraphics(), FlushIntentionSync);
    if (IsOffscreen())
        return;
    GpGraphics* windowGraphics = nullptr;
    if (GdipCreateFromHWND(WindowOf(*this), &windowGraphics) != Ok)
        return;
    GraphicsPtr const owner(windowGraphics);
    Array<RectT<long>> rects;
    GetDirtyRegion().GetRects(rects);
    // Counting down keeps the unsigned index from wrapping; an empty dirty region copies nothing.
    for (unsigned long i = rects.GetCount(); i > 0; --i) {
        RectT<long> const& rect = rects.GetAt(i - 1);
        // The rectangle's own location is the destination, so each rectangle lands at the same
        // position in the window.
        mBackSurface->DrawTo(windowGraphics, rect.GetLocation(), rect);
    }
}

}  // namespace TQ
