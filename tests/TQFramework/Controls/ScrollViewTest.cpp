/*
 * Tests LScrollView using the shared bar and corner skin and a 50 x 50 "content" child, inside a
 * 600 x 600 screen at (10, 10). MakeView registers nothing itself: SetUp maps "Test.ScrollView" to
 * LScrollView, and MakeView loads the skin, creates the screen and returns the view, or null. The
 * cases cover when each bar is shown (through the corner's cross size), the scrollable rect, and
 * bar metrics in pixel and line modes. They also cover drag limits, the two-way link between a
 * bar's value and the client offset, extent change notifications, an extent derived from undocked
 * children, and wheel routing. Bar values are read back through the LScrollbar returned by GetVBar
 * and GetHBar.
 */
#include <limits>

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/Controls/ScrollView.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"
#include "tests/TQFramework/Controls/ScrollSkins.h"
#include "tests/support/SpyNotificationClient.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LScrollbar;
using TQ::LScrollView;
using TQ::RCPtr;
using TQ::RectT;
using TQ::SizeT;
namespace Result = TQ::Result;

// The defaults name "Framework.Button" for the buttons and thumb and "Framework.ScrollChannel" for
// the channel.
ScrollPartClasses const kParts;

// A scroll view `width` by `height` at (10, 10) of a screen, with its corner, both bars and a
// child "content" 50 by 50 at (0, 0).
std::string Screen(int width, int height)
{
    return R"(<SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                          XSizeToControl="Self" XSizeAbs="600" YSizeToControl="Self" YSizeAbs="600">
                <Skin Name="screen" LookList="one"/>
                <SubControl Class="Test.ScrollView" Name="view" XPositionAbs="10" YPositionAbs="10"
                            XSizeToControl="Self" XSizeAbs=")" +
           std::to_string(width) + R"(" YSizeToControl="Self" YSizeAbs=")" + std::to_string(height) + R"(">
                  <Skin Name="view" LookList="one"/>)" +
           ScrollViewBarsSkin(kParts) + R"(
                  <SubControl Class="Test.Part" Name="content" XSizeToControl="Self" XSizeAbs="50"
                              YSizeToControl="Self" YSizeAbs="50"><Skin Name="content" LookList="one"/></SubControl>
                </SubControl>
              </SubControl>)";
}

class ScrollViewTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        TestControl::Register(*mFactory, {"Test.Screen", "Test.Part"});
        // Lets the skin's "Test.ScrollView" element create an LScrollView.
        mFactory->RegisterControlClass(TQ::StringT<>("Test.ScrollView"), &LControl::Create<LScrollView>);
    }

    RCPtr<LScrollView> MakeView(int width = 200, int height = 200)
    {
        LoadSkin(Screen(width, height));
        RCPtr<LControl> const screen = CreateTop("screen");
        return !screen ? RCPtr<LScrollView>() : As<LScrollView>(screen->GetChild("view"));
    }

    // Returns the corner's absolute layout size in dimension 0 (x) or 1 (y). The visibility cases
    // expect 15 where that axis's bar is shown and 0 where it is collapsed.
    static double CornerCross(RCPtr<LScrollView> const& view, int dimension)
    {
        TQ::LayoutPosition position;
        TQ::LayoutSize size;
        view->GetChild("corner")->GetLayout(dimension, position, size);
        return size.absolute;
    }
};

TEST_F(ScrollViewTest, TheBarsAreFoundAndHiddenWhileTheContentFits)
{
    RCPtr<LScrollView> const view = MakeView();
    ASSERT_TRUE(!!view);
    ASSERT_TRUE(view->HasHBar() && view->HasVBar());
    EXPECT_EQ(view->GetCornerSize(), SizeT<double>(15, 15));
    EXPECT_FALSE(view->IsHBarVisible());
    EXPECT_FALSE(view->IsVBarVisible());
    // With no bar shown, the whole 200 x 200 view can be scrolled.
    EXPECT_EQ(view->GetScrollableRect().GetSize(), SizeT<double>(200, 200));
    EXPECT_EQ(view->GetLineSize(LScrollbar::kVertical), LScrollView::kDefaultLineSize);
}

