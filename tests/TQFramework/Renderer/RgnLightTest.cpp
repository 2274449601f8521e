/*
 * Tests the region class by building regions of left-top-right-bottom rectangles with AddRect,
 * Substract, Intersect, Union, Offset and Optimize, then reading the rectangle list back through
 * GetFirst and GetNext. Two helpers turn a region into comparable form: a multiset of edge tuples,
 * which ignores list order, or a 64 by 64 pixel-count mask, which ignores how the area is cut. A
 * randomized test keeps its own mask beside a region and compares the two after each step. The
 * pool fixture checks node counts against the static allocator and needs no other region alive
 * when it starts.
 */
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "TQFramework/Renderer/RgnLight.h"

namespace {

using TQ::CRgnLight;
using TQ::LTRB_Rect;

// Right and bottom are exclusive, as the loops in MaskOf and Paint show: R(0, 0, 10, 10) covers
// pixels 0 to 9 on each axis.
LTRB_Rect R(int left, int top, int right, int bottom)
{
    return LTRB_Rect{left, top, right, bottom};
}

using Edges = std::tuple<int, int, int, int>;

// A multiset rather than a set, so a region holding the same rectangle twice differs from one
// holding it once, and the piece count is compared along with the edges.
std::multiset<Edges> RectsOf(CRgnLight const& region)
{
    std::multiset<Edges> rects;
    for (LTRB_Rect const* r = region.GetFirst(); r; r = CRgnLight::GetNext(r))
        rects.insert(Edges(r->left, r->top, r->right, r->bottom));
    return rects;
}

CRgnLight RegionOf(std::vector<LTRB_Rect> const& rects)
{
    CRgnLight region;
    for (LTRB_Rect const& r : rects)
        region.AddRect(r);
    return region;
}

// The pixels a region covers inside a 64 x 64 window, each counted once per rectangle.
constexpr int kPlane = 64;
using Mask = std::vector<int>;

// Adds one per covering rectangle, so a pixel under two overlapping pieces reads 2 and fails
// equality with a 0/1 expected mask.
Mask MaskOf(CRgnLight const& region)
{
    Mask mask(kPlane * kPlane, 0);
    for (LTRB_Rect const* r = region.GetFirst(); r; r = CRgnLight::GetNext(r)) {
        for (int y = r->top; y < r->bottom; ++y)
            for (int x = r->left; x < r->right; ++x)
                ++mask[y * kPlane + x];
    }
    return mask;
}

// Assigns rather than adds, so painting the same pixel again leaves the expected mask at 0 or 1.
void Paint(Mask& mask, LTRB_Rect const& r, int value)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            mask[y * kPlane + x] = value;
}

// Stops at the first rectangle with zero or negative width or height.
bool NoEmptyRects(CRgnLight const& region)
{
    for (LTRB_Rect const* r = region.GetFirst(); r; r = CRgnLight::GetNext(r)) {
        if (r->right <= r->left || r->bottom <= r->top)
            return false;
    }
    return true;
}

