// Edge rectangles in tests: built from four numbers, compared and printed.
#pragma once

#include <ostream>

#include "TQFramework/Utilities/Computation/LTRBRect.h"

namespace TQ {
// Declared in namespace TQ so that gtest's EXPECT_EQ finds this operator and operator<< by
// argument-dependent lookup, compares all four edges and prints failures as (left, top, right,
// bottom).
inline bool operator==(LTRB_Rect const& a, LTRB_Rect const& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, LTRB_Rect const& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
}  // namespace TQ

// Fills the four fields one by one instead of relying on any constructor of LTRB_Rect.
inline TQ::LTRB_Rect Edges(int left, int top, int right, int bottom)
{
    TQ::LTRB_Rect edges;
    edges.left = left;
    edges.top = top;
    edges.right = right;
    edges.bottom = bottom;
    return edges;
}
