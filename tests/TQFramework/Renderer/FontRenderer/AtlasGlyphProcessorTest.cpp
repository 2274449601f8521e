// The caching glyph processor driven by a scripted walk: font cache slots and eviction, what it
// asks the walk for, where glyphs are drawn, the accumulated bounds and when atlases upload.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TQFramework/Renderer/Font.h"
#include "tests/support/BitmapGlyphProcessor.h"
#include "tests/support/MeasuringFake.h"
#include "tests/support/RenderingTestApplication.h"

using namespace TQ;
using TQTest::BitmapGlyphProcessor;

namespace {
using SGlyph = LGlyphProcessor::SGlyph;

class AtlasGlyphProcessorTest : public ::testing::Test {
protected:
    // measurer must be declared before app, because members start in declaration order and app is
    // built from measurer. The font height is set before any test makes a font.
    AtlasGlyphProcessorTest() : measurer(new TQTest::MeasuringFake), app(measurer)
    {
        measurer->SetFontHeight(15, -12, 3);
    }

    // Each n gives a differently named font, so each one gets its own cache slot.
    static RCPtr<LFont> Font(int n) { return LFont::Create(("Scripted Font " + std::to_string(n)).c_str(), 10, 0); }

    // A glyph as the walk hands over a newly loaded one: a box, an advance and an image of 0x80.
    static SGlyph Loaded(std::uint32_t code, float x, int width, int height, long advance64)
    {
        SGlyph glyph;
        glyph.code = code;
        glyph.x = x;
        // Offsetting the index from the code lets a test check that a cached glyph gets its index
        // back.
        glyph.glyphIndex = code + 1000;
        // The box spans x 1 to 1+width and y −height to 0, so the glyph sits on the baseline one
        // pixel right of the pen.
        glyph.metrics.left = 1;
        glyph.metrics.top = static_cast<std::int16_t>(-height);
        glyph.metrics.right = static_cast<std::int16_t>(1 + width);
        glyph.metrics.bottom = 0;
        // The advance is in 64ths of a pixel: 6 * 64 is 6 pixels, and 480 is 7.5.
        glyph.metrics.SetAdvance(advance64, 0);
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height), 0x80);
        glyph.image = LGlyphProcessor::GlyphImage::Create(width, height, width, pixels.data());
        return glyph;
    }

    // One walk step as the font renderer makes it: ask, fill in what is asked for, process.
    static int Step(LGlyphProcessor& processor, SGlyph const& loaded)
    {
        SGlyph glyph;
        glyph.code = loaded.code;
        glyph.x = loaded.x;
        // A zero need means the processor filled the glyph from its cache. Only a non-zero need
        // makes the step copy in what the renderer would load.
        int const need = processor.NeedGlyphInformation(glyph);
        if (need != 0) {
            glyph.metrics = loaded.metrics;
            glyph.glyphIndex = loaded.glyphIndex;
            glyph.image = loaded.image;
        }
        processor.ProcessGlyph(glyph);
        return need;
    }

    RCPtr<TQTest::MeasuringFake> measurer;
    TQTest::RenderingTestApplication app;
    RCPtr<BitmapGlyphProcessor> processor = BitmapGlyphProcessor::Create(64, 32, 0, 0);
};
}  // namespace

TEST_F(AtlasGlyphProcessorTest, AskForEverythingOnceAndThenForNothing)
{
    RCPtr<LFont> const font = Font(0);
    processor->ProcessingGlyphsBegin(font, LGlyphProcessor::FLAGS_MEASURE_TEXT);
    // The first sighting of a glyph asks for everything.
    EXPECT_EQ(LGlyphProcessor::NEED_ALL, Step(*processor, Loaded('A', 0, 5, 7, 6 * 64)));
    processor->ProcessingGlyphsEnd();

    processor->ProcessingGlyphsBegin(font, LGlyphProcessor::FLAGS_MEASURE_TEXT);
    SGlyph glyph;
    glyph.code = 'A';
    // From the cache: index 1000 + 'A', right 1 + 5 = 6, top −7 and an advance of 384.
    EXPECT_EQ(0, processor->NeedGlyphInformation(glyph));
    EXPECT_EQ(1000u + 'A', glyph.glyphIndex);
    EXPECT_EQ(6, glyph.metrics.right);
    EXPECT_EQ(-7, glyph.metrics.top);
    EXPECT_EQ(6 * 64, glyph.metrics.GetAdvanceX());
    glyph.code = 'B';
    EXPECT_EQ(LGlyphProcessor::NEED_ALL, processor->NeedGlyphInformation(glyph));
    processor->ProcessingGlyphsEnd();
}

