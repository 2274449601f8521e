// Inserting and removing at the front, the middle and the end of the arrays that hold counted
// pointers: the items behind the place move without a reference being taken or given back, so
// every item stays referenced exactly once by its array, and exactly the removed items are
// released, each once, lowest index first.
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

#include "CountedItem.h"
#include "TQFramework/Utilities/Storage/RCPtrArray.h"
#include "TQFramework/Utilities/Storage/RelocatingVector.h"
#include "TQFramework/Utilities/Storage/TQArray.h"

namespace TQ {
namespace {

using Testing::CountedItem;
using Names = std::vector<std::string>;

// Tallies every reference taken and given back on objects of its class.
class TalliedItem : public CountedItem {
public:
    using CountedItem::CountedItem;

    // Counts before forwarding, so every reference operation on any TalliedItem is tallied.
    std::int32_t AddReference() override
    {
        ++sTaken;
        return CountedItem::AddReference();
    }
    std::int32_t RemoveReference() override
    {
        ++sGivenBack;
        return CountedItem::RemoveReference();
    }

    // Shared by all items, so each test resets them after building its items and counts only the
    // operation under test.
    static inline int sTaken = 0;
    static inline int sGivenBack = 0;
};

using Item = RCPtr<TalliedItem>;

// The same tests run for both array types listed in Containers.
template <class Container>
class CountedShiftTest : public ::testing::Test {
protected:
    static constexpr unsigned long kCount = 6;

    // Items "0" to "5", each held by the array alone; the deaths and tallies start from there.
    void Refill()
    {
        // The old items die here, before the deaths list is cleared, so they never show up among a
        // test's deaths.
        mArray.SetCount(0);
        mDeaths.clear();
        for (unsigned long i = 0; i < kCount; ++i)
            mArray.AppendItem(Make(std::to_string(i)));
        // Zeroed after the appends, so the references the array took while filling are not
        // counted.
        TalliedItem::sTaken = 0;
        TalliedItem::sGivenBack = 0;
    }

    // The item records its death in mDeaths; once the temporary pointer passed to AppendItem is
    // gone, the array holds the only reference.
    Item Make(std::string const& name) { return Item(new TalliedItem(name, &mDeaths)); }

    Names NamesInArray() const
    {
        Names names;
        for (unsigned long i = 0; i < mArray.GetCount(); ++i)
            names.push_back(!mArray[i] ? "-" : mArray[i]->GetName());
        return names;
    }

    // The names of the first kCount items without the `count` from `index` on.
    static Names NamesWithout(unsigned long index, unsigned long count)
    {
        Names names;
        for (unsigned long i = 0; i < kCount; ++i)
            if (i < index || i >= index + count)
                names.push_back(std::to_string(i));
        return names;
    }

    void ExpectEachHeldOnce(char const* what) const
    {
        // Empty slots hold nothing to count and are skipped.
        for (unsigned long i = 0; i < mArray.GetCount(); ++i)
            if (!!mArray[i]) {
                EXPECT_EQ(mArray[i]->GetReferenceCount(), 1) << what << ", item " << mArray[i]->GetName();
            }
    }

