// Bitmaps drawn by the GDI+ renderer: resize types, the cache keyed by bitmap and size, and
// the purge of bitmaps not drawn for five minutes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

#include "GDIRenderingTest.h"

using namespace TQ;
using namespace TQTest;

namespace {
// A red bitmap of the size whose top-left pixel is green: each tile shows where it starts.
RCPtr<LBitmap> MarkedBitmap(long width, long height)
{
    // Fills the bitmap red, then makes pixel 0, 0 green through the GDI+ flat API on the native
    // bitmap.
    RCPtr<LBitmap> const bitmap = LBitmap::CreateFilledBitmap(SizeT<long>(width, height), ColorF(1, 0, 0, 1));
    Gdiplus::DllExports::GdipBitmapSetPixel(static_cast<Gdiplus::GpBitmap*>(bitmap->GetNativeBitmap()), 0, 0, kGreen);
    return bitmap;
}

class GDIRendererBitmapTest : public GDIRendererFixture {
protected:
    // The canvas is 64×64 pixels.
    GDIRendererBitmapTest() : GDIRendererFixture(64, 64) {}

    void DrawOne(ConstRCPtr<LBitmap> const& bitmap, RectT<long> const& rect, LBitmap::ResizeType type,
                 std::string const& png = std::string())
    {
        // Each draw gets its own frame. The png name is passed on to Finish.
        Start();
        renderer->DrawBitmap(bitmap, rect, type);
        Finish(png);
    }
};

struct PixelAt {
    int x;
    int y;
    std::uint32_t argb;
};

struct BitmapCase {
    char const* name;
    SizeT<long> source;
    RectT<long> destination;
    // Kept as an int so that values with no named resize type can be listed; it is cast when
    // drawing.
    int type;
    std::vector<PixelAt> pixels;
};
}  // namespace

TEST_F(GDIRendererBitmapTest, ResizeTypes)
{
    // Tiling 10 into 25 puts tile corners at 0, 10 and 20. Centring 10 in 20 offsets it by 5, so
    // green is at 5, 5 and red runs to 14. Centring in 6 offsets it by -2, so the green corner
    // falls outside and only red shows. Stretching 10×10 to 40×20 leaves 10, 0 red.
    BitmapCase const cases[] = {
        // The same size draws unscaled whatever the type, even an unknown one.
        {"same-size-tile",
         {10, 10},
         {3, 4, 10, 10},
         1,
         {{3, 4, kGreen}, {4, 4, kRed}, {12, 13, kRed}, {13, 14, kClear}}},
        {"same-size-unknown", {10, 10}, {3, 4, 10, 10}, 7, {{3, 4, kGreen}, {12, 13, kRed}, {2, 4, kClear}}},
        // Single tiles while fewer than three fit each way: nine, the last row and column cut to 5.
        {"tiles",
         {10, 10},
         {0, 0, 25, 25},
         1,
         {{0, 0, kGreen},
          {10, 0, kGreen},
          {20, 0, kGreen},
          {0, 20, kGreen},
          {20, 20, kGreen},
          {24, 24, kRed},
          {21, 21, kRed},
          {25, 24, kClear},
          {24, 25, kClear}}},
        // Three across: the texture brush, its tiles starting at the rectangle's corner.
        {"texture-brush",
         {10, 10},
         {4, 4, 30, 10},
         1,
         {{4, 4, kGreen}, {14, 4, kGreen}, {24, 4, kGreen}, {33, 13, kRed}, {34, 13, kClear}, {4, 14, kClear}}},
        {"centred", {10, 10}, {0, 0, 20, 20}, 2, {{5, 5, kGreen}, {14, 14, kRed}, {4, 4, kClear}, {15, 15, kClear}}},
        {"centred-cut", {10, 10}, {0, 0, 6, 6}, 2, {{0, 0, kRed}, {5, 5, kRed}, {6, 6, kClear}}},
        {"stretched", {10, 10}, {0, 0, 40, 20}, 0, {{10, 0, kRed}, {30, 15, kRed}, {35, 15, kRed}, {40, 20, kClear}}},
    };
    for (BitmapCase const& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh bitmap for each case, so no cached rendering from an earlier case is drawn.
        RCPtr<LBitmap> const bitmap = MarkedBitmap(test.source.width, test.source.height);
        DrawOne(bitmap, test.destination, static_cast<LBitmap::ResizeType>(test.type), test.name);
        for (PixelAt const& pixel : test.pixels)
            EXPECT_EQ(pixel.argb, Pixel(pixel.x, pixel.y)) << "at " << pixel.x << ", " << pixel.y;
    }
}

TEST_F(GDIRendererBitmapTest, ASubBitmapDrawsItsOwnRectangle)
{
    RCPtr<LBitmap> const sheet = LBitmap::CreateFilledBitmap(SizeT<long>(20, 10), ColorF(1, 0, 0, 1));
    // Top row blue in the right half, the part Clone takes.
    for (INT x = 10; x < 20; ++x)
        Gdiplus::DllExports::GdipBitmapSetPixel(static_cast<Gdiplus::GpBitmap*>(sheet->GetNativeBitmap()), x, 0, kBlue);
    DrawOne(sheet->Clone(RectT<long>(10, 0, 10, 10)), RectT<long>(0, 0, 20, 20), LBitmap::RESIZE_TILE, "sub-bitmap");
    EXPECT_EQ(kBlue, Pixel(0, 0));
    // Tiling the 10×10 clone into 20×20 puts its blue top row at y 0 and y 10.
    EXPECT_EQ(kBlue, Pixel(19, 10));
    EXPECT_EQ(kRed, Pixel(19, 19));
}

