/*
 * Tests LPixelBuffer for 32-bit pixels and for one-byte coverage values. Create takes a width, a
 * height, a row stride in bytes and optional source data. With stride 0 and no data, rows are
 * padded up to a multiple of 16 bytes and the storage is zeroed. GetPixelPtr finds pixel (x, y) at
 * y strides plus x pixels from the start, and gives null for rows past the height. SetHeight
 * changes the number of rows, keeping existing rows and zeroing new ones.
 */
#include "TQFramework/Utilities/Storage/PixelBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace TQ {
namespace {

using Pixels32 = LPixelBuffer<std::uint32_t>;
using Coverage = LPixelBuffer<unsigned char>;

template <class T>
bool AllZero(LPixelBuffer<T>& buffer)
{
    // Reads every byte of every row, padding included.
    auto const* bytes = reinterpret_cast<unsigned char const*>(buffer.GetPixelPtr(0, 0));
    for (unsigned long i = 0; i < buffer.GetStride() * buffer.GetHeight(); ++i) {
        if (bytes[i] != 0)
            return false;
    }
    return true;
}

TEST(LPixelBuffer, RowsArePaddedToSixteenBytes)
{
    RCPtr<Pixels32> const pixels = Pixels32::Create(3, 2, 0, nullptr);
    // 3 pixels of 4 bytes make 12, padded to 16; 3 one-byte values also pad to 16; 5 pixels make
    // 20, padded to 32. An explicit stride of 20 is kept.
    EXPECT_EQ(pixels->GetStride(), 16u);
    EXPECT_TRUE(AllZero(*pixels));
    RCPtr<Coverage> const coverage = Coverage::Create(3, 2, 0, nullptr);
    EXPECT_EQ(coverage->GetStride(), 16u);
    EXPECT_TRUE(AllZero(*coverage));
    EXPECT_EQ(Pixels32::Create(5, 1, 0, nullptr)->GetStride(), 32u);
    EXPECT_EQ(Pixels32::Create(3, 2, 20, nullptr)->GetStride(), 20u);
}

TEST(LPixelBuffer, PixelAddressFollowsTheStride)
{
    RCPtr<Pixels32> const pixels = Pixels32::Create(3, 2, 0, nullptr);
    auto const* first = reinterpret_cast<unsigned char*>(pixels->GetPixelPtr(0, 0));
    // One 16-byte row plus one 4-byte pixel is 20 bytes.
    EXPECT_EQ(reinterpret_cast<unsigned char*>(pixels->GetPixelPtr(1, 1)), first + 20);
    // x = 3 is past the width but inside row 1's padding: 16 + 12 bytes, or 7 pixels, from the
    // start.
    EXPECT_EQ(pixels->GetPixelPtr(3, 1), pixels->GetPixelPtr(0, 0) + 7);  // row padding is inside the storage
    EXPECT_EQ(pixels->GetPixelPtr(0, 2), nullptr);
    EXPECT_EQ(pixels->GetPixelPtr(~0ul, ~0ul), nullptr);
    Pixels32 const& constPixels = *pixels;
    EXPECT_EQ(constPixels.GetPixelPtr(2, 1), pixels->GetPixelPtr(2, 1));
}

TEST(LPixelBuffer, DataIsCopiedWithTheGivenStride)
{
    std::vector<std::uint32_t> const data{1, 2, 3, 4, 5, 6};
    // A stride of 8 bytes is exactly two pixels, so (1, 2) is the sixth value.
    RCPtr<Pixels32> const pixels = Pixels32::Create(2, 3, 8, data.data());
    EXPECT_EQ(pixels->GetWidth(), 2u);
    EXPECT_EQ(pixels->GetHeight(), 3u);
    EXPECT_EQ(*pixels->GetPixelPtr(1, 2), 6u);
    // Source data with stride 0 leaves no pixel addressable.
    RCPtr<Pixels32> const empty = Pixels32::Create(2, 3, 0, data.data());
    EXPECT_EQ(empty->GetStride(), 0u);
    EXPECT_EQ(empty->GetPixelPtr(0, 0), nullptr);
}

TEST(LPixelBuffer, NegativeStrideIsRefused)
{
    EXPECT_THROW(Pixels32::Create(2, 2, -8, nullptr), Exception<std::logic_error>);
}

TEST(LPixelBuffer, GrowingKeepsRowsAndZeroesTheNewOnes)
{
    // 500 one-byte values pad to 512.
    RCPtr<Coverage> const glyphs = Coverage::Create(500, 16, 0, nullptr);
    ASSERT_EQ(glyphs->GetStride(), 512u);
    for (unsigned long y = 0; y < 16; ++y)
        *glyphs->GetPixelPtr(7, y) = static_cast<unsigned char>(y + 1);
    // Rows 0 to 15 keep their values and rows 16 to 31 come in zeroed.
    EXPECT_EQ(glyphs->SetHeight(32), 0);
    EXPECT_EQ(glyphs->GetHeight(), 32u);
    for (unsigned long y = 0; y < 16; ++y)
        EXPECT_EQ(*glyphs->GetPixelPtr(7, y), y + 1);
    for (unsigned long y = 16; y < 32; ++y)
        EXPECT_EQ(*glyphs->GetPixelPtr(7, y), 0);
    // Shrinking keeps the surviving rows, and row 4 is past the new height.
    EXPECT_EQ(glyphs->SetHeight(4), 0);
    EXPECT_EQ(*glyphs->GetPixelPtr(7, 3), 4);
    EXPECT_EQ(glyphs->GetPixelPtr(0, 4), nullptr);
}

TEST(LPixelBuffer, HeightWithoutStorageFails)
{
    std::vector<unsigned char> const data{1};
    RCPtr<Coverage> const strideless = Coverage::Create(1, 1, 0, data.data());
    // With caller data and stride 0 the height cannot grow: the call fails and the height stays 1,
    // while shrinking to 0 succeeds.
    EXPECT_EQ(strideless->SetHeight(2), Result::Fail);
    EXPECT_EQ(strideless->GetHeight(), 1u);
    EXPECT_EQ(strideless->SetHeight(0), 0);
}

}  // namespace
}  // namespace TQ
