#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TQFramework/Renderer/FontText.h"
#include "tests/support/MeasuringFake.h"
#include "tests/support/RenderingTestApplication.h"

namespace {

using TQ::LFont;
using TQ::LFontText;
using TQ::RCPtr;
using TQ::RectT;
using TQ::SizeT;
using TQ::StringT;
using TQTest::MeasuringFake;
using TQTest::RenderingTestApplication;

// Every unit is 10 wide; lines are 15 high.
class FontTextTest : public ::testing::Test {
protected:
    // The default block is 0 by 0 with wrapping off, so each source line stays whole.
    RCPtr<LFontText> Text(char const* text, SizeT<long> block = SizeT<long>(0, 0), bool wrap = false)
    {
        RCPtr<LFontText> const laidOut = LFontText::Create(StringT<>(text), font);
        laidOut->SetTextBlockSize(block);
        laidOut->SetIsWrapToFit(wrap);
        return laidOut;
    }

    // Narrows each line so that cases can compare against vectors of literals.
    static std::vector<std::string> Lines(LFontText const& text)
    {
        std::vector<std::string> lines;
        for (unsigned long i = 0; i < text.GetLineCount(); ++i)
            lines.push_back(text.GetLineAt(i).Narrow());
        return lines;
    }

    // Fields initialise in declaration order, so the application already holds the fake when the
    // font is created.
    RCPtr<MeasuringFake> fake{new MeasuringFake(10.0f)};
    RCPtr<RenderingTestApplication> app{new RenderingTestApplication(fake)};
    RCPtr<LFont> font = LFont::Create(StringT<>("Layout"), 12, 0);
};

TEST_F(FontTextTest, LinesByWrappingAndWidth)
{
    // Text, wrap flag, block width (the height is always 100) and the expected lines.
    struct Case {
        char const* text;
        bool wrap;
        long width;
        std::vector<std::string> lines;
    };
    // Empty text gives one empty line. "\r\n" breaks only on \n, leaving \r on the first line.
    // With wrapping, breaks fall after a space or a hyphen. A word wider than the block, such as
    // "abcdefghij" at 30, stays whole. "ab cd", which is 50 wide, breaks at width 50 but not at
    // 51. Blank lines and a leading space are kept.
    std::vector<Case> const cases = {
        {"", false, 0, {""}},
        {"a\nb", false, 0, {"a", "b"}},
        {"a\r\nb", false, 0, {"a\r", "b"}},
        {"hello world", false, 60, {"hello world"}},
        {"hello world", true, 60, {"hello", "world"}},
        {"hello  world", true, 60, {"hello ", "world"}},
        {"well-known", true, 60, {"well-", "known"}},
        {"aaa bb-cc", true, 70, {"aaa bb-", "cc"}},
        {"abcdefghij", true, 30, {"abcdefghij"}},
        {"ab cd", true, 50, {"ab", "cd"}},
        {"ab cd", true, 51, {"ab cd"}},
        {"one two three\n\nfour", true, 80, {"one two", "three", "", "four"}},
        {"a-b-c-d", true, 40, {"a-b-", "c-d"}},
        {"aa bb cc-dd ee", true, 90, {"aa bb cc-", "dd ee"}},
        {"aa bb cc dd ee ff", true, 60, {"aa bb", "cc dd", "ee ff"}},
        {" ab cd", true, 40, {" ab", "cd"}},
    };
    for (Case const& c : cases) {
        // Names the failing text and width in the failure output.
        SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" width " << c.width);
        EXPECT_EQ(Lines(*Text(c.text, SizeT<long>(c.width, 100), c.wrap)), c.lines);
    }
}