TEST_F(ScrollViewTest, EachBarShowsWhenItsAxisDoesNotFitCountingTheOtherBar)
{
    RCPtr<LScrollView> const view = MakeView(200, 200);
    ASSERT_TRUE(!!view);
    struct Case {
        SizeT<double> extent;
        bool vertical, horizontal;
    };
    // Worked cases follow. {190, 300}: a height of 300 needs the vertical bar, which leaves 185 px
    // of width, and 190 > 185 adds the horizontal bar. {185, 300} fits that width exactly. {201,
    // 200} needs the horizontal bar, which leaves 185 px of height, so 200 then needs the vertical
    // bar too. {200, 200} fits with no bars.
    Case const cases[] = {
        {{100, 300}, true, false},  {{190, 300}, true, true},   // 190 > 200 - 15
        {{185, 300}, true, false},  {{300, 100}, false, true},  {{300, 190}, true, true},
        {{300, 185}, false, true},  {{100, 100}, false, false}, {{200, 200}, false, false},
        {{201, 200}, true, true},   {{0, 0}, false, false},
    };
    for (Case const& c : cases) {
        view->SetClientExtent(c.extent);
        std::string const label = std::to_string(c.extent.width) + " x " + std::to_string(c.extent.height);
        EXPECT_EQ(view->IsVBarVisible(), c.vertical) << label;
        EXPECT_EQ(view->IsHBarVisible(), c.horizontal) << label;
        // Shown and hidden through the corner's cross size, never through the visible flags.
        EXPECT_EQ(CornerCross(view, 0), c.vertical ? 15 : 0) << label;
        EXPECT_EQ(CornerCross(view, 1), c.horizontal ? 15 : 0) << label;
        // The bars' visible flags stay true in every case, because hiding is done by collapsing
        // the corner.
        EXPECT_TRUE(view->GetVBar()->GetLayoutDescriptor()->visible) << label;
        EXPECT_TRUE(view->GetHBar()->GetLayoutDescriptor()->visible) << label;
        EXPECT_EQ(view->GetScrollableRect().GetSize(),
                  SizeT<double>(c.vertical ? 185 : 200, c.horizontal ? 185 : 200))
            << label;
        if (c.vertical) {
            // When both bars show, the vertical bar gives the corner's 15 px back: 200 - 15 = 185.
            EXPECT_EQ(view->GetVBar()->GetSize(), SizeT<double>(15, c.horizontal ? 185 : 200)) << label;
        }
    }
}

TEST_F(ScrollViewTest, PixelScrollingMetricsFollowTheExtent)
{
    RCPtr<LScrollView> const view = MakeView(250, 250);
    ASSERT_TRUE(!!view);
    // Width 100 fits, so only the vertical bar shows and 250 px are visible. The thumb is 250 /
    // 1000 = 0.25, the range is 1000 - 250 = 750 px, and a page is 250 / 750 = 1/3 of it.
    view->SetClientExtent(SizeT<double>(100, 1000));
    RCPtr<LScrollbar> const bar = view->GetVBar();
    EXPECT_DOUBLE_EQ(bar->GetThumbProportion(), 0.25);
    EXPECT_NEAR(bar->GetPageSize(), 1.0 / 3.0, 1e-7);
    EXPECT_NEAR(bar->GetLineSize(), 1.0 / 30.0, 1e-7);
    double minimum = 0, maximum = 0;
    LControl::RangeType type = LControl::kRangeLogarithmic;
    bar->GetRange(minimum, maximum, type);
    EXPECT_EQ(minimum, 0.0);
    EXPECT_EQ(maximum, 750.0);
    // The content fits again: the whole track.
    view->SetClientExtent(SizeT<double>(100, 200));
    EXPECT_DOUBLE_EQ(bar->GetThumbProportion(), 1.0);
    EXPECT_DOUBLE_EQ(bar->GetPageSize(), 1.0);
}

