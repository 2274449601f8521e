/*
 * Tests the byte buffer template. The tests cover how it rounds block sizes up to multiples of its
 * first template argument, and when it keeps a larger block within the spare room its second
 * argument allows. They also check the ranges that fills and typed accessors accept, and what is
 * left behind when the allocator refuses a block. Bytes fixes everything except those two
 * arguments, and FailingAllocator replaces the system allocator so that requests can be refused.
 * The last two tests check that copies of the reference-counted LBuffer types get their own block,
 * sized to the bytes in use.
 */
#include "TQFramework/Utilities/Storage/Buffer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "TQFramework/Utilities/Storage/LBuffer.h"

namespace TQ {
namespace {

// Only the first two arguments vary between tests: the rounding unit and the spare room allowed.
template <unsigned long G, unsigned long S>
using Bytes = BufferT<G, S, 8, char*, &GetSystemAllocator>;

// Writes first, first + 1, … over every byte in use, so a later check can tell which byte ended up
// where; 'a' over four bytes gives "abcd".
template <class B>
void Fill(B& buffer, char first)
{
    for (unsigned long i = 0; i < buffer.GetSizeBytes(); ++i)
        buffer.template GetPtr<char>()[i] = static_cast<char>(first + i);
}

TEST(BufferT, EmptyBufferHoldsNoBlock)
{
    // Even with 128 spare bytes allowed, a zero size obtains no block at all.
    Bytes<1, 128> buffer(0, 0, true);
    EXPECT_EQ(buffer.GetRawPtr(), nullptr);
    EXPECT_EQ(buffer.GetAllocatedSize(), 0u);
    EXPECT_EQ(buffer.GetSizeBytes(), 0u);
}

TEST(BufferT, SetSizeBytesObtainsBlocksInMultiplesOfTheGranularity)
{
    Bytes<16, 0> buffer(0, 0, false);
    // With a unit of 16, 17 bytes round up to a 32-byte block.
    EXPECT_EQ(buffer.SetSizeBytes(17), 17);
    EXPECT_EQ(buffer.GetAllocatedSize(), 32u);
    Fill(buffer, 'a');
    // 20 still fits the 32-byte block, so no new block is taken and the byte Fill wrote at 16
    // survives.
    EXPECT_EQ(buffer.SetSizeBytes(20), 20);
    EXPECT_EQ(buffer.GetAllocatedSize(), 32u);
    EXPECT_EQ(buffer.GetPtr<char>()[16], 'a' + 16);  // same block, bytes kept
    // 33 needs a third unit: 48.
    EXPECT_EQ(buffer.SetSizeBytes(33), 33);
    EXPECT_EQ(buffer.GetAllocatedSize(), 48u);
    // Unlike a resize within the spare room, setting the size to 0 gives the block back.
    EXPECT_EQ(buffer.SetSizeBytes(0), 0);
    EXPECT_EQ(buffer.GetAllocatedSize(), 0u);
    EXPECT_EQ(buffer.GetRawPtr(), nullptr);
}

TEST(BufferT, ResizeKeepsTheBlockWithinTheSlack)
{
    {
        // G = 4, S = 0: up to G - 1 spare bytes stay.
        Bytes<4, 0> buffer(8, 0, false);
        Fill(buffer, 'a');
        // 8 - 5 = 3 spare bytes is under the unit of 4, so the block stays.
        EXPECT_EQ(buffer.ResizeBytes(5), 5);
        EXPECT_EQ(buffer.GetAllocatedSize(), 8u);
        // 4 spare bytes reach the unit, so the block shrinks to exactly 4 and keeps its first
        // bytes.
        EXPECT_EQ(buffer.ResizeBytes(4), 4);
        EXPECT_EQ(buffer.GetAllocatedSize(), 4u);
        EXPECT_EQ(std::memcmp(buffer.GetPtr<char>(), "abcd", 4), 0);
    }
    {
        // G = 1, S = 128.
        Bytes<1, 128> buffer(200, 0, false);
        // 200 - 72 = 128 spare bytes is exactly the allowance, so the block stays.
        EXPECT_EQ(buffer.ResizeBytes(72), 72);
        EXPECT_EQ(buffer.GetAllocatedSize(), 200u);
        // 129 spare bytes exceed the allowance, so the block shrinks to 71.
        EXPECT_EQ(buffer.ResizeBytes(71), 71);
        EXPECT_EQ(buffer.GetAllocatedSize(), 71u);
    }
    {
        // G = 16, S = 6400.
        Bytes<16, 6400> buffer(0, 0, false);
        EXPECT_EQ(buffer.ResizeBytes(4), 4);
        EXPECT_EQ(buffer.GetAllocatedSize(), 16u);
        // 16 spare bytes are well within 6400, so the block outlives a zero size.
        EXPECT_EQ(buffer.ResizeBytes(0), 0);
        EXPECT_EQ(buffer.GetAllocatedSize(), 16u);
        EXPECT_EQ(buffer.GetSizeBytes(), 0u);
    }
}

TEST(BufferT, GrowthKeepsEveryOldByteAndHasNoGrowthFactor)
{
    Bytes<1, 0> buffer(10, 0, false);
    Fill(buffer, 'A');
    // The new block is exactly the asked size, not a multiple of the old one.
    EXPECT_EQ(buffer.ResizeBytes(1000), 1000);
    EXPECT_EQ(buffer.GetAllocatedSize(), 1000u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(buffer.GetPtr<char>()[i], 'A' + i);
}

TEST(BufferT, ResizeToZeroPastTheSlackGivesTheBlockBack)
{
    Bytes<1, 0> buffer(10, 0, false);
    // With no spare room allowed, all 10 bytes are spare, so the block goes; a later resize takes
    // a fresh exact block.
    EXPECT_EQ(buffer.ResizeBytes(0), 0);
    EXPECT_EQ(buffer.GetAllocatedSize(), 0u);
    EXPECT_EQ(buffer.GetRawPtr(), nullptr);
    EXPECT_EQ(buffer.ResizeBytes(3), 3);
    EXPECT_EQ(buffer.GetAllocatedSize(), 3u);
}

TEST(BufferT, ConstructorReservationSurvivesOnlyWithinTheSlack)
{
    // A reservation of 1000 for 10 bytes leaves 990 spare bytes, over 128, so only 10 are kept;
    // 100 leaves 90, within the allowance.
    Bytes<1, 128> large(10, 1000, true);
    EXPECT_EQ(large.GetAllocatedSize(), 10u);
    Bytes<1, 128> kept(10, 100, true);
    EXPECT_EQ(kept.GetAllocatedSize(), 100u);
    EXPECT_EQ(kept.GetSizeBytes(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(kept.GetPtr<char>()[i], 0);
}

TEST(BufferT, FillRangesAreChecked)
{
    Bytes<1, 0> buffer(4, 0, true);
    // -1 fills from the offset to the end: bytes 1 to 3.
    EXPECT_EQ(buffer.FillN('x', 1, -1), 0);
    EXPECT_EQ(std::memcmp(buffer.GetPtr<char>(), "\0xxx", 4), 0);
    // An offset equal to the size is accepted and writes nothing; one past it is refused.
    EXPECT_EQ(buffer.FillN('y', 4, -1), 0);
    EXPECT_EQ(buffer.FillN('y', 5, -1), Result::InvalidArgument);
    // 2 + 3 runs past 4 bytes, so the call is refused and nothing is written.
    EXPECT_EQ(buffer.FillN('z', 2, 3), Result::InvalidArgument);
    EXPECT_EQ(std::memcmp(buffer.GetPtr<char>(), "\0xxx", 4), 0);
    EXPECT_EQ(buffer.FillN('z', 4, 0), 0);

    Bytes<1, 0> odd(7, 0, true);
    // The count is in 16-bit words: 7 bytes hold 3 whole words, and the last byte stays zero.
    EXPECT_EQ(odd.FillW(0xABAB, 0, -1), 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<unsigned char>(odd.GetPtr<char>()[i]), 0xAB);
    EXPECT_EQ(odd.GetPtr<char>()[6], 0);
    // The offset is in bytes: 3 words from byte 1 end at byte 6, inside 7; from byte 2 they would
    // need byte 7.
    EXPECT_EQ(odd.FillW(1, 1, 3), 0);  // an odd offset is allowed
    EXPECT_EQ(odd.FillW(1, 2, 3), Result::InvalidArgument);
}

TEST(BufferT, TypedAccessorsCheckTheirOffsets)
{
    Bytes<1, 0> buffer(4, 0, true);
    // A typed pointer is given only if all of its bytes fit: a short at 2 covers bytes 2 and 3,
    // while one at 3 would need byte 4.
    EXPECT_EQ(buffer.GetPtr<unsigned short>(2), reinterpret_cast<unsigned short*>(buffer.GetPtr<char>() + 2));
    EXPECT_EQ(buffer.GetPtr<unsigned short>(3), nullptr);
    EXPECT_EQ(buffer.GetPtr<char>(4), nullptr);
    EXPECT_EQ(buffer.GetPtr<char>(0xFFFFFFFFul), nullptr);

    Bytes<1, 0> seven(7, 0, true);
    // Counts only whole elements: 7 bytes hold 3 shorts.
    EXPECT_EQ(seven.GetSize<unsigned short>(), 3u);
    // Resize counts in elements: 3 four-byte values make 12 bytes.
    EXPECT_EQ(seven.Resize<std::uint32_t>(3), 3);
    EXPECT_EQ(seven.GetSizeBytes(), 12u);
}

// Refuses every block after the first `sAllowed` requests.
struct FailingAllocator : SystemAllocator {
    // Post-decrement: a request succeeds while the count was positive, so after sAllowed requests
    // every one gets null.
    void* Alloc(unsigned long size) override { return sAllowed-- > 0 ? SystemAllocator::Alloc(size) : nullptr; }
    void* Realloc(void* block, unsigned long size) override
    {
        return sAllowed-- > 0 ? SystemAllocator::Realloc(block, size) : nullptr;
    }
    // A single static instance, so every call through the template's function pointer gets the
    // same allocator and counter.
    static IAllocator* Get()
    {
        static FailingAllocator allocator;
        return &allocator;
    }
    static inline int sAllowed = 0;
};

TEST(BufferT, RefusedBlocksNeverLeaveASizeWithoutStorage)
{
    // Only the constructor's block is allowed.
    FailingAllocator::sAllowed = 1;
    BufferT<1, 0, 8, char*, &FailingAllocator::Get> buffer(8, 0, true);
    ASSERT_EQ(buffer.GetSizeBytes(), 8u);
    // A refused growth leaves the old block, its size and its bytes as they were.
    EXPECT_TRUE(Result::Failed(buffer.ResizeBytes(100)));
    EXPECT_EQ(buffer.GetSizeBytes(), 8u);  // the old block and its bytes stay
    EXPECT_EQ(buffer.GetAllocatedSize(), 8u);
    // A refused SetSizeBytes ends with no block and a size of 0, never a size without storage.
    EXPECT_TRUE(Result::Failed(buffer.SetSizeBytes(100)));
    EXPECT_EQ(buffer.GetSizeBytes(), 0u);
    EXPECT_EQ(buffer.GetAllocatedSize(), 0u);
    EXPECT_TRUE(Result::Failed(buffer.Resize<int>(4)));
}

TEST(LBufferT, CopiesShareNothing)
{
    RCPtr<LIBuffer> source = LByteBuffer::Create(5, 0, true);
    std::memcpy(source->GetRawPtr(), "abcde", 5);

    // 8 bytes from offset 2: the three source bytes past the offset, then zeros.
    RCPtr<LIBuffer> tail = source->CreateCopy(8, 2);
    EXPECT_EQ(tail->GetSizeBytes(), 8u);
    EXPECT_EQ(std::memcmp(tail->GetRawPtr(), "cde\0\0\0\0\0", 8), 0);
    EXPECT_EQ(std::memcmp(source->CreateCopy(2, 2)->GetRawPtr(), "cd", 2), 0);
    // An offset equal to the source size copies nothing and gives all zeros.
    EXPECT_EQ(std::memcmp(source->CreateCopy(4, 5)->GetRawPtr(), "\0\0\0\0", 4), 0);

    // The copy without arguments is downcast, so a null result means it is not an LIBuffer.
    RCPtr<LIBuffer> whole = RCPtr<LIBuffer>::Downcast(source->CreateCopy());
    ASSERT_FALSE(!whole);
    EXPECT_NE(whole->GetRawPtr(), source->GetRawPtr());
    EXPECT_EQ(std::memcmp(whole->GetRawPtr(), "abcde", 5), 0);
}

TEST(LBufferT, CopyOfABufferWithSpareRoomHasAnExactBlock)
{
    RCPtr<LIBuffer> source = LStringBuffer::Create(200, 0, true);
    // The 100 bytes dropped are within the string buffer's spare room, so its block stays at 200;
    // the copy must not inherit that room.
    source->ResizeBytes(100);
    ASSERT_EQ(source->GetAllocatedSize(), 200u);
    RCPtr<LIBuffer> copy = RCPtr<LIBuffer>::Downcast(source->CreateCopy());
    EXPECT_EQ(copy->GetSizeBytes(), 100u);
    EXPECT_EQ(copy->GetAllocatedSize(), 100u);
}

}  // namespace
}  // namespace TQ
