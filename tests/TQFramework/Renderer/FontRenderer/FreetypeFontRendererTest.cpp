// The FreeType glyph walk and font metrics on DejaVu Sans, drawn into memory.
#include <set>

#include "RecordingGlyphProcessor.h"
#include "TQFramework/Renderer/FontRenderer/GlyphWalkPlatform.h"
#include "TextTestFixture.h"

using namespace TQ;

namespace {
using SGlyph = LGlyphProcessor::SGlyph;

// The glyphs a walk hands over, with a processor that keeps nothing.
std::vector<SGlyph> Walk(LFontRenderer& renderer, StringT<> const& text, ConstRCPtr<LFont> const& font,
                         int need = LGlyphProcessor::NEED_ALL, float limit = 0, unsigned long* reached = nullptr)
{
    // The need flags are handed to the recorder so that a walk can be asked for only part of each
    // glyph.
    RCPtr<RecordingGlyphProcessor> const recorder = RecordingGlyphProcessor::Create(need);
    // The walk starts at offset 0 and returns the offset where it stopped. The limit test reads
    // that offset through the reached pointer.
    unsigned long const end = renderer.ProcessTextGlyphsWith(text, font, recorder, 0, limit, 3);
    if (reached)
        *reached = end;
    return recorder->glyphs;
}
}  // namespace

TEST_F(TextTest, FontHeightIsTheLargestOfLineHeightPixelSizeAndInkExtent)
{
    for (float const size : {9.0f, 11.0f, 24.0f, 36.5f}) {
        RCPtr<LFont> const font = LFont::Create(kFamily, size, 0);
        OracleFace const face(font);
        ASSERT_TRUE(face.Get());
        FT_Size_Metrics const& metrics = face->size->metrics;
        int height = 0, ascent = 0, descent = 0;
        ASSERT_EQ(0, renderer->GetFontHeight(font, height, ascent, descent));
        // FreeType's metrics are 26.6 fixed point, so shifting right by 6 gives whole pixels. The
        // ascender is positive, so the ascent comes out negative (above the baseline). The
        // descender is negative, so the descent comes out positive.
        EXPECT_EQ(-(metrics.ascender >> 6), ascent) << size;
        EXPECT_EQ(-(metrics.descender >> 6), descent) << size;
        // This is the point size at 96 dpi, truncated: 9 pt gives 12 pixels, and 36.5 pt gives
        // 48.67, which becomes 48.
        int const pixels = static_cast<int>(96 * size / 72);
        // Because the ascent is negative, descent - ascent is the full extent from the top of the
        // ink to the bottom.
        EXPECT_EQ(std::max({static_cast<int>(metrics.height >> 6), pixels, descent - ascent}), height) << size;
        EXPECT_GE(height, pixels);
    }
}

TEST_F(TextTest, TheBoxOfAnEmptyTextIsOnePixelWideFromAscentToDescent)
{
    RCPtr<LFont> const font = LFont::Create(kFamily, 11, 0);
    int height = 0, ascent = 0, descent = 0;
    ASSERT_EQ(0, renderer->GetFontHeight(font, height, ascent, descent));
    // The box is x 0, y at the ascent, width 1, height descent - ascent. For instance, an ascent
    // of -11 and a descent of 3 would give (0, -11, 1, 14).
    EXPECT_EQ(RectT<float>(0, static_cast<float>(ascent), 1, static_cast<float>(descent - ascent)),
              renderer->GetTextBoundingBox("", font));
}

TEST_F(TextTest, TwoDrawsOfOneTextLoadEachGlyphOnceAndGiveTheSamePixels)
{
    RCPtr<LFont> const font = LFont::Create(kFamily, 12, 0);
    Draw("Hello, World", font);
    std::vector<std::uint8_t> const first = canvas->Canvas();
    // The count is of distinct glyphs: l appears three times and o twice, yet each is loaded only
    // once.
    EXPECT_EQ(9u, renderer->GetGlyphLoadCount()) << "H e l o , space W r d";
    canvas->ClearCanvas();
    Draw("Hello, World", font);
    // The second draw loads nothing new, so the glyph cache survives clearing the canvas.
    EXPECT_EQ(9u, renderer->GetGlyphLoadCount());
    EXPECT_EQ(first, canvas->Canvas());
    renderer->GetTextBoundingBox("World Hello", font);
    EXPECT_EQ(9u, renderer->GetGlyphLoadCount()) << "measuring uses the same cache";
}