// The Part's cases: each builds a region and states the rectangles it must hold.
TEST(RgnLight, Cases)
{
    struct Case {
        char const* name;
        std::function<void(CRgnLight&)> build;
        std::multiset<Edges> expected;
    };
    std::vector<Case> const cases = {
        {"two overlapping squares: the second whole, the first cut above and left",
         [](CRgnLight& g) {
             g.AddRect(R(0, 0, 10, 10));
             // The first square is split around the second: the strip above y = 5 gives (0, 0, 10,
             // 5), and the part left of x = 5 in rows 5 to 10 gives (0, 5, 5, 10).
             g.AddRect(R(5, 5, 15, 15));
         },
         {{5, 5, 15, 15}, {0, 0, 10, 5}, {0, 5, 5, 10}}},
        {"empty rectangles are ignored when added",
         [](CRgnLight& g) {
             g.AddRect(R(0, 0, 10, 10));
             // Zero width, zero height, then left and top past right and bottom; none of them may
             // add a piece.
             g.AddRect(R(5, 5, 5, 20));
             g.AddRect(R(5, 5, 20, 5));
             g.AddRect(R(9, 9, 3, 3));
         },
         {{0, 0, 10, 10}}},
        {"empty rectangles subtract nothing",
         [](CRgnLight& g) {
             g.AddRect(R(0, 0, 10, 10));
             // Zero width, so the subtraction must leave the square whole instead of splitting it.
             g.Substract(R(5, 0, 5, 10));
         },
         {{0, 0, 10, 10}}},
        {"subtracting a hole leaves four pieces",
         [](CRgnLight& g) {
             g.AddRect(R(0, 0, 30, 30));
             // Full-width strips above and below the hole, plus the left and right pieces of the
             // middle band.
             g.Substract(R(10, 10, 20, 20));
         },
         {{0, 0, 30, 10}, {0, 20, 30, 30}, {0, 10, 10, 20}, {20, 10, 30, 20}}},
        {"optimize merges across",
         [](CRgnLight& g) {
             g.AddRect(R(0, 0, 10, 10));
             g.AddRect(R(10, 0, 20, 10));
             g.Optimize();
         },
         {{0, 0, 20, 10}}},
        {"optimize merges down",
         [](CRgnLight& g) {
             g.AddRect(R(0, 0, 10, 10));
             g.AddRect(R(0, 10, 10, 20));
             g.Optimize();
         },
         {{0, 0, 10, 20}}},
        {"optimize rebuilds a hole's frame in bands",
         [](CRgnLight& g) {
             // Without Optimize the same four pieces appear, so banding keeps this frame as it is.
             g.AddRect(R(0, 0, 30, 30));
             g.Substract(R(10, 10, 20, 20));
             g.Optimize();
         },
         {{0, 0, 30, 10}, {0, 10, 10, 20}, {20, 10, 30, 20}, {0, 20, 30, 30}}},
        {"optimize keeps the list when bands would need more rectangles",
         [](CRgnLight& g) {
             // Cut into horizontal bands this shape would need three rectangles: rows 0 to 10 at x
             // 0 to 10, rows 10 to 20 at x 0 to 20, rows 20 to 30 at x 10 to 20, which is more
             // than the two it holds.
             g.AddRect(R(0, 0, 10, 20));
             g.AddRect(R(10, 10, 20, 30));
             g.Optimize();
         },
         {{0, 0, 10, 20}, {10, 10, 20, 30}}},
        {"intersect keeps the shared part",
         [](CRgnLight& g) {
             g.AddRect(R(0, 0, 10, 10));
             g.Intersect(RegionOf({R(5, 5, 20, 20)}));
         },
         {{5, 5, 10, 10}}},
        {"union adds the other region",
         [](CRgnLight& g) {
             g.AddRect(R(0, 0, 10, 10));
             // The second added rectangle lies inside the first, so the union may not cover it
             // twice; after Optimize only the 20 by 10 strip remains.
             g.Union(RegionOf({R(10, 0, 20, 10), R(0, 0, 5, 5)}));
             g.Optimize();
         },
         {{0, 0, 20, 10}}},
        {"offset moves every rectangle",
         [](CRgnLight& g) {
             g.AddRect(R(0, 0, 10, 10));
             // Each edge moves by the offset: left 0 - 3 = -3, top 0 + 4 = 4, right 10 - 3 = 7,
             // bottom 10 + 4 = 14.
             g.Offset(-3, 4);
         },
         {{-3, 4, 7, 14}}},
    };
    for (Case const& c : cases) {
        // The trace names the failing case, and each case starts from a fresh, empty region.
        SCOPED_TRACE(c.name);
        CRgnLight region;
        c.build(region);
        EXPECT_EQ(RectsOf(region), c.expected);
    }
}

TEST(RgnLight, TouchingEdgesDoNotIntersect)
{
    CRgnLight const region = RegionOf({R(0, 0, 10, 10)});
    // Sharing only an edge is no overlap because right and bottom are exclusive; (9, 9, 20, 20)
    // shares pixel (9, 9) and counts.
    EXPECT_FALSE(region.RectInRgn(R(10, 0, 20, 10)));
    EXPECT_FALSE(region.RectInRgn(R(0, 10, 10, 20)));
    EXPECT_TRUE(region.RectInRgn(R(9, 9, 20, 20)));
    EXPECT_FALSE(CRgnLight().RectInRgn(R(0, 0, 10, 10)));
}

