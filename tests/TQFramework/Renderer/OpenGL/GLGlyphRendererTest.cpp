// Text through the OpenGL glyph processor, drawn white on transparent into a headless
// offscreen context and read back: DejaVu Sans found through the font-file lookup.
#include <gtest/gtest.h>
#include <set>

#include "TQFramework/Renderer/Font.h"
#include "TQFramework/Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "TQFramework/Renderer/FontRenderer/GlyphWalkPlatform.h"
#include "TQFramework/Renderer/OpenGL/GLGlyphRenderer.h"
#include "tests/support/FontRendererMeasurer.h"
#include "tests/support/FontconfigRelease.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/RenderingTestApplication.h"

using namespace TQ;
using TQTest::ReadBack;

namespace {
// The text is drawn at (6, 4), so ink left of or above the origin still falls inside the 400 by 64
// read-back.
constexpr long kWidth = 400;
constexpr long kHeight = 64;
constexpr float kOriginX = 6;
constexpr float kOriginY = 4;

// The inked box of a read-back (alpha above 0), relative to the text origin; right and bottom
// exclusive. All zero when nothing is inked.
GLRect InkedBox(ReadBack const& pixels)
{
    // Left and top start at the far edges, and right and bottom at 0. Ink at pixel (6, 4) alone
    // would give the box (0, 0, 1, 1) after subtracting the origin. Right stays 0 only when no
    // pixel is inked.
    long left = kWidth, top = kHeight, right = 0, bottom = 0;
    for (long y = 0; y < kHeight; ++y) {
        for (long x = 0; x < kWidth; ++x) {
            if (pixels.At(x, y).a == 0)
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    GLRect box;
    if (right > 0) {
        box.left = left - kOriginX;
        box.top = top - kOriginY;
        box.right = right - kOriginX;
        box.bottom = bottom - kOriginY;
    }
    return box;
}

std::vector<std::uint8_t> Pixels(ReadBack const& pixels)
{
    // The pixels are flattened in row order as R, G, B, A bytes, so two draws can be compared with
    // one equality.
    std::vector<std::uint8_t> bytes;
    for (long y = 0; y < kHeight; ++y) {
        for (long x = 0; x < kWidth; ++x) {
            TQTest::RGBA const p = pixels.At(x, y);
            bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return bytes;
}

class GLGlyphRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        context = TQTest::MakeOffscreenContext(kWidth, kHeight);
        // Without a headless context the test is skipped before any GL call.
        if (!context)
            GTEST_SKIP() << "no headless OpenGL on this machine";
        glyphs = LGLGlyphRenderer::Create();
        // The glyph renderer is passed for both arguments; the measuring renderer of the test
        // application then goes through the same font renderer.
        renderer = LFreetypeFontRenderer::Create(glyphs, glyphs);
        app.measurementRenderer = new TQTest::FontRendererMeasurer(renderer);
        TQTest::UsePixelDrawingState(kWidth, kHeight);
        // A row alignment of 1 stops GL from expecting the rows of uploaded pixel data to be
        // padded to 4 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glClearColor(0, 0, 0, 0);
    }

    // Clears the target and draws the text at the origin, as DrawText does.
    ReadBack Draw(StringT<> const& text, ConstRCPtr<LFont> const& font)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        // The push and pop keep the translation from piling up over repeated draws.
        glPushMatrix();
        glTranslatef(kOriginX, kOriginY, 0);
        RectT<float> bounds;
        renderer->RenderText(text, font, 0, 0, bounds, LGlyphProcessor::FLAGS_DRAW_TEXT);
        glPopMatrix();
        return ReadBack(kWidth, kHeight);
    }

    RCPtr<LGLRenderContextInfo> context;
    RCPtr<LGLGlyphRenderer> glyphs;
    RCPtr<LFreetypeFontRenderer> renderer;
    TQTest::RenderingTestApplication app;
};
}  // namespace

TEST_F(GLGlyphRendererTest, InkLiesWithinTheBoundingBoxAndTwoDrawsAreIdentical)
{
    for (float const size : {9.0f, 24.0f}) {
        RCPtr<LFont> const font = LFont::Create("DejaVu Sans", size, 0);
        unsigned long const uploads = LGLTexture::GetUploadCount();
        ReadBack const first = Draw("Firmware 1.2.3 (gjpq)", font);
        first.SavePNG("gl-text-" + std::to_string(static_cast<int>(size)));
        // The load count is read after the first draw, so the second draw of the same text must
        // load no new glyph.
        unsigned long const loads = renderer->GetGlyphLoadCount();
        ReadBack const second = Draw("Firmware 1.2.3 (gjpq)", font);
        EXPECT_EQ(Pixels(first), Pixels(second)) << size;
        EXPECT_EQ(loads, renderer->GetGlyphLoadCount()) << "FreeType is asked once per character";
        EXPECT_GT(LGLTexture::GetUploadCount(), uploads) << size;

        RectT<float> const box = renderer->GetTextBoundingBox("Firmware 1.2.3 (gjpq)", font);
        GLRect const ink = InkedBox(first);
        // The ink is shifted by the negated ascent before it is compared with the box, with a
        // pixel of slack on each edge.
        float const baseline = static_cast<float>(-font->GetAscent());
        EXPECT_GE(ink.left, box.GetLeft() - 1) << size;
        EXPECT_LE(ink.right, box.GetRight() + 1) << size;
        EXPECT_GE(ink.top - baseline, box.GetTop() - 1) << size;
        EXPECT_LE(ink.bottom - baseline, box.GetBottom() + 1) << size;
        EXPECT_GT(ink.right - ink.left, box.width / 2) << size << ": something was drawn";
        EXPECT_GT(first.Count(TQTest::RGBA{255, 255, 255, 255}, 0, 0, kWidth, kHeight), 0) << size << ": full ink";
    }
}

TEST_F(GLGlyphRendererTest, AnUnchangedAtlasIsNotUploadedAgain)
{
    RCPtr<LFont> const font = LFont::Create("DejaVu Sans", 13, 0);
    Draw("Update", font);
    // Uploads are counted after the first draw. "date" uses only glyphs already drawn in "Update",
    // so the atlas has nothing new to upload.
    unsigned long const uploads = LGLTexture::GetUploadCount();
    Draw("Update", font);
    Draw("date", font);
    EXPECT_EQ(uploads, LGLTexture::GetUploadCount());
}

TEST_F(GLGlyphRendererTest, BelowTheAntiAliasThresholdOnlyFullAndNoCoverageAreDrawn)
{
    // Half a point below the threshold, every pixel is either fully covered or empty. At 9 points,
    // partial alphas must appear too.
    RCPtr<LFont> const small = LFont::Create("DejaVu Sans", GlyphWalkPlatform::kAntiAliasThresholdPoints - 0.5f, 0);
    RCPtr<LFont> const large = LFont::Create("DejaVu Sans", 9, 0);
    for (auto const& [font, mono] : {std::make_pair(small, true), std::make_pair(large, false)}) {
        ReadBack const pixels = Draw("Hello, World! 0123456789", font);
        std::set<int> alphas;
        for (long y = 0; y < kHeight; ++y)
            for (long x = 0; x < kWidth; ++x)
                alphas.insert(pixels.At(x, y).a);
        EXPECT_TRUE(alphas.count(255)) << font->GetSize();
        EXPECT_EQ(mono, alphas == (std::set<int>{0, 255})) << font->GetSize();
    }
}

TEST_F(GLGlyphRendererTest, ASecondFontKeepsTheFirstFontsAtlasIntact)
{
    RCPtr<LFont> const first = LFont::Create("DejaVu Sans", 11, 0);
    // The two fonts differ only in their third argument, so the second one adds new glyphs while
    // the first font's atlas is still in use.
    RCPtr<LFont> const second = LFont::Create("DejaVu Sans", 11, 1);
    std::vector<std::uint8_t> const before = Pixels(Draw("Device 0.9", first));
    Draw("Device 0.9 and more glyphs: xyzXYZ", second);
    // The first font's text, drawn again after the second font's glyphs, must match its first draw
    // byte for byte.
    EXPECT_EQ(before, Pixels(Draw("Device 0.9", first)));
}
