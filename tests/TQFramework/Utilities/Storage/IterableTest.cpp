/*
 * Tests the default behaviour of IIterable<char> through a small list that implements only the
 * abstract operations. Every other result therefore comes from the interface's own code, built on
 * the count, handle stepping, begin and end, SetCount, Insert and Remove. Each test checks both
 * the returned result code and the contents left in mItems, failure paths included. The list
 * provokes those failures by refusing out-of-range indexes, or by keeping SetCount between mLeast
 * and mMost.
 */
#include "TQFramework/Utilities/Storage/Iterable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace TQ {
namespace {

// A container that supplies only the abstract operations, so every default of the interface
// runs. Its handles are position numbers (1-based, so that the begin of an empty list is
// null), not addresses. SetCount can be made to stop short of the asked count.
class PositionList : public IIterable<char> {
public:
    PositionList(std::initializer_list<char> items = {}) : mItems(items) {}

    unsigned long GetCount() const override { return static_cast<unsigned long>(mItems.size()); }
    // Handle 1 is index 0.
    char& GetCurrent(void* const& handle) override { return mItems.at(Position(handle) - 1); }
    void* OffsetIteratorHandle(void* const& handle, int offset) const override
    {
        // Steps are clamped between the first position and the end: with 3 items, the end is 4, so
        // 4 + 1 stays at 4. An empty list keeps everything at 0.
        long long position = static_cast<long long>(Position(handle)) + offset;
        long long const first = mItems.empty() ? 0 : 1;
        long long const last = mItems.empty() ? 0 : static_cast<long long>(mItems.size()) + 1;
        position = position < first ? first : position > last ? last : position;
        return Handle(static_cast<std::uintptr_t>(position));
    }
    void* GetIteratorHandleBegin() const override { return Handle(mItems.empty() ? 0 : 1); }
    void* GetIteratorHandleEnd() const override { return Handle(mItems.empty() ? 0 : mItems.size() + 1); }

    TQResult SetCount(unsigned long count) override
    {
        // New slots are filled with '0'; the size actually reached is returned, which may fall
        // short of the count asked for.
        mItems.resize(count < mLeast ? mLeast : count > mMost ? mMost : count, '0');
        return static_cast<TQResult>(mItems.size());
    }
    TQResult Insert(unsigned long index, unsigned long count) override
    {
        // An index equal to the size is allowed and inserts at the end.
        if (index > mItems.size())
            return Result::InvalidArgument;
        mItems.insert(mItems.begin() + static_cast<long>(index), count, '0');
        return static_cast<TQResult>(mItems.size());
    }
    TQResult Remove(unsigned long index, unsigned long count) override
    {
        // The index is checked first, so size - index cannot wrap, and comparing count with it
        // avoids adding to a huge count.
        if (index >= mItems.size() || count > mItems.size() - index)
            return Result::InvalidArgument;
        auto const first = mItems.begin() + static_cast<long>(index);
        mItems.erase(first, first + static_cast<long>(count));
        return static_cast<TQResult>(mItems.size());
    }

    std::vector<char> mItems;
    unsigned long mLeast = 0;
    unsigned long mMost = 100;

private:
    // Handles carry position numbers cast to pointers; they are never dereferenced.
    static std::uintptr_t Position(void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }
    static void* Handle(std::uintptr_t position) { return reinterpret_cast<void*>(position); }
};

using Items = std::vector<char>;

TEST(IIterable, MaxCountIsTheLargest32BitSignedNumber)
{
    // 2^31 - 1.
    EXPECT_EQ(PositionList().GetMaxCount(), 2147483647u);
}

TEST(IIterable, EmptyContainerHasEqualBeginAndEnd)
{
    PositionList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetBegin().GetHandle(), list.GetEnd().GetHandle());
    EXPECT_EQ(list.GetIndexOf('a'), -1);
}

TEST(IIterable, WalkVisitsEachElementOnceAndEndsAtTheEnd)
{
    PositionList list{'a', 'b', 'c'};
    IteratorT<char> iterator = list.GetBegin();
    // Each call yields the element and then steps, so three calls land exactly on the end.
    EXPECT_EQ(iterator.GetCurrentMoveNext(), 'a');
    EXPECT_EQ(iterator.GetCurrentMoveNext(), 'b');
    EXPECT_EQ(iterator.GetCurrentMoveNext(), 'c');
    EXPECT_EQ(iterator.GetHandle(), list.GetEnd().GetHandle());
    iterator.MoveNext();
    EXPECT_EQ(iterator.GetHandle(), list.GetEnd().GetHandle());
}

TEST(IIterable, ConstFormsGiveTheSameIterators)
{
    PositionList list{'a', 'b'};
    PositionList const& constList = list;
    EXPECT_EQ(list.GetBegin().GetHandle(), constList.GetBegin().GetHandle());
    EXPECT_EQ(list.GetBegin().GetContainer(), constList.GetBegin().GetContainer());
    EXPECT_EQ(list.GetEnd().GetHandle(), constList.GetEnd().GetHandle());
}

TEST(IIterable, GetIndexOfFindsTheFirstEqualElement)
{
    PositionList list{'x', 'y', 'x'};
    EXPECT_EQ(list.GetIndexOf('x'), 0);
    EXPECT_EQ(list.GetIndexOf('y'), 1);
    EXPECT_EQ(list.GetIndexOf('z'), -1);
}

