// Linux glyph walk: a font whose family fontconfig does not have measures and draws nothing.
#include "tests/support/FontconfigRelease.h"
#include "RecordingGlyphProcessor.h"
#include "TextTestFixture.h"

using namespace TQ;

TEST_F(TextTest, AFontWithoutAFileMeasuresAndDrawsNothing)
{
    RCPtr<LFont> const font = LFont::Create("No Such Family Anywhere", 12, 0);
    int height = -5, ascent = -5, descent = -5;
    EXPECT_EQ(static_cast<TQResult>(0x80000008), renderer->GetFontHeight(font, height, ascent, descent));
    EXPECT_EQ(-5, height);
    RCPtr<RecordingGlyphProcessor> const recorder = RecordingGlyphProcessor::Create();
    EXPECT_EQ(0u, renderer->ProcessTextGlyphsWith("abc", font, recorder, 0, 0, 15));
    EXPECT_EQ("", recorder->calls);

    // Not the box of whatever text was measured before it.
    renderer->GetTextBoundingBox("Hello", LFont::Create(kFamily, 12, 0));
    EXPECT_EQ(RectT<float>(0, 0, 1, 0), renderer->GetTextBoundingBox("abc", font));
    RectT<float> drawn(1, 2, 3, 4);
    renderer->RenderText("abc", font, 0, 0, drawn, LGlyphProcessor::FLAGS_DRAW_TEXT);
    EXPECT_EQ(RectT<float>(), drawn);
}
