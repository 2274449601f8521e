// The GDI+ renderer drawing into offscreen contexts: rectangles, the replacing fill, rectangle
// lists, paths and their cache, copying and shifting between contexts, frames.
#include <gtest/gtest.h>
#include <stdexcept>

#include "GDIRenderingTest.h"
#include "TQFramework/Renderer/Direct3D9/D3D9Renderer.h"

using namespace TQ;
using namespace TQTest;

namespace {
// Opaque primaries; the shared header's kRed, kGreen and kBlue are their back-surface pixels as
// 0xAARRGGBB, e.g. red is 0xFFFF0000.
ColorF const red(1, 0, 0, 1);
ColorF const green(0, 1, 0, 1);
ColorF const blue(0, 0, 1, 1);
// A scale of 1 on both axes, so path calls given it draw the polyline's points where they stand.
SizeT<float> const unitScale(1, 1);

// Builds a polyline from the points in the order given and sets its line width, 1 unless stated;
// the path tests pass these straight to the renderer.
PolylineT<float> Polyline(std::initializer_list<PointT<float>> points, float lineWidth = 1)
{
    PolylineT<float> polyline;
    for (PointT<float> const& point : points)
        polyline.AddPoint(point);
    polyline.SetLineWidth(lineWidth);
    return polyline;
}

using GDIRendererTest = GDIRendererFixture;
}  // namespace

TEST_F(GDIRendererTest, IsTheGDIPlusType)
{
    EXPECT_EQ(LRenderer::GDIPlus, renderer->GetType());
}

TEST_F(GDIRendererTest, BlendedFillIsTranslatedAndClippedReplacingFillIsNeither)
{
    // The pushed clip covers pixels 10 to 19 on each axis. The blended red fill spans the whole
    // surface but keeps red only inside that square. The green replacing fill still lands at
    // pixels 0 to 2, outside the clip and unshifted.
    Start();
    RectT<double> const area(10, 10, 10, 10);
    renderer->PushClip(area, area, nullptr, true);
    renderer->FillRect(RectT<long>(-10, -10, 40, 40), red, true);
    renderer->FillRect(RectT<long>(0, 0, 3, 3), green, false);
    renderer->PopClip();
    Finish("blended-and-replacing-fill");

    EXPECT_EQ(kRed, Pixel(10, 10));
    EXPECT_EQ(kRed, Pixel(19, 19));
    EXPECT_EQ(kClear, Pixel(20, 20));
    EXPECT_EQ(kClear, Pixel(9, 9));
    EXPECT_EQ(kGreen, Pixel(0, 0));
    EXPECT_EQ(kGreen, Pixel(2, 2));
    EXPECT_EQ(kClear, Pixel(3, 3));
}

TEST_F(GDIRendererTest, ReplacingFillWritesAlphaUnblended)
{
    Start();
    renderer->FillRect(RectT<long>(0, 0, 20, 20), red, true);
    renderer->FillRect(RectT<long>(0, 0, 5, 5), ColorF(0, 0, 1, 0), false);
    renderer->FillRect(RectT<long>(5, 0, 5, 5), ColorF(0, 0, 1, 0.5f), false);
    renderer->FillRect(RectT<long>(10, 0, 5, 5), ColorF(0, 0, 1, 0.5f), true);
    Finish();

    // Alpha is the top byte. 0.5 scaled to 255 is 127.5, which is written as 0x80. The red mask
    // shows that the replaced pixel holds blue with no red mixed in.
    EXPECT_EQ(0u, Pixel(2, 2) >> 24);
    EXPECT_EQ(0x80u, Pixel(7, 2) >> 24);
    EXPECT_EQ(0u, Pixel(7, 2) & 0x00FF0000) << "no red left under the replaced pixel";
    EXPECT_EQ(0xFFu, Pixel(12, 2) >> 24) << "a blended fill keeps the opaque background";
}

TEST_F(GDIRendererTest, ReplacingFillVisitsOnlyTheSurface)
{
    Start();
    // Each edge of this rectangle runs from -2000000000 to 147483647, far past the 40 by 40
    // surface, yet the whole surface turns blue. The zero-width and negative-height red fills
    // after it leave (31, 31) blue.
    renderer->FillRect(RectT<long>(-2000000000, -2000000000, 2147483647, 2147483647), blue, false);
    renderer->FillRect(RectT<long>(30, 30, 0, 5), red, false);
    renderer->FillRect(RectT<long>(30, 30, 5, -5), red, false);
    Finish();

    EXPECT_EQ(kBlue, Pixel(0, 0));
    EXPECT_EQ(kBlue, Pixel(39, 39));
    EXPECT_EQ(kBlue, Pixel(31, 31));
}