TEST_F(TextTest, ACharacterWithoutAGlyphLeavesNoGap)
{
    RCPtr<LFont> const font = LFont::Create(kFamily, 12, 0);
    StringT<> const withMissing(u8"A\u4E2DB");  // DejaVu Sans has no CJK ideographs
    std::vector<SGlyph> const glyphs = Walk(*renderer, withMissing, font);
    std::vector<SGlyph> const plain = Walk(*renderer, "AB", font);
    ASSERT_EQ(2u, glyphs.size());
    ASSERT_EQ(2u, plain.size());
    // B must sit where it does after A alone, which shows the missing glyph adds no advance.
    EXPECT_EQ(plain[1].x, glyphs[1].x);
    // characterIndex is an offset into the string, so B's index is the length less one, whatever
    // the ideograph's encoded size.
    EXPECT_EQ(withMissing.GetLength() - 1, glyphs[1].characterIndex) << "B is found after the skipped character";

    Draw(withMissing, font);
    std::vector<std::uint8_t> const drawn = canvas->Canvas();
    canvas->ClearCanvas();
    Draw("AB", font);
    EXPECT_EQ(canvas->Canvas(), drawn);
}

TEST_F(TextTest, CodePointsBeyondSixteenBitsReachTheProcessorWhole)
{
    StringT<> const text(u8"a\u00E9\U0001F3B5\u20ACz");
    std::vector<std::uint32_t> codes;
    // ReadCodePoint moves i past the whole encoded sequence, so the loop steps over multi-byte
    // characters. The musical note, 0x1F3B5, needs more than 16 bits.
    for (unsigned long i = 0; i < text.GetLength();)
        codes.push_back(GlyphWalkPlatform::ReadCodePoint(text, i));
    EXPECT_EQ((std::vector<std::uint32_t>{'a', 0xE9, 0x1F3B5, 0x20AC, 'z'}), codes);
}

TEST_F(TextTest, InkLiesWithinTheBoundingBox)
{
    struct Case {
        float size;
        char const* text;
    } const cases[] = {{9, "Hello, World! gjpqy"}, {24, "Firmware 1.2.3 (Tg)"}, {24, "jJ/\\|"}};
    int n = 0;
    for (Case const& c : cases) {
        RCPtr<LFont> const font = LFont::Create(kFamily, c.size, 0);
        canvas->ClearCanvas();
        Draw(c.text, font);
        SaveCanvas("text-ink-" + std::to_string(n++));
        RectT<float> const box = renderer->GetTextBoundingBox(c.text, font);
        GLRect const ink = canvas->InkedBox();
        // The ascent is negative, so -GetAscent() is the baseline's row on the canvas. Subtracting
        // it moves the ink rows into the box's baseline-relative coordinates.
        float const baseline = static_cast<float>(-font->GetAscent());  // below the text origin
        // One pixel of slack on each side allows for rounding between the float box and whole
        // pixels.
        EXPECT_GE(ink.left, box.GetLeft() - 1) << c.text;
        EXPECT_LE(ink.right, box.GetRight() + 1) << c.text;
        EXPECT_GE(ink.top - baseline, box.GetTop() - 1) << c.text;
        EXPECT_LE(ink.bottom - baseline, box.GetBottom() + 1) << c.text;
        // Requiring ink more than half the box wide shows that something was drawn, so an empty
        // canvas cannot pass the containment checks.
        EXPECT_GT(ink.right - ink.left, box.width / 2) << c.text << ": something was drawn";
    }
}

TEST_F(TextTest, BelowTheAntiAliasThresholdCoverageIsBlackOrWhite)
{
    float const threshold = GlyphWalkPlatform::kAntiAliasThresholdPoints;
    struct Case {
        float size;
        bool mono;
    } const cases[] = {{threshold - 0.5f, true}, {threshold, false}, {9, false}};
    for (Case const& c : cases) {
        RCPtr<LFont> const font = LFont::Create(kFamily, c.size, 0);
        std::set<int> values;
        for (SGlyph const& glyph : Walk(*renderer, "Wxyz@#%8", font)) {
            ASSERT_TRUE(!!glyph.image);
            for (unsigned long y = 0; y < glyph.image->GetHeight(); ++y)
                for (unsigned long x = 0; x < glyph.image->GetWidth(); ++x)
                    values.insert(*glyph.image->GetPixelPtr(x, y));
        }
        // Requiring more than one value stops an all-blank image from passing the black-and-white
        // check.
        EXPECT_GT(values.size(), 1u) << c.size;
        bool const onlyBlackAndWhite = values == std::set<int>{0, 255};
        EXPECT_EQ(c.mono, onlyBlackAndWhite) << c.size;
    }
}

