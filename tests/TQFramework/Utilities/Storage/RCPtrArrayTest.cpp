/*
 * Tests for an array of reference-counted pointers, seen both as RCPtrArray and through its
 * ConstRCPtrArray view. The fixture keeps its own reference to each item in mHeld, so a count of 2
 * means one reference from the array and one from the fixture. Every CountedItem made by Make
 * records its name in mDeaths when destroyed, which lets tests check the order of releases.
 * Several tests use an item whose destructor empties the array it sits in, checking that Clear,
 * Remove and destruction cope with the array changing under them. Further sections test
 * LRCPtrArray shared through an RCPtr, and a class that lists objects of its own kind.
 */
#include "TQFramework/Utilities/Storage/RCPtrArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CountedItem.h"

namespace TQ {
namespace {

using Testing::CountedItem;
using Item = RCPtr<CountedItem>;
using Items = RCPtrArray<CountedItem>;
using Names = std::vector<std::string>;

class RCPtrArrayTest : public ::testing::Test {
protected:
    // Passing mDeaths makes the item append its name there when destroyed.
    Item Make(std::string const& name) { return Item(new CountedItem(name, &mDeaths)); }

    // a, b, c, each held by the array and by the fixture.
    void FillAbc(Items& array)
    {
        for (char const* name : {"a", "b", "c"}) {
            mHeld.push_back(Make(name));
            array.AppendItem(mHeld.back());
        }
    }

    // Both array kinds convert to this read-only interface. A null slot prints as "-".
    static Names NamesOf(IArray<ConstRCPtr<CountedItem>> const& array)
    {
        Names names;
        for (unsigned long i = 0; i < array.GetCount(); ++i)
            names.push_back(!array[i] ? "-" : array[i]->GetName());
        return names;
    }