TEST_F(GDIRendererTest, FilledRectDrawsOnlyVisibleParts)
{
    Start();
    // The first colour is the fill and the second the border. Here the fill has zero alpha, so
    // only the blue one-pixel border shows, on columns 5 and 25 (5 + 20). The next call's border
    // has zero alpha, which leaves only its green fill.
    renderer->DrawFilledRect(RectT<long>(5, 5, 20, 20), ColorF(1, 0, 0, 0), blue, 1);
    renderer->DrawFilledRect(RectT<long>(30, 30, 5, 5), green, ColorF(0, 0, 0, 0), 1);
    Finish("filled-rect");

    EXPECT_EQ(kBlue, Pixel(5, 15));
    EXPECT_EQ(kBlue, Pixel(25, 15));
    EXPECT_EQ(kClear, Pixel(15, 15));
    EXPECT_EQ(kGreen, Pixel(32, 32));
}

TEST_F(GDIRendererTest, RectangleListsAreScaledRoundedHalfAwayAndOffset)
{
    ColorRectListT<float> rects;
    rects.AddRect(RectT<float>(1.25f, 1.25f, 2.5f, 2.5f), red);
    rects.AddRect(RectT<float>(-1.25f, 10, 1.25f, 2), green);
    // The scale multiplies position and size alike: 1.25 times 2 puts every edge of the first
    // rectangle at 2.5, exactly halfway between pixels.
    rects.SetScale(SizeT<float>(2, 2));
    Start();
    renderer->FillRects(rects, PointT<double>(10, 10), true);
    EXPECT_EQ(PointT<double>(0, 0), renderer->GetOrigin()) << "the offset is taken back";
    Finish("rect-list");

    // (2.5, 2.5, 5, 5) rounds to (3, 3, 5, 5), then moves by the offset.
    EXPECT_EQ(kClear, Pixel(12, 12));
    EXPECT_EQ(kRed, Pixel(13, 13));
    EXPECT_EQ(kRed, Pixel(17, 17));
    EXPECT_EQ(kClear, Pixel(18, 18));
    // (-2.5, 20, 2.5, 4) rounds to (-3, 20, 3, 4).
    EXPECT_EQ(kGreen, Pixel(7, 30));
    EXPECT_EQ(kGreen, Pixel(9, 33));
    // Green fills columns 7 to 9. The left edge is -3 plus the offset 10, which gives 7, and the
    // width 3 ends before 10, so columns 6 and 10 stay clear.
    EXPECT_EQ(kClear, Pixel(10, 30));
    EXPECT_EQ(kClear, Pixel(6, 30));
}

TEST_F(GDIRendererTest, LinesAndRectanglesUseThePenWidth)
{
    Start();
    renderer->DrawLine(PointT<float>(0, 5.5f), PointT<float>(40, 5.5f), red, 1);
    renderer->DrawRect(RectT<long>(10, 10, 20, 20), green, 3);
    Finish("lines");

    // With the high-speed pixel offset a line along y = 5.5 covers row 6.
    EXPECT_EQ(kRed, Pixel(20, 6));
    // Rows 4 and 8 stay clear, so a width of 1 does not spread the line over its neighbours.
    EXPECT_EQ(kClear, Pixel(20, 4));
    EXPECT_EQ(kClear, Pixel(20, 8));
    // A pen 3 wide on the left edge at x = 10 covers columns 9 to 11. The centre (20, 20) stays
    // clear because DrawRect only strokes.
    EXPECT_EQ(kGreen, Pixel(9, 20));
    EXPECT_EQ(kGreen, Pixel(11, 20));
    EXPECT_EQ(kClear, Pixel(20, 20));
}

