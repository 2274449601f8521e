/*
 * Decides whether a Linux window's layout lets the user resize it, and brings window bounds onto
 * the desktop area. IsResizable compares each axis's minimum and maximum rules. FitToDesktop first
 * cuts the main window to the area's size, then lets the caller's validator adjust it, then shifts
 * it onto the area. MoveOntoDesktop only shifts a further window and never changes its size.
 */
#include "TQFramework/Application/WindowFitUnix.h"

namespace TQ::WindowFit {

namespace {

// Two rules match when their reference kind, absolute part and relative part are all equal.
bool SameRule(LayoutMinMaxSize const& a, LayoutMinMaxSize const& b)
{
    return a.otherControl == b.otherControl && a.absolute == b.absolute && a.relative == b.relative;
}

bool IsZero(LayoutMinMaxSize const& rule)
{
    return rule.absolute == 0.0 && rule.relative == 0.0f;
}

}  // namespace

bool IsResizable(LLayoutDescriptor const& layout)
{
    bool const fixed = SameRule(layout.minSize[0], layout.maxSize[0]) && SameRule(layout.minSize[1], layout.maxSize[1]);
    bool const zeroMinimum = IsZero(layout.minSize[0]) && IsZero(layout.minSize[1]);
    bool const allOtherControls = layout.minSize[0].otherControl && layout.minSize[1].otherControl &&
                                  layout.maxSize[0].otherControl && layout.maxSize[1].otherControl;
    // Example: a minimum of 200 by 100 that equals the maximum on both axes is fixed, so the
    // window is not resizable. A minimum of 0 on both axes stays resizable even when it equals the
    // maximum, unless all four rules name another control.
    return (zeroMinimum || !fixed) && !allOtherControls;
}

LTRB_Rect FitToDesktop(LTRB_Rect bounds, RectT<long> const& desktop, SizeValidator const& validate)
{
    auto const width = static_cast<std::int32_t>(desktop.width);
    auto const height = static_cast<std::int32_t>(desktop.height);
    // Only the right and bottom edges move, so the left and top stay where they were.
    if (bounds.Width() > width)
        bounds.right = bounds.left + width;
    if (bounds.Height() > height)
        bounds.bottom = bounds.top + height;
    // The shifts below work on the validated size, which may differ from the cut one.
    if (validate)
        validate(bounds);
    LTRB_Rect moved = bounds;
    if (moved.left < desktop.GetLeft())
        moved.MoveToX(static_cast<int>(desktop.GetLeft()));
    if (moved.top < desktop.GetTop())
        moved.MoveToY(static_cast<int>(desktop.GetTop()));
    std::int32_t const boundsWidth = moved.Width();
    std::int32_t const boundsHeight = moved.Height();
    // Example: on a desktop whose GetRight is 1000 and width 1000, validated bounds 1100 wide get
    // right 1100 and left 0, so the left edge wins over the right.
    if (moved.right > desktop.GetRight()) {
        moved.right = width < boundsWidth ? boundsWidth : static_cast<std::int32_t>(desktop.GetRight());
        moved.left = moved.right - boundsWidth;
    }
    if (moved.bottom > desktop.GetBottom()) {
        moved.bottom = height < boundsHeight ? boundsHeight : static_cast<std::int32_t>(desktop.GetBottom());
        moved.top = moved.bottom - boundsHeight;
    }
    return moved;
}

// The right and bottom checks run after the left and top ones, so for bounds larger than the area
// the later shift decides the final position.
LTRB_Rect MoveOntoDesktop(LTRB_Rect bounds, RectT<long> const& desktop)
{
    if (bounds.left < desktop.GetLeft())
        bounds.MoveToX(static_cast<int>(desktop.GetLeft()));
    if (bounds.top < desktop.GetTop())
        bounds.MoveToY(static_cast<int>(desktop.GetTop()));
    if (bounds.right > desktop.GetRight())
        bounds.MoveToX(static_cast<int>(bounds.left - (bounds.right - desktop.GetRight())));
    if (bounds.bottom > desktop.GetBottom())
        bounds.MoveToY(static_cast<int>(bounds.top - (bounds.bottom - desktop.GetBottom())));
    return bounds;
}

}  // namespace TQ::WindowFit
