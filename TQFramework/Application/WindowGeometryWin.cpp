/*
 * Computes the styles that skin layouts give Windows windows, and the rectangle arithmetic used to
 * size and place them. IsFixedSizeLayout feeds MainWindowStyle and, through the window creation
 * code, the resizable flag of FurtherWindowStyle. The rectangle helpers take and return plain
 * values and keep no state between calls.
 */
#include "TQFramework/Application/WindowGeometryWin.h"

namespace TQ {

namespace {
struct MinMax {
    LayoutMinMaxSize min, max;
};

MinMax MinMaxOf(LLayoutDescriptor const& layout, int dimension)
{
    MinMax spec;
    // Fills the minimum and maximum rule for one dimension.
    layout.GetMinMaxSize(dimension, spec.min, spec.max);
    return spec;
}

bool IsZero(LayoutMinMaxSize const& spec)
{
    return spec.absolute == 0.0 && spec.relative == 0.0f;
}

bool SameSpec(LayoutMinMaxSize const& a, LayoutMinMaxSize const& b)
{
    return a.otherControl == b.otherControl && a.absolute == b.absolute && a.relative == b.relative;
}

constexpr DWORD kMainWindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
}  // namespace

bool IsFixedSizeLayout(LLayoutDescriptor const& layout)
{
    MinMax const x = MinMaxOf(layout, 0), y = MinMaxOf(layout, 1);
    bool const minIsZero = IsZero(x.min) && IsZero(y.min);
    bool const minEqualsMax = SameSpec(x.min, x.max) && SameSpec(y.min, y.max);
    bool const allReferenced = x.min.otherControl && x.max.otherControl && y.min.otherControl && y.max.otherControl;
    // Example: a minimum of 300 by 200 equal to the maximum is fixed. A zero minimum equal to a
    // zero maximum is not fixed, unless all four specs refer to other controls.
    return (!minIsZero && minEqualsMax) || allReferenced;
}

DWORD MainWindowStyle(LLayoutDescriptor const& layout)
{
    if (IsFixedSizeLayout(layout))
        return kMainWindowStyle;
    MinMax const x = MinMaxOf(layout, 0), y = MinMaxOf(layout, 1);
    // Only the absolute part and the reference flag are checked, so a maximum given by a relative
    // part alone still counts as unbounded.
    bool const unboundedMaximum =
        x.max.absolute == 0.0 && y.max.absolute == 0.0 && !x.max.otherControl && !y.max.otherControl;
    return kMainWindowStyle | WS_THICKFRAME | (unboundedMaximum ? WS_MAXIMIZEBOX : 0);
}

DWORD FurtherWindowStyle(bool closeBox, bool minimizeBox, bool maximizeBox, bool resizable)
{
    DWORD style = WS_POPUP | WS_CAPTION;
    // The boxes only show with a system menu, so a close box alone adds just WS_SYSMENU to
    // WS_POPUP | WS_CAPTION.
    if (closeBox || minimizeBox || maximizeBox)
        style |= WS_SYSMENU;
    if (maximizeBox)
        style |= WS_MAXIMIZEBOX;
    if (minimizeBox)
        style |= WS_MINIMIZEBOX;
    if (resizable)
        style |= WS_THICKFRAME;
    return style;
}

// Moves the window by as much as the client area must move, and adds the border thickness to the
// client size. Example: window (90,70,410,330), client origin (98,100), client size 304x222,
// target client (200,150,500,400): the result is (192,120,708,558).
RECT WindowRectForClient(RectT<long> const& client, RECT const& window, POINT clientOrigin, SIZE clientSize)
{
    LONG const left = window.left + (client.x - clientOrigin.x);
    LONG const top = window.top + (client.y - clientOrigin.y);
    LONG const width = client.width + ((window.right - window.left) - clientSize.cx);
    LONG const height = client.height + ((window.bottom - window.top) - clientSize.cy);
    return RECT{left, top, left + width, top + height};
}

RECT CutToScreen(RECT rect, RECT const& desk)
{
    if (rect.right - rect.left > desk.right - desk.left)
        rect.right = rect.left + (desk.right - desk.left);
    if (rect.bottom - rect.top > desk.bottom - desk.top)
        rect.bottom = rect.top + (desk.bottom - desk.top);
    return rect;
}

RECT KeepOnScreen(RECT rect, RECT const& desk)
{
    LONG const width = rect.right - rect.left, height = rect.bottom - rect.top;
    // The left and top are pulled to 0, not to desk.left or desk.top, and width and height are
    // kept.
    if (rect.left < 0) {
        rect.left = 0;
        rect.right = width;
    }
    if (rect.top < 0) {
        rect.top = 0;
        rect.bottom = height;
    }
    // Example: on desk (0,0,1920,1080), rect (1800,900,2200,1200) becomes (1520,780,1920,1080). A
    // rect wider than the desk gets right = width, so it starts at 0.
    if (rect.right > desk.right) {
        rect.right = width <= desk.right - desk.left ? desk.right : width;
        rect.left = rect.right - width;
    }
    if (rect.bottom > desk.bottom) {
        rect.bottom = height <= desk.bottom - desk.top ? desk.bottom : height;
        rect.top = rect.bottom - height;
    }
    return rect;
}

RECT MoveIntoWorkArea(RECT rect, RectT<long> const& workArea)
{
    // OffsetRect moves both edges together, so the size never changes.
    auto const shift = [&rect](LONG dx, LONG dy) { OffsetRect(&rect, dx, dy); };
    if (rect.left < workArea.x)
        shift(workArea.x - rect.left, 0);
    if (rect.top < workArea.y)
        shift(0, workArea.y - rect.top);
    if (rect.right > workArea.width)
        shift(workArea.width - rect.right, 0);
    if (rect.bottom > workArea.height)
        shift(0, workArea.height - rect.bottom);
    return rect;
}

bool IsInsideWorkArea(RECT const& rect, RectT<long> const& workArea)
{
    return rect.left >= workArea.x && rect.top >= workArea.y && rect.right <= workArea.width &&
           rect.bottom <= workArea.height;
}

}  // namespace TQ