TEST_F(FontTextTest, ALongParagraphIsWrappedWithAFewMeasurementsALine)
{
    std::string paragraph = "word";
    // Sixty-four words: two per 100-wide line ("word word" is 90, a third word would make 140),
    // giving 32 lines.
    for (int i = 1; i < 64; ++i)
        paragraph += " word";
    RCPtr<LFontText> const text = Text(paragraph.c_str(), SizeT<long>(100, 100), true);
    EXPECT_EQ(Lines(*text), std::vector<std::string>(32, "word word"));
    // Dropping one word at a time from the end would take hundreds.
    EXPECT_LE(fake->boundingBoxCalls, 32u * 9u);
}

TEST_F(FontTextTest, LineRectanglesByAlignment)
{
    struct Case {
        char const* text;
        SizeT<long> block;
        float hAlignment;
        float vAlignment;
        std::vector<RectT<float>> rects;
    };
    std::vector<Case> const cases = {
        {"", {100, 60}, 0, 0, {{0, 0, 0, 15}}},
        {"abcd", {100, 60}, 0.5f, 0, {{30, 0, 40, 15}}},
        {"abcd", {100, 60}, 1, 0, {{60, 0, 40, 15}}},
        {"a\nbb\nccc", {100, 60}, 0, 1, {{0, 15, 10, 15}, {0, 30, 20, 15}, {0, 45, 30, 15}}},
        {"a\nbb", {100, 60}, 1, 0.5f, {{90, 15, 10, 15}, {80, 30, 20, 15}}},
        {"abcdefghijkl", {100, 10}, 0.5f, 1, {{-10, -5, 120, 15}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        RCPtr<LFontText> const text = Text(c.text, c.block);
        text->SetTextHAlignment(c.hAlignment);
        text->SetTextVAlignment(c.vAlignment);
        // ASSERT ends the case before indexing past the lines.
        ASSERT_EQ(text->GetLineCount(), c.rects.size());
        for (unsigned long i = 0; i < c.rects.size(); ++i)
            EXPECT_EQ(text->GetLineRectAt(i), c.rects[i]) << "line " << i;
    }
}

TEST_F(FontTextTest, OutOfRangeLinesAreSharedEmpties)
{
    RCPtr<LFontText> const text = Text("one");
    // Asking for a line past the last one gives an empty string and a zero rectangle.
    EXPECT_TRUE(text->GetLineAt(1).IsEmpty());
    EXPECT_EQ(text->GetLineRectAt(1), RectT<float>());
}

TEST_F(FontTextTest, InkLeftOfThePenCountsIntoTheWidth)
{
    fake->SetBoxX(2);
    RCPtr<LFontText> const text = Text("abcd", SizeT<long>(100, 15));
    // With the ink box starting at x 2, the rectangle is the 40 of advance plus 2.
    EXPECT_EQ(text->GetLineRectAt(0), (RectT<float>(0, 0, 42, 15)));
}

TEST_F(FontTextTest, EachLinesInkBoxIsKeptAsMeasured)
{
    fake->SetBoxX(2);
    RCPtr<LFontText> const text = Text("ab\ncde", SizeT<long>(100, 30));
    // Each box is stored as the fake measured it: x 2, y -12 and 10 per character. A line past the
    // end gives an empty box, and SetString replaces the boxes.
    EXPECT_EQ(text->GetLineInkBoxAt(0), (RectT<float>(2, -12, 20, 15)));
    EXPECT_EQ(text->GetLineInkBoxAt(1), (RectT<float>(2, -12, 30, 15)));
    EXPECT_EQ(text->GetLineInkBoxAt(2), RectT<float>());
    text->SetString(StringT<>("abcd"));
    EXPECT_EQ(text->GetLineInkBoxAt(0), (RectT<float>(2, -12, 40, 15)));
    EXPECT_EQ(text->GetLineInkBoxAt(1), RectT<float>());
}

TEST_F(FontTextTest, NaturalWidthRoundsUpBeyondAHundredth)
{
    fake->SetWidthOf("short", 10.2f);
    fake->SetWidthOf("longer", 31.005f);
    fake->SetWidthOf("longest", 31.01f);
    // Natural width is the widest line rounded up once the fraction passes one hundredth: 31.005
    // gives 31, 31.01 gives 32. Wrapped "a b c" reports the 50 of its unbroken line.
    EXPECT_EQ(Text("short\nlonger")->GetNaturalWidth(), 31);
    EXPECT_EQ(Text("short\nlongest")->GetNaturalWidth(), 32);
    EXPECT_EQ(Text("a b c", SizeT<long>(10, 10), true)->GetNaturalWidth(), 50);
}

TEST_F(FontTextTest, HeightAtWidth)
{
    // Unwrapped text ignores the width: three lines × 15 = 45. Wrapped text at width 20 gives
    // three lines of two letters, without touching the one line laid out for the 200 block.
    EXPECT_EQ(Text("a\nb\nc")->GetHeightAtWidth(1), 45);
    RCPtr<LFontText> const wrapped = Text("aa bb cc", SizeT<long>(200, 10), true);
    EXPECT_EQ(wrapped->GetLineCount(), 1u);
    EXPECT_EQ(wrapped->GetHeightAtWidth(20), 45);
    EXPECT_EQ(wrapped->GetLineCount(), 1u);  // the cached lines stay
}

TEST_F(FontTextTest, HeightAtTheSameWidthAgainMeasuresNothingUntilTheWidthOrTheTextChanges)
{
    RCPtr<LFontText> const text = Text("aa bb cc", SizeT<long>(200, 10), true);
    EXPECT_EQ(text->GetHeightAtWidth(20), 45);
    unsigned const afterFirst = fake->boundingBoxCalls;
    EXPECT_EQ(text->GetHeightAtWidth(20), 45);
    EXPECT_EQ(fake->boundingBoxCalls, afterFirst);

    // Two lines at width 50. Adding "dd" makes three lines (45), and turning wrapping off leaves
    // one line (15).
    EXPECT_EQ(text->GetHeightAtWidth(50), 30);
    EXPECT_GT(fake->boundingBoxCalls, afterFirst);
    EXPECT_TRUE(text->SetString(StringT<>("aa bb cc dd")));
    EXPECT_EQ(text->GetHeightAtWidth(50), 45);
    EXPECT_TRUE(text->SetIsWrapToFit(false));
    EXPECT_EQ(text->GetHeightAtWidth(50), 15);
}

TEST_F(FontTextTest, HeightWithoutMeasurementRendererIsAskedAgainOnceThereIsOne)
{
    app->measurementRenderer = nullptr;
    RCPtr<LFontText> const text = Text("aa bb cc", SizeT<long>(200, 10), true);
    EXPECT_EQ(text->GetHeightAtWidth(20), 0);  // neither wrapped nor a line height known
    // The 0 was not stored, so once a renderer is present the wrapped height of 45 is computed.
    app->measurementRenderer = fake;
    EXPECT_EQ(text->GetHeightAtWidth(20), 45);
}

TEST_F(FontTextTest, WrappedTextSizeReachesBackToTheBlockOrigin)
{
    RCPtr<LFontText> const text = Text("abcde", SizeT<long>(70, 15));
    text->SetTextHAlignment(0.5f);
    // "abcde" (50) centred in 70 starts at 10, so the size reaches to 10 + 50 = 60.
    EXPECT_EQ(text->GetWrappedTextSize(), (SizeT<long>(60, 15)));
}

TEST_F(FontTextTest, AlignmentChangeRecomputesRectanglesOnlyAndRepaintsMeasureNothing)
{
    RCPtr<LFontText> const text = Text("one two three", SizeT<long>(80, 60), true);
    ASSERT_EQ(text->GetLineCount(), 2u);
    unsigned const afterLayout = fake->boundingBoxCalls;

    // Repeated reads of lines and rectangles, as repaints do, must not measure anything.
    for (int repaint = 0; repaint < 3; ++repaint) {
        for (unsigned long i = 0; i < text->GetLineCount(); ++i) {
            text->GetLineAt(i);
            text->GetLineRectAt(i);
        }
    }
    EXPECT_EQ(fake->boundingBoxCalls, afterLayout);

    EXPECT_TRUE(text->SetTextHAlignment(1));
    EXPECT_FALSE(text->SetTextHAlignment(1));
    EXPECT_EQ(Lines(*text), (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(fake->boundingBoxCalls, afterLayout + 2);  // one measurement per line, no wrapping
    // "three" (50) right-aligned in 80 starts at 30, on the second line's y of 15.
    EXPECT_EQ(text->GetLineRectAt(1), (RectT<float>(30, 15, 50, 15)));
}

TEST_F(FontTextTest, SettersReportChangesAndDropTheLines)
{
    RCPtr<LFontText> const text = Text("one two", SizeT<long>(200, 15));
    RCPtr<LFont> const other = LFont::Create(StringT<>("Other"), 12, 0);
    struct Case {
        char const* name;
        std::function<bool()> set;
        bool changed;
    };
    // Setters return false when nothing changed. Clearing the font counts as a change, and
    // clearing it again does not. The final state, an 80-wide block with wrapping, splits "one two
    // three" after "two".
    std::vector<Case> const cases = {
        {"same string", [&] { return text->SetString(StringT<>("one two")); }, false},
        {"new string", [&] { return text->SetString(StringT<>("one two three")); }, true},
        {"same font", [&] { return text->SetFont(font); }, false},
        {"other font", [&] { return text->SetFont(other); }, true},
        {"no font", [&] { return text->SetFont(nullptr); }, true},
        {"still no font", [&] { return text->SetFont(nullptr); }, false},
        {"font again", [&] { return text->SetFont(font); }, true},
        {"same block", [&] { return text->SetTextBlockSize(SizeT<long>(200, 15)); }, false},
        {"narrow block", [&] { return text->SetTextBlockSize(SizeT<long>(80, 15)); }, true},
        {"wrap on", [&] { return text->SetIsWrapToFit(true); }, true},
        {"wrap on again", [&] { return text->SetIsWrapToFit(true); }, false},
        {"vertical alignment", [&] { return text->SetTextVAlignment(0.5f); }, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.set(), c.changed);
    }
    EXPECT_EQ(Lines(*text), (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(text->GetFont().Get(), font.Get());
}

TEST_F(FontTextTest, UnmeasurableFontPlacesLinesWithHeightZero)
{
    RCPtr<MeasuringFake> const failing(new MeasuringFake(10.0f));
    failing->SetFontHeightFails(true);
    app->measurementRenderer = failing;
    RCPtr<LFontText> const text = LFontText::Create(StringT<>("a\nb"), LFont::Create(StringT<>("Unmeasurable"), 12, 0));
    text->SetTextBlockSize(SizeT<long>(100, 40));
    text->SetTextVAlignment(0.5f);
    ASSERT_EQ(text->GetLineCount(), 2u);
    // With the line height unknown, lines count as 0 high, so both sit at (40 - 0) × 0.5 = 20.
    EXPECT_EQ(text->GetLineRectAt(0).y, 20.0f);
    EXPECT_EQ(text->GetLineRectAt(1).y, 20.0f);
    EXPECT_EQ(text->GetHeightAtWidth(100), 0);
}

TEST_F(FontTextTest, WithoutMeasurementRendererNothingIsMeasured)
{
    app->measurementRenderer = nullptr;
    RCPtr<LFontText> const text = Text("hello world", SizeT<long>(60, 30), true);
    // Without a renderer, wrapping cannot measure, so the line stays whole with a zero rectangle
    // and zero natural width, and the detached fake counts no measurement.
    EXPECT_EQ(Lines(*text), (std::vector<std::string>{"hello world"}));
    EXPECT_EQ(text->GetLineRectAt(0), (RectT<float>(0, 0, 0, 0)));
    EXPECT_EQ(text->GetNaturalWidth(), 0);
    EXPECT_EQ(fake->boundingBoxCalls, 0u);
}

}  // namespace
