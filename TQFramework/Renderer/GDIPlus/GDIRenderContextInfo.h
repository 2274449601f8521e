// The render context of the GDI+ renderer: a window's, or an offscreen one. Every drawing
// operation draws into the back surface; presenting copies the back surface's dirty
// rectangles to the window. The front surface is only exchanged with the back one (shifting
// an offscreen context's content). User-interface thread only.
#pragma once

#include "TQFramework/Renderer/GDIPlus/GDIRendererOffscreenSurface.h"
#include "TQFramework/Renderer/RenderContextInfo.h"

namespace TQ {

class LGDIRenderContextInfo : public LRenderContextInfo {
public:
    // A context for the window (null: drawn only offscreen) with both surfaces of the viewport's
    // size, at least 1 x 1.
    static RCPtr<LGDIRenderContextInfo> Create(RectT<long> const& viewport, HWND window, bool offscreen);

    // 4096 x 4096, whatever the screen.
    SizeT<long> GetMaxOffscreenSurfaceSize() const override;

    GpGraphics* GetGraphics() const { return mBackSurface->GetGraphics(); }
    RCPtr<LGDIRendererOffscreenSurface> const& GetBackSurface() const { return mBackSurface; }
    RCPtr<LGDIRendererOffscreenSurface> const& GetFrontSurface() const { return mFrontSurface; }
    void SwapSurfaces();
    // Remakes both surfaces (clearing them) when the back surface's size is not the viewport's,
    // or when the one dirty rectangle is the whole viewport.
    void UpdateSurfaceSizes();
    // Flushes the back surface; a window's context then copies the dirty rectangles of the back
    // surface to the window, from the last rectangle to the first. The dirty region is kept.
    void Present();

protected:
    ~LGDIRenderContextInfo() override = default;

private:
    LGDIRenderContextInfo(RectT<long> const& viewport, HWND window, bool offscreen);

    RCPtr<LGDIRendererOffscreenSurface> mBackSurface;
    RCPtr<LGDIRendererOffscreenSurface> mFrontSurface;
};

}  // namespace TQ
