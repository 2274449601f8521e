/*
 * Holds one GDI+ bitmap and a graphics drawing into it, with the bitmap's format taken from a
 * graphics of the surface's window. Resizing and changing resolution release the graphics before
 * touching the bitmap and make a new graphics afterwards, so callers must fetch the graphics
 * again; resizing also discards the pixels. GetSize asks the bitmap itself and returns 0 x 0 when
 * there is no bitmap.
 */
#include "TQFramework/Renderer/GDIPlus/GDIRendererOffscreenSurface.h"

#include <algorithm>

namespace TQ {

using namespace GDIP;

RCPtr<LGDIRendererOffscreenSurface> LGDIRendererOffscreenSurface::Create(SizeT<long> const& size, HWND window)
{
    RCPtr<LGDIRendererOffscreenSurface> const surface(new LGDIRendererOffscreenSurface(window));
    surface->Resize(size);
    return surface;
}

void LGDIRendererOffscreenSurface::Resize(SizeT<long> const& size)
{
    // The graphics is released before the bitmap it draws into.
    mGraphics.reset();
    mBitmap.reset();
    // Sizes are raised to at least 1 x 1; for example, a 0 x 300 request gives a 1 x 300 bitmap.
    CreateBitmap(SizeT<long>(std::max(size.width, 1L), std::max(size.height, 1L)));
    mGraphics = MakeImageGraphics(mBitmap.get());
}

TQResult LGDIRendererOffscreenSurface::SetSize(SizeT<long> const& size)
{
    Resize(size);
    return Result::OK;
}

// The bitmap takes the format of a graphics of the window, so copying it to the window needs
// no conversion.
void LGDIRendererOffscreenSurface::CreateBitmap(SizeT<long> const& size)
{
    GpGraphics* windowGraphics = nullptr;
    if (GdipCreateFromHWND(mWindow, &windowGraphics) != Ok)
        return;
    GraphicsPtr const owner(windowGraphics);
    GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromGraphics(size.width, size.height, windowGraphics, &bitmap) == Ok)
        mBitmap.reset(bitmap);
}

SizeT<long> LGDIRendererOffscreenSurface::GetSize() const
{
    GpRectF bounds{};
    GpUnit unit = UnitPixel;
    if (!mBitmap || GdipGetImageBounds(mBitmap.get(), &bounds, &unit) != Ok)
        return SizeT<long>();
    // GDI+ reports the bounds as floats, which are truncated to whole pixels.
    return SizeT<long>(static_cast<long>(bounds.Width), static_cast<long>(bounds.Height));
}

GpStatus LGDIRendererOffscreenSurface::DrawTo(GpGraphics* graphics, PointT<long> const& point,
                                              RectT<long> const& rect) const
{
    return GdipDrawImagePointRectI(graphics, mBitmap.get(), point.x, point.y, rect.x, rect.y, rect.width, rect.height,
                                   UnitPixel);
}

void LGDIRendererOffscreenSurface::SetResolution(float dpiX, float dpiY)
{
    if (!mBitmap)
        return;
    // The graphics is released before the resolution changes and recreated afterwards, so it is
    // made against the bitmap's new DPI.
    mGraphics.reset();
    GdipBitmapSetResolution(mBitmap.get(), dpiX, dpiY);
    mGraphics = MakeImageGraphics(mBitmap.get());
}

}  // namespace TQ