TEST_F(GDIRendererTest, LineSegmentsIgnoreAnOddLastPoint)
{
    // Five points make two pairs, (2, 5.5)-(30, 5.5) and (2, 15.5)-(30, 15.5); the fifth point,
    // (38, 38), has no partner.
    PolylineT<float> const segments = Polyline({{2, 5.5f}, {30, 5.5f}, {2, 15.5f}, {30, 15.5f}, {38, 38}});
    Start();
    renderer->DrawLineSegments(segments, red, PointT<float>(), unitScale, true);
    Finish("segments");

    EXPECT_EQ(kRed, Pixel(15, 6));
    EXPECT_EQ(kRed, Pixel(15, 16));
    EXPECT_EQ(kClear, Pixel(15, 10)) << "segments are not joined";
    // (34, 26) lies next to the line from (30, 15.5) to (38, 38), which would show if the odd
    // point were joined to the one before.
    EXPECT_EQ(kClear, Pixel(34, 26)) << "no segment to the odd point";
}

TEST_F(GDIRendererTest, OneCachedPathPerHandleServesEveryPathOperation)
{
    PolylineT<float> const square = Polyline({{5, 5}, {30, 5}, {30, 30}, {5, 30}});
    // The count is read before the frame, so only paths made by the two calls below are counted.
    // The same unchanged polyline with caching on must yield exactly one new path.
    unsigned long const made = LGDIRenderer::LGraphicsPath::GetCreatedCount();
    Start();
    renderer->DrawLineSegments(square, red, PointT<float>(), unitScale, true);
    // Filled from the two separate segments built first: they enclose nothing.
    renderer->FillPolygon(square, green, PointT<float>(), unitScale, true);
    Finish("shared-path");

    EXPECT_EQ(made + 1, LGDIRenderer::LGraphicsPath::GetCreatedCount());
    EXPECT_EQ(kClear, Pixel(17, 17));
    EXPECT_EQ(kClear, Pixel(17, 29)) << "no closing edge from the polygon";
}

TEST_F(GDIRendererTest, AnOpenPathIsFilledAsGDIPlusClosesIt)
{
    PolylineT<float> const corner = Polyline({{5, 5}, {35, 5}, {35, 35}});
    Start();
    renderer->DrawPath(corner, red, PointT<float>(), unitScale, true);
    renderer->FillPolygon(corner, green, PointT<float>(), unitScale, true);
    Finish("open-path-filled");

    // The closing edge runs from (35, 35) back to (5, 5), so the filled triangle holds the points
    // whose y is below their x: (30, 10) is inside and (10, 30) is outside.
    EXPECT_EQ(kGreen, Pixel(30, 10));
    EXPECT_EQ(kClear, Pixel(10, 30));
}

TEST_F(GDIRendererTest, ADirtyPolylineOrTheCacheOffRebuildsThePath)
{
    PolylineT<float> square = Polyline({{5, 5}, {30, 5}, {30, 30}, {5, 30}});
    PolylineT<float> const other = Polyline({{5, 5}, {30, 5}, {30, 30}, {5, 30}});
    unsigned long const made = LGDIRenderer::LGraphicsPath::GetCreatedCount();
    Start();
    renderer->DrawLineSegments(square, red, PointT<float>(), unitScale, true);
    // Setting the width, even to the same 1, counts as a change to the polyline, so the fill after
    // it does not reuse the path of the segment draw.
    square.SetLineWidth(1);
    renderer->FillPolygon(square, green, PointT<float>(), unitScale, true);
    renderer->DrawLineSegments(other, red, PointT<float>(), unitScale, false);
    renderer->FillPolygon(other, blue, PointT<float>(), unitScale, true);
    renderer->FillPolygon(other, blue, PointT<float>(), unitScale, true);
    Finish("rebuilt-paths");

    // (17, 17) is blue, so the fills of other enclosed the square rather than reusing two open
    // segments from its uncached draw.
    EXPECT_EQ(kBlue, Pixel(17, 17));
    EXPECT_EQ(made + 4, LGDIRenderer::LGraphicsPath::GetCreatedCount());
}