TEST_F(AtlasGlyphProcessorTest, OutsideAWalkNothingIsAskedAndNothingKept)
{
    SGlyph glyph;
    glyph.code = 'A';
    // Without ProcessingGlyphsBegin, and likewise with a null font, nothing is asked for and no
    // atlas is made.
    EXPECT_EQ(0, processor->NeedGlyphInformation(glyph));
    processor->ProcessGlyph(glyph);
    EXPECT_EQ(0u, processor->atlasesMade);
    processor->ProcessingGlyphsBegin(RCPtr<LFont>(), LGlyphProcessor::FLAGS_DRAW_TEXT);
    EXPECT_EQ(0, processor->NeedGlyphInformation(glyph));
    processor->ProcessingGlyphsEnd();
    EXPECT_EQ(0u, processor->atlasesMade);
}

TEST_F(AtlasGlyphProcessorTest, SixteenFontsKeepTheirAtlasesAndASeventeenthDropsTheLeastRecentlyUsed)
{
    std::vector<RCPtr<LFont>> fonts;
    for (int i = 0; i < 17; ++i)
        fonts.push_back(Font(100 + i));
    auto use = [&](int i) {
        processor->ProcessingGlyphsBegin(fonts[i], LGlyphProcessor::FLAGS_MEASURE_TEXT);
        int const need = Step(*processor, Loaded('x', 0, 3, 3, 4 * 64));
        processor->ProcessingGlyphsEnd();
        return need;
    };
    for (int i = 0; i < 16; ++i)
        use(i);
    // Sixteen fonts fill the slots. Reusing font 0 makes font 1 the oldest, so font 16 takes font
    // 1's slot and atlas.
    EXPECT_EQ(16u, processor->atlasesAlive);
    EXPECT_EQ(0, use(0)) << "font 0 is used again and becomes the most recent";
    use(16);
    EXPECT_EQ(17u, processor->atlasesMade);
    EXPECT_EQ(16u, processor->atlasesAlive) << "the dropped font's atlas goes with its slot";
    EXPECT_EQ(0, use(0)) << "font 0 kept its atlas and glyph";
    EXPECT_EQ(LGlyphProcessor::NEED_ALL, use(1)) << "font 1 was the least recently used: its glyphs are rebuilt";
    EXPECT_EQ(18u, processor->atlasesMade);
}

TEST_F(AtlasGlyphProcessorTest, BoundsRunFromThePenToTheWholePixelAdvanceAndOverTheBoxes)
{
    processor->ProcessingGlyphsBegin(Font(1), LGlyphProcessor::FLAGS_MEASURE_TEXT);
    Step(*processor, Loaded('a', 0, 5, 7, 480));      // 7.5 pixels
    Step(*processor, Loaded('b', 7.5f, 4, 10, 320));  // 5 pixels
    GLRect bounds;
    // The pen runs 0 + 480/64 = 7.5, then 7.5 + 320/64 = 12.5 on the right. The top is −10 from
    // the taller box, and the bottom is 0 at the baseline.
    processor->GetCurrentBounds(bounds);
    processor->ProcessingGlyphsEnd();
    EXPECT_EQ(0, bounds.left);
    EXPECT_EQ(-10, bounds.top);
    EXPECT_EQ(12.5f, bounds.right);
    EXPECT_EQ(0, bounds.bottom);
    EXPECT_TRUE(processor->cells.empty()) << "measuring draws nothing";

    processor->ProcessingGlyphsBegin(Font(1), LGlyphProcessor::FLAGS_MEASURE_TEXT);
    processor->GetCurrentBounds(bounds);
    EXPECT_EQ(0, bounds.right) << "each walk starts from an empty box";
    processor->ProcessingGlyphsEnd();
}

