// Tints and colourised bitmaps, alike in both builds.
#include <gtest/gtest.h>

#include "BitmapTestImages.h"
#include "TQFramework/ControlBase/Colorizer.h"
#include "TQFramework/Utilities/Graphics/Bitmap.h"

using namespace TQ;

namespace {
RCPtr<LColorizer> Solid(ColorF const& color)
{
    // Solid fill with the same colour at both ends.
    return LColorizer::Create("solid", LColorizer::kSolidFill, color, color, 0, 0, 1, 1);
}

RCPtr<LColorizer> Linear(ColorF const& start, ColorF const& end)
{
    // Gradient from start to end; the tests expect it to be rejected with domain_error unless both
    // colours match.
    return LColorizer::Create("linear", LColorizer::kLinearGradient, start, end, 0, 0, 1, 1);
}

ColorF ColorOfBytes(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a)
{
    // Packs byte channels as ARGB with alpha in the top byte, then unpacks them into a ColorF, so
    // expectations can be written in bytes.
    return ColorF(a << 24 | r << 16 | g << 8 | b);
}

class BitmapColorizeTest : public ::testing::Test {
protected:
    // Writes a 16 x 16 PNG in which pixel i has channels i, 255 - i, i * 7 and i * 3, each
    // truncated to a byte, and loads it for every test.
    void SetUp() override
    {
        // Every byte value turns up in some channel.
        std::vector<std::uint8_t> rgba;
        for (unsigned i = 0; i < 16 * 16; ++i)
            rgba.insert(rgba.end(), {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7), std::uint8_t(i * 3)});
        image = LBitmap::Create(WritePNG(folder, "tint.png", TestPNG::FromRGBA(16, 16, rgba)));
        ASSERT_TRUE(!!image);
    }

    // Declared before image, so image is released before the folder is destroyed.
    TempFolder folder;
    ConstRCPtr<LBitmap> image;
};
}  // namespace

TEST_F(BitmapColorizeTest, AmountZeroChangesNothing)
{
    // GetWriteable gives a bitmap distinct from image, so image stays as the reference for
    // comparison.
    RCPtr<LBitmap> const copy = image->GetWriteable();
    LBitmap::ApplyColorizer(copy, Solid(ColorF(0.3f, 0.6f, 0.9f, 1)), 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(image->GetPixel(x, y), copy->GetPixel(x, y)) << x << ", " << y;
}

TEST_F(BitmapColorizeTest, OpaqueWhiteAtFullAmountMakesWhiteAndKeepsAlpha)
{
    RCPtr<LBitmap> const copy = image->GetWriteable();
    // At amount 1 a solid colour replaces red, green and blue, and alpha comes from the original
    // pixel.
    LBitmap::ApplyColorizer(copy, Solid(ColorF(1, 1, 1, 1)), 1);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ColorF const pixel = copy->GetPixel(x, y);
            ASSERT_EQ(ColorF(1, 1, 1, image->GetPixel(x, y).a), pixel) << x << ", " << y;
        }
    }
}

TEST_F(BitmapColorizeTest, HalfwayTintsMixTheChannels)
{
    RCPtr<LBitmap> const black = LBitmap::CreateFilledBitmap(SizeT<long>(2, 2), ColorOfBytes(0, 0, 200, 0x40));
    LBitmap::ApplyColorizer(black, Solid(ColorF(1, 0, 0, 1)), 0.5f);
    // red: (0 x 0.5 + 0.5) x 255 + 0.5 = 128; blue: (200 / 255 x 0.5) x 255 + 0.5 = 100
    EXPECT_EQ(ColorOfBytes(128, 0, 100, 0x40), black->GetPixel(1, 1));
}