TEST_F(GDIRendererTest, PathsAreOffsetThenScaled)
{
    PolylineT<float> const square = Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Start();
    // Each point is scaled by (2, 1.5) and then moved by (5, 5), so (10, 10) lands at (25, 20).
    // Red therefore covers x from 5 to 25 and y from 5 to 20.
    renderer->FillPolygon(square, red, PointT<float>(5, 5), SizeT<float>(2, 1.5f), true);
    // A scale a hair above 1 still puts the square's top left at (30, 30).
    renderer->FillPolygon(square, green, PointT<float>(30, 30), SizeT<float>(1.0000001f, 1), true);
    // The offsets of both fills are taken back once they have drawn.
    EXPECT_EQ(PointT<double>(0, 0), renderer->GetOrigin());
    Finish("scaled-path");

    EXPECT_EQ(kRed, Pixel(6, 6));
    EXPECT_EQ(kRed, Pixel(24, 19));
    EXPECT_EQ(kClear, Pixel(26, 19));
    EXPECT_EQ(kClear, Pixel(24, 21));
    EXPECT_EQ(kGreen, Pixel(31, 31));
}

TEST_F(GDIRendererTest, CopiesFromAnOffscreenGDIPlusContextOnly)
{
    RCPtr<LRenderContextInfo> source;
    ASSERT_EQ(Result::OK, renderer->InitRenderContextInfo(RectT<long>(0, 0, 10, 10), nullptr, true, source));
    renderer->RenderStart(source);
    renderer->FillRect(RectT<long>(0, 0, 10, 10), red, true);
    renderer->FillRect(RectT<long>(5, 5, 5, 5), green, true);
    renderer->RenderFinish(source);

    RCPtr<LRenderContextInfo> onscreen;
    renderer->InitRenderContextInfo(RectT<long>(0, 0, 10, 10), nullptr, false, onscreen);
    RCPtr<LRenderContextInfo> placeholder;
    // A context made by the Direct3D 9 renderer, handed to the GDI+ renderer below so that it can
    // be refused.
    LD3D9Renderer::Create()->InitRenderContextInfo(RectT<long>(0, 0, 10, 10), nullptr, true, placeholder);

    Start();
    // Source columns 5 to 9 and rows 0 to 9 land at columns 20 to 24 and rows 20 to 29. Source (5,
    // 0) is red and gives (20, 20). Source (5, 5) and (9, 9) are green and give (20, 25) and (24,
    // 29). Column 25 is past the copied width.
    EXPECT_EQ(Result::OK, renderer->CopyFromRenderContext(source, PointT<long>(20, 20), RectT<long>(5, 0, 5, 10)));
    EXPECT_EQ(Result::InvalidArgument,
              renderer->CopyFromRenderContext(onscreen, PointT<long>(0, 0), RectT<long>(0, 0, 10, 10)));
    EXPECT_EQ(Result::InvalidArgument,
              renderer->CopyFromRenderContext(placeholder, PointT<long>(0, 0), RectT<long>(0, 0, 10, 10)));
    Finish("copied");

    EXPECT_EQ(kRed, Pixel(20, 20));
    EXPECT_EQ(kGreen, Pixel(20, 25));
    EXPECT_EQ(kGreen, Pixel(24, 29));
    EXPECT_EQ(kClear, Pixel(25, 25));
    EXPECT_EQ(kClear, Pixel(0, 0));
}

TEST_F(GDIRendererTest, ShiftingLeavesATransparentStrip)
{
    Start();
    renderer->FillRect(RectT<long>(0, 0, 40, 40), red, true);
    renderer->FillRect(RectT<long>(0, 0, 10, 10), green, true);
    Finish();

    // The shift runs outside a frame. The green square at 0 to 9 moves to columns 5 to 14 and rows
    // -3 to 6, so (14, 6) is green and (15, 6) is red. Columns 0 to 4 and rows 37 to 39 are left
    // transparent.
    EXPECT_EQ(Result::OK, renderer->ShiftRenderContextContent(context, PointT<long>(5, -3)));
    SavePNG(context->GetBackSurface()->GetBitmap(), "shifted");
    EXPECT_EQ(kClear, Pixel(4, 10));
    EXPECT_EQ(kGreen, Pixel(5, 0));
    EXPECT_EQ(kGreen, Pixel(14, 6));
    EXPECT_EQ(kRed, Pixel(15, 6));
    EXPECT_EQ(kRed, Pixel(39, 36));
    EXPECT_EQ(kClear, Pixel(39, 37));

    RCPtr<LRenderContextInfo> onscreen;
    renderer->InitRenderContextInfo(RectT<long>(0, 0, 10, 10), nullptr, false, onscreen);
    EXPECT_EQ(Result::InvalidArgument, renderer->ShiftRenderContextContent(onscreen, PointT<long>(1, 1)));
}

