/*
 * Tests ArrayBuffer's counting, insertion, removal and storage through its public calls. Fill
 * resets an array to count 0 and appends each value. Contents copies the first GetCount elements
 * from GetPtr, so each check compares the stored elements as a vector. Calls that change the count
 * return the new count, or a Result code when they refuse, and the refused cases also check that
 * the contents stay as they were.
 */
#include "TQFramework/Utilities/Storage/ArrayBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace TQ {
namespace {

struct RectF {
    float x, y, width, height;
};

using Numbers = ArrayBuffer<unsigned long, 1, 0>;
using Values = std::vector<unsigned long>;

template <class T, unsigned int G, unsigned int S>
std::vector<T> Contents(ArrayBuffer<T, G, S> const& array)
{
    return std::vector<T>(array.GetPtr(), array.GetPtr() + array.GetCount());
}

void Fill(Numbers& array, Values const& values)
{
    array.SetCount(0);
    for (unsigned long value : values)
        array.AppendItem(value);
}

TEST(ArrayBuffer, NewArrayOwnsNoStorage)
{
    Numbers array;
    EXPECT_EQ(array.GetCount(), 0u);
    EXPECT_EQ(array.GetPtr(), nullptr);
    // 2147483647 is 2^31 - 1.
    EXPECT_EQ(array.GetMaxCount(), 2147483647u);
}

TEST(ArrayBuffer, SetCountZeroFillsNewElements)
{
    ArrayBuffer<double, 1, 0> doubles;
    // New elements are zero-filled, for doubles, plain structs and pointers alike.
    EXPECT_EQ(doubles.SetCount(3), 3);
    EXPECT_EQ(Contents(doubles), (std::vector<double>{0.0, 0.0, 0.0}));

    ArrayBuffer<RectF, 1, 0> rects;
    rects.SetCount(1);
    EXPECT_EQ(rects[0].x + rects[0].y + rects[0].width + rects[0].height, 0.0f);

    ArrayBuffer<int*, 1, 0> pointers;
    pointers.SetCount(2);
    EXPECT_EQ(pointers[1], nullptr);
}

TEST(ArrayBuffer, ShrinkAndRegrowZeroesTheRegrownElements)
{
    Numbers array;
    Fill(array, {1, 2, 3, 4, 5});
    EXPECT_EQ(array.SetCount(2), 2);
    // Regrowing does not bring back the 3, 4 and 5 cut off by shrinking.
    EXPECT_EQ(array.SetCount(5), 5);
    EXPECT_EQ(Contents(array), (Values{1, 2, 0, 0, 0}));
}

TEST(ArrayBuffer, Insert)
{
    struct Case {
        unsigned long index, count;
        TQResult result;
        Values after;
    };
    // Insert(index, count) opens count zeroed slots at index and returns the new count. Index 3
    // equals the count and appends; index 4 is past the end and refused. A count of 0 returns the
    // count unchanged, even at index 7.
    for (Case const& c : {Case{1, 2, 5, {1, 0, 0, 2, 3}}, Case{3, 1, 4, {1, 2, 3, 0}},
                          Case{4, 1, Result::InvalidArgument, {1, 2, 3}}, Case{7, 0, 3, {1, 2, 3}},
                          Case{0, 1, 4, {0, 1, 2, 3}}}) {
        Numbers array;
        Fill(array, {1, 2, 3});
        EXPECT_EQ(array.Insert(c.index, c.count), c.result) << c.index << ", " << c.count;
        EXPECT_EQ(Contents(array), c.after) << c.index << ", " << c.count;
    }
}

TEST(ArrayBuffer, Remove)
{
    struct Case {
        unsigned long index, count;
        TQResult result;
        Values after;
    };
    // Remove(1, 1) leaves two elements, and a range ending past the count is refused. A count of 0
    // is accepted at any index. An index of 0xFFFFFFFF is refused, and so is a count of ~0ul,
    // where index plus count would wrap.
    for (Case const& c : {Case{1, 1, 2, {1, 3}}, Case{0, 3, 0, {}}, Case{2, 2, Result::InvalidArgument, {1, 2, 3}},
                          Case{9, 0, 3, {1, 2, 3}}, Case{0xFFFFFFFF, 1, Result::InvalidArgument, {1, 2, 3}},
                          Case{1, ~0ul, Result::InvalidArgument, {1, 2, 3}}}) {
        Numbers array;
        Fill(array, {1, 2, 3});
        EXPECT_EQ(array.Remove(c.index, c.count), c.result) << c.index << ", " << c.count;
        EXPECT_EQ(Contents(array), c.after) << c.index << ", " << c.count;
    }
    Numbers empty;
    // The same index is refused on an empty array too.
    EXPECT_EQ(empty.Remove(0xFFFFFFFF, 1), Result::InvalidArgument);
}

TEST(ArrayBuffer, InsertItemAndAppendItemReturnTheNewCount)
{
    Numbers array;
    Fill(array, {1, 2});
    EXPECT_EQ(array.InsertItem(0, 9), 3);
    EXPECT_EQ(array.AppendItem(8), 4);
    EXPECT_EQ(array.InsertItem(9, 7), Result::InvalidArgument);
    EXPECT_EQ(Contents(array), (Values{9, 1, 2, 8}));
}

TEST(ArrayBuffer, InsertItemOfOwnElementSurvivesTheMove)
{
    Numbers array;
    Fill(array, {1, 2});
    // array[1] refers into the storage that the insertion moves, yet the inserted value is still
    // 2.
    EXPECT_EQ(array.InsertItem(0, array[1]), 3);
    EXPECT_EQ(Contents(array), (Values{2, 1, 2}));
}

TEST(ArrayBuffer, RemoveItemAndRemoveLast)
{
    Numbers array;
    Fill(array, {1, 2});
    unsigned long out = 7;
    // A refused removal leaves out untouched.
    EXPECT_EQ(array.RemoveItem(2, out), Result::InvalidArgument);
    EXPECT_EQ(out, 7u);
    EXPECT_EQ(array.RemoveItem(0, out), 1);
    EXPECT_EQ(out, 1u);
    EXPECT_EQ(Contents(array), (Values{2}));
    EXPECT_EQ(array.RemoveLast(out), 0);
    EXPECT_EQ(out, 2u);
    EXPECT_EQ(array.RemoveLast(out), Result::InvalidArgument);
}

TEST(ArrayBuffer, SwapClearAppendAndCopy)
{
    Numbers array;
    Fill(array, {1, 2});
    EXPECT_EQ(array.Swap(0, 1), 0);
    EXPECT_EQ(Contents(array), (Values{2, 1}));
    // Appending the array to itself doubles it from its own elements.
    EXPECT_EQ(array.Append(array), 4);
    EXPECT_EQ(Contents(array), (Values{2, 1, 2, 1}));
    Numbers other;
    Fill(other, {5});
    array.Copy(other);
    EXPECT_EQ(Contents(array), (Values{5}));
    EXPECT_EQ(array.Clear(), 0);
    EXPECT_EQ(array.GetCount(), 0u);
}

// Counts whose byte size or sum would not fit the buffer's 32-bit results are refused.
TEST(ArrayBuffer, CountsPastTheLargestAreRefused)
{
    Numbers array;
    Fill(array, {1, 2, 3});
    // Counts this large give Fail rather than InvalidArgument, and they leave the array usable.
    EXPECT_EQ(array.Insert(1, 0xFFFFFFFF), Result::Fail);
    EXPECT_EQ(array.Insert(3, 0x7FFFFFFF), Result::Fail);
    EXPECT_EQ(array.SetCount(0x7FFFFFFF), Result::Fail);
    EXPECT_EQ(array.AppendItem(4), 4);
    EXPECT_EQ(Contents(array), (Values{1, 2, 3, 4}));
}

TEST(ArrayBuffer, BoolArrayFillsByteWide)
{
    ArrayBuffer<bool, 1, 0> flags;
    flags.AppendItem(true);
    flags.AppendItem(true);
    // The three new bool slots come in false, between the two trues.
    EXPECT_EQ(flags.Insert(1, 3), 5);
    EXPECT_EQ(Contents(flags), (std::vector<bool>{true, false, false, false, true}));
}

TEST(ArrayBuffer, StorageGrowsInChunksAndKeepsItsBlockWithinTheSlack)
{
    ArrayBuffer<unsigned long, 4, 1600> pool;
    pool.SetCount(1);
    // The address of the first allocated block, compared below after further appends and after
    // emptying.
    unsigned long* const block = pool.GetPtr();
    pool.SetCount(0);
    for (unsigned long i = 0; i < 4; ++i)
        pool.AppendItem(i);
    EXPECT_EQ(pool.GetPtr(), block);  // four entries fit the first chunk
    pool.SetCount(0);
    EXPECT_EQ(pool.GetPtr(), block);  // emptied within the slack: the block stays
}

}  // namespace
}  // namespace TQ
