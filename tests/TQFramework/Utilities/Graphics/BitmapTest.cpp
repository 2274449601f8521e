// The bitmap model shared by the builds: path cache, sub-bitmaps, handles, filled bitmaps,
// pixels and writable copies.
#include <gtest/gtest.h>

#include "BitmapTestImages.h"
#include "TQFramework/Utilities/Graphics/Bitmap.h"

using namespace TQ;

namespace {
class BitmapTest : public ::testing::Test {
protected:
    TempFolder folder;
};

// Same byte-packing helper as in the colourise tests: alpha in the top byte, then red, green and
// blue.
ColorF ColorOfBytes(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a)
{
    return ColorF(a << 24 | r << 16 | g << 8 | b);
}
}  // namespace

TEST_F(BitmapTest, OnePathGivesOneObjectUntilTheLastOutsideReferenceGoes)
{
    StringT<> const path = WritePNG(folder, "sheet.png", CoordinateImage(4, 3));
    // Counts are compared against this value because the cache is shared by every test in the
    // process.
    std::size_t const cachedBefore = LBitmap::GetCachedCount();
    int firstHandle = 0;
    {
        // While a reference is held, two Create calls with one path return the same object and add
        // one cache entry.
        ConstRCPtr<LBitmap> const first = LBitmap::Create(path);
        ConstRCPtr<LBitmap> const second = LBitmap::Create(path);
        ASSERT_TRUE(!!first);
        EXPECT_EQ(first, second);
        EXPECT_EQ(RectT<long>(0, 0, 4, 3), first->GetRectInParent());
        EXPECT_EQ(path, first->GetFilename());
        EXPECT_EQ(cachedBefore + 1, LBitmap::GetCachedCount());
        // The handle is kept so it can be compared after the bitmap is released.
        firstHandle = first->GetHandle();
    }
    // Once the last reference leaves scope the entry leaves the cache, so the next Create loads
    // afresh and gets a new handle.
    EXPECT_EQ(cachedBefore, LBitmap::GetCachedCount());
    ConstRCPtr<LBitmap> const reloaded = LBitmap::Create(path);
    ASSERT_TRUE(!!reloaded);
    EXPECT_NE(firstHandle, reloaded->GetHandle());
}

TEST_F(BitmapTest, APathThatDoesNotLoadIsNotCachedAndIsTriedAgain)
{
    StringT<> const path = folder.PathOf("later.png");
    std::size_t const cachedBefore = LBitmap::GetCachedCount();
    // A failed load returns null and leaves no entry, so writing the file later and calling Create
    // again succeeds.
    EXPECT_FALSE(LBitmap::Create(path));
    EXPECT_FALSE(LBitmap::Create(path));
    EXPECT_EQ(cachedBefore, LBitmap::GetCachedCount());

    WritePNG(folder, "later.png", CoordinateImage(2, 2));
    EXPECT_TRUE(!!LBitmap::Create(path));
}

TEST_F(BitmapTest, AFileThatIsNoImageGivesNull)
{
    // Bytes that are no image and a descriptor naming a missing file both give null.
    EXPECT_FALSE(LBitmap::Create(folder.Write("text.png", {'h', 'e', 'l', 'l', 'o'})));
    LBitmap::BitmapDescriptor const descriptor{folder.PathOf("missing.png"), RectT<long>(0, 0, 1, 1)};
    EXPECT_FALSE(LBitmap::Create(descriptor));
}