    Names mDeaths;
    Container mArray;
};

using Containers = ::testing::Types<Array<Item>, RCPtrArray<TalliedItem>>;
// Gives each typed instance a readable name in the test output.
class ContainerNames {
public:
    template <class T>
    static std::string GetName(int)
    {
        return std::is_same_v<T, Array<Item>> ? "Array" : "RCPtrArray";
    }
};
TYPED_TEST_SUITE(CountedShiftTest, Containers, ContainerNames);

struct RangeCase {
    char const* place;
    unsigned long index;
    unsigned long count;
};

TYPED_TEST(CountedShiftTest, RemovingReleasesExactlyTheRemovedItemsAndMovesTheRest)
{
    // Covers single items and ranges at the front, the middle and the end, plus all six items.
    RangeCase const cases[] = {
        {"first", 0, 1},        {"middle", 3, 1},    {"last", 5, 1},       {"front range", 0, 2},
        {"middle range", 2, 3}, {"end range", 4, 2}, {"everything", 0, 6},
    };
    for (RangeCase const& c : cases) {
        this->Refill();
        // Remove returns the new count: 6 - 2 = 4 for the front range.
        EXPECT_EQ(this->mArray.Remove(c.index, c.count), static_cast<TQResult>(this->kCount - c.count)) << c.place;
        Names released;
        // The expected deaths run from the lowest removed index up.
        for (unsigned long i = c.index; i < c.index + c.count; ++i)
            released.push_back(std::to_string(i));
        EXPECT_EQ(this->mDeaths, released) << c.place;
        // Moving the items behind the gap must neither add nor drop references; only the removed
        // items are given back, one each.
        EXPECT_EQ(TalliedItem::sTaken, 0) << c.place;
        EXPECT_EQ(TalliedItem::sGivenBack, static_cast<int>(c.count)) << c.place;
        EXPECT_EQ(this->NamesInArray(), this->NamesWithout(c.index, c.count)) << c.place;
        this->ExpectEachHeldOnce(c.place);
    }
}

TYPED_TEST(CountedShiftTest, RemoveItemHandsTheItemOverWithoutCounting)
{
    for (unsigned long index : {0ul, 3ul, 5ul}) {
        this->Refill();
        Item out;
        // The item is moved into out, so its single reference moves with it.
        this->mArray.RemoveItem(index, out);
        ASSERT_FALSE(!out) << index;
        EXPECT_EQ(out->GetName(), std::to_string(index));
        EXPECT_EQ(out->GetReferenceCount(), 1) << index;
        EXPECT_EQ(TalliedItem::sTaken, 0) << index;
        EXPECT_EQ(TalliedItem::sGivenBack, 0) << index;
        EXPECT_EQ(this->NamesInArray(), this->NamesWithout(index, 1)) << index;
        this->ExpectEachHeldOnce("RemoveItem");
    }
}

TYPED_TEST(CountedShiftTest, InsertingTakesOneReferenceOnTheNewItemOnly)
{
    for (unsigned long index : {0ul, 3ul, 6ul}) {
        this->Refill();
        // Reset so that any reference taken while making the item is not counted.
        Item const added = this->Make("new");
        TalliedItem::sTaken = 0;
        // InsertItem returns the index where the item was placed.
        EXPECT_EQ(this->mArray.InsertItem(index, added), static_cast<TQResult>(index));
        EXPECT_EQ(TalliedItem::sTaken, 1) << index;
        EXPECT_EQ(TalliedItem::sGivenBack, 0) << index;
        Names expected = this->NamesWithout(this->kCount, 0);
        expected.insert(expected.begin() + static_cast<long>(index), "new");
        EXPECT_EQ(this->NamesInArray(), expected) << index;
        // One reference from added and one from the array.
        EXPECT_EQ(added->GetReferenceCount(), 2) << index;
        // Removing it again gives the array's reference back, leaving added as the only holder.
        this->mArray.Remove(index, 1);
        this->ExpectEachHeldOnce("InsertItem");
        EXPECT_EQ(added->GetReferenceCount(), 1) << index;
    }
}

TYPED_TEST(CountedShiftTest, OpeningEmptySlotsMovesTheItemsWithoutCounting)
{
    for (unsigned long index : {0ul, 3ul, 6ul}) {
        this->Refill();
        // Opening 2 empty slots returns the new count, 8.
        EXPECT_EQ(this->mArray.Insert(index, 2), static_cast<TQResult>(this->kCount + 2)) << index;
        EXPECT_EQ(TalliedItem::sTaken, 0) << index;
        EXPECT_EQ(TalliedItem::sGivenBack, 0) << index;
        Names expected = this->NamesWithout(this->kCount, 0);
        expected.insert(expected.begin() + static_cast<long>(index), {"-", "-"});
        EXPECT_EQ(this->NamesInArray(), expected) << index;
        this->ExpectEachHeldOnce("Insert");
    }
}

// A vector whose elements move as bytes: the same counts, and the erased item released last.
class RelocatingVectorTest : public ::testing::Test {
protected:
    static constexpr std::size_t kCount = 6;

    // As in the array fixture: old items die before the deaths are cleared, and tallies start
    // after the vector is built.
    void Refill()
    {
        mItems.clear();
        mDeaths.clear();
        for (std::size_t i = 0; i < kCount; ++i)
            mItems.push_back(Item(new TalliedItem(std::to_string(i), &mDeaths)));
        TalliedItem::sTaken = 0;
        TalliedItem::sGivenBack = 0;
    }

    Names NamesInVector() const
    {
        Names names;
        for (Item const& item : mItems)
            names.push_back(item->GetName());
        return names;
    }

    void ExpectEachHeldOnce(std::size_t index) const
    {
        for (Item const& item : mItems)
            EXPECT_EQ(item->GetReferenceCount(), 1) << "at " << index << ", item " << item->GetName();
    }

    Names mDeaths;
    std::vector<Item> mItems;
};

TEST_F(RelocatingVectorTest, ErasingReleasesOnlyTheErasedItem)
{
    // First, middle and last element.
    for (std::size_t index : {0ul, 3ul, 5ul}) {
        Refill();
        EraseRelocating(mItems, index);
        EXPECT_EQ(mDeaths, Names{std::to_string(index)}) << index;
        EXPECT_EQ(TalliedItem::sTaken, 0) << index;
        EXPECT_EQ(TalliedItem::sGivenBack, 1) << index;
        Names expected{"0", "1", "2", "3", "4", "5"};
        expected.erase(expected.begin() + static_cast<long>(index));
        EXPECT_EQ(NamesInVector(), expected) << index;
        ExpectEachHeldOnce(index);
    }
}

TEST_F(RelocatingVectorTest, InsertingTakesNoReferenceBesidesTheInsertedOne)
{
    // An index of 6 inserts after the last element.
    for (std::size_t index : {0ul, 3ul, 6ul}) {
        Refill();
        Item const added(new TalliedItem("new", &mDeaths));
        TalliedItem::sTaken = 0;
        // Only the inserted item gains a reference; the shifted ones are moved as they are.
        InsertRelocating(mItems, index, added);
        EXPECT_EQ(TalliedItem::sTaken, 1) << index;
        EXPECT_EQ(TalliedItem::sGivenBack, 0) << index;
        Names expected{"0", "1", "2", "3", "4", "5"};
        expected.insert(expected.begin() + static_cast<long>(index), "new");
        EXPECT_EQ(NamesInVector(), expected) << index;
        EXPECT_EQ(added->GetReferenceCount(), 2) << index;
        EraseRelocating(mItems, index);
        EXPECT_EQ(added->GetReferenceCount(), 1) << index;
        ExpectEachHeldOnce(index);
    }
}

}  // namespace
}  // namespace TQ
