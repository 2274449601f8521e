// Linux bodies of the bitmap: sizes from the file header, pixel bytes in R, G, B, A order,
// the GdkPixbuf fallback for files the PNG reader refuses.
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

#include "BitmapTestImages.h"
#include "TQFramework/Utilities/Graphics/Bitmap.h"

using namespace TQ;

namespace {
class BitmapUnixTest : public ::testing::Test {
protected:
    TempFolder folder;
};

// Copies the four bytes stored for pixel (x, y) in memory order, so the tests can check the
// channel layout.
std::vector<std::uint8_t> BytesOf(RCPtr<LBitmapData> const& data, unsigned long x, unsigned long y)
{
    std::uint8_t const* const bytes = data->GetPixelBytes(x, y);
    return std::vector<std::uint8_t>(bytes, bytes + 4);
}
}  // namespace

TEST_F(BitmapUnixTest, TheSizeIsKnownBeforeAnyPixelIsRead)
{
    StringT<> const path = WritePNG(folder, "wide.png", CoordinateImage(279, 21));
    ConstRCPtr<LBitmap> const bitmap = LBitmap::Create(path);
    ASSERT_TRUE(!!bitmap);
    // The rectangle is already right straight after Create, before any GetData or GetPixel call.
    EXPECT_EQ(RectT<long>(0, 0, 279, 21), bitmap->GetRectInParent());
}

TEST_F(BitmapUnixTest, PixelsDecodedLaterKeepTheRootsSize)
{
    StringT<> const path = WritePNG(folder, "changing.png", CoordinateImage(3, 2));
    ConstRCPtr<LBitmap> const bitmap = LBitmap::Create(path);
    ASSERT_TRUE(!!bitmap);
    // The file is replaced by a 1 x 1 image after Create. The data decoded afterwards still
    // reports the 3 x 2 size from the load, and pixel (2, 1) reads as an all-zero ColorF.
    WritePNG(folder, "changing.png", TestPNG::FromRGBA(1, 1, {1, 2, 3, 4}));
    RCPtr<LBitmapData> const data = bitmap->GetData();
    EXPECT_EQ(3u, data->GetWidth());
    EXPECT_EQ(2u, data->GetHeight());
    EXPECT_EQ(ColorF(), bitmap->GetPixel(2, 1));
}

TEST_F(BitmapUnixTest, FilledPixelsLieInMemoryAsRedGreenBlueAlpha)
{
    RCPtr<LBitmap> const red = LBitmap::CreateFilledBitmap(SizeT<long>(2, 2), ColorF(1, 0, 0, 1));
    // Filled bitmaps store R, G, B, A: red is FF 00 00 FF, and (0.2, 0.4, 0.6, 0.8) is 33 66 99
    // CC.
    EXPECT_EQ((std::vector<std::uint8_t>{0xFF, 0x00, 0x00, 0xFF}), BytesOf(red->GetData(), 1, 1));
    RCPtr<LBitmap> const mixed = LBitmap::CreateFilledBitmap(SizeT<long>(1, 1), ColorF(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ((std::vector<std::uint8_t>{0x33, 0x66, 0x99, 0xCC}), BytesOf(mixed->GetData(), 0, 0));
}

TEST_F(BitmapUnixTest, PNGPixelsLieInMemoryAsInTheFile)
{
    ConstRCPtr<LBitmap> const bitmap =
        LBitmap::Create(WritePNG(folder, "red.png", TestPNG::FromRGBA(1, 1, {0xFF, 0x00, 0x00, 0x80})));
    ASSERT_TRUE(!!bitmap);
    // PNG bytes are kept as stored: red stays 0xFF next to alpha 0x80, not scaled by it.
    EXPECT_EQ((std::vector<std::uint8_t>{0xFF, 0x00, 0x00, 0x80}), BytesOf(bitmap->GetData(), 0, 0));
}

TEST_F(BitmapUnixTest, SubBitmapsHaveNoPixelsOfTheirOwn)
{
    ConstRCPtr<LBitmap> const root = LBitmap::Create(WritePNG(folder, "root.png", CoordinateImage(4, 4)));
    ASSERT_TRUE(!!root);
    // Asking a sub-bitmap for its own data throws domain_error.
    EXPECT_THROW(root->Clone(RectT<long>(1, 1, 2, 2))->GetData(), std::domain_error);
}

TEST_F(BitmapUnixTest, OtherFormatsDecodeThroughGdkPixbuf)
{
    // A 2 x 1 image with a red and a blue pixel, as a BMP the PNG reader refuses.
    std::vector<std::uint8_t> const bmp = {'B',  'M',  62,   0,    0,    0,    0, 0, 0, 0, 54, 0, 0, 0,  // file header
                                           40,   0,    0,    0,    2,    0,    0, 0, 1, 0, 0,  0, 1, 0, 24, 0,
                                           0,    0,    0,    0,    8,    0,    0, 0,  // info header
                                           0x13, 0x0B, 0,    0,    0x13, 0x0B, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0,  //
                                           0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0, 0};  // B, G, R rows
    // The BMP loads with its 2 x 1 size and comes out as red then blue.
    ConstRCPtr<LBitmap> const bitmap = LBitmap::Create(folder.Write("picture.bmp", bmp));
    ASSERT_TRUE(!!bitmap);
    EXPECT_EQ(RectT<long>(0, 0, 2, 1), bitmap->GetRectInParent());
    EXPECT_EQ(ColorF(1, 0, 0, 1), bitmap->GetPixel(0, 0));
    EXPECT_EQ(ColorF(0, 0, 1, 1), bitmap->GetPixel(1, 0));
}

TEST_F(BitmapUnixTest, PixelsOutsideTheRootAreTransparent)
{
    ConstRCPtr<LBitmap> const root = LBitmap::Create(WritePNG(folder, "small.png", CoordinateImage(2, 2)));
    ASSERT_TRUE(!!root);
    // Reads left or right of a 2 x 2 root give an all-zero ColorF.
    EXPECT_EQ(ColorF(), root->GetPixel(-1, 0));
    EXPECT_EQ(ColorF(), root->GetPixel(2, 0));
    // Pixel (1, 0) of a sub-bitmap at (1, 1) is root pixel (2, 1), past the right edge, so it is
    // zero as well.
    EXPECT_EQ(ColorF(), root->Clone(RectT<long>(1, 1, 1, 1))->GetPixel(1, 0));
}

TEST(BitmapExitTest, ABitmapStillHeldWhenTheProgramEndsDoesNotReachIntoTheGoneCache)
{
    // The threadsafe death-test style runs the child in a fresh execution of the test binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto const holdAndExit = [] {
        {
            TempFolder folder;
            // The heap-held pointer is never deleted, so the bitmap reference is still alive when
            // std::exit runs static destructors.
            new ConstRCPtr<LBitmap>(LBitmap::Create(WritePNG(folder, "held.png", CoordinateImage(2, 2))));
        }
        std::exit(0);  // with the bitmap still held
    };
    // Passing means the child exited with code 0 while static objects were torn down; the empty
    // pattern accepts any output.
    EXPECT_EXIT(holdAndExit(), testing::ExitedWithCode(0), "");
}
