// Bitmaps: each is rendered once per destination size into a GDI+ cached bitmap, then blitted.
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Renderer/GDIPlus/GDIRenderer.h"

namespace TQ {

using namespace GDIP;

namespace {
// Tiling draws single tiles while fewer than this many fit in each direction, else it fills
// with a texture brush.
constexpr float kTileBrushRatio = 3.0f;

// Fills a new bitmap of the destination size with the source rectangle as a texture whose
// tiles start at (0, 0), and draws it into the graphics.
void DrawTiledWithBrush(GpGraphics* graphics, GpImage* image, GpRectF const& source, float width, float height)
{
    GpTexture* texture = nullptr;
    // If the texture cannot be made, nothing is drawn.
    if (GdipCreateTextureIA(image, nullptr, source.X, source.Y, source.Width, source.Height, &texture) != Ok)
        return;
    // The owner deletes the texture on every return path.
    BrushPtr const brush(texture);
    GpBitmap* filled = nullptr;
    // Width and height are truncated to whole pixels for the fill bitmap.
    if (GdipCreateBitmapFromScan0(static_cast<INT>(width), static_cast<INT>(height), 0, PixelFormat32bppARGB, nullptr,
                                  &filled) != Ok)
        return;
    BitmapPtr const filledOwner(filled);
    {
        // Scoped so the fill graphics is deleted before the filled bitmap is drawn.
        GraphicsPtr const filledGraphics = MakeImageGraphics(filled);
        GdipFillRectangle(filledGraphics.get(), texture, 0, 0, width, height);
    }
    // The filled bitmap is drawn 1:1 at (0, 0) of the target graphics.
    GdipDrawImageRectRect(graphics, filled, 0, 0, width, height, 0, 0, width, height, UnitPixel, nullptr, nullptr,
                          nullptr);
}

void DrawImagePart(GpGraphics* graphics, GpImage* image, GpRectF const& destination, GpRectF const& source)
{
    GdipDrawImageRectRect(graphics, image, destination.X, destination.Y, destination.Width, destination.Height,
                          source.X, source.Y, source.Width, source.Height, UnitPixel, nullptr, nullptr, nullptr);
}

void DrawTiles(GpGraphics* graphics, GpImage* image, GpRectF const& source, float width, float height)
{
    // Tiles are stepped by the source size from (0, 0). The last row and column may extend past
    // width and height and are cut at the target bitmap's edge.
    for (float x = 0; x < width; x += source.Width) {
        for (float y = 0; y < height; y += source.Height)
            DrawImagePart(graphics, image, GpRectF{x, y, source.Width, source.Height}, source);
    }
}
}  // namespace

unsigned long LGDIRenderer::LCachedBitmap::sCreatedCount = 0;

RCPtr<LGDIRenderer::LCachedBitmap> LGDIRenderer::LCachedBitmap::Create(GpBitmap* bitmap, GpGraphics* graphics)
{
    GpCachedBitmap* cachedBitmap = nullptr;
    // Failure yields a null pointer, which DrawBitmap simply skips.
    if (GdipCreateCachedBitmap(bitmap, graphics, &cachedBitmap) != Ok)
        return RCPtr<LCachedBitmap>();
    ++sCreatedCount;
    return RCPtr<LCachedBitmap>(new LCachedBitmap(cachedBitmap));
}

LGDIRenderer::LCachedBitmap::~LCachedBitmap()
{
    GdipDeleteCachedBitmap(mCachedBitmap);
}

void LGDIRenderer::DrawBitmap(ConstRCPtr<LBitmap> const& bitmap, RectT<long> const& destination,
                              LBitmap::ResizeType resizeType)
{
    // Throws before the bitmap is checked, so even a null bitmap throws without a context.
    if (!mCurrentContext)
        TQ_THROW_NO_MESSAGE(RuntimeError);
    if (!bitmap)
        return;
    // This is a reference into the cache slot, so assigning to it stores the rendered bitmap for
    // later calls with the same bitmap and size.
    RCPtr<LCachedBitmap>& cached =
        mBitmapCache.LookupPurgableObject(BitmapKey{bitmap, destination.width, destination.height}, false);
    if (!cached)
        cached = RenderBitmap(*bitmap, destination.GetSize(), resizeType);
    if (!!cached)
        GdipDrawCachedBitmap(CurrentGraphics(), cached->GetCachedBitmap(), destination.x, destination.y);
}

// The intermediate bitmap keeps GDI+'s default drawing modes.
RCPtr<LGDIRenderer::LCachedBitmap> LGDIRenderer::RenderBitmap(LBitmap const& bitmap, SizeT<long> const& size,
                                                              LBitmap::ResizeType resizeType)
{
    RectT<long> const& rect = bitmap.GetRectInParent();
    GpRectF const source{static_cast<REAL>(rect.x), static_cast<REAL>(rect.y), static_cast<REAL>(rect.width),
                         static_cast<REAL>(rect.height)};
    auto const width = static_cast<REAL>(size.width);
    auto const height = static_cast<REAL>(size.height);
    // Equal sizes turn any resize type into a 1:1 stretch, so an unknown type does not throw then;
    // for example, 32 x 32 into 32 x 32.
    if (source.Width == width && source.Height == height)
        resizeType = LBitmap::RESIZE_STRETCH;
    bool const knownType = resizeType == LBitmap::RESIZE_STRETCH || resizeType == LBitmap::RESIZE_TILE ||
                           resizeType == LBitmap::RESIZE_CENTER;
    if (!knownType)
        TQ_THROW(InvalidArgument, "Invalid ResizeType passed to DrawBitmap.");

    GpGraphics* const target = CurrentGraphics();
    GpBitmap* intermediate = nullptr;
    // The intermediate bitmap takes the target's format, matching the graphics the cached bitmap
    // is made for.
    if (GdipCreateBitmapFromGraphics(size.width, size.height, target, &intermediate) != Ok)
        return RCPtr<LCachedBitmap>();
    BitmapPtr const intermediateOwner(intermediate);
    {
        GraphicsPtr const graphics = MakeImageGraphics(intermediate);
        auto* const image = static_cast<GpImage*>(bitmap.GetNativeBitmap());
        switch (resizeType) {
        case LBitmap::RESIZE_STRETCH: DrawImagePart(graphics.get(), image, GpRectF{0, 0, width, height}, source); break;
        case LBitmap::RESIZE_CENTER:
            // A 20 x 20 source centred in 100 x 60 lands at (40, 20). A larger source gets
            // negative offsets and is cropped equally on each side.
            DrawImagePart(
                graphics.get(), image,
                GpRectF{(width - source.Width) * 0.5f, (height - source.Height) * 0.5f, source.Width, source.Height},
                source);
            break;
        case LBitmap::RESIZE_TILE:
            // 16 x 16 tiles into 40 x 40 give a ratio of 2.5 both ways, so single tiles are drawn.
            // Into 64 x 40 the horizontal ratio is 4, so the brush is used.
            if (width / source.Width < kTileBrushRatio && height / source.Height < kTileBrushRatio)
                DrawTiles(graphics.get(), image, source, width, height);
            else
                DrawTiledWithBrush(graphics.get(), image, source, width, height);
            break;
        }
    }
    // The cached copy is made against the target graphics. The intermediate bitmap is deleted on
    // return.
    return LCachedBitmap::Create(intermediate, target);
}

}  // namespace TQ
