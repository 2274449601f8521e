/*
 * Checks RectT, a rectangle held as left, top, width and height, and LTRB_Rect, which holds left,
 * top, right and bottom edges. The tests cover construction from parts and edges, moves, scaling,
 * conversions between coordinate types, and containment. They also cover intersection and union,
 * emptiness, rounding, alignment, and export to LTRB_Rect and GLRect.
 */
#include "TQFramework/Utilities/Computation/RectT.h"

#include <gtest/gtest.h>

namespace TQ {
namespace {

TEST(RectT, DefaultsToZeroAndBuildsFromPartsAndEdges)
{
    EXPECT_EQ(RectT<long>(), RectT<long>(0, 0, 0, 0));
    EXPECT_EQ(RectT<long>(PointT<long>(1, 2), SizeT<long>(3, 4)), RectT<long>(1, 2, 3, 4));
    EXPECT_EQ(RectT<long>(SizeT<long>(3, 4)), RectT<long>(0, 0, 3, 4));
    // Edges convert to width = right - left and height = bottom - top, so (1, 2, 11, 7) becomes
    // width 10 and height 5.
    LTRB_Rect edges;
    edges.left = 1;
    edges.top = 2;
    edges.right = 11;
    edges.bottom = 7;
    EXPECT_EQ(RectT<long>(edges), RectT<long>(1, 2, 10, 5));
}

TEST(RectT, AccessorsAndMoves)
{
    RectT<long> r(1, 2, 3, 4);
    EXPECT_EQ(r.GetRight(), 4);
    EXPECT_EQ(r.GetBottom(), 6);
    EXPECT_EQ(r.GetLeftTop(), PointT<long>(1, 2));
    EXPECT_EQ(r.GetLeftBottom(), PointT<long>(1, 6));
    r.SetLocation(PointT<long>(10, 20));
    EXPECT_EQ(r, RectT<long>(10, 20, 3, 4));
    r.SetSize(SizeT<long>(5, 6));
    EXPECT_EQ(r.GetSize(), SizeT<long>(5, 6));
    // Adding a double point rounds it to long first: (0.5, -0.4) becomes (1, 0).
    EXPECT_EQ(r + PointT<double>(0.5, -0.4), RectT<long>(11, 20, 5, 6));
    r.Offset(-10, -20);
    EXPECT_EQ(r, RectT<long>(0, 0, 5, 6));
    r.Offset(PointT<long>(1, 1));
    EXPECT_EQ(r, RectT<long>(1, 1, 5, 6));
}

TEST(RectT, FloatScalingAndInflation)
{
    RectT<float> r(1, 2, 3, 4);
    // Multiplying by a size scales position and extent per axis: x and width by 2, y and height by
    // 0.5.
    EXPECT_EQ(r * SizeT<float>(2, 0.5f), RectT<float>(2, 1, 6, 2));
    // Inflate moves left and top back by 1 and 2 and grows width and height by twice that, giving
    // (0, 0, 5, 8).
    r.Inflate(1, 2);
    EXPECT_EQ(r, RectT<float>(0, 0, 5, 8));
}

TEST(RectT, DoubleToLongRoundsEachFieldSeparately)
{
    // Each field rounds on its own, halves away from zero. The height 0.49 becomes 0, so the long
    // rectangle is empty though the double one was not.
    RectT<long> const r(RectT<double>(1.5, -1.5, 2.5, 0.49));
    EXPECT_EQ(r, RectT<long>(2, -2, 3, 0));
    EXPECT_TRUE(r.IsEmpty());
}

TEST(RectT, FloatSizeGoesThroughTheClampingConversion)
{
    RectT<double> const big(0, 0, 1.0e9, 2.0);
    // The width 1e9 clamps to 2^23 on the way to float.
    EXPECT_EQ(RectT<float>(big).GetSize(), SizeT<float>(8388608.0f, 2.0f));
}

TEST(RectT, ContainsTakesLeftAndTopEdgesOnly)
{
    RectT<long> const r(0, 0, 10, 10);
    // Points on the left and top edges are inside; x = left + width and y = top + height are
    // outside.
    EXPECT_TRUE(r.Contains(PointT<long>(0, 0)));
    EXPECT_TRUE(r.Contains(9, 9));
    EXPECT_FALSE(r.Contains(10, 5));
    EXPECT_FALSE(r.Contains(5, 10));
    EXPECT_FALSE(r.Contains(-1, 5));
}

TEST(RectT, TouchingRectanglesDoNotIntersect)
{
    RectT<long> const r(0, 0, 10, 10);
    // Sharing only the edge at x = 10 is no intersection, while a one-unit overlap is.
    EXPECT_TRUE(r.IntersectsWith(RectT<long>(9, 9, 5, 5)));
    EXPECT_FALSE(r.IntersectsWith(RectT<long>(10, 0, 5, 5)));
}

TEST(RectT, IntersectAndUnion)
{
    RectT<long> out;
    // Intersect writes the overlap to out and returns whether it is non-empty; (0, 0, 10, 10) and
    // (5, 5, 10, 10) overlap in (5, 5, 5, 5).
    EXPECT_TRUE(RectT<long>::Intersect(out, RectT<long>(0, 0, 10, 10), RectT<long>(5, 5, 10, 10)));
    EXPECT_EQ(out, RectT<long>(5, 5, 5, 5));
    // Disjoint: false, and the negative extent stays in the output.
    EXPECT_FALSE(RectT<long>::Intersect(out, RectT<long>(0, 0, 2, 2), RectT<long>(5, 0, 2, 2)));
    // Left is max(0, 5) = 5 and right is min(2, 7) = 2, so the width is 2 - 5 = -3.
    EXPECT_EQ(out, RectT<long>(5, 0, -3, 2));

    // Union spans the bounding box of both inputs, empty ones included, here from the origin to
    // (7, 7).
    EXPECT_TRUE(RectT<long>::Union(out, RectT<long>(), RectT<long>(5, 5, 2, 2)));
    EXPECT_EQ(out, RectT<long>(0, 0, 7, 7));  // the empty rectangle at the origin takes part

    RectT<double> r(0, 0, 4, 4);
    // The member forms change the rectangle in place under the same rules.
    EXPECT_TRUE(r.Intersect(RectT<double>(1, 1, 10, 10)));
    EXPECT_EQ(r, RectT<double>(1, 1, 3, 3));
    EXPECT_TRUE(r.Union(RectT<double>(-1, 0, 1, 1)));
    EXPECT_EQ(r, RectT<double>(-1, 0, 5, 4));
}

TEST(RectT, Emptiness)
{
    EXPECT_TRUE(RectT<long>(0, 0, 0, 5).IsEmpty());
    EXPECT_FALSE(RectT<long>(0, 0, 1, 1).IsEmpty());
    EXPECT_TRUE(RectT<double>(0, 0, 1, 2.220446049250313e-16).IsEmpty());
    EXPECT_FALSE(RectT<double>(0, 0, 1, 1e-15).IsEmpty());
    // A negative width also counts as empty.
    EXPECT_TRUE(RectT<float>(0, 0, -1, 1).IsEmpty());
}

TEST(RectT, RoundPutsEdgesOnWholeNumbers)
{
    RectT<double> r(0.4, 0.6, 1.2, 1.2);  // right 1.6, bottom 1.8
    // Round puts each edge on a whole number, not width and height. Left becomes 0, top 1, right 2
    // and bottom 2, giving width 2 and height 1.
    r.Round();
    EXPECT_EQ(r, RectT<double>(0, 1, 2, 1));
}

TEST(RectT, AlignNormalisesThenFloorsTheEdges)
{
    RectT<double> r(10.7, 0.2, -2.4, 3.0);
    // A negative width is flipped first: left 10.7 - 2.4 = 8.3, width 2.4. The edges then floor,
    // left to 8 and right 10.7 to 10, so the width is 2. The long case (10, 5, -4, -2) becomes (6,
    // 3, 4, 2).
    r.Align();
    EXPECT_EQ(r, RectT<double>(8.0, 0.0, 2.0, 3.0));
    RectT<long> l(10, 5, -4, -2);
    l.Align();
    EXPECT_EQ(l, RectT<long>(6, 3, 4, 2));
}

TEST(RectT, LTRBRectRoundsOriginAndExtents)
{
    // Right = left + width = -3 + 4 = 1, and bottom = top + height = -2 + 5 = 3.
    LTRB_Rect const edges = RectT<long>(-3, -2, 4, 5).GetLTRB_Rect();
    EXPECT_EQ(edges.left, -3);
    EXPECT_EQ(edges.top, -2);
    EXPECT_EQ(edges.right, 1);
    EXPECT_EQ(edges.bottom, 3);

    // Origin and extents round separately, halves away from zero. Left 0.5 becomes 1 and width 1.5
    // becomes 2, so right is 3. Top -0.5 becomes -1 and height 2.4 becomes 2, so bottom is 1.
    LTRB_Rect const rounded = RectT<double>(0.5, -0.5, 1.5, 2.4).GetLTRB_Rect();
    EXPECT_EQ(rounded.left, 1);
    EXPECT_EQ(rounded.top, -1);
    EXPECT_EQ(rounded.right, 3);
    EXPECT_EQ(rounded.bottom, 1);
    EXPECT_EQ(rounded.Width(), 2);
    EXPECT_EQ(rounded.Height(), 2);
}

TEST(LTRBRect, MovesKeepTheSize)
{
    LTRB_Rect r;
    r.left = 1;
    r.top = 2;
    r.right = 4;
    r.bottom = 8;
    // MoveToX and MoveToY shift both opposite edges, so width 3 and height 6 stay.
    r.MoveToX(10);
    r.MoveToY(-1);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 13);
    EXPECT_EQ(r.top, -1);
    EXPECT_EQ(r.bottom, 5);
}

TEST(RectT, GLRectHoldsTheEdges)
{
    GLRect gl;
    // GetGLRect fills right = left + width = 1.5 + 3 = 4.5 and bottom = top + height = 6.
    RectT<double>(1.5, 2, 3, 4).GetGLRect(gl);
    EXPECT_EQ(gl.left, 1.5f);
    EXPECT_EQ(gl.top, 2.0f);
    EXPECT_EQ(gl.right, 4.5f);
    EXPECT_EQ(gl.bottom, 6.0f);
}

}  // namespace
}  // namespace TQ
