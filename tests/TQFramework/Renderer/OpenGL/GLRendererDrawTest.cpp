/*
 * Pixel-level tests of the OpenGL renderer's drawing calls. They cover blended and replacing
 * rectangle fills, the clip rectangle applied as a scissor box, translation and clipping from a
 * pushed clip, smoothed lines and outlined rectangles, bitmaps drawn by each resize type and
 * stretched with filtering, and the exceptions for bad bitmap arguments. Further tests cover
 * convex and concave polygon fills, polylines offset and scaled, and coloured rectangle lists.
 * Each case first clears the target with a replacing fill, which ignores the clip, so cases do not
 * see each other's pixels. Results are read back and counted or probed at chosen points.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "GLRendererFixture.h"
#include "GLTestBitmaps.h"
#include "TQFramework/Defs/Exceptions/TQException.h"

namespace {

using TQ::ColorF;
using TQ::PointT;
using TQ::RectT;
using TQTest::Opaque;
using TQTest::RGBA;

class GLRendererDraw : public TQTest::GLRendererFixture {};

ColorF const kRed(1, 0, 0, 1);
ColorF const kBlue(0, 0, 1, 1);
RGBA const kClear;

// Blended fills mix with what lies below; a replacing fill clears to transparent whatever the
// colour and wherever the clip is.
TEST_F(GLRendererDraw, FillRectBlendedAndReplacing)
{
    struct Case {
        char const* name;
        ColorF color;
        bool blend;
        RectT<double> clip;
        RGBA inside;
    };
    RectT<double> const everywhere(0, 0, kWidth, kHeight);
    // Half-transparent red over opaque blue gives about half of each colour, with alpha about 0.75
    // x 255 = 191. Near allows for rounding.
    std::vector<Case> const cases = {
        {"opaque", kRed, true, everywhere, Opaque(255, 0, 0)},
        {"half transparent over blue", ColorF(1, 0, 0, 0.5f), true, everywhere, RGBA{128, 0, 127, 191}},
        {"replacing clears", kRed, false, everywhere, kClear},
        {"replacing ignores the clip", kRed, false, RectT<double>(0, 0, 4, 4), kClear},
        {"blended respects the clip", kRed, true, RectT<double>(0, 0, 4, 4), Opaque(0, 0, 255)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The clip is reset before the blue fill so the whole target is blue whatever clip the
        // previous case left.
        renderer->SetClipRectangle(everywhere);
        renderer->FillRect(RectT<long>(0, 0, kWidth, kHeight), kBlue, true);
        renderer->SetClipRectangle(c.clip);
        renderer->FillRect(RectT<long>(8, 8, 10, 10), c.color, c.blend);
        TQTest::ReadBack const pixels = Pixels();
        EXPECT_TRUE(TQTest::Near(pixels.At(12, 12), c.inside)) << pixels.At(12, 12);
        // The whole 10 x 10 filled area must match its centre pixel, so 100 pixels.
        EXPECT_EQ(pixels.Count(pixels.At(12, 12), 8, 8, 18, 18), 100);
        // Columns 7 and 18 lie just outside the fill and must stay blue.
        EXPECT_EQ(pixels.At(7, 12), Opaque(0, 0, 255));
        EXPECT_EQ(pixels.At(18, 12), Opaque(0, 0, 255));
    }
}

// The scissor box: the default unbounded clip is the whole viewport; a clip wholly left of the
// viewport draws nothing; a partial clip cuts the fill.
TEST_F(GLRendererDraw, ClipRectangleAsScissorBox)
{
    struct Case {
        char const* name;
        bool setClip;
        RectT<double> clip;
        long drawn;
    };
    // Partial: 10 x 8 = 80. Partly left: x -4 to 6 is cut to 0 to 5, giving 6 x 5 = 30. The
    // fractional clip rounds to 3 x 3 = 9 pixels.
    std::vector<Case> const cases = {
        {"default clip", false, {}, kWidth * kHeight},
        {"left of the viewport", true, RectT<double>(-50, 0, 20, 32), 0},
        {"above the viewport", true, RectT<double>(0, -40, 32, 20), 0},
        {"partial", true, RectT<double>(4, 6, 10, 8), 80},
        {"partly left of the viewport", true, RectT<double>(-4, 0, 10, 5), 30},
        {"rounded to the nearest pixel", true, RectT<double>(0.5, 0.4, 3.4, 2.5), 9},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A replacing fill ignores the clip, so it clears the whole target even when the previous
        // case's clip is still set.
        renderer->FillRect(RectT<long>(0, 0, kWidth, kHeight), kRed, false);
        if (c.setClip)
            renderer->SetClipRectangle(c.clip);
        renderer->FillRect(RectT<long>(0, 0, kWidth, kHeight), kRed, true);
        TQTest::ReadBack const pixels = Pixels();
        EXPECT_EQ(pixels.Count(Opaque(255, 0, 0), 0, 0, kWidth, kHeight), c.drawn);
    }
}

TEST_F(GLRendererDraw, TranslationAndClipFollowThePushedState)
{
    // The pushed state moves the origin to (10, 10) and clips to 8 x 8, so the oversized fill
    // leaves exactly 64 red pixels. After PopClip the blue fill at (0, 0) is drawn untranslated.
    renderer->PushClip(RectT<double>(10, 10, 8, 8), RectT<double>(10, 10, 8, 8), nullptr, true);
    renderer->FillRect(RectT<long>(-5, -5, 100, 100), kRed, true);
    renderer->PopClip();
    renderer->FillRect(RectT<long>(0, 0, 2, 2), kBlue, true);
    TQTest::ReadBack const pixels = Pixels();
    EXPECT_EQ(pixels.Count(Opaque(255, 0, 0), 0, 0, kWidth, kHeight), 64);
    EXPECT_EQ(pixels.Count(Opaque(255, 0, 0), 10, 10, 18, 18), 64);
    EXPECT_EQ(pixels.Count(Opaque(0, 0, 255), 0, 0, 2, 2), 4);
}

bool Drawn(RGBA const& pixel)
{
    // Any red with some alpha counts, since smoothing can leave only partial coverage.
    return pixel.a > 0 && pixel.r > 0;
}

// Lines are smoothed: a pixel next to the ideal line may carry part of it (one unit of
// tolerance on rasterised edges).
TEST_F(GLRendererDraw, DrawLineAndDrawRect)
{
    // The line runs through the centre of row 5. Columns 6 to 25 are checked, keeping away from
    // the smoothed ends, and rows 3 and 7 must stay clear.
    renderer->DrawLine(PointT<float>(4, 5.5f), PointT<float>(28, 5.5f), kRed, 1);
    renderer->DrawRect(RectT<long>(4, 12, 20, 12), kRed, 1);
    TQTest::ReadBack const pixels = Pixels();
    for (long x = 6; x < 26; ++x) {
        EXPECT_TRUE(Drawn(pixels.At(x, 5))) << x;
        EXPECT_EQ(pixels.At(x, 3), kClear) << x;
        EXPECT_EQ(pixels.At(x, 7), kClear) << x;
    }
    // Each edge lies on a pixel boundary: one of the two pixels beside it shows it.
    auto edgeAt = [&](long x0, long y0, long x1, long y1) {
        return Drawn(pixels.At(x0, y0)) || Drawn(pixels.At(x1, y1));
    };
    for (long x = 7; x < 22; ++x) {
        EXPECT_TRUE(edgeAt(x, 11, x, 12)) << "top " << x;
        EXPECT_TRUE(edgeAt(x, 23, x, 24)) << "bottom " << x;
    }
    for (long y = 15; y < 22; ++y) {
        EXPECT_TRUE(edgeAt(3, y, 4, y)) << "left " << y;
        EXPECT_TRUE(edgeAt(23, y, 24, y)) << "right " << y;
    }
    // The rectangle's interior, x 6 to 21 and y 14 to 21, stays clear: 16 x 8 = 128.
    EXPECT_EQ(pixels.Count(kClear, 6, 14, 22, 22), 16 * 8);
    EXPECT_EQ(pixels.Count(kClear, 26, 10, 32, 32), 6 * 22);
}

// A 10 x 10 bitmap of coordinate colours drawn by each resize type.
TEST_F(GLRendererDraw, DrawBitmapResizeTypes)
{
    struct Case {
        char const* name;
        TQ::LBitmap::ResizeType type;
        RectT<long> destination;
        RectT<double> clip;
        // Pixels expected to show bitmap pixel (bx, by); (-1, -1) means transparent.
        struct Probe {
            long x, y, bx, by;
        };
        std::vector<Probe> probes;
    };
    RectT<double> const everywhere(0, 0, kWidth, kHeight);
    // Centre offsets truncate: a 15-wide destination gives (15 - 10) / 2 = 2, and a 5-wide one
    // gives (5 - 10) / 2 = -2.5, truncated to -2, so the image starts at 8. The third tile reaches
    // pixel 29 past the 25-wide destination and is cut only by the clip.
    std::vector<Case> const cases = {
        {"same size, tile",
         TQ::LBitmap::RESIZE_TILE,
         RectT<long>(3, 4, 10, 10),
         everywhere,
         {{3, 4, 0, 0}, {12, 13, 9, 9}, {13, 4, -1, -1}, {2, 4, -1, -1}}},
        {"same size, centre",
         TQ::LBitmap::RESIZE_CENTER,
         RectT<long>(3, 4, 10, 10),
         everywhere,
         {{3, 4, 0, 0}, {12, 13, 9, 9}, {13, 14, -1, -1}}},
        {"tile: three tiles, the third cut by the clip only",
         TQ::LBitmap::RESIZE_TILE,
         RectT<long>(0, 0, 25, 10),
         everywhere,
         {{0, 0, 0, 0}, {10, 0, 0, 0}, {20, 0, 0, 0}, {29, 9, 9, 9}, {30, 0, -1, -1}, {5, 10, -1, -1}}},
        {"tile cut by a clip",
         TQ::LBitmap::RESIZE_TILE,
         RectT<long>(0, 0, 25, 10),
         RectT<double>(0, 0, 25, 10),
         {{24, 0, 4, 0}, {25, 0, -1, -1}}},
        {"centre: +2, +2",
         TQ::LBitmap::RESIZE_CENTER,
         RectT<long>(0, 0, 15, 15),
         everywhere,
         {{2, 2, 0, 0}, {11, 11, 9, 9}, {1, 1, -1, -1}, {12, 12, -1, -1}}},
        {"centre truncates towards zero when larger",
         TQ::LBitmap::RESIZE_CENTER,
         RectT<long>(10, 10, 5, 5),
         everywhere,
         {{8, 8, 0, 0}, {7, 7, -1, -1}}},
    };
    TQ::ConstRCPtr<TQ::LBitmap> const bitmap = TQTest::CoordinateBitmap(10, 10);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->SetClipRectangle(everywhere);
        renderer->FillRect(RectT<long>(0, 0, kWidth, kHeight), kRed, false);
        renderer->SetClipRectangle(c.clip);
        renderer->DrawBitmap(bitmap, c.destination, c.type);
        TQTest::ReadBack const pixels = Pixels();
        for (auto const& p : c.probes) {
            // A negative bitmap x marks a probe that must read transparent.
            RGBA const expected = p.bx < 0 ? kClear : TQTest::CoordinateColor(p.bx, p.by);
            EXPECT_EQ(pixels.At(p.x, p.y), expected) << p.x << ", " << p.y;
        }
    }
}

// The image's edges stay opaque: filtering never reaches beyond the image inside its texture.
TEST_F(GLRendererDraw, DrawBitmapStretches)
{
    // The 10 x 10 bitmap is stretched to 20 x 30, so (20, 0) and (0, 30) lie just past the
    // destination and must stay clear.
    renderer->DrawBitmap(TQTest::CoordinateBitmap(10, 10), RectT<long>(0, 0, 20, 30), TQ::LBitmap::RESIZE_STRETCH);
    TQTest::ReadBack const pixels = Pixels();
    EXPECT_TRUE(TQTest::Near(pixels.At(0, 0), TQTest::CoordinateColor(0, 0))) << pixels.At(0, 0);
    EXPECT_TRUE(TQTest::Near(pixels.At(19, 29), TQTest::CoordinateColor(9, 9))) << pixels.At(19, 29);
    // Linear filtering: the middle lies between the bitmap's pixels 4 and 5 across.
    RGBA const middle = pixels.At(10, 15);
    EXPECT_GE(middle.r, 8);
    EXPECT_LE(middle.r, 10);
    EXPECT_EQ(pixels.At(20, 0), kClear);
    EXPECT_EQ(pixels.At(0, 30), kClear);
    // Texturing must be switched off again after the bitmap is drawn.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(GLRendererDraw, DrawBitmapRefusesNullBitmapAndUnknownType)
{
    // A null bitmap throws FailedResultException, and type 3, which is not a listed resize type,
    // throws a logic_error carrying the message checked below.
    EXPECT_THROW(renderer->DrawBitmap(nullptr, RectT<long>(0, 0, 4, 4), TQ::LBitmap::RESIZE_STRETCH),
                 TQ::FailedResultException);
    try {
        renderer->DrawBitmap(TQTest::CoordinateBitmap(4, 4), RectT<long>(0, 0, 8, 8),
                             static_cast<TQ::LBitmap::ResizeType>(3));
        ADD_FAILURE() << "no exception";
    } catch (std::logic_error const& e) {
        EXPECT_NE(std::string(e.what()).find("Invalid ResizeType passed to DrawBitmap!"), std::string::npos);
    }
}

TQ::PolylineT<float> Polyline(std::vector<PointT<float>> const& points)
{
    TQ::PolylineT<float> polyline;
    for (PointT<float> const& point : points)
        polyline.AddPoint(point);
    return polyline;
}

TEST_F(GLRendererDraw, FillPolygonConvexAndConcave)
{
    struct Case {
        char const* name;
        std::vector<PointT<float>> points;
        std::vector<PointT<long>> inside;
        std::vector<PointT<long>> outside;
    };
    // In the L shape, (20, 10) and (28, 4) lie in the concave notch and must stay unfilled. In the
    // triangle, (20, 20) lies beyond the long edge x + y = 32.
    std::vector<Case> const cases = {
        {"triangle", {{2, 2}, {30, 2}, {2, 30}}, {{4, 4}, {20, 5}, {5, 20}}, {{20, 20}, {29, 29}}},
        {"L shape",
         {{2, 2}, {12, 2}, {12, 20}, {30, 20}, {30, 30}, {2, 30}},
         {{4, 4}, {10, 18}, {28, 28}, {4, 28}},
         {{20, 10}, {28, 4}, {14, 18}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->FillRect(RectT<long>(0, 0, kWidth, kHeight), kRed, false);
        TQ::PolylineT<float> const polyline = Polyline(c.points);
        renderer->FillPolygon(polyline, kBlue, PointT<float>(0, 0), TQ::SizeT<float>(1, 1), false);
        TQTest::ReadBack const pixels = Pixels(std::string("-") + c.name);
        for (PointT<long> const& p : c.inside)
            EXPECT_EQ(pixels.At(p.x, p.y), Opaque(0, 0, 255)) << p.x << ", " << p.y;
        for (PointT<long> const& p : c.outside)
            EXPECT_EQ(pixels.At(p.x, p.y), kClear) << p.x << ", " << p.y;
    }
}

TEST_F(GLRendererDraw, PolylinesAreOffsetAndScaled)
{
    TQ::PolylineT<float> const square = Polyline({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    // The 2 x 2 square is scaled by (3, 2) to 6 x 4 and offset to (10, 4), so it covers x 10 to 15
    // and y 4 to 7: 24 pixels.
    renderer->FillPolygon(square, kBlue, PointT<float>(10, 4), TQ::SizeT<float>(3, 2), true);
    TQTest::ReadBack const pixels = Pixels();
    EXPECT_EQ(pixels.Count(Opaque(0, 0, 255), 0, 0, kWidth, kHeight), 24);
    EXPECT_EQ(pixels.Count(Opaque(0, 0, 255), 10, 4, 16, 8), 24);
}

TEST_F(GLRendererDraw, FillRectsDrawsEveryRectangle)
{
    TQ::ColorRectListT<float> list;
    list.AddRect(RectT<float>(0, 0, 2, 2), ColorF(1, 0, 0, 1));
    list.AddRect(RectT<float>(4, 0, 2, 2), ColorF(0, 0, 1, 1));
    // With scale 2 the rectangles become 4 x 4 at (0, 0) and (8, 0). The offset (1, 1) then puts
    // them at (1, 1) and (9, 1): 16 pixels each.
    list.SetScale(TQ::SizeT<float>(2, 2));
    renderer->FillRects(list, PointT<double>(1, 1), true);
    TQTest::ReadBack const pixels = Pixels();
    EXPECT_EQ(pixels.Count(Opaque(255, 0, 0), 1, 1, 5, 5), 16);
    EXPECT_EQ(pixels.Count(Opaque(0, 0, 255), 9, 1, 13, 5), 16);
    EXPECT_EQ(pixels.Count(kClear, 0, 0, kWidth, kHeight), kWidth * kHeight - 32);
}

}  // namespace
