// The renderer over fixed-function OpenGL and GLU.
//
// Clipping is the scissor box, translation the model-view matrix (pushed by RenderStart and
// popped by RenderFinish, which undoes what a frame left). Polylines and rectangle lists are
// compiled into display lists cached by their handles while their dirty flags stay clear;
// bitmaps are uploaded once per root image. The caches are bounded and, when the outermost
// context finishes more than five minutes (application clock) after the last purge, drop what
// was not used since the purge before. Text goes through the font renderer given at creation.
//
// Every context the renderer makes shares lists and textures with its first one. Colours are
// drawn as given: the state's alpha is not applied. GL errors are drained and ignored.
// User-interface thread only; the innermost started context is current while drawing.
#pragma once

#include <cstdint>

#include "TQFramework/Renderer/FontRenderer/FontRenderer.h"
#include "TQFramework/Renderer/OpenGL/GLContextProvider.h"
#include "TQFramework/Renderer/OpenGL/GLDisplayList.h"
#include "TQFramework/Renderer/OpenGL/GLTexture.h"
#include "TQFramework/Renderer/Renderer.h"
#include "TQFramework/Utilities/Storage/PurgableObjectCache.h"

namespace TQ {

class LGLRenderContextInfo;

class LGLRenderer : public LRenderer {
public:
    // Milliseconds on the application clock after which finishing the outermost context purges.
    static constexpr std::uint32_t kPurgeIntervalMSecs = 300000;

    static RCPtr<LGLRenderer> Create(RCPtr<LFontRenderer> const& fontRenderer, NativeWindow window);

    TQResult GetFontHeight(ConstRCPtr<LFont> const& font, int& height, int& ascent, int& descent) const override;
    // Empty without a font renderer.
    RectT<float> GetTextBoundingBox(StringT<> const& text, ConstRCPtr<LFont> const& font) const override;

    RendererType GetType() const override { return OpenGL; }
    // A context sharing with the first one this renderer made (which becomes the shared one),
    // set up for drawing and left current.
    TQResult InitRenderContextInfo(RectT<long> const& viewport, NativeWindow window, bool offscreen,
                                   RCPtr<LRenderContextInfo>& out) override;
    // One unit per pixel, y growing downwards.
    TQResult SetViewport(RectT<long> const& viewport) override;
    // Makes the context current with its viewport and its state's clip as the scissor box.
    TQResult RenderStart(RCPtr<LRenderContextInfo> const& context) override;
    // Presents a window context (swapping the whole buffer); makes the outer context current
    // again, or purges the caches when due after the outermost one and releases the context
    // where the platform wants that (CGLNativeContext::ReleaseAfterFrame).
    TQResult RenderFinish(RCPtr<LRenderContextInfo> const& context) override;

    // Nothing without a font renderer or for an empty text.
    void DrawText(StringT<> const& text, ConstRCPtr<LFont> const& font, PointT<long> const& position,
                  ColorF const& color) override;
    void DrawRect(RectT<long> const& rect, ColorF const& color, float lineWidth) override;
    // Blend false makes the rectangle transparent whatever the colour, ignoring the clip.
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
    // Throws a failed result (invalid argument) for a null bitmap and a logic error for an
    // unknown resize type. A destination of the bitmap's own size draws it once.
    void DrawBitmap(ConstRCPtr<LBitmap> const& bitmap, RectT<long> const& destination,
                    LBitmap::ResizeType resizeType) override;
    // Result::InvalidArgument unless the source is an offscreen OpenGL context.
    TQResult CopyFromRenderContext(ConstRCPtr<LRenderContextInfo> const& source, PointT<long> const& destination,
                                   RectT<long> const& sourceRect) override;
    // Moves an offscreen context's content by the offset; the uncovered strip is transparent.
    // Result::InvalidArgument unless the context is an offscreen OpenGL context.
    TQResult ShiftRenderContextContent(RCPtr<LRenderContextInfo> const& context, PointT<long> const& offset) override;

    void SetClipRectangle(RectT<double> const& clip) override;
    void TranslateCoordinateSystem(PointT<double> const& offset) override;

    // Drops every cached list and texture not used since the previous purge.
    void PurgeRenderGLCaches();

protected:
    LGLRenderer(RCPtr<LFontRenderer> const& fontRenderer, NativeWindow window);
    ~LGLRenderer() override;

private:
    using PolylineCache = PurgableObjectCache<LGLDisplayList, PolylineT<float>, std::uintptr_t,
                                              &PolylineT<float>::GetHandle, 8, &GetBits<8, 4, std::uintptr_t>>;
    using RectListCache = PurgableObjectCache<LGLDisplayList, ColorRectListT<float>, std::uintptr_t,
                                              &ColorRectListT<float>::GetHandle, 8, &GetBits<8, 4, std::uintptr_t>>;
    static int TextureKey(ConstRCPtr<LBitmap> const& bitmap) { return LBitmap::GetHandle(bitmap); }
    using TextureCache =
        PurgableObjectCache<LGLTexture, ConstRCPtr<LBitmap>, int, &LGLRenderer::TextureKey, 6, &GetBits<6, 0, int>>;

    // How one polyline operation uses the caches.
    struct PolylineOperation {
        PolylineCache& cache;
        // The other polygon cache: its slot goes too when the polyline changed or is drawn uncached.
        PolylineCache* partner;
        bool disablesTexturing;
    };

    void SetupOpenGLContext();
    // Sets the scissor box for a rectangle in device coordinates.
    void SetClipRectangleInternal(RectT<double> const& rect);
    // The state's clip moved to device coordinates, as the scissor box.
    void ApplyStateClip();
    template <class Geometry>
    void DrawPolylineCached(PolylineOperation const& operation, PolylineT<float> const& polyline, ColorF const& color,
                            PointT<float> const& offset, SizeT<float> const& scale, bool useCache,
                            Geometry const& geometry);
    static std::uint32_t ApplicationMilliseconds();

    RCPtr<LFontRenderer> mFontRenderer;
    NativeWindow mWindow;
    std::uint32_t mLastPurgeTime;
    PolylineCache mFillPolygonCache;
    PolylineCache mPolygonOutlineCache;
    PolylineCache mLineSegmentCache;
    PolylineCache mPathCache;
    RectListCache mRectListCache;
    TextureCache mTextureCache;
    GLNativeHandle mSharedContext = nullptr;
};

}  // namespace TQ
