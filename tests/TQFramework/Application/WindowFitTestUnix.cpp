// How new windows are sized and placed: the resizable rule of a layout, the main window kept
// on the work area, further windows moved onto it.
#include <gtest/gtest.h>
#include <string>

#include "TQFramework/Application/WindowFitUnix.h"
#include "tests/support/EdgesTesting.h"

namespace {

using TQ::LTRB_Rect;
using TQ::RectT;
namespace WindowFit = TQ::WindowFit;

// One part of a minimum or maximum rule, copied field by field into a LayoutMinMaxSize.
struct Rule {
    double absolute;
    float relative;
    bool otherControl;
};

// A layout's four rules and the expected answer; the name becomes the parameterised test's name.
struct ResizableCase {
    char const* name;
    Rule minX, minY, maxX, maxY;
    bool resizable;
};

class WindowFitResizable : public testing::TestWithParam<ResizableCase> {};

TEST_P(WindowFitResizable, FollowsTheLayoutsMinimumAndMaximum)
{
    TQ::RCPtr<TQ::LLayoutDescriptor> const layout = TQ::LLayoutDescriptor::Create();
    // Index 0 of minSize and maxSize takes the X rule, and index 1 the Y rule.
    auto const set = [](TQ::LayoutMinMaxSize& size, Rule const& rule) {
        size.absolute = rule.absolute;
        size.relative = rule.relative;
        size.otherControl = rule.otherControl;
    };
    set(layout->minSize[0], GetParam().minX);
    set(layout->minSize[1], GetParam().minY);
    set(layout->maxSize[0], GetParam().maxX);
    set(layout->maxSize[1], GetParam().maxY);
    // Going by the cases, a layout is fixed only when minimum equals maximum in every part on both
    // axes, or when all four rules take another control.
    EXPECT_EQ(WindowFit::IsResizable(*layout), GetParam().resizable);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowFitResizable,
    testing::Values(
        // The updater's main control: minimum = maximum = 432 by 295.
        ResizableCase{"FixedSize", {432, 0, false}, {295, 0, false}, {432, 0, false}, {295, 0, false}, false},
        ResizableCase{"NoRules", {0, 0, false}, {0, 0, false}, {0, 0, false}, {0, 0, false}, true},
        ResizableCase{"MinimumOnly", {200, 0, false}, {100, 0, false}, {0, 0, false}, {0, 0, false}, true},
        ResizableCase{"OneAxisFree", {432, 0, false}, {295, 0, false}, {432, 0, false}, {900, 0, false}, true},
        ResizableCase{
            "RelativePartDiffers", {432, 0, false}, {295, 0, false}, {432, 0.5f, false}, {295, 0, false}, true},
        ResizableCase{"AllOtherControls", {10, 0, true}, {10, 0, true}, {20, 0, true}, {20, 0, true}, false},
        ResizableCase{"ThreeOtherControls", {10, 0, true}, {10, 0, true}, {20, 0, true}, {20, 0, false}, true}),
    [](testing::TestParamInfo<ResizableCase> const& info) { return std::string(info.param.name); });

// Left 0, top 30, 1280 wide and 994 high, so the work area runs down to y = 1024, as the fitted
// rectangles show.
RectT<long> const kDesktop(0, 30, 1280, 994);  // a panel of 30 pixels at the top

struct FitCase {
    char const* name;
    LTRB_Rect bounds;
    LTRB_Rect fitted;
};

class WindowFitMainWindow : public testing::TestWithParam<FitCase> {};

TEST_P(WindowFitMainWindow, StaysOnTheWorkArea)
{
    // With an empty validator, only the desktop rule applies. A 432 by 295 window at (1100, 900)
    // moves to right 1280 and bottom 1024, so left 848 and top 729. One larger than the area is
    // cut to it.
    EXPECT_EQ(WindowFit::FitToDesktop(GetParam().bounds, kDesktop, {}), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowFitMainWindow,
    testing::Values(FitCase{"Inside", Edges(100, 100, 532, 395), Edges(100, 100, 532, 395)},
                    FitCase{"UnderThePanel", Edges(100, 0, 532, 295), Edges(100, 30, 532, 325)},
                    FitCase{"LeftOff", Edges(-50, 100, 382, 395), Edges(0, 100, 432, 395)},
                    FitCase{"PartlyOffRight", Edges(1100, 900, 1532, 1195), Edges(848, 729, 1280, 1024)},
                    FitCase{"LargerThanTheArea", Edges(-20, -20, 1500, 1200), Edges(0, 30, 1280, 1024)}),
    [](testing::TestParamInfo<FitCase> const& info) { return std::string(info.param.name); });

TEST(WindowFit, MainWindowSizeIsValidatedAfterTheCut)
{
    LTRB_Rect seen;
    LTRB_Rect const fitted = WindowFit::FitToDesktop(Edges(0, 30, 2000, 500), kDesktop, [&](LTRB_Rect& bounds) {
        seen = bounds;
        // This runs after the cut, so it sees a width of 1280, not 2000, and its narrowing to 600
        // is kept.
        bounds.right = bounds.left + 600;  // the root control takes at most 600
    });
    EXPECT_EQ(seen, Edges(0, 30, 1280, 500));
    EXPECT_EQ(fitted, Edges(0, 30, 600, 500));
}

TEST(WindowFit, FurtherWindowsMoveButKeepTheirSize)
{
    // -10 moves to 0, and 0 moves down to 30 below the panel, with the size of 200 by 100 kept.
    // The second case keeps its right and bottom at 1280 and 1024.
    EXPECT_EQ(WindowFit::MoveOntoDesktop(Edges(-10, 0, 190, 100), kDesktop), Edges(0, 30, 200, 130));
    EXPECT_EQ(WindowFit::MoveOntoDesktop(Edges(1200, 1000, 1400, 1100), kDesktop), Edges(1080, 924, 1280, 1024));
    // Wider than the area: the left edge goes off again, by the overlap.
    EXPECT_EQ(WindowFit::MoveOntoDesktop(Edges(0, 30, 1400, 130), kDesktop), Edges(-120, 30, 1280, 130));
}

}  // namespace