TEST(RgnLight, DoubleRectangleAtNegativeCoordinatesIsNeverInTheRegion)
{
    CRgnLight const region = RegionOf({R(-50, -50, 50, 50)});
    // RectT takes x, y, width and height, as its fields read in CopiesAndListsItsRectangles show;
    // the same rectangle is reported outside with the point (0, 0) and inside with (30, 30).
    EXPECT_FALSE(region.RectInRgn(TQ::RectT<double>(-40, -40, 20, 20), TQ::PointT<double>(0, 0)));
    EXPECT_TRUE(region.RectInRgn(TQ::RectT<double>(-40, -40, 20, 20), TQ::PointT<double>(30, 30)));
    // Edges are rounded half away from zero: a right edge at 10.5 reaches pixel 10.
    CRgnLight const right = RegionOf({R(10, 0, 20, 10)});
    // With x 0 and width 10.5 the right edge is 10.5, rounding to 11, so pixel 10 of the region is
    // reached; 10.4 rounds to 10, which is exclusive.
    EXPECT_TRUE(right.RectInRgn(TQ::RectT<double>(0, 0, 10.5, 5), TQ::PointT<double>(0, 0)));
    EXPECT_FALSE(right.RectInRgn(TQ::RectT<double>(0, 0, 10.4, 5), TQ::PointT<double>(0, 0)));
}

TEST(RgnLight, BoxOfAnEmptyRegionIsZeroAndFalse)
{
    LTRB_Rect box = R(1, 2, 3, 4);
    // The box is preset to nonzero edges so the test shows an empty region overwrites it with
    // zeros.
    EXPECT_FALSE(CRgnLight().GetBox(box));
    EXPECT_EQ(Edges(box.left, box.top, box.right, box.bottom), Edges(0, 0, 0, 0));
    // The box takes the smallest left and top and the largest right and bottom: left 0, top -5,
    // right 30, bottom 10.
    EXPECT_TRUE(RegionOf({R(0, 0, 10, 10), R(20, -5, 30, 5)}).GetBox(box));
    EXPECT_EQ(Edges(box.left, box.top, box.right, box.bottom), Edges(0, -5, 30, 10));
}

TEST(RgnLight, EqualsOneRectangleOnlyWhenItHoldsExactlyThatOne)
{
    EXPECT_TRUE(RegionOf({R(0, 0, 20, 10)}) == TQ::RectT<long>(0, 0, 20, 10));
    // Equality compares the rectangle list, not the covered area: two halves covering the same 20
    // by 10 strip are unequal.
    EXPECT_FALSE(RegionOf({R(0, 0, 10, 10), R(10, 0, 20, 10)}) == TQ::RectT<long>(0, 0, 20, 10));
    EXPECT_FALSE(CRgnLight() == TQ::RectT<long>(0, 0, 0, 0));
}

TEST(RgnLight, CopiesAndListsItsRectangles)
{
    CRgnLight const source = RegionOf({R(0, 0, 10, 10), R(20, 0, 30, 10)});
    CRgnLight copy;
    copy.AddRect(R(100, 100, 110, 110));
    // Assignment replaces the earlier content rather than adding the source to it.
    copy = source;
    EXPECT_EQ(RectsOf(copy), RectsOf(source));
    TQ::Array<TQ::RectT<long>> rects;
    copy.GetRects(rects);
    ASSERT_EQ(rects.GetCount(), 2u);
    EXPECT_EQ(copy.GetRectsCount(), 2u);
    std::set<std::tuple<long, long, long, long>> listed;
    for (unsigned long i = 0; i < rects.GetCount(); ++i)
        listed.insert({rects[i].x, rects[i].y, rects[i].width, rects[i].height});
    // GetRects gives x, y, width and height: (20, 0, 30, 10) is listed as (20, 0, 10, 10).
    EXPECT_EQ(listed, (std::set<std::tuple<long, long, long, long>>{{0, 0, 10, 10}, {20, 0, 10, 10}}));
    copy.Clear();
    EXPECT_TRUE(copy.IsEmpty());
}