TEST_F(ScrollViewTest, DragsScrollUpToTheMaximumOffsetOfEachAxisWithAnExtent)
{
    RCPtr<LScrollView> const view = MakeView(250, 250);
    ASSERT_TRUE(!!view);
    // The qualified call takes the base LControl limits, which stand for an axis with no extent.
    RectT<double> const open = view->LControl::GetDragOverScrollableLimits(RCPtr<LControl>());
    // Only the vertical axis has an extent; the other keeps the base's open limit.
    view->SetClientExtent(SizeT<double>(0, 1000));
    RectT<double> limits = view->GetDragOverScrollableLimits(RCPtr<LControl>());
    // The vertical limit becomes the view's maximum offset, while the horizontal one keeps the
    // base's right edge.
    EXPECT_EQ(limits, RectT<double>(0, 0, open.GetRight(), view->GetMaxScrollOffset().y));
    EXPECT_GT(limits.GetBottom(), 0.0);
    view->SetClientExtent(SizeT<double>(1000, 1000));
    limits = view->GetDragOverScrollableLimits(RCPtr<LControl>());
    EXPECT_EQ(limits, RectT<double>(0, 0, view->GetMaxScrollOffset().x, view->GetMaxScrollOffset().y));
    // Content that fits gives no room to scroll.
    view->SetClientExtent(SizeT<double>(100, 100));
    EXPECT_EQ(view->GetDragOverScrollableLimits(RCPtr<LControl>()), RectT<double>(0, 0, 0, 0));
}

// A 140 px view with 14 px rows and 280 px of content gives 20 rows. That is 140 / 14 = 10 rows
// per page, a range of 20 - 10 = 10 rows, a line of 1/10, a page of 10/10 and a thumb of 140 /
// 280.
TEST_F(ScrollViewTest, LineScrollingMetricsCountWholeRows)
{
    RCPtr<LScrollView> const view = MakeView(140, 140);
    ASSERT_TRUE(!!view);
    view->SetScrollType(LScrollbar::kVertical, LScrollView::kScrollByLine);
    EXPECT_EQ(view->SetLineSize(LScrollbar::kVertical, 14), Result::OK);
    view->SetClientExtent(SizeT<double>(0, 280));  // 20 rows
    RCPtr<LScrollbar> const bar = view->GetVBar();
    EXPECT_EQ(view->GetLinesPerPage(LScrollbar::kVertical), 10);
    double minimum = 0, maximum = 0;
    LControl::RangeType type = LControl::kRangeLogarithmic;
    bar->GetRange(minimum, maximum, type);
    EXPECT_EQ(maximum, 10.0);
    EXPECT_DOUBLE_EQ(bar->GetLineSize(), 0.1);
    EXPECT_DOUBLE_EQ(bar->GetPageSize(), 1.0);
    EXPECT_DOUBLE_EQ(bar->GetThumbProportion(), 0.5);
    // Row 3: the offset is three rows.
    bar->SetRangedValue(3.0);
    // Row 3 is 3 * 14 = 42 px.
    EXPECT_EQ(view->GetClientScrollOffset().y, 42);
}

TEST_F(ScrollViewTest, ALineSizeBelowOnePixelIsRefused)
{
    RCPtr<LScrollView> const view = MakeView();
    ASSERT_TRUE(!!view);
    // Zero and negative sizes return InvalidArgument and leave the default line size in place.
    for (int const refused : {0, -14}) {
        EXPECT_EQ(view->SetLineSize(LScrollbar::kVertical, refused), Result::InvalidArgument) << refused;
        EXPECT_EQ(view->GetLineSize(LScrollbar::kVertical), LScrollView::kDefaultLineSize) << refused;
    }
    // Line scrolling before any line size was set divides by the defined default.
    view->SetScrollType(LScrollbar::kVertical, LScrollView::kScrollByLine);
    view->SetClientExtent(SizeT<double>(0, 300));
    // 200 visible px give 200 lines per page. The 300 - 200 = 100 px left over give a line size of
    // 0.01, that is 1/100 of the range.
    EXPECT_EQ(view->GetLinesPerPage(LScrollbar::kVertical), 200);
    EXPECT_DOUBLE_EQ(view->GetVBar()->GetLineSize(), 0.01);
}

TEST_F(ScrollViewTest, ABarsValueScrollsTheClientArea)
{
    RCPtr<LScrollView> const view = MakeView(250, 250);
    ASSERT_TRUE(!!view);
    view->SetClientExtent(SizeT<double>(100, 1000));
    // The range is 1000 - 250 = 750 px, so 0.5 scrolls to 375.
    view->GetVBar()->SetValue(0.5);
    EXPECT_EQ(view->GetClientScrollOffset(), TQ::PointT<double>(0, 375));
    view->GetVBar()->SetValue(0.0);
    EXPECT_EQ(view->GetClientScrollOffset(), TQ::PointT<double>(0, 0));
    // Growing the content keeps the offset: the bar's ranged value stays.
    view->GetVBar()->SetValue(0.4);
    // The offset of 0.4 * 750 = 300 px is kept. The new range is 1750 - 250 = 1500, so the value
    // becomes 300 / 1500 = 0.2.
    view->SetClientExtent(SizeT<double>(100, 1750));
    EXPECT_EQ(view->GetClientScrollOffset().y, 300);
    EXPECT_DOUBLE_EQ(view->GetVBar()->GetValue(), 0.2);
    // Content without a finite extent leaves the bar its range and the offset where it was.
    view->SetClientExtent(SizeT<double>(100, std::numeric_limits<double>::infinity()));
    EXPECT_EQ(view->GetVBar()->GetRangedValue(), 300);
    EXPECT_EQ(view->GetClientScrollOffset().y, 300);
}