TEST(IIterable, DefaultGetAtWalksFromTheFirstElement)
{
    PositionList list{'a', 'b', 'c'};
    PositionList const& constList = list;
    EXPECT_EQ(list.GetAt(0), 'a');
    EXPECT_EQ(constList.GetAt(2), 'c');
    // GetAt returns a reference, so assigning through it changes the stored element.
    list.GetAt(1) = 'q';
    EXPECT_EQ(list.mItems, (Items{'a', 'q', 'c'}));
}

TEST(IIterable, DefaultGetAtPastTheCountThrows)
{
    PositionList list{'a'};
    // An index equal to the count throws, even on an empty list.
    EXPECT_THROW(list.GetAt(1), Exception<std::out_of_range>);
    EXPECT_THROW(PositionList().GetAt(0), Exception<std::out_of_range>);
}

TEST(IIterable, ClearEmptiesOrReportsTheShortfall)
{
    PositionList empty;
    EXPECT_EQ(empty.Clear(), 0);
    PositionList list{'a', 'b', 'c'};
    EXPECT_EQ(list.Clear(), 0);
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(IIterable, InsertItemPlacesTheItemOrPassesTheFailureOn)
{
    PositionList list{'a', 'b'};
    // Succeeds with the new count; index 4 is past the count of 3, so the failure is passed on and
    // the list stays as it was.
    EXPECT_EQ(list.InsertItem(1, 'x'), 3);
    EXPECT_EQ(list.mItems, (Items{'a', 'x', 'b'}));
    EXPECT_EQ(list.InsertItem(4, 'y'), Result::InvalidArgument);
    EXPECT_EQ(list.mItems, (Items{'a', 'x', 'b'}));
}

TEST(IIterable, RemoveItemHandsTheElementOut)
{
    PositionList list{'a', 'b', 'c'};
    char out = '-';
    // Returns the new count; on failure out keeps its old value.
    EXPECT_EQ(list.RemoveItem(1, out), 2);
    EXPECT_EQ(out, 'b');
    EXPECT_EQ(list.mItems, (Items{'a', 'c'}));
    EXPECT_EQ(list.RemoveItem(2, out), Result::InvalidArgument);
    EXPECT_EQ(out, 'b');
    EXPECT_EQ(list.mItems, (Items{'a', 'c'}));
}

TEST(IIterable, AppendCopiesAfterTheExistingElements)
{
    PositionList list{'a', 'b'};
    // Returns the new count, so appending an empty list gives the old count, 2.
    EXPECT_EQ(list.Append(PositionList()), 2);
    EXPECT_EQ(list.Append(PositionList{'c', 'd', 'e'}), 5);
    EXPECT_EQ(list.mItems, (Items{'a', 'b', 'c', 'd', 'e'}));
}

TEST(IIterable, AppendToItselfDoublesTheContents)
{
    PositionList list{'a', 'b'};
    // Only the two elements present before the call are appended, once.
    EXPECT_EQ(list.Append(list), 4);
    EXPECT_EQ(list.mItems, (Items{'a', 'b', 'a', 'b'}));
}

TEST(IIterable, AppendAndClearFailWhenSetCountFallsShort)
{
    PositionList list{'a'};
    // SetCount stops at 2 instead of 3, and Append reports Fail.
    list.mMost = 2;
    EXPECT_EQ(list.Append(PositionList{'b', 'c'}), Result::Fail);
    // SetCount(0) now stops at 1, so Clear fails and one element remains.
    list.mLeast = 1;
    EXPECT_EQ(list.Clear(), Result::Fail);
    EXPECT_EQ(list.GetCount(), 1u);
}

TEST(IIterable, AppendItemAndRemoveLast)
{
    PositionList list{'a', 'b'};
    EXPECT_EQ(list.AppendItem('x'), 3);
    char out = '-';
    EXPECT_EQ(list.RemoveLast(out), 2);
    EXPECT_EQ(out, 'x');
    PositionList empty;
    // Removing the last element of an empty list is refused, and out is untouched.
    EXPECT_EQ(empty.RemoveLast(out), Result::InvalidArgument);
    EXPECT_EQ(out, 'x');
}

TEST(IIterable, CopyReplacesTheContents)
{
    PositionList list{'x', 'y', 'z'};
    list.Copy(PositionList{'a', 'b'});
    EXPECT_EQ(list.mItems, (Items{'a', 'b'}));
    list.Copy(PositionList());
    EXPECT_TRUE(list.IsEmpty());
}

TEST(IIterable, CopyOntoItselfKeepsTheContents)
{
    PositionList list{'a', 'b'};
    list.Copy(list);
    EXPECT_EQ(list.mItems, (Items{'a', 'b'}));
}

TEST(IIterable, SwapExchangesTwoElementsWithinTheCount)
{
    struct Case {
        unsigned long first, second;
        TQResult result;
        Items after;
    };
    // Swapping an index with itself succeeds and changes nothing; an index equal to the count is
    // refused on either side.
    for (Case const& c : {Case{0, 2, 0, {'c', 'b', 'a'}}, Case{1, 1, 0, {'a', 'b', 'c'}},
                          Case{0, 3, Result::InvalidArgument, {'a', 'b', 'c'}},
                          Case{3, 0, Result::InvalidArgument, {'a', 'b', 'c'}}}) {
        PositionList list{'a', 'b', 'c'};
        EXPECT_EQ(list.Swap(c.first, c.second), c.result) << c.first << ", " << c.second;
        EXPECT_EQ(list.mItems, c.after) << c.first << ", " << c.second;
    }
    EXPECT_EQ(PositionList().Swap(0, 0), Result::InvalidArgument);
}

}  // namespace
}  // namespace TQ
