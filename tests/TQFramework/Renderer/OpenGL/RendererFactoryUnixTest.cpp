// The Linux renderer factory: type 0 is the OpenGL renderer with FreeType text, drawn here into
// a headless offscreen context; other types are refused.
#include <gtest/gtest.h>
#include <stdexcept>

#include "TQFramework/Renderer/Font.h"
#include "TQFramework/Renderer/Renderer.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/RenderingTestApplication.h"

using namespace TQ;

TEST(RendererFactoryUnix, TypeZeroDrawsAndMeasuresTextWithFreetype)
{
    // Skips rather than fails where no offscreen OpenGL context can be made, so the drawing checks
    // run only where they can.
    if (!TQTest::UseHeadlessGL())
        GTEST_SKIP() << "no headless OpenGL on this machine";
    RCPtr<LRenderer> const renderer = LRenderer::Create(LRenderer::OpenGL, RectT<long>(), nullptr);
    ASSERT_TRUE(!!renderer);
    EXPECT_EQ(LRenderer::OpenGL, renderer->GetType());
    TQTest::RenderingTestApplication app(renderer);

    RCPtr<LFont> const font = LFont::Create("DejaVu Sans", 12, 0);
    int height = 0, ascent = 0, descent = 0;
    // Ascent comes back negative and descent positive, as offsets from the baseline with y growing
    // downward; the baseline arithmetic below relies on that sign.
    ASSERT_EQ(0, renderer->GetFontHeight(font, height, ascent, descent));
    EXPECT_LT(ascent, 0);
    EXPECT_GT(descent, 0);
    EXPECT_GE(height, 16) << "12 points at 96 dpi";

    long const width = 200, lineHeight = 40;
    RCPtr<LRenderContextInfo> context;
    ASSERT_EQ(0, renderer->InitRenderContextInfo(RectT<long>(0, 0, width, lineHeight), nullptr, true, context));
    renderer->RenderStart(context);
    renderer->FillRect(RectT<long>(0, 0, width, lineHeight), ColorF(0, 0, 0, 0), false);
    renderer->DrawText("Updater 1.0", font, PointT<long>(10, 5), ColorF(1, 1, 1, 1));
    TQTest::ReadBack const pixels(width, lineHeight);
    pixels.SavePNG("renderer-factory-text");
    renderer->RenderFinish(context);

    RectT<float> const box = renderer->GetTextBoundingBox("Updater 1.0", font);
    // The ink box starts inverted, with left at the width and right at 0, so the first pixel with
    // nonzero alpha sets all four edges; if nothing was drawn, right stays at or below left and
    // the assert below fails.
    long inkLeft = width, inkTop = lineHeight, inkRight = 0, inkBottom = 0;
    for (long y = 0; y < lineHeight; ++y) {
        for (long x = 0; x < width; ++x) {
            if (pixels.At(x, y).a == 0)
                continue;
            inkLeft = std::min(inkLeft, x);
            inkTop = std::min(inkTop, y);
            inkRight = std::max(inkRight, x + 1);
            inkBottom = std::max(inkBottom, y + 1);
        }
    }
    ASSERT_GT(inkRight, inkLeft) << "text was drawn";
    // The text is drawn with its top at y = 5, so a negative ascent puts the baseline at 5 -
    // ascent; ascent -12 gives a baseline of 17. Ink rows are then made relative to the baseline
    // and ink columns to the pen x of 10 before they are compared with the measured box.
    float const baselineY = 5.0f - ascent;
    // Each edge is allowed one pixel of slack against the measured bounding box.
    EXPECT_GE(inkLeft - 10.0f, box.GetLeft() - 1);
    EXPECT_LE(inkRight - 10.0f, box.GetRight() + 1);
    EXPECT_GE(inkTop - baselineY, box.GetTop() - 1);
    EXPECT_LE(inkBottom - baselineY, box.GetBottom() + 1);
}

TEST(RendererFactoryUnix, OtherTypesAreADomainError)
{
    // Each of these non-OpenGL type values must make the factory throw std::domain_error; the
    // streamed value names the failing case.
    for (int const type : {1, 2, 7})
        EXPECT_THROW(LRenderer::Create(static_cast<LRenderer::RendererType>(type), RectT<long>(), nullptr),
                     std::domain_error)
            << type;
}