TEST_F(ScrollViewTest, AnOffsetSetByTheViewMovesTheBarWithoutScrollingAgain)
{
    RCPtr<LScrollView> const view = MakeView(140, 140);
    ASSERT_TRUE(!!view);
    view->SetScrollType(LScrollbar::kVertical, LScrollView::kScrollByLine);
    view->SetLineSize(LScrollbar::kVertical, 14);
    view->SetClientExtent(SizeT<double>(0, 280));
    auto const spy = TQ::Testing::SpyNotificationClient::Create();
    spy->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(view),
                                 TQ::ControlNotifications::kScrollOffsetChange);
    // 50 px is no whole row: a bar feeding back would snap the offset to 42.
    view->SetClientScrollOffset(1, 50);
    EXPECT_EQ(view->GetClientScrollOffset().y, 50);
    EXPECT_NEAR(view->GetVBar()->GetValue(), 50.0 / 140.0, 1e-12);
    EXPECT_EQ(spy->received.size(), 1u);
    // The bar still scrolls the view afterwards.
    view->GetVBar()->SetRangedValue(1.0);
    // A ranged value of 1.0 is one row, so 14 px.
    EXPECT_EQ(view->GetClientScrollOffset().y, 14);
    spy->UnregisterNotification(RCPtr<TQ::LNotificationDistributor>(view),
                                TQ::ControlNotifications::kScrollOffsetChange);
}

TEST_F(ScrollViewTest, TheExtentIsAnnouncedOnlyWhenItChanges)
{
    RCPtr<LScrollView> const view = MakeView();
    ASSERT_TRUE(!!view);
    auto const spy = TQ::Testing::SpyNotificationClient::Create();
    spy->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(view),
                                 TQ::ScrollViewNotifications::kClientExtentChange);
    EXPECT_EQ(view->SetClientExtent(SizeT<double>(10, 400)), Result::OK);
    // SetClientExtent returns 1 when nothing changes, both for a whole size and for a single
    // dimension. Dimension 2 is refused.
    EXPECT_EQ(view->SetClientExtent(SizeT<double>(10, 400)), 1);
    EXPECT_EQ(view->SetClientExtent(0, 10.0), 1);
    EXPECT_EQ(view->SetClientExtent(0, 20.0), Result::OK);
    EXPECT_EQ(view->SetClientExtent(2, 20.0), Result::InvalidArgument);
    // Only the two real changes are announced: the first extent, and the width going from 10 to
    // 20.
    EXPECT_EQ(spy->received.size(), 2u);
    EXPECT_EQ(view->GetClientExtent(), SizeT<double>(20, 400));
    spy->UnregisterNotification(RCPtr<TQ::LNotificationDistributor>(view),
                                TQ::ScrollViewNotifications::kClientExtentChange);
}

TEST_F(ScrollViewTest, AnAutoExtentFollowsTheChildrenThatAreNotDocked)
{
    RCPtr<LScrollView> const view = MakeView();
    ASSERT_TRUE(!!view);
    RCPtr<LControl> const content = view->GetChild("content");
    EXPECT_EQ(view->SetAutoClientExtent(LScrollView::kAutoExtentBoth, 5, 7), Result::OK);
    // The content is 50 x 50 at (0, 0), plus the margins 5 and 7.
    EXPECT_EQ(view->GetClientExtent(), SizeT<double>(55, 57));  // the docked bars and corner do not count
    TQ::LayoutPosition position;
    TQ::LayoutSize size;
    content->GetLayout(1, position, size);
    size.absolute = 400;
    content->SetLayout(1, position, size);
    // Changing the content's height to 400 updates the extent to 407 with no further call, and 407
    // > 200 shows the vertical bar.
    EXPECT_EQ(view->GetClientExtent(), SizeT<double>(55, 407));
    EXPECT_TRUE(view->IsVBarVisible());
    view->SetAutoClientExtent(LScrollView::kAutoExtentWidth, 0, 0);
    // In width-only mode with a zero margin the width becomes 50, and the height keeps its last
    // value of 407.
    EXPECT_EQ(view->GetClientExtent(), SizeT<double>(50, 407));
}

