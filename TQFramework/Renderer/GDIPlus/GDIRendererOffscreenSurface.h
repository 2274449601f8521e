// One drawing surface of a GDI+ render context: a GDI+ bitmap in the screen format of a
// window, with a graphics drawing into it.
//
// Surfaces are at least 1 x 1. Resizing makes a new bitmap and loses the old pixels. When GDI+
// cannot make the bitmap the surface has neither bitmap nor graphics, and drawing into it
// fails quietly inside GDI+. User-interface thread only.
#pragma once

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Renderer/GDIPlus/GDIPlusAPI.h"
#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Computation/RectT.h"
#include "TQFramework/Utilities/Computation/SizeT.h"

namespace TQ {

class LGDIRendererOffscreenSurface : public virtual LRefCountedObject {
public:
    // A surface of the size in the window's screen format (the screen's for no window).
    static RCPtr<LGDIRendererOffscreenSurface> Create(SizeT<long> const& size, HWND window);

    // A new bitmap of the size, each side at least 1; the old pixels are lost.
    void Resize(SizeT<long> const& size);
    TQResult SetSize(SizeT<long> const& size);
    // The bitmap's size; (0, 0) without bitmap.
    SizeT<long> GetSize() const;
    // Draws the rectangle of the surface's pixels into the graphics at the point, unscaled.
    GpStatus DrawTo(GpGraphics* graphics, PointT<long> const& point, RectT<long> const& rect) const;
    // Sets the bitmap's resolution and remakes its graphics, whose DPI text is scaled by. A
    // surface otherwise has the resolution of its window's screen.
    void SetResolution(float dpiX, float dpiY);

    GpGraphics* GetGraphics() const { return mGraphics.get(); }
    GpBitmap* GetBitmap() const { return mBitmap.get(); }

protected:
    ~LGDIRendererOffscreenSurface() override = default;

private:
    explicit LGDIRendererOffscreenSurface(HWND window) : mWindow(window) {}
    void CreateBitmap(SizeT<long> const& size);

    HWND mWindow;
    // Declared after the bitmap it draws into, so it is deleted first.
    GDIP::BitmapPtr mBitmap;
    GDIP::GraphicsPtr mGraphics;
};

}  // namespace TQ
