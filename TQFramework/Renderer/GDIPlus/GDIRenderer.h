// The renderer the Windows build draws every window with: the whole renderer interface over
// the GDI+ flat API, drawing into the back surface of an LGDIRenderContextInfo.
//
// Two caches keep GDI+ objects between frames: bitmaps rendered at a destination size (as GDI+
// cached bitmaps, keyed by bitmap and size, not by resize type) and paths built from
// polylines (keyed by the polyline's handle alone, shared by the four path operations). Cached
// bitmaps not drawn for more than five minutes on the application clock are dropped at the
// next RenderFinish; paths go only when replaced, when their polyline is dirty, or when drawn
// with the cache off.
//
// Drawing operations do nothing without a started context, except DrawBitmap, which throws.
// Failing GDI+ calls are ignored and drawing goes on; only copying and shifting between
// contexts report them (E_FAIL). User-interface thread only.
#pragma once

#include <cstdint>

#include "TQFramework/Renderer/GDIPlus/GDIPlusAPI.h"
#include "TQFramework/Renderer/GDIPlus/GDIRenderContextInfo.h"
#include "TQFramework/Renderer/Renderer.h"
#include "TQFramework/Utilities/Storage/PurgableObjectCache.h"

namespace TQ {

// The path cache's key: the polyline's handle.
inline std::uintptr_t PolylineKeyOf(PolylineT<float> const& polyline)
{
    return PolylineT<float>::GetHandle(polyline);
}

class LGDIRenderer : public LRenderer {
public:
    // The bitmap cache's key: a bitmap at a destination size.
    template <unsigned int Bits>
    struct CashableBitmapDescriptor {
        ConstRCPtr<LBitmap> bitmap;
        long width = 0;
        long height = 0;

        bool operator==(CashableBitmapDescriptor const& other) const
        {
            return bitmap == other.bitmap && width == other.width && height == other.height;
        }
        static CashableBitmapDescriptor GetKey(CashableBitmapDescriptor const& key) { return key; }
        // Bits 4 and up of the address of the GDI+ image holding the bitmap's pixels.
        static unsigned long GetHashBits(CashableBitmapDescriptor const& key)
        {
            LBitmap::NativeImage* const image = !!key.bitmap ? key.bitmap->GetNativeBitmap() : nullptr;
            return GetBits<Bits, 4>(reinterpret_cast<std::uintptr_t>(image));
        }
    };
    using BitmapKey = CashableBitmapDescriptor<8>;

    // One GDI+ cached bitmap, deleted with the object.
    class LCachedBitmap : public virtual LRefCountedObject {
    public:
        // The bitmap rendered for drawing into the graphics; null when GDI+ refuses.
        static RCPtr<LCachedBitmap> Create(GpBitmap* bitmap, GpGraphics* graphics);
        GpCachedBitmap* GetCachedBitmap() const { return mCachedBitmap; }
        // How many were made in this process (for tests of the cache).
        static unsigned long GetCreatedCount() { return sCreatedCount; }

    protected:
        ~LCachedBitmap() override;

    private:
        explicit LCachedBitmap(GpCachedBitmap* cachedBitmap) : mCachedBitmap(cachedBitmap) {}
        GpCachedBitmap* mCachedBitmap;
        static unsigned long sCreatedCount;
    };

    // One GDI+ path (alternate fill mode), deleted with the object. With a matrix, drawing and
    // filling transform a temporary clone, so the path keeps its own coordinates.
    class LGraphicsPath : public virtual LRefCountedObject {
    public:
        static RCPtr<LGraphicsPath> Create();
        GpPath* GetPath() const { return mPath.get(); }
        void Fill(GpGraphics* graphics, GpBrush* brush, GpMatrix* matrix) const;
        void Draw(GpGraphics* graphics, GpPen* pen, GpMatrix* matrix) const;
        // How many were made in this process (for tests of the cache).
        static unsigned long GetCreatedCount() { return sCreatedCount; }

    protected:
        ~LGraphicsPath() override = default;

    private:
        LGraphicsPath();
        GDIP::PathPtr mPath;
        static unsigned long sCreatedCount;
    };