TEST_F(GDIRendererTest, DrawingWithoutAContextDoesNothingButABitmapThrows)
{
    PolylineT<float> const line = Polyline({{0, 0}, {10, 10}});
    ColorRectListT<float> rects;
    rects.AddRect(RectT<float>(0, 0, 5, 5), red);
    renderer->FillRect(RectT<long>(0, 0, 5, 5), red, true);
    renderer->FillRect(RectT<long>(0, 0, 5, 5), red, false);
    renderer->DrawRect(RectT<long>(0, 0, 5, 5), red, 1);
    renderer->FillRects(rects, PointT<double>(1, 1), true);
    renderer->DrawLine(PointT<float>(0, 0), PointT<float>(5, 5), red, 1);
    renderer->DrawPath(line, red, PointT<float>(), unitScale, true);
    renderer->FillPolygon(line, red, PointT<float>(), unitScale, true);
    // No frame was started, so none of the calls above reaches the fixture's context, and its back
    // surface stays transparent.
    EXPECT_EQ(kClear, Pixel(1, 1));

    ConstRCPtr<LBitmap> const bitmap = LBitmap::CreateFilledBitmap(SizeT<long>(2, 2), red);
    EXPECT_THROW(renderer->DrawBitmap(bitmap, RectT<long>(0, 0, 2, 2), LBitmap::RESIZE_STRETCH), std::runtime_error);
}

TEST_F(GDIRendererTest, NestedFramesDrawIntoTheInnermostContext)
{
    RCPtr<LRenderContextInfo> inner;
    renderer->InitRenderContextInfo(RectT<long>(0, 0, 10, 10), nullptr, true, inner);
    Start();
    renderer->RenderStart(inner);
    renderer->FillRect(RectT<long>(0, 0, 5, 5), red, true);
    // Finishing the outer context while the inner one is on top throws and leaves the inner one
    // current, so the green fill after it still goes to the inner context.
    EXPECT_THROW(renderer->RenderFinish(context), std::runtime_error);
    renderer->FillRect(RectT<long>(5, 5, 5, 5), green, true);
    renderer->RenderFinish(inner);
    // Finishing the inner frame returns drawing to the fixture's context. Only this blue square
    // reaches it; the red fill stayed in the inner context, so (3, 3) is clear.
    renderer->FillRect(RectT<long>(0, 0, 2, 2), blue, true);
    Finish();

    RCPtr<LGDIRenderContextInfo> const innerGDI = RCPtr<LGDIRenderContextInfo>::Downcast(inner);
    EXPECT_EQ(kRed, BackPixel(*innerGDI, 1, 1));
    EXPECT_EQ(kGreen, BackPixel(*innerGDI, 6, 6));
    EXPECT_EQ(kBlue, Pixel(1, 1));
    EXPECT_EQ(kClear, Pixel(3, 3));
    EXPECT_EQ(0u, renderer->GetContextStackDepth());
}

TEST_F(GDIRendererTest, TheUnboundedClipRestoredByPopClipDrawsEverywhere)
{
    Start();
    RectT<double> const area(10, 10, 5, 5);
    renderer->PushClip(area, area, nullptr, true);
    renderer->PopClip();
    // The clip left after PopClip has no bound, so this fill covers the surface from (0, 0) to
    // (39, 39).
    renderer->FillRect(RectT<long>(0, 0, 40, 40), red, true);
    Finish();

    EXPECT_EQ(kRed, Pixel(0, 0));
    EXPECT_EQ(kRed, Pixel(39, 39));
}

TEST_F(GDIRendererTest, AFrameStartsAtTheOriginOfTheContextsState)
{
    // The origin is set on the context's state before any frame, and each frame starts from it.
    context->GetRenderState().origin = PointT<double>(5, 7);
    for (int frame = 0; frame < 2; ++frame) {
        Start();
        renderer->FillRect(RectT<long>(0, 0, 2, 2), red, true);
        Finish();
    }
    EXPECT_EQ(kRed, Pixel(5, 7));
    EXPECT_EQ(kRed, Pixel(6, 8));
    EXPECT_EQ(kClear, Pixel(4, 7));
    // If the second frame added the origin again, its square would land at (10, 14), which is
    // twice (5, 7).
    EXPECT_EQ(kClear, Pixel(10, 14)) << "the origin is not applied twice";
}
