// The Direct3D 9 renderer of the Windows build: a placeholder with the whole renderer
// interface that draws nothing. Its contexts have no surfaces; copying and shifting answer
// E_NOTIMPL. Starting and finishing a frame keep the renderer's context stack, so that the
// clips and translations a window's painting pushes have a context to act on. User-interface
// thread only.
#pragma once

#include "TQFramework/Renderer/Renderer.h"

namespace TQ {

class LD3D9RenderContextInfo : public LRenderContextInfo {
public:
    static RCPtr<LD3D9RenderContextInfo> Create(RectT<long> const& viewport, NativeWindow window, bool offscreen);
    // (0, 0): there are no surfaces.
    SizeT<long> GetMaxOffscreenSurfaceSize() const override { return SizeT<long>(); }

protected:
    ~LD3D9RenderContextInfo() override = default;

private:
    LD3D9RenderContextInfo(RectT<long> const& viewport, NativeWindow window, bool offscreen)
        : LRenderContextInfo(viewport, window, offscreen)
    {}
};

class LD3D9Renderer : public LRenderer {
public:
    static RCPtr<LD3D9Renderer> Create();

    // Returns 0 and leaves the outputs as they were.
    TQResult GetFontHeight(ConstRCPtr<LFont> const& font, int& height, int& ascent, int& descent) const override;
    RectT<float> GetTextBoundingBox(StringT<> const& text, ConstRCPtr<LFont> const& font) const override;
    RendererType GetType() const override { return Direct3D9; }
    TQResult InitRenderContextInfo(RectT<long> const& viewport, NativeWindow window, bool offscreen,
                                   RCPtr<LRenderContextInfo>& out) override;

    void DrawText(StringT<> const& text, ConstRCPtr<LFont> const& font, PointT<long> const& position,
                  ColorF const& color) override;
    void DrawRect(RectT<long> const& rect, ColorF const& color, float lineWidth) override;
    void FillRect(RectT<long> const& rect, ColorF const& color, bool blend) override;
    void DrawFilledRect(RectT<long> const& rect, ColorF const& fill, ColorF const& frame, float lineWidth) override;
    void FillRects(ColorRectListT<float> const& rects, PointT<double> const& offset, bool useCache) override;
    void DrawLine(PointT<float> const& from, PointT<float> const& to, ColorF const& color, float lineWidth) override;
    void DrawLineSegments(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                          SizeT<float> const& scale, bool useCache) override;
    void DrawPath(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                  SizeT<float> const& scale, bool useCache) override;
    void DrawPolygon(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                     SizeT<float> const& scale, bool useCache) override;
    void FillPolygon(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                     SizeT<float> const& scale, bool useCache) override;
    void DrawBitmap(ConstRCPtr<LBitmap> const& bitmap, RectT<long> const& destination,
                    LBitmap::ResizeType resizeType) override;
    TQResult CopyFromRenderContext(ConstRCPtr<LRenderContextInfo> const& source, PointT<long> const& destination,
                                   RectT<long> const& sourceRect) override;
    TQResult ShiftRenderContextContent(RCPtr<LRenderContextInfo> const& context, PointT<long> const& offset) override;

protected:
    LD3D9Renderer() = default;
    ~LD3D9Renderer() override = default;
};

}  // namespace TQ
