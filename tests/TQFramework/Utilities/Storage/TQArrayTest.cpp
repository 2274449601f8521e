/*
 * Tests the framework array's index checks, growth, copying, sorting and iteration through its
 * interfaces. Contents reads any IArray through GetCount and operator[] into a vector, so whole
 * sequences can be compared, and Numbers builds arrays with AppendItem. Bad indices fail in two
 * ways: count-changing calls return Result::InvalidArgument and leave the array unchanged, while
 * GetAt, RemoveItem and RemoveLast throw std::out_of_range. Iterator handles are element
 * addresses, and they are null while the array has no storage.
 */
#include "TQFramework/Utilities/Storage/TQArray.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "TQFramework/System/KeyCode.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {
namespace {

using String = StringT<>;

template <class T>
std::vector<T> Contents(IArray<T> const& array)
{
    std::vector<T> contents;
    for (unsigned long i = 0; i < array.GetCount(); ++i)
        contents.push_back(array[i]);
    return contents;
}

Array<unsigned long> Numbers(std::vector<unsigned long> const& values)
{
    Array<unsigned long> array;
    for (unsigned long value : values)
        array.AppendItem(value);
    return array;
}

using Values = std::vector<unsigned long>;

TEST(Array, EmptyArrayHasNullPointerAndHandles)
{
    Array<String> array;
    EXPECT_EQ(array.GetPtr(), nullptr);
    EXPECT_EQ(array.GetIteratorHandleBegin(), nullptr);
    EXPECT_EQ(array.GetIteratorHandleEnd(), nullptr);
    void* const somewhere = &array;
    // With no storage, offsetting any handle, even a non-null one, gives null.
    EXPECT_EQ(array.OffsetIteratorHandle(somewhere, 3), nullptr);
    EXPECT_EQ(array.OffsetIteratorHandle(nullptr, -3), nullptr);
    EXPECT_EQ(array.GetIndexOf(String("a")), -1);
}

TEST(Array, HandlesAreElementAddressesClampedToTheArray)
{
    Array<unsigned long> array = Numbers({1, 2, 3});
    void* const begin = array.GetIteratorHandleBegin();
    void* const last = &array[2];
    EXPECT_EQ(begin, array.GetPtr());
    EXPECT_EQ(array.GetIteratorHandleEnd(), array.GetPtr() + 3);
    // Offsets are clamped. One before begin stays at begin. Two past index 2 would be index 4, but
    // it stops at the end handle, GetPtr() + 3.
    EXPECT_EQ(array.OffsetIteratorHandle(begin, -1), begin);
    EXPECT_EQ(array.OffsetIteratorHandle(last, 2), array.GetIteratorHandleEnd());
    EXPECT_EQ(array.OffsetIteratorHandle(begin, 1), &array[1]);
    EXPECT_EQ(array.OffsetIteratorHandle(last, -2), begin);
}

TEST(Array, GetAtTestsTheIndex)
{
    Array<String> array;
    array.AppendItem("a");
    Array<String> const& constArray = array;
    EXPECT_EQ(array.GetAt(0).Narrow(), "a");
    EXPECT_THROW(array.GetAt(1), std::out_of_range);
    EXPECT_THROW(constArray.GetAt(1), std::out_of_range);
}

TEST(Array, SetCountAddsDefaultElements)
{
    Array<unsigned long> numbers;
    // SetCount returns the new count and value-initializes new elements: 0, a null pointer, an
    // empty string, an invalid key.
    EXPECT_EQ(numbers.SetCount(2), 2);
    EXPECT_EQ(Contents(numbers), (Values{0, 0}));

    Array<int*> pointers;
    pointers.SetCount(1);
    EXPECT_EQ(pointers[0], nullptr);

    Array<String> strings;
    strings.SetCount(1);
    EXPECT_EQ(strings[0].Narrow(), "");

    Array<KeyCode> codes;
    codes.SetCount(1);
    EXPECT_TRUE(codes[0].IsInvalidKey());

    // Shrinking to zero frees the storage, so GetPtr is null again.
    EXPECT_EQ(codes.SetCount(0), 0);
    EXPECT_EQ(codes.GetPtr(), nullptr);
}

TEST(Array, InsertChecksTheIndex)
{
    struct Case {
        unsigned long index, count;
        TQResult result;
        Values after;
    };
    // Insert adds count default elements at index and returns the new count. Index 3 (the end) is
    // allowed, giving 5; index 4 is past the count of 3 and is refused. A zero count changes
    // nothing.
    for (Case const& c : {Case{3, 2, 5, {1, 2, 3, 0, 0}}, Case{4, 1, Result::InvalidArgument, {1, 2, 3}},
                          Case{1, 0, 3, {1, 2, 3}}, Case{0, 1, 4, {0, 1, 2, 3}}}) {
        Array<unsigned long> array = Numbers({1, 2, 3});
        EXPECT_EQ(array.Insert(c.index, c.count), c.result) << c.index << ", " << c.count;
        EXPECT_EQ(Contents(array), c.after) << c.index << ", " << c.count;
    }
}

TEST(Array, RemoveChecksTheRange)
{
    struct Case {
        unsigned long index, count;
        TQResult result;
        Values after;
    };
    // Remove returns the new count. A start equal to the count is refused even with a zero count.
    // 1 + 3 would reach past index 2. A count of ~0ul makes index plus count wrap around, and it
    // is refused as well.
    for (Case const& c : {Case{1, 0, 3, {1, 2, 3}}, Case{3, 0, Result::InvalidArgument, {1, 2, 3}},
                          Case{1, 3, Result::InvalidArgument, {1, 2, 3}}, Case{0, 2, 1, {3}},
                          Case{1, ~0ul, Result::InvalidArgument, {1, 2, 3}}}) {
        Array<unsigned long> array = Numbers({1, 2, 3});
        EXPECT_EQ(array.Remove(c.index, c.count), c.result) << c.index << ", " << c.count;
        EXPECT_EQ(Contents(array), c.after) << c.index << ", " << c.count;
    }
}

TEST(Array, InsertItemReturnsTheIndex)
{
    Array<unsigned long> array = Numbers({1, 2});
    // InsertItem and AppendItem return the index the item went to: 2, then 3 for the fourth
    // element.
    EXPECT_EQ(array.InsertItem(2, 9), 2);
    EXPECT_EQ(array.AppendItem(7), 3);
    EXPECT_EQ(array.InsertItem(5, 8), Result::InvalidArgument);
    EXPECT_EQ(Contents(array), (Values{1, 2, 9, 7}));
}

TEST(Array, InsertItemOfOwnElementCopiesIt)
{
    Array<String> array;
    array.AppendItem("a");
    array.AppendItem("b");
    // array[1] refers into the array's own storage. The test requires b to be taken before the
    // elements shift, so b lands at 0 and the old b moves to 2.
    array.InsertItem(0, array[1]);
    EXPECT_EQ(array[0].Narrow(), "b");
    EXPECT_EQ(array[2].Narrow(), "b");
}

TEST(Array, RemoveItemPastTheCountThrowsAndChangesNothing)
{
    Array<unsigned long> array = Numbers({1, 2});
    unsigned long out = 5;
    // A throw leaves both the array and out untouched, so out still holds 5.
    EXPECT_THROW(array.RemoveItem(2, out), std::out_of_range);
    EXPECT_EQ(out, 5u);
    EXPECT_EQ(Contents(array), (Values{1, 2}));
    // Returns the new count and writes the removed value into out.
    EXPECT_EQ(array.RemoveItem(0, out), 1);
    EXPECT_EQ(out, 1u);
    Array<unsigned long> empty;
    EXPECT_THROW(empty.RemoveLast(out), std::out_of_range);
}

TEST(Array, AppendAddsTheSourceInOrder)
{
    Array<unsigned long> array = Numbers({1, 2});
    EXPECT_EQ(array.Append(Array<unsigned long>()), 2);
    EXPECT_EQ(array.Append(Numbers({3, 4, 5})), 5);
    EXPECT_EQ(Contents(array), (Values{1, 2, 3, 4, 5}));
}

TEST(Array, AppendToItselfDoublesTheContents)
{
    Array<String> array;
    array.AppendItem("a");
    array.AppendItem("b");
    // The source grows while it is appended. Only its original two elements are added, giving 4.
    EXPECT_EQ(array.Append(array), 4);
    ASSERT_EQ(array.GetCount(), 4u);
    EXPECT_EQ(array[2].Narrow(), "a");
    EXPECT_EQ(array[3].Narrow(), "b");
}

TEST(Array, CopyAndSwap)
{
    Array<unsigned long> array = Numbers({7, 8, 9});
    array.Copy(Numbers({1, 2}));
    EXPECT_EQ(Contents(array), (Values{1, 2}));
    // Swap returns 0; index 2 is past the count of 2 and is refused.
    EXPECT_EQ(array.Swap(0, 1), 0);
    EXPECT_EQ(Contents(array), (Values{2, 1}));
    EXPECT_EQ(array.Swap(0, 2), Result::InvalidArgument);
    EXPECT_EQ(array.Clear(), 0);
    EXPECT_TRUE(array.IsEmpty());
}

TEST(Array, CopyConstructionCopiesEveryElement)
{
    Array<String> array;
    array.AppendItem("a");
    Array<String> copy(array);
    // Copy construction copies the elements, so a change to the source doesn't reach the copy.
    array[0] = "b";
    EXPECT_EQ(copy[0].Narrow(), "a");
}

TEST(Array, SortOrdersByLessThanOrByTheGivenFunction)
{
    Array<unsigned long> array = Numbers({3, 1, 2});
    EXPECT_EQ(array.Sort(), 0);
    EXPECT_EQ(Contents(array), (Values{1, 2, 3}));
    // The comparator plays the role of less-than, so a > b sorts in descending order.
    EXPECT_EQ(array.Sort([](unsigned long a, unsigned long b) { return a > b; }), 0);
    EXPECT_EQ(Contents(array), (Values{3, 2, 1}));
}

TEST(Array, WalkThroughTheInterface)
{
    Array<unsigned long> array = Numbers({4, 5, 6});
    IIterable<unsigned long>& list = array;
    IteratorT<unsigned long> iterator = list.GetBegin();
    unsigned long sum = 0;
    for (unsigned long i = 0; i < list.GetCount(); ++i)
        sum += iterator.GetCurrentMoveNext();
    EXPECT_EQ(sum, 15u);
    EXPECT_EQ(iterator.GetHandle(), list.GetIteratorHandleEnd());
    EXPECT_EQ(list.GetIndexOf(6), 2);
}

}  // namespace
}  // namespace TQ