// The wheel turned over the view's content; the view is at (10, 10) of the window.
TEST_F(ScrollViewTest, TheWheelStepsALineOrWithShiftAPageOfTheBarItChooses)
{
    // The point (30, 30) is given in window coordinates, so it lands inside the view placed at
    // (10, 10). Both bars shown leaves 235 px visible and a range of 765. One pixel is 1/765,
    // about 0.0013, so it stays within the 0.0015 tolerance.
    RCPtr<LScrollView> const view = MakeView(250, 250);
    ASSERT_TRUE(!!view);
    enum Bar { Vertical, Horizontal };
    struct Case {
        SizeT<double> extent;
        TQ::MouseWheelDirection direction;
        TQ::KeyboardModifiers modifiers;
        Bar bar;        // the bar that moves
        int sign;       // towards 1.0 (+1) or 0.0 (-1)
        bool page;
    };
    Case const cases[] = {
        {{1000, 1000}, TQ::WheelDown, 0, Vertical, +1, false},
        {{1000, 1000}, TQ::WheelUp, 0, Vertical, -1, false},
        {{1000, 1000}, TQ::WheelDown, TQ::Modifier::Shift, Vertical, +1, true},
        {{1000, 1000}, TQ::WheelDown, TQ::Modifier::Alt, Horizontal, +1, false},
        {{1000, 1000}, TQ::WheelUp, TQ::Modifier::Alt | TQ::Modifier::Shift, Horizontal, -1, true},
        {{1000, 100}, TQ::WheelDown, 0, Horizontal, +1, false},  // only the horizontal bar shown
        {{1000, 1000}, TQ::WheelLeft, 0, Horizontal, +1, false},
        {{1000, 1000}, TQ::WheelRight, TQ::Modifier::Shift, Horizontal, -1, true},
        {{100, 1000}, TQ::WheelLeft, 0, Vertical, +1, false},   // only the vertical bar shown
        {{100, 1000}, TQ::WheelRight, 0, Vertical, -1, false},
    };
    for (Case const& c : cases) {
        view->SetClientExtent(c.extent);
        view->GetVBar()->SetValue(0.5);
        view->GetHBar()->SetValue(0.5);
        RCPtr<LScrollbar> const moved = c.bar == Vertical ? view->GetVBar() : view->GetHBar();
        RCPtr<LScrollbar> const still = c.bar == Vertical ? view->GetHBar() : view->GetVBar();
        // The step is read before the wheel event, from the bar that should move: a page with
        // Shift, a line without.
        double const step = c.page ? moved->GetPageSize() : moved->GetLineSize();
        mWindow->GetRootWindow()->OnMouseWheel(TQ::PointT<long>(30, 30), c.modifiers, c.direction);
        std::string const label = std::to_string(c.direction) + " " + std::to_string(c.modifiers);
        // The bars follow the whole-pixel offset back: within a pixel of 765.
        EXPECT_NEAR(moved->GetValue(), 0.5 + c.sign * step, 0.0015) << label;
        // A bar hidden by the corner collapse is not checked.
        if (still->IsVisible(LControl::kScopeSelf)) {
            EXPECT_NEAR(still->GetValue(), 0.5, 0.0015) << label;
        }
    }
}

TEST_F(ScrollViewTest, WithoutABarShownTheWheelIsNotTaken)
{
    RCPtr<LScrollView> const view = MakeView();
    ASSERT_TRUE(!!view);
    auto const wheel = TQ::LMouseWheelParam::Create(TQ::PointT<long>(30, 30), 0, TQ::WheelDown);
    // With every bar hidden the handler returns 1; once a 400 px height shows the vertical bar, it
    // returns OK.
    EXPECT_EQ(view->OnMouseWheel(wheel), 1);
    view->SetClientExtent(SizeT<double>(0, 400));
    EXPECT_EQ(view->OnMouseWheel(wheel), TQ::Result::OK);
}

}  // namespace
}  // namespace TQTest