// After every random operation the covered pixels match a mask, no pixel is covered twice,
// no rectangle is empty, and Optimize never adds rectangles.
TEST(RgnLight, RandomOperationsMatchAPixelMask)
{
    // A fixed seed makes any failing round and step reproducible from the trace message.
    std::mt19937 random(12345);
    auto randomRect = [&] {
        // Inclusive range 0 to 64 with sorted corners keeps each rectangle inside the mask; equal
        // draws give empty rectangles, which AddRect must ignore.
        std::uniform_int_distribution<int> coordinate(0, kPlane);
        int const x1 = coordinate(random), x2 = coordinate(random), y1 = coordinate(random), y2 = coordinate(random);
        return R(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    };
    for (int round = 0; round < 40; ++round) {
        CRgnLight region;
        Mask expected(kPlane * kPlane, 0);
        for (int step = 0; step < 25; ++step) {
            // Operations 0 and 1 both add, so adding is drawn twice as often as each of the
            // others.
            int const operation = std::uniform_int_distribution<int>(0, 4)(random);
            LTRB_Rect const r = randomRect();
            SCOPED_TRACE(::testing::Message() << "round " << round << " step " << step << " operation " << operation);
            switch (operation) {
            case 0:
            case 1:
                region.AddRect(r);
                if (r.right > r.left && r.bottom > r.top)
                    Paint(expected, r, 1);
                break;
            case 2:
                region.Substract(r);
                Paint(expected, r, 0);
                break;
            case 3: {
                // The two rectangles may overlap, so inOther can hold 2; the logical and turns
                // every count back into 0 or 1.
                CRgnLight other = RegionOf({r, randomRect()});
                Mask inOther = MaskOf(other);
                region.Intersect(other);
                for (std::size_t i = 0; i < expected.size(); ++i)
                    expected[i] = expected[i] && inOther[i];
                break;
            }
            default: {
                // Optimize may merge pieces but must never split into more than it had.
                unsigned long const before = region.GetRectsCount();
                region.Optimize();
                EXPECT_LE(region.GetRectsCount(), before);
                break;
            }
            }
            // A fatal assertion ends the test at the first divergence, so later steps do not pile
            // up failures caused by it.
            ASSERT_EQ(MaskOf(region), expected);
            ASSERT_TRUE(NoEmptyRects(region));
        }
    }
}

class RgnLightPool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The warm-up region holds one node while the assertion runs, so a count of 1 proves no
        // other region holds nodes; it is destroyed when SetUp returns.
        CRgnLight warmUp = RegionOf({R(0, 0, 1, 1)});
        ASSERT_EQ(CRgnLight::sNodeCount, 1u) << "another region is alive";
    }
    static CRgnLight::CAllocator& Pool() { return CRgnLight::sAllocator; }
};

// Capacity and free count start at 512, and one 1 by 1 rectangle every other pixel makes each
// AddRect take its own node.
TEST_F(RgnLightPool, TheNodeBeyondThePoolComesFromTheHeapAndGoesBack)
{
    ASSERT_EQ(Pool().GetCapacity(), 512u);
    ASSERT_EQ(Pool().GetFreeCount(), 512u);
    CRgnLight region;
    for (int i = 0; i < 512; ++i)
        region.AddRect(R(i * 2, 0, i * 2 + 1, 1));  // disjoint: one node each
    EXPECT_EQ(Pool().GetFreeCount(), 0u);
    // GetFirst returns the node added last, as the check after the 513th rectangle relies on.
    EXPECT_TRUE(Pool().IsInBlock(region.GetFirst()));

    region.AddRect(R(5000, 0, 5001, 1));
    EXPECT_EQ(CRgnLight::sNodeCount, 513u);
    EXPECT_GE(CRgnLight::sMaxNodeCount, 513u);
    EXPECT_FALSE(Pool().IsInBlock(region.GetFirst()));

    // Clearing sends the heap node back to the heap and the pool nodes back to the pool: no nodes
    // counted, all 512 slots free.
    region.Clear();
    EXPECT_EQ(CRgnLight::sNodeCount, 0u);
    EXPECT_EQ(Pool().GetFreeCount(), 512u);

    CRgnLight again = RegionOf({R(0, 0, 4, 4)});
    EXPECT_TRUE(Pool().IsInBlock(again.GetFirst()));
    EXPECT_EQ(Pool().GetFreeCount(), 511u);
}

TEST_F(RgnLightPool, FreedSlotsAreReusedFromTheRing)
{
    // Taking and freeing one slot moves it to the ring's end; 511 nodes in many plus one in last
    // use up all 512 slots, and the last one handed out is that slot.
    CRgnLight first = RegionOf({R(0, 0, 1, 1)});
    void const* const slot = first.GetFirst();
    first.Clear();
    // The freed slot joins the ring's end; 511 others are handed out before it again.
    CRgnLight many;
    for (int i = 0; i < 511; ++i)
        many.AddRect(R(i * 2, 0, i * 2 + 1, 1));
    CRgnLight last = RegionOf({R(0, 5, 1, 6)});
    EXPECT_EQ(last.GetFirst(), slot);
    EXPECT_EQ(Pool().GetFreeCount(), 0u);
}

}  // namespace