TEST_F(BitmapTest, ClonesNeverChainAndAnEmptyRectangleMeansTheWholeBitmap)
{
    ConstRCPtr<LBitmap> const root = LBitmap::Create(WritePNG(folder, "root.png", CoordinateImage(40, 40)));
    ASSERT_TRUE(!!root);
    // Cloning a sub-bitmap attaches the new one to the root with offsets added: (10, 10) + (5, 5)
    // = (15, 15). An empty rectangle clones all of the source, here (10, 10, 20, 20).
    ConstRCPtr<LBitmap> const sub = root->Clone(RectT<long>(10, 10, 20, 20));
    ConstRCPtr<LBitmap> const subOfSub = sub->Clone(RectT<long>(5, 5, 4, 4));
    EXPECT_EQ(root, sub->GetParent());
    EXPECT_EQ(root, subOfSub->GetParent());
    EXPECT_EQ(RectT<long>(15, 15, 4, 4), subOfSub->GetRectInParent());
    EXPECT_EQ(RectT<long>(10, 10, 20, 20), sub->Clone(RectT<long>())->GetRectInParent());
    EXPECT_EQ(SizeT<long>(4, 4), subOfSub->GetSize());
    EXPECT_EQ(root->GetFilename(), subOfSub->GetFilename());
    EXPECT_TRUE(subOfSub->IsValid());
}

TEST_F(BitmapTest, DescriptorsCutTheirRectangleOutOfTheCachedRoot)
{
    StringT<> const path = WritePNG(folder, "parts.png", CoordinateImage(8, 8));
    // A descriptor gives a sub-bitmap at its rectangle whose parent is the same root that Create
    // returns for the path.
    ConstRCPtr<LBitmap> const part = LBitmap::Create(LBitmap::BitmapDescriptor{path, RectT<long>(2, 3, 4, 5)});
    ASSERT_TRUE(!!part);
    EXPECT_EQ(LBitmap::Create(path), part->GetParent());
    EXPECT_EQ(RectT<long>(2, 3, 4, 5), part->GetRectInParent());
}

TEST_F(BitmapTest, EveryRootHasItsOwnHandleAndSubBitmapsShareTheirRoots)
{
    ConstRCPtr<LBitmap> const a = LBitmap::Create(WritePNG(folder, "a.png", CoordinateImage(4, 4)));
    ConstRCPtr<LBitmap> const b = LBitmap::Create(WritePNG(folder, "b.png", CoordinateImage(4, 4)));
    RCPtr<LBitmap> const filled1 = LBitmap::CreateFilledBitmap(SizeT<long>(1, 1), ColorF(1, 1, 1, 1));
    RCPtr<LBitmap> const filled2 = LBitmap::CreateFilledBitmap(SizeT<long>(1, 1), ColorF(1, 1, 1, 1));
    ASSERT_TRUE(!!a && !!b);
    // Each root, loaded from a file or filled, gets a non-zero handle of its own. A sub-bitmap
    // reports its root's handle and native bitmap, and the static GetHandle of a null pointer
    // gives 0.
    EXPECT_NE(0, a->GetHandle());
    EXPECT_NE(a->GetHandle(), b->GetHandle());
    EXPECT_NE(0, filled1->GetHandle());
    EXPECT_NE(filled1->GetHandle(), filled2->GetHandle());
    EXPECT_NE(a->GetHandle(), filled1->GetHandle());
    ConstRCPtr<LBitmap> const sub = a->Clone(RectT<long>(1, 1, 2, 2));
    EXPECT_EQ(a->GetHandle(), sub->GetHandle());
    EXPECT_EQ(a->GetHandle(), LBitmap::GetHandle(sub));
    EXPECT_EQ(0, LBitmap::GetHandle(ConstRCPtr<LBitmap>()));
    EXPECT_EQ(a->GetNativeBitmap(), sub->GetNativeBitmap());
}

