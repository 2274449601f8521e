/*
 * Implements the GDI+ renderer's frame cycle, clip and origin handling, rectangle and line
 * drawing, and copying and shifting between offscreen contexts. RenderStart pushes a context
 * through the base renderer and then caches the top of the context stack in mCurrentContext. Every
 * drawing call here uses that context's back-surface graphics. RenderFinish presents the context,
 * pops it and reads the stack again, so ending a nested context restores the outer one. Clip and
 * origin changes go to the base renderer first and are then mirrored onto the current graphics.
 * Cached bitmaps are purged after a finish, at most once per interval.
 */
#include "TQFramework/Renderer/GDIPlus/GDIRenderer.h"

#include <algorithm>
#include <cstdint>

#include "TQFramework/Application/FrameworkApp.h"

namespace TQ {

using namespace GDIP;

namespace {
// Cached bitmaps not drawn for this long are dropped.
constexpr std::int32_t kBitmapPurgeIntervalMSecs = 300000;
// The number of slots given to both the bitmap cache and the path cache.
constexpr int kCacheCapacity = 256;
// Used when no screen DC is available, and as the reference DPI for the text scale.
constexpr long kDefaultDpi = 96;
// GDI+ draws nothing at all through a clip reaching far beyond the integer range of device
// coordinates, as the unbounded clip of a new render state does; clips are cut to this range,
// which no surface reaches.
constexpr double kClipLimit = 16777216.0;

unsigned long ApplicationClock()
{
    LFrameworkApp* const app = GetTheApp();
    // Reads 0 when there is no application object.
    return app ? app->GetSystemTimeMSecs() : 0;
}

long ScreenDpiX()
{
    HDC const screen = GetDC(nullptr);
    // Without a screen DC, 96 DPI is assumed, and nothing is released.
    long const dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : kDefaultDpi;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi;
}
}  // namespace

RCPtr<LGDIRenderer> LGDIRenderer::Create()
{
    return Create(ScreenDpiX());
}

RCPtr<LGDIRenderer> LGDIRenderer::Create(long screenDpiX)
{
    return RCPtr<LGDIRenderer>(new LGDIRenderer(screenDpiX));
}

LGDIRenderer::LGDIRenderer(long screenDpiX)
    : mScreenDpiX(screenDpiX), mBitmapCache(kCacheCapacity), mPathCache(kCacheCapacity),
      mLastPurgeTime(ApplicationClock())
{
    GpBitmap* measureBitmap = nullptr;
    // On failure mMeasureBitmap stays empty and construction still succeeds.
    if (GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppARGB, nullptr, &measureBitmap) == Ok)
        mMeasureBitmap.reset(measureBitmap);
}

LGDIRenderer::~LGDIRenderer() = default;

TQResult LGDIRenderer::InitRenderContextInfo(RectT<long> const& viewport, NativeWindow window, bool offscreen,
                                             RCPtr<LRenderContextInfo>& out)
{
    out = LGDIRenderContextInfo::Create(viewport, static_cast<HWND>(window), offscreen);
    // Fails only when Create returned null.
    return !!out ? Result::OK : Result::Fail;
}

// Frames

GpGraphics* LGDIRenderer::CurrentGraphics() const
{
    return !!mCurrentContext ? mCurrentContext->GetGraphics() : nullptr;
}

void LGDIRenderer::SetCurrentContextFromStack()
{
    // Runs after every push and pop, so mCurrentContext always follows the base renderer's stack
    // top, cast to the GDI+ context type.
    if (GetContextStackDepth() == 0)
        mCurrentContext.SetNull();
    else
        mCurrentContext = RCPtr<LGDIRenderContextInfo>::Downcast(GetCurrentContext());
}

TQResult LGDIRenderer::RenderStart(RCPtr<LRenderContextInfo> const& context)
{
    LRenderer::RenderStart(context);
    SetCurrentContextFromStack();
    // When no GDI+ context is current, nothing is set up and the call still reports success.
    if (!mCurrentContext)
        return Result::OK;
    // This must come before the graphics is read and the modes are set, because resizing replaces
    // the back surface's graphics and its modes.
    mCurrentContext->UpdateSurfaceSizes();
    GpGraphics* const graphics = CurrentGraphics();
    REAL dpiX = 0;
    // At 144 DPI the scale becomes 96 / 144, about 0.667. A failed query or a zero DPI keeps the
    // previous scale.
    if (GdipGetDpiX(graphics, &dpiX) == Ok && dpiX > 0)
        mTextScale = static_cast<float>(kDefaultDpi) / dpiX;
    // These settings favour speed: no anti-aliasing, nearest-neighbour scaling and high-speed
    // pixel offsets.
    GdipSetSmoothingMode(graphics, SmoothingModeHighSpeed);
    GdipSetInterpolationMode(graphics, InterpolationModeNearestNeighbor);
    GdipSetPixelOffsetMode(graphics, PixelOffsetModeHighSpeed);
    GdipSetCompositingMode(graphics, CompositingModeSourceOver);
    PointT<double> const origin = GetOrigin();
    // The graphics may still carry the previous frame's transform, so it is set, not added to.
    if (GetContextStackDepth() == 1 && (origin.x != 0 || origin.y != 0)) {
        GdipResetWorldTransform(graphics);
        GdipTranslateWorldTransform(graphics, static_cast<REAL>(origin.x), static_cast<REAL>(origin.y),
                                    MatrixOrderAppend);
    }
    return Result::OK;
}

