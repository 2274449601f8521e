// An integer rectangle by its edges, the form of platform window rectangles.
#pragma once

#include <cstdint>

namespace TQ {

struct LTRB_Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    // Move to the given left (top) edge, keeping the width (height).
    void MoveToX(int newLeft)
    {
        right = newLeft + Width();
        left = newLeft;
    }
    void MoveToY(int newTop)
    {
        bottom = newTop + Height();
        top = newTop;
    }
};

}  // namespace TQ