TEST_F(AtlasGlyphProcessorTest, DrawsEachGlyphFromItsCellWithTheBaselineAscentBelowTheOrigin)
{
    processor->ProcessingGlyphsBegin(Font(2), LGlyphProcessor::FLAGS_DRAW_TEXT);
    Step(*processor, Loaded('a', 0, 5, 7, 6 * 64));
    Step(*processor, Loaded('b', 6, 4, 9, 5 * 64));
    Step(*processor, Loaded('a', 11, 5, 7, 6 * 64));
    processor->ProcessingGlyphsEnd();
    ASSERT_EQ(3u, processor->cells.size());
    // a at pen 0 spans 1 to 6, and its top is 12 − 7 = 5. b at pen 6 spans 7 to 11, and its cell
    // is packed to the right at x 8. The second a at pen 11 reuses cell (1,1) and spans 12 to 17.
    struct Expected {
        float sourceLeft, sourceTop, left, top, right, bottom;
    } const expected[] = {{1, 1, 1, 12 - 7, 6, 12}, {8, 1, 7, 12 - 9, 11, 12}, {1, 1, 12, 12 - 7, 17, 12}};
    for (std::size_t i = 0; i < 3; ++i) {
        auto const& cell = processor->cells[i];
        EXPECT_EQ(expected[i].sourceLeft, cell.source.left) << i;
        EXPECT_EQ(expected[i].sourceTop, cell.source.top) << i;
        EXPECT_EQ(cell.source.right - cell.source.left, cell.destination.right - cell.destination.left) << i;
        EXPECT_EQ(cell.source.bottom - cell.source.top, cell.destination.bottom - cell.destination.top) << i;
        EXPECT_EQ(expected[i].left, cell.destination.left) << i;
        EXPECT_EQ(expected[i].top, cell.destination.top) << i;
        EXPECT_EQ(expected[i].right, cell.destination.right) << i;
        EXPECT_EQ(expected[i].bottom, cell.destination.bottom) << i;
    }
    // The probed points are (1,5), the top-left of the first a, and (16,11), inside the last a.
    // Point (0,5) lies left of every glyph.
    EXPECT_EQ(0x80, processor->At(1, 5)) << "uploaded before it was drawn";
    EXPECT_EQ(0x80, processor->At(16, 11));
    EXPECT_EQ(0, processor->At(0, 5));
}

TEST_F(AtlasGlyphProcessorTest, UploadsAtTheStartOfADrawAndAfterEachNewGlyphOnlyWhenChanged)
{
    RCPtr<LFont> const font = Font(3);
    processor->ProcessingGlyphsBegin(font, LGlyphProcessor::FLAGS_DRAW_TEXT);
    // Starting a draw uploads the new atlas, and a newly added glyph uploads again.
    EXPECT_EQ(1u, processor->uploads) << "the new atlas";
    Step(*processor, Loaded('a', 0, 5, 7, 6 * 64));
    EXPECT_EQ(2u, processor->uploads);
    Step(*processor, Loaded('a', 6, 5, 7, 6 * 64));
    EXPECT_EQ(2u, processor->uploads) << "a cached glyph changes nothing";
    processor->ProcessingGlyphsEnd();

    processor->ProcessingGlyphsBegin(font, LGlyphProcessor::FLAGS_MEASURE_TEXT);
    Step(*processor, Loaded('b', 0, 5, 7, 6 * 64));
    processor->ProcessingGlyphsEnd();
    EXPECT_EQ(2u, processor->uploads) << "measuring never uploads";

    processor->ProcessingGlyphsBegin(font, LGlyphProcessor::FLAGS_DRAW_TEXT);
    // The glyph added while measuring changed the atlas, so this draw's start uploads it. The next
    // start, with nothing changed, does not.
    EXPECT_EQ(3u, processor->uploads) << "the glyph measured in between";
    processor->ProcessingGlyphsEnd();
    processor->ProcessingGlyphsBegin(font, LGlyphProcessor::FLAGS_DRAW_TEXT);
    processor->ProcessingGlyphsEnd();
    EXPECT_EQ(3u, processor->uploads);
}