TQResult LGDIRenderer::RenderFinish(RCPtr<LRenderContextInfo> const& context)
{
    // Presenting happens before the pop, while the context is still current.
    if (!!mCurrentContext)
        mCurrentContext->Present();
    // Cleared before popping, so a throwing base call never leaves a pointer to a popped context;
    // the catch re-reads the stack before rethrowing.
    mCurrentContext.SetNull();
    try {
        LRenderer::RenderFinish(context);
    } catch (...) {
        SetCurrentContextFromStack();
        throw;
    }
    SetCurrentContextFromStack();
    PurgeOldBitmaps();
    return Result::OK;
}

// The difference is taken as a signed number, so a clock that wrapped still purges.
void LGDIRenderer::PurgeOldBitmaps()
{
    unsigned long const now = ApplicationClock();
    // If the clock wraps from 4294967000 to 300, the 32-bit difference is 596, so 596 ms have
    // elapsed rather than a huge negative value.
    auto const elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(now - mLastPurgeTime));
    // Exactly 300000 ms does not purge; anything more does.
    if (elapsed <= kBitmapPurgeIntervalMSecs)
        return;
    mBitmapCache.PurgeObjectsNotAccessedSinceMarkAndReset();
    // Purge times are measured from this purge, not from the previous one.
    mLastPurgeTime = now;
}

// Clip and origin

void LGDIRenderer::SetClipRectangle(RectT<double> const& clip)
{
    // The base renderer decides the effective clip, and its result, not the argument, is what GDI+
    // receives.
    LRenderer::SetClipRectangle(clip);
    GpGraphics* const graphics = CurrentGraphics();
    if (!graphics)
        return;
    RectT<double> const& current = GetClipRectangle();
    // An unbounded clip from -1e30 to 1e30 becomes -16777216 to 16777216, which is 33554432 wide.
    double const left = std::max(current.GetLeft(), -kClipLimit);
    double const top = std::max(current.GetTop(), -kClipLimit);
    double const right = std::min(current.GetRight(), kClipLimit);
    double const bottom = std::min(current.GetBottom(), kClipLimit);
    // Negative extents become zero, giving an empty clip. CombineModeReplace discards the previous
    // clip.
    GdipSetClipRect(graphics, static_cast<REAL>(left), static_cast<REAL>(top),
                    static_cast<REAL>(std::max(right - left, 0.0)), static_cast<REAL>(std::max(bottom - top, 0.0)),
                    CombineModeReplace);
}

void LGDIRenderer::TranslateCoordinateSystem(PointT<double> const& offset)
{
    LRenderer::TranslateCoordinateSystem(offset);
    GpGraphics* const graphics = CurrentGraphics();
    if (!graphics)
        return;
    PointT<double> const& origin = GetOrigin();
    GdipResetWorldTransform(graphics);
    // The transform is rebuilt from the base renderer's absolute origin each time, so translations
    // never accumulate twice.
    GdipTranslateWorldTransform(graphics, static_cast<REAL>(origin.x), static_cast<REAL>(origin.y), MatrixOrderPrepend);
}

// Rectangles and lines

void LGDIRenderer::DrawRect(RectT<long> const& rect, ColorF const& color, float lineWidth)
{
    GpGraphics* const graphics = CurrentGraphics();
    if (!graphics)
        return;
    // A new pen is made on each call; pens are not cached.
    PenPtr const pen = MakePen(color.GetARGB(), lineWidth);
    GdipDrawRectangleI(graphics, pen.get(), rect.x, rect.y, rect.width, rect.height);
}

void LGDIRenderer::FillRect(RectT<long> const& rect, ColorF const& color, bool blend)
{
    GpGraphics* const graphics = CurrentGraphics();
    if (!graphics)
        return;
    if (!blend) {
        ReplacePixels(rect, color);
        return;
    }
    BrushPtr const brush = MakeSolidBrush(color.GetARGB());
    GdipFillRectangleI(graphics, brush.get(), rect.x, rect.y, rect.width, rect.height);
}