TEST_F(TextTest, ThePenAdvancesByWholeHintedAdvancesPlusKerning)
{
    RCPtr<LFont> const font = LFont::Create(kFamily, 24, 0);
    OracleFace const face(font);
    ASSERT_TRUE(face.Get());
    std::vector<SGlyph> const glyphs = Walk(*renderer, "AVTo", font);
    ASSERT_EQ(4u, glyphs.size());
    float expected = glyphs[0].x;
    char const text[] = "AVTo";
    for (int i = 1; i < 4; ++i) {
        // Advances are whole hinted pixels. FreeType's kerning is in 26.6, and integer division by
        // 64 truncates toward zero, so -75 becomes -1. The walk has to round the same way for the
        // equality to hold.
        expected += static_cast<float>(face.Advance(static_cast<unsigned char>(text[i - 1])));
        if (FT_HAS_KERNING(face.Get())) {
            FT_Vector delta = {0, 0};
            FT_Get_Kerning(face.Get(), glyphs[i - 1].glyphIndex, glyphs[i].glyphIndex, FT_KERNING_DEFAULT, &delta);
            expected += static_cast<float>(delta.x / 64);
        }
        EXPECT_EQ(expected, glyphs[i].x) << text[i];
        EXPECT_EQ(0, glyphs[i].y);
    }
}

TEST_F(TextTest, OnlyWithKerningTheFirstGlyphsInkStartsAtThePen)
{
    struct Case {
        char const* family;
        bool kerning;
    } const cases[] = {{"DejaVu Sans", true}, {"DejaVu Sans Mono", false}};
    for (Case const& c : cases) {
        RCPtr<LFont> const font = LFont::Create(c.family, 48, 0);
        OracleFace const face(font);
        ASSERT_TRUE(face.Get());
        ASSERT_EQ(c.kerning, FT_HAS_KERNING(face.Get()) != 0) << c.family;
        std::vector<SGlyph> const glyphs = Walk(*renderer, u8"\u038E\u038E", font);  // Greek capital upsilon with tonos
        ASSERT_EQ(2u, glyphs.size());
        ASSERT_LT(glyphs[0].metrics.left, 0) << c.family << ": the test needs a glyph reaching left of its pen";
        // With kerning, the first glyph is pushed right by its left overhang so that its ink
        // starts at the pen. Without kerning it stays at 0. The second glyph sits at that same
        // shift plus one advance, so only the first glyph is moved.
        float const shift = c.kerning ? static_cast<float>(-glyphs[0].metrics.left) : 0.0f;
        EXPECT_EQ(shift, glyphs[0].x) << c.family;
        EXPECT_EQ(shift + static_cast<float>(face.Advance(0x038E)), glyphs[1].x) << c.family << ": only the first";
    }
}

TEST_F(TextTest, ALimitStopsTheWalkBeforeTheFirstGlyphBeyondIt)
{
    RCPtr<LFont> const font = LFont::Create(kFamily, 12, 0);
    std::vector<SGlyph> const all = Walk(*renderer, "abcdef", font);
    ASSERT_EQ(6u, all.size());
    // The limit is d's right edge, so e is the first glyph past it, and neither e nor f is walked.
    float const limit = all[3].x + all[3].metrics.right;  // d's right edge
    unsigned long reached = 0;
    std::vector<SGlyph> const cut = Walk(*renderer, "abcdef", font, LGlyphProcessor::NEED_ALL, limit, &reached);
    EXPECT_EQ(4u, cut.size());
    // reached is the offset where the walk stopped: 4 is the offset of e. A limit of 0 sets no
    // bound, and the walk runs to 6.
    EXPECT_EQ(4u, reached) << "the offset of e";
    Walk(*renderer, "abcdef", font, LGlyphProcessor::NEED_ALL, 0, &reached);
    EXPECT_EQ(6u, reached);
}

TEST_F(TextTest, GlyphsOfLargeFontsKeepBoxesBeyondABytesRange)
{
    RCPtr<LFont> const font = LFont::Create(kFamily, 140, 0);
    std::vector<SGlyph> const glyphs = Walk(*renderer, "W", font);
    ASSERT_EQ(1u, glyphs.size());
    // At 140 points W's box edges exceed 127, the largest value a signed byte holds, so the
    // metrics must be kept in a wider type.
    EXPECT_GT(glyphs[0].metrics.right, 127);
    EXPECT_LT(glyphs[0].metrics.top, -127);

    canvas->ClearCanvas();
    Draw("W", font);
    SaveCanvas("text-140pt");
    GLRect const ink = canvas->InkedBox();
    RectT<float> const box = renderer->GetTextBoundingBox("W", font);
    float const baseline = static_cast<float>(-font->GetAscent());
    EXPECT_GT(ink.right - ink.left, 127);
    EXPECT_GE(ink.left, box.GetLeft() - 1);
    EXPECT_LE(ink.right, box.GetRight() + 1);
    EXPECT_GE(ink.top - baseline, box.GetTop() - 1);
    EXPECT_LE(ink.bottom - baseline, box.GetBottom() + 1);
}

