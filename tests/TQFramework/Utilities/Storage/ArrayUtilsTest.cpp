/*
 * Tests ArrayUtils::Sort and SortIndecies on Array, ArrayBuffer and RCPtrArray. Sort reorders a
 * range in place using a comparison function. SortIndecies fills an index array with the positions
 * of a range in sorted order and leaves the source alone. A range outside the array throws
 * Exception<std::out_of_range>; ThrownText captures its text, which must name ArrayUtils.h and a
 * line.
 */
#include "TQFramework/Utilities/Storage/ArrayUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TQFramework/Utilities/Storage/ArrayBuffer.h"
#include "TQFramework/Utilities/Storage/RCPtrArray.h"
#include "TQFramework/Utilities/Storage/TQArray.h"

#include "CountedItem.h"

namespace TQ {
namespace {

using Values = std::vector<unsigned long>;
using Numbers = Array<unsigned long>;

Numbers Make(Values const& values)
{
    Numbers array;
    for (unsigned long value : values)
        array.AppendItem(value);
    return array;
}

Values Contents(IArray<unsigned long> const& array)
{
    return Values(array.GetPtr(), array.GetPtr() + array.GetCount());
}

bool Less(unsigned long a, unsigned long b)
{
    return a < b;
}

// Compares two indices by the elements they name, ties by the smaller index.
struct ByElement {
    IArray<unsigned long> const* mArray;
    bool operator()(unsigned long i, unsigned long j) const
    {
        // Equal elements fall back to index order, so the expected index lists are exact.
        return (*mArray)[i] != (*mArray)[j] ? (*mArray)[i] < (*mArray)[j] : i < j;
    }
};

// Returns the what() text of an Exception<std::out_of_range>, or an empty string when the call
// doesn't throw; any other exception passes through.
std::string ThrownText(std::function<void()> const& call)
{
    try {
        call();
    } catch (Exception<std::out_of_range> const& e) {
        return e.what();
    }
    return "";
}

TEST(ArrayUtilsSort, CountBelowTwoChangesNothingWhateverTheStart)
{
    Numbers array = Make({3, 2, 1});
    // With fewer than two elements, Sort returns before checking the start, so a start of 7 is
    // accepted.
    ArrayUtils::Sort(array, 7, 1, Less);
    ArrayUtils::Sort(array, 7, 0, Less);
    EXPECT_EQ(Contents(array), (Values{3, 2, 1}));
}

TEST(ArrayUtilsSort, RangeOutsideTheArrayThrowsAndChangesNothing)
{
    Numbers array = Make({4, 3, 2, 1});
    // Start 2 plus count 3 reaches 5, past the 4 elements.
    std::string const text = ThrownText([&] { ArrayUtils::Sort(array, 2, 3, Less); });
    EXPECT_EQ(text.rfind("Out of Range : ", 0), 0u) << text;
    EXPECT_NE(text.find("Storage/ArrayUtils.h : Line "), std::string::npos) << text;
    EXPECT_EQ(Contents(array), (Values{4, 3, 2, 1}));
    // ~0ul + 2 wraps to 1 in unsigned arithmetic, and the range is still refused.
    EXPECT_THROW(ArrayUtils::Sort(array, ~0ul, 2, Less), Exception<std::out_of_range>);
}

TEST(ArrayUtilsSort, SortsOnlyTheRange)
{
    Numbers array = Make({4, 3, 2, 1});
    // Only elements 1 to 3 are sorted: 3, 2, 1 becomes 1, 2, 3, and 4 stays first.
    ArrayUtils::Sort(array, 1, 3, Less);
    EXPECT_EQ(Contents(array), (Values{4, 1, 2, 3}));
}

TEST(ArrayUtilsSort, SortsCountedReferencesKeepingTheirCounts)
{
    RCPtr<Testing::CountedItem> const b(new Testing::CountedItem("b"));
    RCPtr<Testing::CountedItem> const a(new Testing::CountedItem("a"));
    RCPtrArray<Testing::CountedItem> array;
    array.AppendItem(b);
    array.AppendItem(a);
    ArrayUtils::Sort<RCPtr<Testing::CountedItem>>(
        array, 0, 2, [](RCPtr<Testing::CountedItem> const& x, RCPtr<Testing::CountedItem> const& y) {
            return x->GetName() < y->GetName();
        });
    EXPECT_EQ(array[0].Get(), a.Get());
    EXPECT_EQ(array[1].Get(), b.Get());
    // One reference is held by a and one by the array, so the sort left no extra references
    // behind.
    EXPECT_EQ(a->GetReferenceCount(), 2);
}

TEST(ArrayUtilsSortIndecies, RangeOutsideTheArrayThrowsForEveryCount)
{
    Numbers array = Make({3, 1, 2});
    ArrayBuffer<unsigned long, 1, 0> indices;
    indices.AppendItem(9);
    // Unlike Sort, a zero count is still checked, and start 4 is past the 3 elements.
    std::string const text = ThrownText([&] { ArrayUtils::SortIndecies(indices, array, 4, 0, ByElement{&array}); });
    EXPECT_NE(text.find("Storage/ArrayUtils.h : Line "), std::string::npos) << text;
    EXPECT_EQ(Contents(indices), (Values{9}));
    // Start 3 equals the size and is allowed; the old content, 9, is replaced by an empty result.
    ArrayUtils::SortIndecies(indices, array, 3, 0, ByElement{&array});
    EXPECT_EQ(indices.GetCount(), 0u);
}

TEST(ArrayUtilsSortIndecies, OrdersIndicesAndLeavesTheSourceAlone)
{
    struct Case {
        Values source;
        unsigned long start, count;
        Values indices;
    };
    // In {9, 9, 7, 1} starting from 2, the elements 7 and 1 give indices {3, 2}; in {2, 2, 2} the
    // ties keep index order.
    for (Case const& c : {Case{{3, 1, 2}, 0, 3, {1, 2, 0}}, Case{{5}, 0, 1, {0}}, Case{{9, 9, 7, 1}, 2, 2, {3, 2}},
                          Case{{2, 2, 2}, 0, 3, {0, 1, 2}}}) {
        Numbers array = Make(c.source);
        Numbers indices;
        ArrayUtils::SortIndecies(indices, array, c.start, c.count, ByElement{&array});
        EXPECT_EQ(Contents(indices), c.indices);
        EXPECT_EQ(Contents(array), c.source);
    }
}

}  // namespace
}  // namespace TQ
