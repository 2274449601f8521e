// Glyph atlases: cell placement, growth, the dirty part and uploads, without FreeType or GL.
#include <gtest/gtest.h>
#include <vector>

#include "TQFramework/Renderer/Font.h"
#include "TQFramework/Renderer/FontRenderer/GlyphAtlas.h"

using namespace TQ;

namespace {
// This atlas counts uploads instead of sending pixels to a texture, checks that each upload's
// stride is kWidth, and draws no cells.
class TestAtlas : public LGlyphAtlas {
public:
    static RCPtr<TestAtlas> Create(float fontSize)
    {
        // The font size sets the height of the first row: 11 points gives a row 11 pixels high.
        return RCPtr<TestAtlas>(new TestAtlas(LFont::Create("Atlas Test Font", fontSize, 0)));
    }

    void DrawCell(GLRect const&, GLRect const&) override {}

    int uploads = 0;

protected:
    using LGlyphAtlas::LGlyphAtlas;
    void LoadTexture(GlyphImage const& atlas) override
    {
        ++uploads;
        EXPECT_EQ(static_cast<unsigned long>(kWidth), atlas.GetStride());
    }
};

// A glyph image whose every pixel is `value`.
RCPtr<LGlyphProcessor::GlyphImage> Image(unsigned long width, unsigned long height, unsigned char value = 0xAB)
{
    std::vector<unsigned char> pixels(width * height, value);
    // The stride equals the width, so the rows of the pixel vector are packed with no gap.
    return LGlyphProcessor::GlyphImage::Create(width, height, static_cast<int>(width), pixels.data());
}

struct Cell {
    long x, y;
};

Cell Place(LGlyphAtlas& atlas, unsigned long width, unsigned long height)
{
    LGlyphProcessor::SCachedGlyph glyph;
    atlas.PlaceGlyphImage(*Image(width, height), glyph);
    // Place returns the top-left corner of the cell that the atlas chose for the image.
    return Cell{glyph.atlasX, glyph.atlasY};
}
}  // namespace

TEST(GlyphAtlas, ANewElevenPointFontPreparesSixteenRows)
{
    RCPtr<TestAtlas> const atlas = TestAtlas::Create(11);
    ASSERT_TRUE(!!atlas->GetAtlas());
    EXPECT_EQ(512u, atlas->GetAtlas()->GetWidth());
    EXPECT_EQ(512u, atlas->GetAtlas()->GetStride());
    // 16 is the smallest power of two that holds the 11-pixel first row.
    EXPECT_EQ(16u, atlas->GetAtlas()->GetHeight());
    EXPECT_EQ(11, atlas->GetRowHeight());
    // A new atlas is dirty as a whole, so the first upload sends all of it.
    EXPECT_EQ(RectT<float>(0, 0, 512, 16), atlas->GetDirtyRect());
}

TEST(GlyphAtlas, CellsGoLeftToRightWithABorderOfOnePixel)
{
    RCPtr<TestAtlas> const atlas = TestAtlas::Create(11);
    struct Case {
        unsigned long width, height;
        long x, y, penAfter;
    } const cases[] = {{5, 9, 1, 1, 7}, {10, 3, 8, 1, 19}, {0, 0, 20, 1, 21}, {7, 12, 22, 1, 30}};
    for (Case const& c : cases) {
        Cell const cell = Place(*atlas, c.width, c.height);
        EXPECT_EQ(c.x, cell.x) << c.width;
        EXPECT_EQ(c.y, cell.y) << c.width;
        EXPECT_EQ(c.penAfter, atlas->GetPenX()) << c.width;
    }
    // The 12-high cell plus one border pixel above and one below gives 14, which is more than the
    // font's 11.
    EXPECT_EQ(14, atlas->GetRowHeight()) << "the tallest cell, border included";
    // The 12-high cell placed at (22, 1) covers rows 1 to 12, so (22, 12) is its last row.
    EXPECT_EQ(0xAB, *atlas->GetAtlas()->GetPixelPtr(22, 12));
    EXPECT_EQ(0, *atlas->GetAtlas()->GetPixelPtr(21, 12)) << "border column";
}

TEST(GlyphAtlas, ACellThatWouldReachTheRightEdgeStartsARowBelowTheTallestCell)
{
    RCPtr<TestAtlas> const atlas = TestAtlas::Create(8);
    Place(*atlas, 100, 20);                   // pen 102, row height 22
    Place(*atlas, 300, 4);                    // pen 404
    Cell const last = Place(*atlas, 104, 4);  // 404 + 106 = 510 still fits
    EXPECT_EQ(405, last.x);
    Cell const wrapped = Place(*atlas, 1, 4);  // 510 + 3 reaches 512
    EXPECT_EQ(1, wrapped.x);
    // The new row starts at the old row's height of 22, and the cell sits one pixel below that.
    EXPECT_EQ(23, wrapped.y);
    EXPECT_EQ(3, atlas->GetPenX());
}

TEST(GlyphAtlas, TheFirstCellOfANewRowCountsForTheRowsHeight)
{
    RCPtr<TestAtlas> const atlas = TestAtlas::Create(8);
    Place(*atlas, 508, 4);                    // fills the first row, height 8 (the font's size)
    Cell const tall = Place(*atlas, 10, 40);  // new row at 8, 42 high with its border
    EXPECT_EQ(9, tall.y);
    Place(*atlas, 480, 2);                   // same row
    Cell const next = Place(*atlas, 30, 2);  // 12 + 482 + 32 reaches 512
    EXPECT_EQ(8 + 42 + 1, next.y) << "the row after is placed below the tall first cell, not over it";
    EXPECT_EQ(0xAB, *atlas->GetAtlas()->GetPixelPtr(tall.x, tall.y + 39)) << "the tall cell is intact";
}