TEST_F(BitmapTest, FilledBitmapsNeedBothSidesAndHoldTheColour)
{
    // A zero width or height throws runtime_error.
    EXPECT_THROW(LBitmap::CreateFilledBitmap(SizeT<long>(0, 5), ColorF(1, 0, 0, 1)), std::runtime_error);
    EXPECT_THROW(LBitmap::CreateFilledBitmap(SizeT<long>(5, 0), ColorF(1, 0, 0, 1)), std::runtime_error);
    RCPtr<LBitmap> const red = LBitmap::CreateFilledBitmap(SizeT<long>(2, 3), ColorF(1, 0, 0, 1));
    EXPECT_EQ(RectT<long>(0, 0, 2, 3), red->GetRectInParent());
    EXPECT_FALSE(red->HasParent());
    EXPECT_EQ(ColorF(1, 0, 0, 1), red->GetPixel(1, 2));
    // Components become bytes: 0.2 x 255 = 51 = 0x33, then 0x66, 0x99 and 0xCC for 0.4, 0.6 and
    // 0.8.
    EXPECT_EQ(ColorOfBytes(0x33, 0x66, 0x99, 0xCC),
              LBitmap::CreateFilledBitmap(SizeT<long>(1, 1), ColorF(0.2f, 0.4f, 0.6f, 0.8f))->GetPixel(0, 0));
}

TEST_F(BitmapTest, GradientsAreNotSupported)
{
    EXPECT_THROW(LBitmap::CreateGradientFilledBitmap(SizeT<long>(2, 2), ColorF(1, 0, 0, 1), ColorF(0, 0, 1, 1),
                                                     PointT<long>(0, 0), PointT<long>(2, 2), false),
                 std::domain_error);
}

TEST_F(BitmapTest, PixelsOfAPNGKeepTheirChannels)
{
    // The second pixel's bytes 0x10, 0x20, 0x30, 0x40 come back as red, green, blue and alpha.
    TestPNG const image = TestPNG::FromRGBA(2, 1, {0xFF, 0x00, 0x00, 0xFF, 0x10, 0x20, 0x30, 0x40});
    ConstRCPtr<LBitmap> const bitmap = LBitmap::Create(WritePNG(folder, "red.png", image));
    ASSERT_TRUE(!!bitmap);
    EXPECT_EQ(ColorF(1, 0, 0, 1), bitmap->GetPixel(0, 0));
    EXPECT_EQ(ColorOfBytes(0x10, 0x20, 0x30, 0x40), bitmap->GetPixel(1, 0));
}

TEST_F(BitmapTest, SubBitmapPixelsAreReadAtTheirOffsetInTheRoot)
{
    ConstRCPtr<LBitmap> const root = LBitmap::Create(WritePNG(folder, "grid.png", CoordinateImage(16, 16)));
    ASSERT_TRUE(!!root);
    ConstRCPtr<LBitmap> const sub = root->Clone(RectT<long>(3, 5, 4, 4));
    // Pixel (1, 2) of a sub-bitmap at (3, 5) reads root pixel (4, 7), whose coordinate-image
    // channels are R = 4 and G = 7.
    EXPECT_EQ(ColorOfBytes(4, 7, 0x80, 0xFF), sub->GetPixel(1, 2));
}

TEST_F(BitmapTest, WritableCopiesOwnTheCopiedArea)
{
    ConstRCPtr<LBitmap> const root = LBitmap::Create(WritePNG(folder, "copy.png", CoordinateImage(64, 64)));
    ASSERT_TRUE(!!root);
    // A writable copy of a sub-bitmap has no parent, no file name and its own handle, and its
    // origin moves to (0, 0). Its pixel (0, 0) holds the root's (10, 20), and (29, 39) holds (39,
    // 59).
    RCPtr<LBitmap> const copy = root->Clone(RectT<long>(10, 20, 30, 40))->GetWriteable();
    EXPECT_FALSE(copy->HasParent());
    EXPECT_EQ(RectT<long>(0, 0, 30, 40), copy->GetRectInParent());
    EXPECT_TRUE(copy->GetFilename().IsEmpty());
    EXPECT_NE(root->GetHandle(), copy->GetHandle());
    EXPECT_EQ(ColorOfBytes(10, 20, 0x80, 0xFF), copy->GetPixel(0, 0));
    EXPECT_EQ(ColorOfBytes(39, 59, 0x80, 0xFF), copy->GetPixel(29, 39));
}