TEST_F(BitmapColorizeTest, ATintOfASubBitmapsCopyLeavesTheSourceAlone)
{
    // The clone at (4, 4, 2, 2) is a sub-bitmap of image. The colourised result is a new 2 x 2
    // bitmap placed at its own origin, and the source pixel keeps its colour.
    ConstRCPtr<LBitmap> const part = image->Clone(RectT<long>(4, 4, 2, 2));
    RCPtr<LBitmap> const tinted =
        LBitmap::CreateColorizedBitmap(Solid(ColorF(1, 1, 1, 1)), 1, part->GetSize(), part, ConstRCPtr<LBitmap>());
    EXPECT_EQ(RectT<long>(0, 0, 2, 2), tinted->GetRectInParent());
    EXPECT_EQ(ColorF(1, 1, 1, part->GetPixel(1, 1).a), tinted->GetPixel(1, 1));
    EXPECT_NE(ColorF(1, 1, 1, part->GetPixel(1, 1).a), part->GetPixel(1, 1));
}

TEST_F(BitmapColorizeTest, WithoutSourceAMaskIsTintedAndNoMaskGivesAFill)
{
    // With no source, the mask keeps its alpha and takes the colour.
    RCPtr<LBitmap> const tintedMask =
        LBitmap::CreateColorizedBitmap(Solid(ColorF(1, 1, 1, 1)), 1, SizeT<long>(16, 16), ConstRCPtr<LBitmap>(), image);
    EXPECT_EQ(ColorF(1, 1, 1, image->GetPixel(3, 2).a), tintedMask->GetPixel(3, 2));

    // With neither source nor mask the result is a plain fill: blue at amount 0.2 gets alpha 0.2 x
    // 255 = 51 and full blue.
    RCPtr<LBitmap> const fill = LBitmap::CreateColorizedBitmap(Solid(ColorF(0, 0, 1, 1)), 0.2f, SizeT<long>(3, 1),
                                                               ConstRCPtr<LBitmap>(), ConstRCPtr<LBitmap>());
    EXPECT_EQ(RectT<long>(0, 0, 3, 1), fill->GetRectInParent());
    EXPECT_EQ(ColorOfBytes(0, 0, 255, 51), fill->GetPixel(2, 0));
}

TEST_F(BitmapColorizeTest, UnsupportedAndInvalidRequestsThrow)
{
    RCPtr<LBitmap> const copy = image->GetWriteable();
    RCPtr<LColorizer> const gradient = Linear(ColorF(1, 0, 0, 1), ColorF(0, 0, 1, 1));
    // Gradients with differing colours give domain_error from both calls. An extra bitmap argument
    // to ApplyColorizer does too, as do a source and a mask together.
    EXPECT_THROW(LBitmap::ApplyColorizer(copy, gradient, 1), std::domain_error);
    EXPECT_THROW(LBitmap::CreateColorizedBitmap(gradient, 1, SizeT<long>(2, 2)), std::domain_error);
    EXPECT_THROW(LBitmap::ApplyColorizer(copy, Solid(ColorF(1, 0, 0, 1)), 1, image), std::domain_error);
    EXPECT_THROW(LBitmap::CreateColorizedBitmap(Solid(ColorF(1, 0, 0, 1)), 1, SizeT<long>(2, 2), image, image),
                 std::domain_error);
    // A null bitmap, a null colorizer or a zero side give runtime_error instead.
    EXPECT_THROW(LBitmap::ApplyColorizer(RCPtr<LBitmap>(), Solid(ColorF(1, 0, 0, 1)), 1), std::runtime_error);
    EXPECT_THROW(LBitmap::ApplyColorizer(copy, ConstRCPtr<LColorizer>(), 1), std::runtime_error);
    EXPECT_THROW(LBitmap::CreateColorizedBitmap(Solid(ColorF(1, 0, 0, 1)), 1, SizeT<long>(0, 2)), std::runtime_error);
}

TEST_F(BitmapColorizeTest, AGradientOfOneColourIsASolidFill)
{
    // A linear gradient whose two colours match is accepted and fills like a solid.
    RCPtr<LBitmap> const fill =
        LBitmap::CreateColorizedBitmap(Linear(ColorF(0, 1, 0, 1), ColorF(0, 1, 0, 1)), 1, SizeT<long>(2, 2));
    EXPECT_EQ(ColorF(0, 1, 0, 1), fill->GetPixel(1, 1));
}
