/*
 * Checks the window-geometry helpers against fixed numbers. It covers which layouts count as
 * fixed-size and the style value each layout gets, and the further-window style for four flags. It
 * also checks how a wanted client rectangle becomes a window rectangle, and how a restored or
 * further window is cut, moved or tested against the screen or work area. The two RECT operators
 * let EXPECT_EQ compare system rectangles and print them when a check fails.
 */
#include <gtest/gtest.h>

#include "TQFramework/Application/WindowGeometryWin.h"

// Found by argument-dependent lookup for the system's RECT.
bool operator==(RECT const& a, RECT const& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Prints a rectangle as (left, top)-(right, bottom). The placement test also streams its input
// rectangle with this as the failure message.
std::ostream& operator<<(std::ostream& out, RECT const& r)
{
    return out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

namespace TQ {
namespace {

// Builds one limit of a layout from an absolute size, a flag for a reference to another control,
// and a relative part. The defaults give a plain absolute limit.
LayoutMinMaxSize Spec(double absolute, bool otherControl = false, float relative = 0.0f)
{
    LayoutMinMaxSize spec;
    spec.absolute = absolute;
    spec.otherControl = otherControl;
    spec.relative = relative;
    return spec;
}

// Axis 0 gets the X limits and axis 1 the Y limits, so each case below reads width first, then
// height.
RCPtr<LLayoutDescriptor> Layout(LayoutMinMaxSize const& minX, LayoutMinMaxSize const& maxX,
                                LayoutMinMaxSize const& minY, LayoutMinMaxSize const& maxY)
{
    RCPtr<LLayoutDescriptor> const layout = LLayoutDescriptor::Create();
    layout->SetMinMaxSize(0, minX, maxX);
    layout->SetMinMaxSize(1, minY, maxY);
    return layout;
}

TEST(WindowGeometry, StylesFollowTheLayoutsMinimumAndMaximum)
{
    struct Case {
        char const* what;
        RCPtr<LLayoutDescriptor> layout;
        bool fixed;
        DWORD mainStyle;
    } const cases[] = {
        {"the updater's screen: minimum = maximum", Layout(Spec(432), Spec(432), Spec(295), Spec(295)), true, 0xCA0000},
        {"no limits", Layout(Spec(0), Spec(0), Spec(0), Spec(0)), false, 0xCF0000},
        {"a maximum width of 800", Layout(Spec(0), Spec(800), Spec(0), Spec(0)), false, 0xCE0000},
        {"a minimum only", Layout(Spec(200), Spec(0), Spec(100), Spec(0)), false, 0xCF0000},
        {"maximum referring to a control", Layout(Spec(0), Spec(0, true), Spec(0), Spec(0)), false, 0xCE0000},
        {"all four refer to controls", Layout(Spec(0, true), Spec(10, true), Spec(0, true), Spec(20, true)), true,
         0xCA0000},
        {"relative parts differ", Layout(Spec(0, false, 0.5f), Spec(0, false, 1.0f), Spec(10), Spec(10)), false,
         0xCE0000},
    };
    // Equal limits count as fixed, and so do limits that all refer to controls whatever their
    // absolute part; equal absolutes with different relative parts do not. Fixed layouts get
    // 0xCA0000 and layouts with no maximum get 0xCF0000. A maximum on one axis, absolute or a
    // control, gives 0xCE0000.
    for (Case const& c : cases) {
        EXPECT_EQ(IsFixedSizeLayout(*c.layout), c.fixed) << c.what;
        EXPECT_EQ(MainWindowStyle(*c.layout), c.mainStyle) << c.what;
    }
}

TEST(WindowGeometry, FurtherWindowStyles)
{
    // Against the 0x80C00000 of no flags, the first flag alone adds 0x80000, the third alone adds
    // 0x90000, and the second with the fourth adds 0xE0000.
    EXPECT_EQ(FurtherWindowStyle(false, false, false, false), 0x80C00000u);  // caption only
    EXPECT_EQ(FurtherWindowStyle(true, false, false, false), 0x80C80000u);
    EXPECT_EQ(FurtherWindowStyle(false, false, true, false), 0x80C90000u);
    EXPECT_EQ(FurtherWindowStyle(false, true, false, true), 0x80CE0000u);
}

TEST(WindowGeometry, ClientRectangleBecomesTheWindowRectangle)
{
    // A 1-pixel border and a 20-pixel caption: the client area starts 1 right and 21 down.
    RECT const window = {50, 50, 352, 272};
    // The window is 302 - 300 = 2 wider and 222 - 200 = 22 taller than its client area, whose
    // origin lies 1 and 21 inside it. So a client at (100, 100) sized 300 by 200 needs a window
    // from (99, 79) to (99 + 302, 79 + 222) = (401, 301).
    RECT const moved = WindowRectForClient(RectT<long>(100, 100, 300, 200), window, POINT{51, 71}, SIZE{300, 200});
    EXPECT_EQ(moved, (RECT{99, 79, 401, 301}));
    EXPECT_EQ(moved.right - moved.left, 302);
    EXPECT_EQ(moved.bottom - moved.top, 222);
}

TEST(WindowGeometry, RestoredPlacementIsKeptOnTheScreen)
{
    RECT const desk = {0, 0, 1280, 1024};
    struct Case {
        RECT placed, expected;
    } const cases[] = {
        {{100, 100, 532, 395}, {100, 100, 532, 395}},     // fits
        {{1000, 100, 1432, 395}, {848, 100, 1280, 395}},  // beyond the right edge: moved left
        {{-50, -20, 382, 275}, {0, 0, 432, 295}},         // before the top-left corner
        {{100, 900, 532, 1195}, {100, 729, 532, 1024}},   // below the bottom
        {{200, 100, 1700, 1300}, {0, 0, 1280, 1024}},     // larger than the screen: cut, then moved
    };
    // Each placement is cut first, then moved. A 432-wide window at 1000 overruns 1280 by 152 and
    // lands at 848, and a 295-high one at 900 overruns 1024 by 171 and lands at 729. A 1500 by
    // 1200 window is cut to 1280 by 1024, then moved to the origin.
    for (Case const& c : cases)
        EXPECT_EQ(KeepOnScreen(CutToScreen(c.placed, desk), desk), c.expected) << c.placed;
}

TEST(WindowGeometry, FurtherWindowsMoveIntoTheWorkArea)
{
    RectT<long> const work(0, 0, 1280, 994);
    // A window is shifted, not resized: 1100 overruns the bottom of 994 by 106, so the top 900
    // becomes 794. Only a rectangle wholly inside, edges included, counts as inside.
    EXPECT_EQ(MoveIntoWorkArea(RECT{100, 900, 400, 1100}, work), (RECT{100, 794, 400, 994}));  // up by the excess
    EXPECT_EQ(MoveIntoWorkArea(RECT{-30, -5, 270, 195}, work), (RECT{0, 0, 300, 200}));
    EXPECT_EQ(MoveIntoWorkArea(RECT{1200, 10, 1500, 210}, work), (RECT{980, 10, 1280, 210}));
    EXPECT_TRUE(IsInsideWorkArea(RECT{0, 0, 1280, 994}, work));
    EXPECT_FALSE(IsInsideWorkArea(RECT{1, 0, 1281, 994}, work));
    EXPECT_FALSE(IsInsideWorkArea(RECT{0, -1, 100, 100}, work));
}

}  // namespace
}  // namespace TQ