TEST(GlyphAtlas, HeightIsAlwaysAPowerOfTwoAndGrowthMarksTheWholeAtlas)
{
    RCPtr<TestAtlas> const atlas = TestAtlas::Create(11);
    atlas->UploadFontTexture();
    EXPECT_TRUE(atlas->GetDirtyRect().IsEmpty());
    unsigned long previous = atlas->GetAtlas()->GetHeight();
    for (int i = 0; i < 60; ++i) {
        Place(*atlas, 200, 30);
        unsigned long const height = atlas->GetAtlas()->GetHeight();
        // h & (h - 1) is zero only when h is a power of two.
        EXPECT_EQ(0u, height & (height - 1)) << height;
        if (height != previous) {
            // When the atlas grows, the whole new height must be uploaded again.
            EXPECT_EQ(RectT<float>(0, 0, 512, static_cast<float>(height)), atlas->GetDirtyRect());
        }
        previous = height;
    }
    EXPECT_EQ(1024u, previous);  // 30 rows of 32 below the first 11
}

TEST(GlyphAtlas, UploadsOnlyWhatChangedSinceTheLastUpload)
{
    RCPtr<TestAtlas> const atlas = TestAtlas::Create(11);
    atlas->UploadFontTexture();
    atlas->UploadFontTexture();
    // The second upload has nothing dirty, so it sends nothing.
    EXPECT_EQ(1, atlas->uploads);
    Place(*atlas, 4, 6);
    EXPECT_EQ(RectT<float>(0, 0, 6, 8), atlas->GetDirtyRect()) << "the cell at (1, 1), inflated by one";
    Place(*atlas, 4, 6);
    // The second cell sits at x 7, since the pen was 1 + 4 + 1 = 6. Its right edge is 11, which
    // the one-pixel inflation makes 12.
    EXPECT_EQ(RectT<float>(0, 0, 12, 8), atlas->GetDirtyRect());
    atlas->UploadFontTexture();
    atlas->UploadFontTexture();
    EXPECT_EQ(2, atlas->uploads);
    Place(*atlas, 0, 0);
    atlas->UploadFontTexture();
    EXPECT_EQ(2, atlas->uploads) << "an empty image changes nothing";
}

TEST(GlyphAtlas, AnImageWiderThanTheAtlasIsCutToIt)
{
    RCPtr<TestAtlas> const atlas = TestAtlas::Create(11);
    Place(*atlas, 20, 4);
    Cell const wide = Place(*atlas, 700, 3);
    // A cell wider than any row begins a new row at x 1 and is cut off at column 511.
    EXPECT_EQ(1, wide.x);
    auto const& pixels = atlas->GetAtlas();
    for (long y = wide.y; y < wide.y + 3; ++y)
        EXPECT_EQ(0xAB, *pixels->GetPixelPtr(511, y));
    EXPECT_EQ(0, *pixels->GetPixelPtr(0, wide.y + 3)) << "nothing spills into the next row";
    EXPECT_EQ(0, *pixels->GetPixelPtr(0, wide.y + 1)) << "nor into the row's own border column";
}

TEST(GlyphAtlas, AnImageWiderThanTheAtlasOnItsLastRowsStaysInsideTheBuffer)
{
    RCPtr<TestAtlas> const atlas = TestAtlas::Create(2);
    Cell const wide = Place(*atlas, 1500, 4);  // a spill would run two rows past the atlas's end
    auto const& pixels = atlas->GetAtlas();
    ASSERT_EQ(8u, pixels->GetHeight());
    // Size 2 gives a first row 2 pixels high, so the wide cell wraps to y 3. Its rows 3 to 6 plus
    // the border row 7 make the atlas 8 high, and the cut keeps every write inside those rows.
    EXPECT_EQ(3, wide.y);
    EXPECT_EQ(0xAB, *pixels->GetPixelPtr(511, 6));
    EXPECT_EQ(0, *pixels->GetPixelPtr(0, 7));
}

TEST(GlyphAtlas, KeepsGlyphsByCode)
{
    RCPtr<TestAtlas> const atlas = TestAtlas::Create(11);
    // Looking up a code that was never stored returns a glyph whose code is 0.
    EXPECT_EQ(0u, atlas->FindGlyph('A').code);
    LGlyphProcessor::SCachedGlyph glyph;
    glyph.code = 0x1F3B5;
    glyph.glyphIndex = 77;
    glyph.metrics.right = 300;
    atlas->StoreGlyph(glyph);
    EXPECT_EQ(77u, atlas->FindGlyph(0x1F3B5).glyphIndex);
    EXPECT_EQ(300, atlas->FindGlyph(0x1F3B5).metrics.right) << "box edges beyond a byte are kept";
    // 0xF3B5 is the low 16 bits of the stored code. It must not match, which shows codes are kept
    // whole.
    EXPECT_EQ(0u, atlas->FindGlyph(0xF3B5).code);
    EXPECT_EQ(1u, atlas->GetGlyphCount());
}
