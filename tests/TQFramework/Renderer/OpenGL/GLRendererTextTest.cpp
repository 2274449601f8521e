/*
 * Checks that the GL renderer hands text drawing and measuring to its font renderer. A fake font
 * renderer, swapped in after the fixture has started a context, records each walk together with
 * the GL modelview translation and current colour it reads at that moment, and answers
 * measurements with fixed numbers. The tests compare those records with the position, colour and
 * flags given to DrawText and check that the renderer's own translation is restored afterwards. A
 * renderer created with no font renderer is checked to report failure and an empty box.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "GLRendererFixture.h"
#include "TQFramework/Renderer/Font.h"
#include "TQFramework/Renderer/FontRenderer/FontRenderer.h"

namespace {

using TQ::ColorF;
using TQ::PointT;
using TQ::RectT;

// Records what the renderer forwards, with the translation and colour in force while drawing.
class FakeFontRenderer : public TQ::LFontRenderer {
public:
    FakeFontRenderer() : TQ::LFontRenderer(nullptr, nullptr) {}

    // One ProcessTextGlyphsWith call: the text, its flags, the modelview x and y translation, and
    // the red channel of the current GL colour.
    struct Walk {
        std::string text;
        unsigned long flags;
        float translationX, translationY;
        float red;
    };
    std::vector<Walk> walks;
    int measured = 0;

    RectT<float> GetTextBoundingBox(TQ::StringT<> const& text, TQ::ConstRCPtr<TQ::LFont> const&) override
    {
        ++measured;
        // The width is 7 per character, so "abc" gives (-1, -9, 21, 12), the box
        // MeasuringForwardsToTheFontRenderer expects.
        return RectT<float>(-1, -9, static_cast<float>(text.GetLength()) * 7, 12);
    }
    TQ::TQResult GetFontHeight(TQ::ConstRCPtr<TQ::LFont> const&, int& height, int& ascent, int& descent) const override
    {
        // Distinct fixed values, so the test can tell they came from this fake.
        height = 14;
        ascent = -11;
        descent = 3;
        return TQ::Result::OK;
    }
    unsigned long ProcessTextGlyphsWith(TQ::StringT<> const& text, TQ::ConstRCPtr<TQ::LFont> const&,
                                        TQ::RCPtr<TQ::LGlyphProcessor> const&, unsigned long, float,
                                        unsigned long flags) override
    {
        GLfloat matrix[16];
        // The modelview is column-major, so elements 12 and 13 are the x and y translation,
        // showing where the renderer placed the text.
        glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
        GLfloat color[4];
        glGetFloatv(GL_CURRENT_COLOR, color);
        walks.push_back({std::string(text.CStr()), flags, matrix[12], matrix[13], color[0]});
        return text.GetLength();
    }

protected:
    ~FakeFontRenderer() override = default;
};

class GLRendererText : public TQTest::GLRendererFixture {
protected:
    void SetUp() override
    {
        GLRendererFixture::SetUp();
        // GTEST_SKIP in the base SetUp only marks the test and returns; the renderer was never
        // created, so stop before using it.
        if (IsSkipped())
            return;
        // Finish the fixture's context before replacing its renderer with one that has a font
        // renderer, so TearDown finishes only the new renderer's context.
        renderer->RenderFinish(context);
        fonts = TQ::RCPtr<FakeFontRenderer>(new FakeFontRenderer());
        renderer = TQ::LGLRenderer::Create(fonts, nullptr);
        context = MakeContext(kWidth, kHeight);
        renderer->RenderStart(context);
    }

    TQ::RCPtr<FakeFontRenderer> fonts;
};

// Drawing walks the text with every render flag at the position, in the colour, and leaves
// the translation as it was.
TEST_F(GLRendererText, DrawTextForwardsToTheFontRenderer)
{
    renderer->TranslateCoordinateSystem(PointT<double>(2, 3));
    renderer->DrawText(TQ::StringT<>("Hello"), nullptr, PointT<long>(10, 20), ColorF(1, 0, 0, 1));
    ASSERT_EQ(fonts->walks.size(), 1u);
    EXPECT_EQ(fonts->walks[0].text, "Hello");
    EXPECT_EQ(fonts->walks[0].flags, 15u);
    // The translation (2, 3) plus the position (10, 20) gives 12 and 23 while walking.
    EXPECT_EQ(fonts->walks[0].translationX, 12);
    EXPECT_EQ(fonts->walks[0].translationY, 23);
    EXPECT_EQ(fonts->walks[0].red, 1);
    EXPECT_EQ(renderer->GetOrigin(), PointT<double>(2, 3));
    // Back at (2, 3) after drawing: the offset to the text position was undone.
    GLfloat matrix[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    EXPECT_EQ(matrix[12], 2);
    EXPECT_EQ(matrix[13], 3);
}

TEST_F(GLRendererText, EmptyTextIsNotWalked)
{
    renderer->DrawText(TQ::StringT<>(""), nullptr, PointT<long>(10, 20), ColorF(1, 0, 0, 1));
    EXPECT_TRUE(fonts->walks.empty());
}

TEST_F(GLRendererText, MeasuringForwardsToTheFontRenderer)
{
    int height = 0, ascent = 0, descent = 0;
    EXPECT_EQ(renderer->GetFontHeight(nullptr, height, ascent, descent), 0);
    EXPECT_EQ(height, 14);
    EXPECT_EQ(ascent, -11);
    EXPECT_EQ(descent, 3);
    EXPECT_EQ(renderer->GetTextBoundingBox(TQ::StringT<>("abc"), nullptr), RectT<float>(-1, -9, 21, 12));
    // Only GetTextBoundingBox counts; GetFontHeight leaves measured alone.
    EXPECT_EQ(fonts->measured, 1);
}

// Without a font renderer nothing is drawn and measuring gives nothing.
TEST(GLRendererWithoutFonts, MeasuringGivesNothing)
{
    // No fixture and no GL context here; each call checked must work without either.
    TQ::RCPtr<TQ::LGLRenderer> const renderer = TQ::LGLRenderer::Create(nullptr, nullptr);
    int height = 5, ascent = 5, descent = 5;
    EXPECT_LT(renderer->GetFontHeight(nullptr, height, ascent, descent), 0);
    // On failure the outputs keep their earlier value of 5.
    EXPECT_EQ(height, 5);
    EXPECT_EQ(renderer->GetTextBoundingBox(TQ::StringT<>("abc"), nullptr), RectT<float>());
}

}  // namespace