TEST_F(TextTest, AGlyphWiderThanTheAtlasIsDrawnCutAndLeavesTheAtlasIntact)
{
    RCPtr<LFont> const font = LFont::Create(kFamily, 420, 0);
    std::vector<SGlyph> const glyphs = Walk(*renderer, "W", font);
    ASSERT_EQ(1u, glyphs.size());
    // At 420 points, W alone is wider than the 512-pixel atlas.
    ASSERT_GT(glyphs[0].image->GetWidth(), 512u);
    // This separate processor and renderer record the atlas source rectangle of every drawn cell.
    RCPtr<TQTest::BitmapGlyphProcessor> const wide = TQTest::BitmapGlyphProcessor::Create(700, 600, 0, 0);
    RCPtr<LFreetypeFontRenderer> const wideRenderer = LFreetypeFontRenderer::Create(wide, wide);
    RectT<float> bounds;
    wideRenderer->RenderText("WiW", font, 0, 0, bounds, LGlyphProcessor::FLAGS_DRAW_TEXT);
    ASSERT_EQ(3u, wide->cells.size());
    // The cut W starts at the atlas's left border.
    EXPECT_LE(wide->cells[0].source.left, 1);
    // The second W reuses the cached cell, so it shares the first W's row. The i is placed after
    // the wide W, in a new row.
    EXPECT_EQ(wide->cells[0].source.top, wide->cells[2].source.top) << "the cached W is drawn again";
    EXPECT_NE(wide->cells[0].source.top, wide->cells[1].source.top) << "i went into a row of its own";
}

TEST_F(TextTest, FreetypeLivesWhileAnyFontRendererDoes)
{
    // CFreetypeUse counts the renderers that hold FreeType, and the fixture's own renderer holds
    // at least one use.
    int const before = CFreetypeUse::GetUseCount();
    ASSERT_GE(before, 1);
    RCPtr<LFont> const font = LFont::Create(kFamily, 10, 0);
    RCPtr<LFreetypeFontRenderer> second = LFreetypeFontRenderer::Create(canvas, canvas);
    EXPECT_EQ(before + 1, CFreetypeUse::GetUseCount());
    int height = 0, ascent = 0, descent = 0;
    EXPECT_EQ(0, second->GetFontHeight(font, height, ascent, descent));
    renderer.SetNull();
    app.measurementRenderer.SetNull();
    // Once the fixture's renderers are released, the count returns to its starting value, and
    // second must still measure fonts.
    EXPECT_EQ(before, CFreetypeUse::GetUseCount());
    EXPECT_EQ(0, second->GetFontHeight(font, height, ascent, descent)) << "the other renderer's FreeType goes on";
    second.SetNull();
    // Only when the starting count was 1 can the test expect the library and the cache manager to
    // be gone after second is released.
    if (before == 1) {
        EXPECT_EQ(nullptr, CFreetypeUse::GetLibrary());
        EXPECT_EQ(nullptr, CFreetypeUse::GetCacheManager());
    }
}

TEST_F(TextTest, AtlasCellsOfALargeFontNeverOverlapAcrossRows)
{
    // At 100 points a few glyphs fill a row of the atlas: '[' opens the second row and is its
    // tallest cell, the rest of that row is short, and the third row must start below '['.
    RCPtr<LFont> const font = LFont::Create(kFamily, 100, 0);
    StringT<> const text("ace|mnos[uvwxzr123");
    Draw(text, font);
    std::vector<TQTest::BitmapGlyphProcessor::DrawnCell> const& cells = canvas->cells;
    ASSERT_EQ(text.GetLength(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            GLRect const& a = cells[i].source;
            GLRect const& b = cells[j].source;
            // Rectangles that only touch at an edge do not count as overlapping; they must cross
            // on both axes.
            bool const overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
            EXPECT_FALSE(overlap) << text.Narrow()[i] << " and " << text.Narrow()[j];
        }
    }
    // A top past 100 shows the last cell landed in a later row, so the overlap check covered cells
    // across rows.
    EXPECT_GT(cells.back().source.top, 100) << "the glyphs took more than one row";
}
