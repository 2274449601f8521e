// Windows bodies of the bitmap: GDI+ images from files and "GDIPLUS" resources, the path
// cache's keys, locked pixels in B, G, R, A order and one lock per image at a time.
// windows.h comes before the other Windows headers.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <gtest/gtest.h>

#include "BitmapTestImages.h"
#include "TQFramework/Utilities/Graphics/Bitmap.h"
#include "tests/support/GdiplusEnvironmentWin.h"

using namespace TQ;

namespace {
// The four bytes of pixel (x, y) in memory order, as GetPixelBytes returns them.
std::vector<std::uint8_t> BytesOf(RCPtr<LBitmapData> const& data, unsigned long x, unsigned long y)
{
    std::uint8_t const* const bytes = data->GetPixelBytes(x, y);
    return std::vector<std::uint8_t>(bytes, bytes + 4);
}
}  // namespace

TEST(BitmapWinTest, EmbeddedImagesAreFoundByNameInAnyCase)
{
    ConstRCPtr<LBitmap> const plinth = LBitmap::Create(StringT<>(L"::Plinth1.png"));
    ASSERT_TRUE(!!plinth);
    // The names differ only in case, so the cache returns the very same bitmap object, compared
    // here by pointer.
    EXPECT_EQ(plinth, LBitmap::Create(StringT<>(L"::PLINTH1.PNG")));
    EXPECT_EQ(plinth, LBitmap::Create(StringT<>(L"::plinth1.Png")));
    EXPECT_EQ(RectT<long>(0, 0, 2, 2), plinth->GetRectInParent());
    EXPECT_EQ(ColorF(1, 0, 0, 1), plinth->GetPixel(0, 0));
    EXPECT_EQ(ColorF(0, 0, 1, 1), plinth->GetPixel(0, 1));
    // The clone starts at (1, 0) of the plinth, so its own pixel (0, 0) reads that pixel, which is
    // green.
    EXPECT_EQ(ColorF(0, 1, 0, 1), plinth->Clone(RectT<long>(1, 0, 1, 1))->GetPixel(0, 0));
    // An unknown resource name gives a null pointer rather than an empty bitmap.
    EXPECT_FALSE(LBitmap::Create(StringT<>(L"::Missing.png")));
}

TEST(BitmapWinTest, PathsThatDifferInCaseShareOneBitmap)
{
    TempFolder folder;
    StringT<> const path = WritePNG(folder, "Sheet.png", CoordinateImage(3, 3));
    ConstRCPtr<LBitmap> const bitmap = LBitmap::Create(path);
    ASSERT_TRUE(!!bitmap);
    // The upper- and lower-cased forms of the file path map to the same cache entry.
    EXPECT_EQ(bitmap, LBitmap::Create(path.ToUpper()));
    EXPECT_EQ(bitmap, LBitmap::Create(path.ToLower()));
}

TEST(BitmapWinTest, PixelsLieInMemoryAsOneARGBWord)
{
    RCPtr<LBitmap> const red = LBitmap::CreateFilledBitmap(SizeT<long>(2, 2), ColorF(1, 0, 0, 1));
    RCPtr<LBitmapData> const data = red->GetData();
    ASSERT_EQ(2u, data->GetWidth());
    // Red as bytes: blue 0, green 0, red 0xFF, alpha 0xFF.
    EXPECT_EQ((std::vector<std::uint8_t>{0x00, 0x00, 0xFF, 0xFF}), BytesOf(data, 1, 1));
    // Read as one 32-bit word on little-endian Windows, the same pixel puts alpha in the top byte
    // and red below it, giving 0xFFFF0000.
    EXPECT_EQ(0xFFFF0000u, *data->GetPixelPtr(0, 0));
}

TEST(BitmapWinTest, ASubBitmapsDataCoversItsWholeRoot)
{
    ConstRCPtr<LBitmap> const plinth = LBitmap::Create(StringT<>(L"::Plinth1.png"));
    ASSERT_TRUE(!!plinth);
    RCPtr<LBitmapData> const data = plinth->Clone(RectT<long>(1, 1, 1, 1))->GetData();
    // The data spans the root's 2 x 2 pixels, not the 1 x 1 clone, and is addressed in root
    // coordinates, so (1, 1) is the root's own bottom-right pixel.
    EXPECT_EQ(2u, data->GetWidth());
    EXPECT_EQ(2u, data->GetHeight());
    EXPECT_EQ((std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0x80}), BytesOf(data, 1, 1));
}

TEST(BitmapWinTest, ARefusedLockGivesDataWithoutPixels)
{
    RCPtr<LBitmap> const bitmap = LBitmap::CreateFilledBitmap(SizeT<long>(4, 4), ColorF(0, 1, 0, 1));
    {
        RCPtr<LBitmapData> const first = bitmap->GetData();
        // The first lock is still held, so this one is refused and its data reports no pixels and
        // a zero size.
        RCPtr<LBitmapData> const second = bitmap->GetData();
        ASSERT_NE(nullptr, first->GetPixelPtr(0, 0));
        EXPECT_EQ(nullptr, second->GetPixelPtr(0, 0));
        EXPECT_EQ(nullptr, second->GetPixelBytes(0, 0));
        EXPECT_EQ(0u, second->GetWidth());
        EXPECT_EQ(0u, second->GetHeight());
    }
    // Both data objects went out of scope above, which released the lock, so the bitmap can be
    // locked again.
    RCPtr<LBitmapData> const again = bitmap->GetData();
    EXPECT_EQ(4u, again->GetWidth());
    // Green in B, G, R, A order.
    EXPECT_EQ((std::vector<std::uint8_t>{0x00, 0xFF, 0x00, 0xFF}), BytesOf(again, 3, 3));
}