    // A renderer measuring text for the screen's DPI.
    static RCPtr<LGDIRenderer> Create();
    // A renderer measuring text as if the screen had this horizontal DPI.
    static RCPtr<LGDIRenderer> Create(long screenDpiX);

    TQResult GetFontHeight(ConstRCPtr<LFont> const& font, int& height, int& ascent, int& descent) const override;
    RectT<float> GetTextBoundingBox(StringT<> const& text, ConstRCPtr<LFont> const& font) const override;

    RendererType GetType() const override { return GDIPlus; }
    TQResult InitRenderContextInfo(RectT<long> const& viewport, NativeWindow window, bool offscreen,
                                   RCPtr<LRenderContextInfo>& out) override;
    // Pushes the context, brings its surfaces to the viewport's size and sets its drawing modes.
    TQResult RenderStart(RCPtr<LRenderContextInfo> const& context) override;
    // Presents and pops the context, then purges bitmaps not drawn for five minutes.
    TQResult RenderFinish(RCPtr<LRenderContextInfo> const& context) override;

    // One line of text; the position is the top-left corner of the text box.
    void DrawText(StringT<> const& text, ConstRCPtr<LFont> const& font, PointT<long> const& position,
                  ColorF const& color) override;
    void DrawRect(RectT<long> const& rect, ColorF const& color, float lineWidth) override;
    // Blend false writes the colour's ARGB unblended at surface coordinates, ignoring origin
    // and clip.
    void FillRect(RectT<long> const& rect, ColorF const& color, bool blend) override;
    void DrawFilledRect(RectT<long> const& rect, ColorF const& fill, ColorF const& frame, float lineWidth) override;
    // Always blended and never cached.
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
    // Throws without a started context, and for an unknown resize type when the bitmap does not
    // already have the destination size.
    void DrawBitmap(ConstRCPtr<LBitmap> const& bitmap, RectT<long> const& destination,
                    LBitmap::ResizeType resizeType) override;
    // Both need an offscreen GDI+ context (else E_INVALIDARG); E_FAIL when GDI+ fails.
    TQResult CopyFromRenderContext(ConstRCPtr<LRenderContextInfo> const& source, PointT<long> const& destination,
                                   RectT<long> const& sourceRect) override;
    // Moves the context's content by the offset, leaving a transparent strip behind.
    TQResult ShiftRenderContextContent(RCPtr<LRenderContextInfo> const& context, PointT<long> const& offset) override;

    void SetClipRectangle(RectT<double> const& clip) override;
    void TranslateCoordinateSystem(PointT<double> const& offset) override;

protected:
    explicit LGDIRenderer(long screenDpiX);
    ~LGDIRenderer() override;

private:
    using BitmapCache =
        PurgableObjectCache<LCachedBitmap, BitmapKey, BitmapKey, &BitmapKey::GetKey, 8, &BitmapKey::GetHashBits>;
    using PathCache = PurgableObjectCache<LGraphicsPath, PolylineT<float>, std::uintptr_t, &PolylineKeyOf, 8,
                                          &GetBits<8, 4, std::uintptr_t>>;
    enum class PathKind { Segments, OpenPath, Polygon };

    GpGraphics* CurrentGraphics() const;
    void SetCurrentContextFromStack();
    void PurgeOldBitmaps();
    void ReplacePixels(RectT<long> const& rect, ColorF const& color);
    void DrawPolyline(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                      SizeT<float> const& scale, bool useCache, PathKind kind, bool fill);
    static void BuildPath(GpPath* path, PolylineT<float> const& polyline, PathKind kind);
    RCPtr<LCachedBitmap> RenderBitmap(LBitmap const& bitmap, SizeT<long> const& size, LBitmap::ResizeType resizeType);

    float mTextScale = 1.0f;
    RCPtr<LGDIRenderContextInfo> mCurrentContext;
    GDIP::BitmapPtr mMeasureBitmap;
    long mScreenDpiX;
    BitmapCache mBitmapCache;
    PathCache mPathCache;
    unsigned long mLastPurgeTime;
};

}  // namespace TQ