    // Names of the destroyed items, in the order they were destroyed.
    Names mDeaths;
    std::vector<Item> mHeld;
};

TEST_F(RCPtrArrayTest, NewArrayHoldsNullItems)
{
    Items empty;
    EXPECT_EQ(empty.GetCount(), 0u);
    EXPECT_EQ(empty.GetPtr(), nullptr);
    // Three slots, all null.
    Items three(3, 0);
    EXPECT_EQ(NamesOf(three), (Names{"-", "-", "-"}));
}

TEST_F(RCPtrArrayTest, InsertItemTakesOneReference)
{
    Items array;
    Item const a = Make("a");
    // InsertItem returns the index it inserted at. The count of 2 is the local a plus the array's
    // new reference.
    EXPECT_EQ(array.InsertItem(0, a), 0);
    EXPECT_EQ(a->GetReferenceCount(), 2);
    EXPECT_EQ(array.InsertItem(0, a), 0);
    EXPECT_EQ(a->GetReferenceCount(), 3);
    // Index 3 is past the count of 2, so the item is refused and no reference is taken.
    EXPECT_EQ(array.InsertItem(3, a), Result::InvalidArgument);
    EXPECT_EQ(a->GetReferenceCount(), 3);
    // AppendItem also returns the new index, and a null item is stored as-is.
    EXPECT_EQ(array.AppendItem(Item()), 2);
    EXPECT_EQ(NamesOf(array), (Names{"a", "a", "-"}));
    // Remove returns the new count and releases one of a's two array references.
    EXPECT_EQ(array.Remove(0, 1), 2);
    EXPECT_EQ(a->GetReferenceCount(), 2);
}

TEST_F(RCPtrArrayTest, InsertItemOfOwnSlotSurvivesTheMove)
{
    Items array;
    FillAbc(array);
    // array[2] refers to storage the insert shifts. The test checks that c still lands at index 0
    // and ends with three references: the fixture's and two slots'.
    EXPECT_EQ(array.InsertItem(0, array[2]), 0);
    EXPECT_EQ(NamesOf(array), (Names{"c", "a", "b", "c"}));
    EXPECT_EQ(mHeld[2]->GetReferenceCount(), 3);
}

TEST_F(RCPtrArrayTest, InsertOpensNullSlots)
{
    Items array;
    FillAbc(array);
    // Insert opens two null slots at index 1 and returns the new count, 5.
    EXPECT_EQ(array.Insert(1, 2), 5);
    EXPECT_EQ(NamesOf(array), (Names{"a", "-", "-", "b", "c"}));
    // A zero count is accepted even past the end and changes nothing.
    EXPECT_EQ(array.Insert(9, 0), 5);
    // An index of 6 is past the count of 5, so it is refused.
    EXPECT_EQ(array.Insert(6, 1), Result::InvalidArgument);
    // Moving b to a higher index neither adds nor drops a reference.
    EXPECT_EQ(mHeld[1]->GetReferenceCount(), 2);
}

TEST_F(RCPtrArrayTest, CountsPastTheLargestAreRefused)
{
    Items array;
    FillAbc(array);
    // Counts this large are refused with Fail and leave the items untouched.
    EXPECT_EQ(array.Insert(1, 0xFFFFFFFF), Result::Fail);
    EXPECT_EQ(array.SetCount(0x7FFFFFFF), Result::Fail);
    EXPECT_EQ(NamesOf(array), (Names{"a", "b", "c"}));
}

TEST_F(RCPtrArrayTest, RemoveItemHandsTheReferenceToTheCaller)
{
    Items array;
    FillAbc(array);
    Item out = Make("old");
    // Returns the new count. Out's previous object "old" is released, and out takes over the
    // array's reference rather than adding one.
    EXPECT_EQ(array.RemoveItem(1, out), 2);
    EXPECT_EQ(mDeaths, (Names{"old"}));
    EXPECT_EQ(out.Get(), mHeld[1].Get());
    EXPECT_EQ(out->GetReferenceCount(), 2);  // the fixture's and out's
    EXPECT_EQ(NamesOf(array), (Names{"a", "c"}));
}

TEST_F(RCPtrArrayTest, RemoveItemPastTheEndThrowsInBothViews)
{
    Items array;
    FillAbc(array);
    Item out = mHeld[0];
    // Index 3 equals the count, so it is out of range. In both views, out and the count stay
    // unchanged.
    EXPECT_THROW(array.RemoveItem(3, out), Exception<std::out_of_range>);
    ConstRCPtr<CountedItem> constOut = mHeld[1];
    ConstRCPtrArray<CountedItem>& constView = array;
    EXPECT_THROW(constView.RemoveItem(3, constOut), Exception<std::out_of_range>);
    EXPECT_EQ(out.Get(), mHeld[0].Get());
    EXPECT_EQ(constOut.Get(), mHeld[1].Get());
    EXPECT_EQ(array.GetCount(), 3u);
}

TEST_F(RCPtrArrayTest, OutOfRangeTextNamesTheHeader)
{
    Items array;
    Item out;
    try {
        array.RemoveItem(0, out);
        FAIL() << "no exception";
    } catch (Exception<std::out_of_range> const& e) {
        // The message starts with the error kind and names the header and line that threw.
        EXPECT_EQ(std::string(e.what()).rfind("Out of Range : ", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find("Storage/RCPtrArray.h : Line "), std::string::npos) << e.what();
    }
}

TEST_F(RCPtrArrayTest, RemoveLastOnEmptyArrayFailsAndNullsOut)
{
    Items array;
    Item out = Make("x");
    // On an empty array RemoveLast returns Fail and still nulls out, releasing x.
    EXPECT_EQ(array.RemoveLast(out), Result::Fail);
    EXPECT_TRUE(!out);
    EXPECT_EQ(mDeaths, (Names{"x"}));
    FillAbc(array);
    // Returns the new count, 2.
    EXPECT_EQ(array.RemoveLast(out), 2);
    EXPECT_EQ(out.Get(), mHeld[2].Get());
    EXPECT_EQ(out->GetReferenceCount(), 2);
}

TEST_F(RCPtrArrayTest, RemovePastTheEndReleasesUpToTheEndThenThrows)
{
    Items array;
    {
        // The vector goes out of scope, so the array holds the only reference and releases show up
        // in mDeaths.
        std::vector<Item> made{Make("a"), Make("b"), Make("c")};
        for (Item const& item : made)
            array.AppendItem(item);
    }
    // Items 1 and 2 are released before the exception; the range runs past the end of the array.
    EXPECT_THROW(array.Remove(1, 5), Exception<std::out_of_range>);
    EXPECT_EQ(mDeaths, (Names{"b", "c"}));
    EXPECT_EQ(array.GetCount(), 1u);
    // A zero count at an index past the end returns the count without throwing.
    EXPECT_EQ(array.Remove(7, 0), 1);
}

TEST_F(RCPtrArrayTest, SetCountReleasesTheSurplusLowestIndexFirst)
{
    Items array;
    array.AppendItem(Make("a"));
    array.AppendItem(Make("b"));
    array.AppendItem(Make("c"));
    EXPECT_EQ(array.SetCount(3), 3);
    // Shrinking releases the surplus from the lowest index up, b then c.
    EXPECT_EQ(array.SetCount(1), 1);
    EXPECT_EQ(mDeaths, (Names{"b", "c"}));
    // Growing again adds null slots.
    EXPECT_EQ(array.SetCount(3), 3);
    EXPECT_EQ(NamesOf(array), (Names{"a", "-", "-"}));
}

TEST_F(RCPtrArrayTest, DestructionReleasesEveryItemLowestIndexFirst)
{
    {
        Items array;
        array.AppendItem(Make("a"));
        array.AppendItem(Make("b"));
    }
    EXPECT_EQ(mDeaths, (Names{"a", "b"}));
}

// An item whose teardown takes its remaining siblings out of the array that held it, as a
// window's teardown may close the popups listed beside it.
class SiblingRemover : public CountedItem {
public:
    // The item refers to the array without owning it. Its destructor empties that array while the
    // array is still releasing it.
    SiblingRemover(Names* deaths, ConstRCPtrArray<CountedItem>& array) : CountedItem("remover", deaths), mArray(array) {}
    ~SiblingRemover() override { mArray.SetCount(0); }

private:
    ConstRCPtrArray<CountedItem>& mArray;
};

TEST_F(RCPtrArrayTest, ClearingCopesWithAReleaseThatRemovesSiblings)
{
    Items array;
    array.AppendItem(Item(new SiblingRemover(&mDeaths, array)));
    array.AppendItem(Make("b"));
    array.AppendItem(Make("c"));
    // The remover is released first, and its destructor empties the array, releasing b and c. Its
    // own name is recorded last because the CountedItem base destructor runs after the derived
    // one.
    EXPECT_EQ(array.Clear(), 0);
    EXPECT_EQ(array.GetCount(), 0u);
    EXPECT_EQ(mDeaths, (Names{"b", "c", "remover"}));
}

TEST_F(RCPtrArrayTest, DestructionCopesWithAReleaseThatRemovesSiblings)
{
    {
        ConstRCPtrArray<CountedItem> array;
        array.AppendItem(ConstRCPtr<CountedItem>(new SiblingRemover(&mDeaths, array)));
        array.AppendItem(ConstRCPtr<CountedItem>(new CountedItem("b", &mDeaths)));
        array.AppendItem(ConstRCPtr<CountedItem>(new CountedItem("c", &mDeaths)));
    }
    EXPECT_EQ(mDeaths, (Names{"b", "c", "remover"}));
}

// The removed items are released once the array is whole: the remover's teardown finds the
// items behind the range in their places and takes them out.
TEST_F(RCPtrArrayTest, RemovingARangeReleasesItsItemsOnceTheGapIsClosed)
{
    Items array;
    array.AppendItem(Item(new SiblingRemover(&mDeaths, array)));
    for (char const* name : {"b", "c", "d"})
        array.AppendItem(Make(name));
    // Items 0 and 1 leave, and the array closes to c, d before anything is released. Releasing the
    // remover then clears c and d, and b goes last. Remove returns the new count, 0.
    EXPECT_EQ(array.Remove(0, 2), 0);
    EXPECT_EQ(array.GetCount(), 0u);
    EXPECT_EQ(mDeaths, (Names{"c", "d", "remover", "b"}));
}

TEST_F(RCPtrArrayTest, CopiesHoldTheSameObjectsWithOneMoreReference)
{
    Items array;
    FillAbc(array);
    // The copy adds one reference to each item: fixture, array and copy.
    Items copy(array);
    EXPECT_EQ(mHeld[0]->GetReferenceCount(), 3);
    copy.Clear();
    EXPECT_EQ(NamesOf(array), (Names{"a", "b", "c"}));
    copy = array;
    EXPECT_EQ(NamesOf(copy), (Names{"a", "b", "c"}));
    // Self-assignment leaves the items and their counts as they were.
    copy = copy;
    EXPECT_EQ(NamesOf(copy), (Names{"a", "b", "c"}));
    EXPECT_EQ(mHeld[0]->GetReferenceCount(), 3);
}

TEST_F(RCPtrArrayTest, SwapKeepsTheCounts)
{
    Items array;
    FillAbc(array);
    // Swap returns 0 on success and InvalidArgument when either index is at or past the count.
    EXPECT_EQ(array.Swap(0, 2), 0);
    EXPECT_EQ(NamesOf(array), (Names{"c", "b", "a"}));
    EXPECT_EQ(array.Swap(0, 3), Result::InvalidArgument);
    ConstRCPtrArray<CountedItem>& constView = array;
    // Swapping an index with itself is allowed.
    EXPECT_EQ(constView.Swap(1, 1), 0);
    EXPECT_EQ(constView.Swap(0, 1), 0);
    EXPECT_EQ(constView.Swap(0, 3), Result::InvalidArgument);
    EXPECT_EQ(NamesOf(array), (Names{"b", "c", "a"}));
    for (Item const& item : mHeld)
        EXPECT_EQ(item->GetReferenceCount(), 2);
}

TEST_F(RCPtrArrayTest, GetIndexOfComparesIdentity)
{
    Items array;
    FillAbc(array);
    Item const twin = Make("b");
    // GetIndexOf matches by object identity; an equal-named twin is not found.
    EXPECT_EQ(array.GetIndexOf(mHeld[1]), 1);
    EXPECT_EQ(array.GetIndexOf(twin), -1);
}

TEST_F(RCPtrArrayTest, BothViewsWalkTheSameSlots)
{
    Items array;
    FillAbc(array);
    // The array can be iterated as either pointer kind, and both iterators yield the same objects.
    IIterable<RCPtr<CountedItem>>& view = array;
    IIterable<ConstRCPtr<CountedItem>>& constView = array;
    IteratorT<RCPtr<CountedItem>> iterator = view.GetBegin();
    IteratorT<ConstRCPtr<CountedItem>> constIterator = constView.GetBegin();
    for (unsigned long i = 0; i < array.GetCount(); ++i)
        EXPECT_EQ(iterator.GetCurrentMoveNext().Get(), constIterator.GetCurrentMoveNext().Get());
    EXPECT_EQ(view.GetCount(), constView.GetCount());
}

TEST_F(RCPtrArrayTest, AppendThroughTheConstViewAddsReferences)
{
    Items array;
    FillAbc(array);
    ConstRCPtrArray<CountedItem> constArray;
    // Append returns the new count and adds a reference to every item it copies.
    EXPECT_EQ(constArray.Append(static_cast<ConstRCPtrArray<CountedItem>&>(array)), 3);
    EXPECT_EQ(mHeld[0]->GetReferenceCount(), 3);
    ConstRCPtr<CountedItem> out;
    EXPECT_EQ(constArray.RemoveLast(out), 2);
    EXPECT_EQ(out.Get(), mHeld[2].Get());
}

TEST_F(RCPtrArrayTest, QueueSizedStorageGrowsInSteps)
{
    // The array starts with 256 null slots and grows past them when an item is inserted.
    RCPtrArray<CountedItem, 256, 256> ring(256, 256);
    EXPECT_EQ(ring.GetCount(), 256u);
    EXPECT_TRUE(!ring[255]);
    EXPECT_EQ(ring.InsertItem(0, Make("a")), 0);
    EXPECT_EQ(ring.GetCount(), 257u);
    EXPECT_EQ(ring[0]->GetName(), "a");
}

}  // namespace
}  // namespace TQ

namespace TQ {
namespace {

TEST(LRCPtrArray, SharedArrayReleasesItsItemsWithItsLastReference)
{
    Names deaths;
    // Create returns the array behind an RCPtr with four null slots. The items are released only
    // when the last RCPtr to the array goes.
    RCPtr<LRCPtrArray<CountedItem>> array = LRCPtrArray<CountedItem>::Create(4, 0);
    ASSERT_EQ(array->GetCount(), 4u);
    EXPECT_TRUE(!(*array)[3]);
    (*array)[0] = Item(new CountedItem("a", &deaths));
    RCPtr<LRCPtrArray<CountedItem>> other = array;
    array.SetNull();
    EXPECT_TRUE(deaths.empty());
    other.SetNull();
    EXPECT_EQ(deaths, (Names{"a"}));
}

TEST(LRCPtrArray, RefusesToBeCopied)
{
    RCPtr<LRCPtrArray<CountedItem>> array = LRCPtrArray<CountedItem>::Create(0, 0);
    // Copying this array kind throws.
    EXPECT_ANY_THROW(array->CreateCopy());
}

}  // namespace
}  // namespace TQ

namespace TQ {
namespace {

// A counted class that lists objects of its own kind, as a control lists its children.
class Node : public virtual LRefCountedObject {
public:
    // Node is still incomplete where this member is declared, so the array template must accept an
    // incomplete element type.
    RCPtrArray<Node> mChildren;
};

struct Lists {
    RCPtrArray<Node> mFirst;
    ConstRCPtrArray<Node> mSecond;
};

TEST(RCPtrArray, ObjectsCanListTheirOwnKind)
{
    RCPtr<Node> const root(new Node);
    root->mChildren.AppendItem(RCPtr<Node>(new Node));
    EXPECT_EQ(root->mChildren.GetCount(), 1u);
    // Value-initialized arrays of both kinds are empty and have no storage.
    Lists lists{};
    EXPECT_TRUE(lists.mFirst.IsEmpty());
    EXPECT_EQ(lists.mSecond.GetPtr(), nullptr);
}

}  // namespace
}  // namespace TQ