TEST_F(GDIRendererBitmapTest, AnUnknownResizeTypeThrowsWhenTheSizeDiffers)
{
    RCPtr<LBitmap> const bitmap = MarkedBitmap(10, 10);
    Start();
    try {
        // Type 3 throws only because the sizes differ. A same-size draw, as in ResizeTypes,
        // ignores the type.
        renderer->DrawBitmap(bitmap, RectT<long>(0, 0, 20, 20), static_cast<LBitmap::ResizeType>(3));
        ADD_FAILURE() << "no exception";
    } catch (std::invalid_argument const& error) {
        EXPECT_THAT(error.what(), ::testing::StartsWith("Invalid Argument : Invalid ResizeType passed to DrawBitmap."));
    }
    // Finish still closes the frame after the exception.
    Finish();
}

TEST_F(GDIRendererBitmapTest, TheCacheKeyIsBitmapAndSizeNotResizeType)
{
    RCPtr<LBitmap> const bitmap = MarkedBitmap(10, 10);
    // The counter is global, so only its increase is compared.
    unsigned long const made = LGDIRenderer::LCachedBitmap::GetCreatedCount();
    DrawOne(bitmap, RectT<long>(0, 0, 25, 25), LBitmap::RESIZE_TILE);
    DrawOne(bitmap, RectT<long>(30, 30, 25, 25), LBitmap::RESIZE_STRETCH, "cached-tiles");
    // Stretching at the same 25×25 reuses the tiled rendering: the second tile's green corner
    // lands at 30 + 10.
    EXPECT_EQ(kGreen, Pixel(40, 30)) << "drawn from the tiled rendering";
    EXPECT_EQ(made + 1, LGDIRenderer::LCachedBitmap::GetCreatedCount());

    // One pixel taller is a new key, so a second rendering is made.
    DrawOne(bitmap, RectT<long>(0, 0, 25, 26), LBitmap::RESIZE_STRETCH);
    EXPECT_EQ(made + 2, LGDIRenderer::LCachedBitmap::GetCreatedCount()) << "another size is another rendering";
}

TEST_F(GDIRendererBitmapTest, BitmapsNotDrawnSinceThePreviousPurgeGoAfterFiveMinutes)
{
    RCPtr<LBitmap> const kept = MarkedBitmap(10, 10);
    RCPtr<LBitmap> const dropped = MarkedBitmap(10, 10);
    RectT<long> const left(0, 0, 25, 25);
    RectT<long> const right(30, 0, 25, 25);
    DrawOne(kept, left, LBitmap::RESIZE_TILE);
    DrawOne(dropped, right, LBitmap::RESIZE_TILE);
    // Both bitmaps are drawn at time 0. The purge after 300000 ms sets its mark at 300001, and a
    // purge exactly 300000 ms later does not run.
    app->timeMSecs = 300001;
    DrawOne(kept, left, LBitmap::RESIZE_TILE);  // the first purge: nothing was drawn before its mark
    app->timeMSecs = 300001 + 300000;
    DrawOne(kept, left, LBitmap::RESIZE_TILE);  // five minutes exactly: no purge yet
    app->timeMSecs = 300001 + 300001;
    DrawOne(kept, left, LBitmap::RESIZE_TILE);  // drops what was not drawn since the first purge

    Start();
    renderer->DrawBitmap(kept, left, LBitmap::RESIZE_STRETCH);
    // Stretching dropped makes a new rendering. A tile's green corner would have been at 30 + 10,
    // but stretching leaves red there.
    renderer->DrawBitmap(dropped, right, LBitmap::RESIZE_STRETCH);
    Finish("purged");
    EXPECT_EQ(kGreen, Pixel(10, 0)) << "still the tiled rendering";
    EXPECT_EQ(kRed, Pixel(40, 0)) << "rendered anew, stretched";
}

TEST_F(GDIRendererBitmapTest, TheClockWrappingStillPurges)
{
    // Starts the clock 0x100 ms before the 32-bit wrap and recreates the renderer, so its purge
    // timing starts from this time.
    app->timeMSecs = 0xFFFFFF00ul;
    renderer = LGDIRenderer::Create(96);
    RCPtr<LBitmap> const bitmap = MarkedBitmap(10, 10);
    DrawOne(bitmap, RectT<long>(0, 0, 25, 25), LBitmap::RESIZE_TILE);
    app->timeMSecs = 300001 - 0x100;                                   // wrapped: 300001 ms later
    DrawOne(bitmap, RectT<long>(30, 30, 5, 5), LBitmap::RESIZE_TILE);  // first purge, sets the mark
    // Another 300001 ms, so the next draw purges the 25×25 rendering, which was not drawn since
    // the mark.
    app->timeMSecs += 300001;
    DrawOne(bitmap, RectT<long>(30, 30, 5, 5), LBitmap::RESIZE_TILE);
    DrawOne(bitmap, RectT<long>(0, 0, 25, 25), LBitmap::RESIZE_STRETCH);
    // Red at 10, 0 means the 25×25 rendering is a new stretch, not the purged tiles.
    EXPECT_EQ(kRed, Pixel(10, 0));
}
