/*
 * Tests LVisualPart and LVisualPartDescriptor. Parts are drawn into a RecordingRenderer, and its
 * recorded call strings are compared with those of a second renderer driven with the expected
 * calls. GetColorAtPoint is checked on CoordinateBitmap images, whose pixel colour encodes its own
 * x and y, so a returned colour names the source pixel that was sampled. The descriptor tests
 * follow the reference counts of the cycle between a descriptor, its cached part and the part's
 * back-reference. Images are written into each fixture's own TempFolder.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "SkinImages.h"
#include "SkinParts.h"
#include "TQFramework/ControlBase/VisualPart.h"
#include "tests/support/RecordingRenderer.h"

namespace TQ {
namespace {

using TQTest::ColourPart;
using TQTest::CoordinateBitmap;
using TQTest::CoordinateColour;
using TQTest::SolidColorizer;

// Expected for any point outside a part: alpha 0 with white colour bits.
constexpr std::uint32_t kTransparent = 0x00FFFFFFu;

RCPtr<TQTest::RecordingRenderer> MakeRenderer()
{
    return RCPtr<TQTest::RecordingRenderer>(new TQTest::RecordingRenderer());
}

// Draws at the given size into a fresh renderer, expects Draw to return 0, and joins the recorded
// calls, each ended by ";".
std::string Drawn(RCPtr<LVisualPart> const& part, SizeT<float> const& size)
{
    RCPtr<TQTest::RecordingRenderer> const renderer = MakeRenderer();
    EXPECT_EQ(part->Draw(renderer, size), 0);
    std::string all;
    for (std::string const& call : renderer->calls)
        all += call + ";";
    return all;
}

// Keeps the text before the first " |", which the cases compare as "FillRect(x,y,w,h". When
// nothing was drawn, find returns npos and the empty string comes back whole.
std::string FillOf(std::string const& drawn)
{
    return drawn.substr(0, drawn.find(" |"));
}

// An image part with no colorizer, full alpha and no mask.
RCPtr<LVisualPart> ImagePart(ConstRCPtr<LBitmap> const& bitmap, LBitmap::ResizeType resizeType)
{
    return LVisualPart::Create(StringT<>("image"), bitmap, resizeType, RCPtr<LColorizer>(), 1.0f,
                               ConstRCPtr<LBitmap>());
}

TEST(LVisualPart, ASolidPartShowsAndFillsItsColourWithTheAlphaModulated)
{
    RCPtr<LVisualPart> const part =
        ColourPart(0xFF303030, SizeT<long>(10, 10), LBitmap::RESIZE_STRETCH, 0.32f)->GetVisualPart();
    ASSERT_TRUE(!!part);
    EXPECT_FALSE(part->HasBitmap());
    EXPECT_TRUE(part->HasColorizer());
    // 0.32 × 255 = 81.6 gives alpha 0x52 (82), and the colour bytes are left unchanged.
    EXPECT_EQ(part->GetColorAtPoint(PointT<long>(3, 4)).GetARGB(), 0x52303030u);  // 0.32 x 255 = 81.6
    // The drawn-size overload gives the same colour, since a solid part is uniform.
    EXPECT_EQ(part->GetColorAtPoint(PointT<float>(3.0f, 4.0f), SizeT<float>(20.0f, 20.0f)).GetARGB(), 0x52303030u);

    RCPtr<TQTest::RecordingRenderer> const renderer = MakeRenderer();
    part->Draw(renderer, SizeT<float>(20.0f, 15.0f));
    TQTest::RecordingRenderer expected;
    ColorF fill(0xFF303030u);
    // The fill carries the part's alpha and covers the whole drawn size of 20 by 15, not the
    // part's own 10 by 10.
    fill.a *= 0.32f;
    expected.FillRect(RectT<long>(0, 0, 20, 15), fill, true);
    EXPECT_EQ(renderer->calls, expected.calls);
}

TEST(LVisualPart, ColourFillsByResizeRule)
{
    struct Case {
        LBitmap::ResizeType resizeType;
        float alpha;
        SizeT<float> drawn;
        char const* fill;
    } const cases[] = {
        {LBitmap::RESIZE_STRETCH, 1.0f, SizeT<float>(25.0f, 20.0f), "FillRect(0,0,25,20"},
        {LBitmap::RESIZE_TILE, 1.0f, SizeT<float>(25.0f, 20.0f), "FillRect(0,0,25,20"},
        {LBitmap::RESIZE_CENTER, 1.0f, SizeT<float>(25.0f, 20.0f), "FillRect(7,5,10,10"},
        {LBitmap::RESIZE_STRETCH, 1.0f, SizeT<float>(20.5f, 14.4f), "FillRect(0,0,21,14"},
        {LBitmap::RESIZE_STRETCH, 0.0f, SizeT<float>(25.0f, 20.0f), ""},
    };
    // Stretch and tile fill the whole drawn size. Center puts the own 10 by 10 at (7, 5), from (25
    // − 10) / 2 = 7.5 and (20 − 10) / 2 = 5. A drawn size of 20.5 by 14.4 fills 21 by 14, and
    // alpha 0 draws nothing, so FillOf gives "".
    for (Case const& c : cases) {
        RCPtr<LVisualPart> const part =
            ColourPart(0xFF808080, SizeT<long>(10, 10), c.resizeType, c.alpha)->GetVisualPart();
        EXPECT_EQ(FillOf(Drawn(part, c.drawn)), c.fill) << c.resizeType << " " << c.alpha;
    }
}

TEST(LVisualPart, PointsOutsideThePartAreTransparent)
{
    RCPtr<LVisualPart> const part = ColourPart(0xFF808080, SizeT<long>(10, 10))->GetVisualPart();
    // Own-size points run from 0 to 9 on each axis, so −1 and 10 fall outside on either side.
    for (PointT<long> const point :
         {PointT<long>(-1, 0), PointT<long>(0, -1), PointT<long>(10, 0), PointT<long>(0, 10)})
        EXPECT_EQ(part->GetColorAtPoint(point).GetARGB(), kTransparent) << point.x << "," << point.y;
    SizeT<float> const drawn(20.0f, 20.0f);
    // Against a drawn size of 20 by 20, both −0.5 and 20 are outside.
    for (PointT<float> const point : {PointT<float>(-0.5f, 3.0f), PointT<float>(3.0f, -2.0f),
                                      PointT<float>(20.0f, 3.0f), PointT<float>(3.0f, 20.0f)})
        EXPECT_EQ(part->GetColorAtPoint(point, drawn).GetARGB(), kTransparent) << point.x << "," << point.y;
}

TEST(LVisualPart, ATiledPartWithoutWidthOrHeightIsTransparentEverywhere)
{
    // A tile with zero width or height has nothing to repeat, so even a point inside the drawn
    // area is transparent.
    for (SizeT<long> const size : {SizeT<long>(0, 4), SizeT<long>(4, 0)}) {
        RCPtr<LVisualPart> const part = ColourPart(0xFF808080, size, LBitmap::RESIZE_TILE)->GetVisualPart();
        EXPECT_EQ(part->GetColorAtPoint(PointT<float>(3.0f, 2.0f), SizeT<float>(10.0f, 10.0f)).GetARGB(), kTransparent);
    }
}

// Gives each test its own folder for the PNG files it writes.
class LVisualPartImage : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(LVisualPartImage, WithoutColorizerTheImageIsDrawnUnchanged)
{
    ConstRCPtr<LBitmap> const bitmap = CoordinateBitmap(folder, 4, 4);
    ASSERT_TRUE(!!bitmap);
    RCPtr<LVisualPart> const part = ImagePart(bitmap, LBitmap::RESIZE_TILE);
    EXPECT_EQ(part->GetBitmap().Get(), bitmap.Get());
    // The part's size is its bitmap's own 4 by 4, not any drawn size.
    EXPECT_EQ(part->GetSize(), SizeT<long>(4, 4));
    RCPtr<TQTest::RecordingRenderer> const renderer = MakeRenderer();
    // A drawn size of 10.4 by 9.6 is recorded as a 10 by 10 rectangle.
    part->Draw(renderer, SizeT<float>(10.4f, 9.6f));
    TQTest::RecordingRenderer expected;
    expected.DrawBitmap(bitmap, RectT<long>(0, 0, 10, 10), LBitmap::RESIZE_TILE);
    EXPECT_EQ(renderer->calls, expected.calls);
    // With neither a bitmap nor a colorizer, Create returns null.
    EXPECT_TRUE(!LVisualPart::Create(StringT<>("none"), ConstRCPtr<LBitmap>(), LBitmap::RESIZE_TILE,
                                     RCPtr<LColorizer>(), 1.0f, ConstRCPtr<LBitmap>()));
}

TEST_F(LVisualPartImage, ColourAtADrawnPointFollowsTheResizeRule)
{
    struct Case {
        std::uint32_t ownSize;
        LBitmap::ResizeType resizeType;
        SizeT<float> drawn;
        PointT<float> point;
        std::uint32_t expected;
    } const cases[] = {
        {4, LBitmap::RESIZE_TILE, SizeT<float>(10, 10), PointT<float>(9.0f, 6.0f), CoordinateColour(1, 2)},
        {4, LBitmap::RESIZE_TILE, SizeT<float>(10, 10), PointT<float>(3.4f, 3.6f), CoordinateColour(3, 0)},
        {10, LBitmap::RESIZE_CENTER, SizeT<float>(30, 30), PointT<float>(10.0f, 10.0f), CoordinateColour(0, 0)},
        {10, LBitmap::RESIZE_CENTER, SizeT<float>(30, 30), PointT<float>(19.0f, 12.0f), CoordinateColour(9, 2)},
        {10, LBitmap::RESIZE_CENTER, SizeT<float>(30, 30), PointT<float>(5.0f, 5.0f), kTransparent},
        {10, LBitmap::RESIZE_STRETCH, SizeT<float>(20, 20), PointT<float>(19.0f, 19.0f), CoordinateColour(9, 9)},
        {10, LBitmap::RESIZE_STRETCH, SizeT<float>(20, 40), PointT<float>(5.0f, 39.0f), CoordinateColour(2, 9)},
        {10, LBitmap::RESIZE_STRETCH, SizeT<float>(10, 10), PointT<float>(2.4f, 3.6f), CoordinateColour(2, 4)},
        {10, LBitmap::RESIZE_STRETCH, SizeT<float>(5, 5), PointT<float>(2.0f, 3.0f), CoordinateColour(4, 6)},
        {10, LBitmap::RESIZE_STRETCH, SizeT<float>(20, 20), PointT<float>(-1.0f, 3.0f), kTransparent},
    };
    // The tile cases show that 9 and 6 wrap at 4 to read (1, 2), and that (3.4, 3.6) reads (3, 0).
    // Centring 10 in 30 offsets by 10, so (19, 12) reads (9, 2) and (5, 5) lies outside the image.
    // Stretching 10 to 20 maps (19, 19) to (9, 9), and shrinking to 5 maps (2, 3) to (4, 6).
    for (Case const& c : cases) {
        RCPtr<LVisualPart> const part = ImagePart(CoordinateBitmap(folder, c.ownSize, c.ownSize), c.resizeType);
        EXPECT_EQ(part->GetColorAtPoint(c.point, c.drawn).GetARGB(), c.expected)
            << c.ownSize << " " << c.resizeType << " at " << c.point.x << "," << c.point.y;
    }
}

TEST_F(LVisualPartImage, StretchedSmallerTheFirstShowingPixelOfTheBoxWinsColumnByColumn)
{
    struct Case {
        char const* name;
        // Each pair gives the x and y of a pixel left opaque; all other pixels are transparent.
        std::vector<std::uint32_t> opaque;  // x, y pairs
        std::uint32_t expected;
    } const cases[] = {
        {"all.png", {0, 0, 0, 1, 1, 0, 1, 1}, CoordinateColour(0, 0)},
        {"second.png", {0, 1, 1, 0, 1, 1}, CoordinateColour(0, 1)},
        {"third.png", {1, 0, 1, 1}, CoordinateColour(1, 0)},
        {"last.png", {1, 1, 2, 2}, CoordinateColour(1, 1)},
        {"none.png", {2, 0, 0, 2}, kTransparent},
    };
    // Shrinking 10 to 5 makes drawn point (0, 0) cover source pixels (0..1, 0..1). Without (0, 0),
    // the pixel (0, 1) wins over (1, 0), so column 0 is searched before column 1. Pixels (2, 0)
    // and (0, 2) lie outside the box, which leaves the "none" case transparent.
    for (Case const& c : cases) {
        RCPtr<LVisualPart> const part =
            ImagePart(TQTest::SparseBitmap(folder, c.name, 10, 10, c.opaque), LBitmap::RESIZE_STRETCH);
        ASSERT_TRUE(!!part) << c.name;
        EXPECT_EQ(part->GetColorAtPoint(PointT<float>(0.0f, 0.0f), SizeT<float>(5.0f, 5.0f)).GetARGB(), c.expected)
            << c.name;
    }
}

TEST_F(LVisualPartImage, AColorizedImageIsMadeOnceAtConstruction)
{
    ConstRCPtr<LBitmap> const bitmap = CoordinateBitmap(folder, 4, 4);
    RCPtr<LVisualPart> const part = LVisualPart::Create(StringT<>("tinted"), bitmap, LBitmap::RESIZE_STRETCH,
                                                        SolidColorizer(0xFFFFFFFF), 1.0f, ConstRCPtr<LBitmap>());
    ASSERT_TRUE(part->HasBitmap());
    // The colorizer makes a new bitmap, and the loaded one keeps its coordinate colours, as the
    // check two lines down shows.
    EXPECT_NE(part->GetBitmap().Get(), bitmap.Get());
    EXPECT_EQ(part->GetColorAtPoint(PointT<long>(1, 2)).GetARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(bitmap->GetPixel(1, 2).GetARGB(), CoordinateColour(1, 2));
    ConstRCPtr<LBitmap> const drawnBitmap = part->GetBitmap();
    RCPtr<TQTest::RecordingRenderer> const renderer = MakeRenderer();
    part->Draw(renderer, SizeT<float>(4.0f, 4.0f));
    part->Draw(renderer, SizeT<float>(8.0f, 8.0f));
    // Drawing at two sizes keeps the same bitmap, since the colorizing happens only at
    // construction.
    EXPECT_EQ(part->GetBitmap().Get(), drawnBitmap.Get());
}

TEST_F(LVisualPartImage, ASolidColourThroughAMaskIsAColorizedImageOfTheMask)
{
    ConstRCPtr<LBitmap> const mask = CoordinateBitmap(folder, 4, 4);
    RCPtr<LVisualPart> const part = LVisualPart::Create(StringT<>("masked"), SolidColorizer(0xFFFFFFFF),
                                                        SizeT<long>(4, 4), LBitmap::RESIZE_STRETCH, 1.0f, mask);
    ASSERT_TRUE(part->HasBitmap());
    // The mask is colorized into a new bitmap rather than used as it is.
    EXPECT_NE(part->GetBitmap().Get(), mask.Get());
    EXPECT_EQ(part->GetColorAtPoint(PointT<long>(1, 2)).GetARGB(), 0xFFFFFFFFu);
}

// The descriptor caches its part and the part refers back to the descriptor; the cache's
// reference is counted as contained, so the pair goes when no look holds the part.
TEST(LVisualPartDescriptor, TheCachedPartLivesWhileSomethingElseHoldsIt)
{
    RCPtr<LVisualPartDescriptor> const descriptor = ColourPart(0xFF808080, SizeT<long>(4, 4));
    // Only the test holds the descriptor so far.
    ASSERT_EQ(descriptor->GetReferenceCount(), 1);
    ConstRCPtr<LVisualPart> held = descriptor->GetVisualPart();
    EXPECT_EQ(descriptor->GetVisualPart().Get(), held.Get());
    EXPECT_EQ(descriptor->GetReferenceCount(), 2);  // the part's back-reference
    // held counts itself and the descriptor's cache, and the cache's reference is the one counted
    // as contained.
    EXPECT_EQ(held->GetReferenceCount(), 2);
    EXPECT_EQ(held->GetNumContainedReferences(), 1);

    held.SetNull();  // only the cache held it: both references go, the part with them
    EXPECT_EQ(descriptor->GetReferenceCount(), 1);

    ConstRCPtr<LVisualPart> const again = descriptor->GetVisualPart();
    ASSERT_TRUE(!!again);
    // The next GetVisualPart builds a new part, which takes its own back-reference.
    EXPECT_EQ(descriptor->GetReferenceCount(), 2);
    EXPECT_EQ(again->GetNumContainedReferences(), 1);
}

TEST(LVisualPartDescriptor, DroppingTheCacheMakesANewPartOnTheNextUse)
{
    RCPtr<LVisualPartDescriptor> const descriptor = ColourPart(0xFF808080, SizeT<long>(4, 4));
    ConstRCPtr<LVisualPart> const first = descriptor->GetVisualPart();
    descriptor->DropVisualPartReference();
    // Dropping the cache leaves first held by the test alone, while first keeps its back-reference
    // to the descriptor.
    EXPECT_EQ(first->GetReferenceCount(), 1);
    ConstRCPtr<LVisualPart> const second = descriptor->GetVisualPart();
    EXPECT_NE(second.Get(), first.Get());
    EXPECT_EQ(descriptor->GetReferenceCount(), 3);  // the test's and both parts' back-references
}

TEST(LVisualPartDescriptor, FactoriesRefuseWhatCannotDraw)
{
    // An empty image descriptor with no colour source is refused: Create returns null.
    EXPECT_TRUE(!LVisualPartDescriptor::Create(StringT<>("noImage"), LBitmap::BitmapDescriptor(),
                                               LBitmap::RESIZE_STRETCH, SolidColorizer(0xFF000000), 1.0f,
                                               LBitmap::BitmapDescriptor()));
    // A null colorizer is refused in the same way.
    EXPECT_TRUE(!LVisualPartDescriptor::Create(StringT<>("noColour"), RCPtr<LColorizer>(), SizeT<long>(4, 4),
                                               LBitmap::RESIZE_STRETCH, 1.0f, LBitmap::BitmapDescriptor()));
    LBitmap::BitmapDescriptor image;
    image.fileName = StringT<>("/nowhere/sheet.png");
    image.rect = RectT<long>(10, 20, 30, 40);
    RCPtr<LVisualPartDescriptor> const sheetPart = LVisualPartDescriptor::Create(
        StringT<>("sheet"), image, LBitmap::RESIZE_TILE, RCPtr<LColorizer>(), 0.5f, LBitmap::BitmapDescriptor());
    ASSERT_TRUE(!!sheetPart);
    // The size comes from the rect's last two values, 30 by 40, even though the file never loads.
    EXPECT_EQ(sheetPart->GetSize(), SizeT<long>(30, 40));
    EXPECT_TRUE(!sheetPart->GetVisualPart());  // the file does not load
    EXPECT_EQ(ColourPart(0xFF000000, SizeT<long>(7, 9))->GetSize(), SizeT<long>(7, 9));
}

TEST_F(LVisualPartImage, AnImagePartIsCutFromItsSheet)
{
    LBitmap::BitmapDescriptor image;
    image.fileName = WritePNG(folder, "sheet.png", CoordinateImage(8, 8));
    image.rect = RectT<long>(2, 3, 4, 5);
    RCPtr<LVisualPartDescriptor> const descriptor = LVisualPartDescriptor::Create(
        StringT<>("cut"), image, LBitmap::RESIZE_STRETCH, RCPtr<LColorizer>(), 1.0f, LBitmap::BitmapDescriptor());
    ConstRCPtr<LVisualPart> const part = descriptor->GetVisualPart();
    ASSERT_TRUE(!!part);
    EXPECT_EQ(part->GetSize(), SizeT<long>(4, 5));
    // The rect (2, 3, 4, 5) cuts a 4 by 5 part at (2, 3), so part pixel (1, 1) is sheet pixel (3,
    // 4).
    EXPECT_EQ(part->GetColorAtPoint(PointT<long>(1, 1)).GetARGB(), CoordinateColour(3, 4));
}

TEST(LVisualPart, RemovingContainedReferencesThatWereNeverCountedDoesNothing)
{
    RCPtr<LVisualPart> const part =
        LVisualPart::Create(StringT<>("free"), SolidColorizer(0xFF000000), SizeT<long>(2, 2), LBitmap::RESIZE_STRETCH,
                            1.0f, ConstRCPtr<LBitmap>());
    // A part made without a descriptor has no contained reference, so the call returns 1 and both
    // counts stay as they were.
    EXPECT_EQ(part->RemoveContainedReferences(), 1);
    EXPECT_EQ(part->GetReferenceCount(), 1);
    EXPECT_EQ(part->GetNumContainedReferences(), 0);
}

}  // namespace
}  // namespace TQ