// Pixel by pixel, so alpha is written as it is. Only the part of the rectangle on the surface
// is visited: the others would fail one by one.
void LGDIRenderer::ReplacePixels(RectT<long> const& rect, ColorF const& color)
{
    // A current context is guaranteed here, because FillRect returns early when there is no
    // graphics.
    LGDIRendererOffscreenSurface const& surface = *mCurrentContext->GetBackSurface();
    SizeT<long> const size = surface.GetSize();
    std::int64_t const left = std::max<std::int64_t>(rect.x, 0);
    std::int64_t const top = std::max<std::int64_t>(rect.y, 0);
    // 64-bit arithmetic keeps x + width from overflowing. Example: x -10 and width 30 on a 20-wide
    // surface visit x from 0 to 19.
    std::int64_t const right = std::min<std::int64_t>(std::int64_t{rect.x} + rect.width, size.width);
    std::int64_t const bottom = std::min<std::int64_t>(std::int64_t{rect.y} + rect.height, size.height);
    ARGB const argb = color.GetARGB();
    for (std::int64_t y = top; y < bottom; ++y) {
        for (std::int64_t x = left; x < right; ++x)
            GdipBitmapSetPixel(surface.GetBitmap(), static_cast<INT>(x), static_cast<INT>(y), argb);
    }
}

void LGDIRenderer::DrawFilledRect(RectT<long> const& rect, ColorF const& fill, ColorF const& frame, float lineWidth)
{
    // Fully transparent parts are skipped. The fill comes before the frame, so the frame stays on
    // top.
    if (fill.a > 0)
        FillRect(rect, fill, true);
    if (frame.a > 0)
        DrawRect(rect, frame, lineWidth);
}

void LGDIRenderer::FillRects(ColorRectListT<float> const& rects, PointT<double> const& offset, bool)
{
    if (!mCurrentContext)
        return;
    // The offset is applied through the coordinate system and undone afterwards by translating by
    // its negation.
    TranslateCoordinateSystem(offset);
    // The list is drawn from last to first, so earlier entries end up on top.
    for (unsigned long i = rects.GetCount(); i > 0; --i)
        FillRect(RectT<long>(rects.GetRectScaled(i - 1)), rects.GetColor(i - 1), true);
    TranslateCoordinateSystem(-offset);
}

void LGDIRenderer::DrawLine(PointT<float> const& from, PointT<float> const& to, ColorF const& color, float lineWidth)
{
    GpGraphics* const graphics = CurrentGraphics();
    if (!graphics)
        return;
    PenPtr const pen = MakePen(color.GetARGB(), lineWidth);
    GdipDrawLine(graphics, pen.get(), from.x, from.y, to.x, to.y);
}

// Between contexts

TQResult LGDIRenderer::CopyFromRenderContext(ConstRCPtr<LRenderContextInfo> const& source,
                                             PointT<long> const& destination, RectT<long> const& sourceRect)
{
    auto const* const gdiSource = dynamic_cast<LGDIRenderContextInfo const*>(source.Get());
    // Window contexts and non-GDI+ contexts are rejected.
    if (!gdiSource || !gdiSource->IsOffscreen())
        return Result::InvalidArgument;
    GpGraphics* const graphics = CurrentGraphics();
    if (!graphics)
        return Result::Fail;
    // The source's back surface is drawn through the current graphics, so the current origin and
    // clip apply to the copy.
    return gdiSource->GetBackSurface()->DrawTo(graphics, destination, sourceRect) == Ok ? Result::OK : Result::Fail;
}

TQResult LGDIRenderer::ShiftRenderContextContent(RCPtr<LRenderContextInfo> const& context, PointT<long> const& offset)
{
    auto* const gdiContext = dynamic_cast<LGDIRenderContextInfo*>(context.Get());
    if (!gdiContext || !gdiContext->IsOffscreen())
        return Result::InvalidArgument;
    // Holds the old back surface, so it stays alive through the swap and can be used as the
    // source.
    RCPtr<LGDIRendererOffscreenSurface> const kept = gdiContext->GetBackSurface();
    gdiContext->SwapSurfaces();
    GpGraphics* const graphics = gdiContext->GetGraphics();
    // Clearing to 0 leaves transparent black where the moved content does not reach. For example,
    // offset (10, 0) leaves a 10-pixel strip on the left.
    GdipGraphicsClear(graphics, 0);
    SizeT<long> const size = kept->GetSize();
    // The whole old surface is drawn at the offset into the new back surface.
    GpStatus const status = kept->DrawTo(graphics, offset, RectT<long>(size));
    return status == Ok ? Result::OK : Result::Fail;
}

}  // namespace TQ
