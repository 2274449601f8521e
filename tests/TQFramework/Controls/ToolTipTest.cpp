/*
 * Tests for LToolTip covering its show delay and show duration, the quick re-show after a recent
 * hide, placement near the pointer, dismissal by input, and the text it takes from its supplier.
 * The fixture loads a skin with two tip-supplying screens and a cropped label, loads their strings
 * and builds the screen. Show and Hide call ShowTooltip on a named child, and TipOf finds the
 * "toolTip" child under that supplier. Wait advances the fake clock and then ticks. The static
 * last-hide time is shared by every tip, so SetUp, TearDown and several loops reset it before a
 * tip is expected to wait.
 */
#include <cstdint>
#include <functional>
#include <string>

#include "TQFramework/Controls/Label.h"
#include "TQFramework/Controls/ToolTip.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LToolTip;
using TQ::RCPtr;

// Two controls with tool tips at (30, 40) and (30, 100), a cropped label, and the skin's
// "toolTip": 22 high, as wide as its text (10 px a character).
std::string const kSkin = R"(
  <SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
              XSizeToControl="Parent" XSizeRel="1" YSizeToControl="Parent" YSizeRel="1"><Skin Name="screen" LookList="one"/>
    <SubControl Class="Test.Screen" Name="first" XPositionAbs="30" YPositionAbs="40" XSizeToControl="Self"
                XSizeAbs="100" YSizeToControl="Self" YSizeAbs="40"><Skin Name="c" LookList="one"/></SubControl>
    <SubControl Class="Test.Screen" Name="second" XPositionAbs="30" YPositionAbs="100" XSizeToControl="Self"
                XSizeAbs="100" YSizeToControl="Self" YSizeAbs="40"><Skin Name="c" LookList="one"/></SubControl>
    <SubControl Class="Framework.Label" Name="cropped" XPositionAbs="30" YPositionAbs="160" XSizeToControl="Self"
                XSizeAbs="60" YSizeToControl="Self" YSizeAbs="20" TextOverflowXType="Clip"><Skin Name="l" LookList="one"/></SubControl>
  </SubControl>
  <SubControl Class="Framework.ToolTip" Name="toolTip" ClipToParent="False" Z_Order="9999" XPositionToControl="Parent"
              YPositionToControl="Parent" XSizeToControl="Self" XSizeAbs="0" YSizeToControl="Self" YSizeAbs="22"
              TextOverflowXType="Expand" TextOverflowYType="Clip"><Skin Name="toolTip" LookList="one"/></SubControl>)";

// This is 256 ms below the point where the 32-bit millisecond clock wraps, so timing that starts
// here runs across the wrap.
constexpr std::uint32_t kNearTheWrap = 0xFFFFFF00u;

class ToolTipTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // The last-hide time is static, so a hide left over from an earlier test could make this
        // test's first tip show at once.
        LToolTip::ResetLastTooltipHideMSecs();
        // The skin's "Test.Screen" SubControls can only be created once this class is registered,
        // so this must come before MakeScreen.
        TestControl::Register(*mFactory, {"Test.Screen"});
        LoadSkin(kSkin);
        // Strings are keyed by class and name. The label's text is 14 characters, 140 px at 10 px
        // a character, which does not fit its 60 px box.
        LoadStrings({{"Test.Screen|first", {{"TOOLTIP", {{"0x0009", "Hello"}}}}},
                     {"Test.Screen|second", {{"TOOLTIP", {{"0x0009", "World"}}}}},
                     {"Test.Screen|cropped", {{"LABEL", {{"0x0009", "Firmware 1.2.3"}}}}}});
        // The screen is built last, after the skin and the strings it reads are loaded.
        MakeScreen();
    }
    void TearDown() override
    {
        ControlsFixture::TearDown();
        // The reset comes after the base teardown, so a hide recorded while the screen is torn
        // down does not reach the next test.
        LToolTip::ResetLastTooltipHideMSecs();
    }

    void MakeScreen()
    {
        mScreen = CreateTop("screen");
        ASSERT_TRUE(!!mScreen);
    }

    // The result is null once the tip has been taken out of its supplier's tree.
    RCPtr<LToolTip> TipOf(char const* supplier) const
    {
        return As<LToolTip>(mScreen->GetChild(supplier)->GetChild("toolTip"));
    }
    RCPtr<LToolTip> Show(char const* supplier)
    {
        mScreen->GetChild(supplier)->ShowTooltip(true);
        return TipOf(supplier);
    }
    void Hide(char const* supplier) { mScreen->GetChild(supplier)->ShowTooltip(false); }
    void Wait(std::uint32_t milliseconds)
    {
        // Advancing the clock alone is not enough: the tip only acts on the new time when Tick
        // runs its idle processing.
        AdvanceMSecs(milliseconds);
        Tick();
    }
    // This sets the clock to an absolute time, unlike AdvanceMSecs, which adds to it.
    void SetClock(std::uint32_t milliseconds) { mApp->timeMSecs = milliseconds; }

    // A tip shown on "first" and hidden by its supplier while visible.
    void ShowAndHideFirst()
    {
        Show("first");
        // The extra millisecond is needed because at exactly kShowDelayMSecs the tip is still
        // waiting.
        Wait(LToolTip::kShowDelayMSecs + 1);
        ASSERT_EQ(TipOf("first")->GetState(), LToolTip::kShown);
        // Hiding the tip while it is shown records a last-hide time, which the quick re-show cases
        // depend on.
        Hide("first");
    }

    RCPtr<LControl> mScreen;
};

TEST_F(ToolTipTest, ATipWaitsMoreThanHalfASecondThenShowsForMoreThanFiveSeconds)
{
    for (std::uint32_t const start : {0u, kNearTheWrap}) {
        // Without this reset, the previous pass's hide would let the tip skip the waiting state.
        LToolTip::ResetLastTooltipHideMSecs();
        SetClock(start);
        RCPtr<LToolTip> const tip = Show("first");
        ASSERT_TRUE(!!tip) << start;
        EXPECT_EQ(tip->GetControlText().Narrow(), "Hello");
        EXPECT_TRUE(tip->IsNotFocusable());
        EXPECT_EQ(tip->GetState(), LToolTip::kWaiting);
        EXPECT_FALSE(tip->IsVisible(LControl::kScopeSelf));

        // This is the boundary: the tip still waits at exactly the delay, and the next millisecond
        // shows it.
        Wait(LToolTip::kShowDelayMSecs);
        EXPECT_EQ(tip->GetState(), LToolTip::kWaiting) << start;
        Wait(1);
        EXPECT_EQ(tip->GetState(), LToolTip::kShown) << start;
        EXPECT_TRUE(tip->IsVisible(LControl::kScopeSelf));

        Wait(LToolTip::kShowDurationMSecs);
        EXPECT_EQ(tip->GetState(), LToolTip::kShown) << start;
        Wait(1);
        EXPECT_EQ(tip->GetState(), LToolTip::kHidden) << start;
        EXPECT_FALSE(tip->IsVisible(LControl::kScopeSelf));
        EXPECT_EQ(tip->GetIdleRequestCount(), 0);
        Tick();
        EXPECT_TRUE(!TipOf("first")) << "taken out of the tree at the next idle tick";
    }
}

// The last dismissal of a visible tip lets the next tip show at once for less than 50 ms, also
// across the wrap of the 32-bit clock.
TEST_F(ToolTipTest, ATipShowsAtOnceWithinFiftyMillisecondsOfTheLastHide)
{
    struct Case {
        std::uint32_t hideAt;
        std::uint32_t later;
        LToolTip::State state;
    } const cases[] = {
        {1000, 0, LToolTip::kShown},
        {1000, 49, LToolTip::kShown},
        {1000, 50, LToolTip::kWaiting},
        {0xFFFFFFF0u, 30, LToolTip::kShown},  // the clock wraps between hide and show
        {0xFFFFFFF0u, 60, LToolTip::kWaiting},
    };
    for (Case const& c : cases) {
        // The start time is chosen so the hide lands exactly on hideAt. For example, with hideAt
        // 1000 the clock starts at 1000 − (delay + 1), and ShowAndHideFirst advances it by delay +
        // 1. In the wrap case, 0xFFFFFFF0 + 30 is 14 after the wrap, yet the elapsed time is still
        // 30 ms, which is under 50, so the tip shows at once.
        SetClock(c.hideAt - (LToolTip::kShowDelayMSecs + 1));
        ShowAndHideFirst();
        // Only the clock moves here; without a Tick, "first" is still in the tree until the Tick
        // below.
        AdvanceMSecs(c.later);
        RCPtr<LToolTip> const tip = Show("second");
        EXPECT_EQ(tip->GetState(), c.state) << c.hideAt << " + " << c.later;
        EXPECT_EQ(tip->IsVisible(LControl::kScopeSelf), c.state == LToolTip::kShown);
        Hide("second");
        // This idle tick takes both hidden tips out of the tree.
        Tick();
        EXPECT_TRUE(!TipOf("first") && !TipOf("second"));
    }
}

TEST_F(ToolTipTest, LeavingWhileTheTipWaitsDoesNotCountAsAHide)
{
    SetClock(5000);
    Show("first");
    // Wait(100) is shorter than the show delay, so "first" is still waiting when it is hidden.
    // That hide records no last-hide time, so "second" has to wait.
    Wait(100);
    Hide("first");
    Wait(10);
    EXPECT_TRUE(!TipOf("first"));
    EXPECT_EQ(Show("second")->GetState(), LToolTip::kWaiting);
}

TEST_F(ToolTipTest, TheFirstTipAfterStartWaitsEvenWhenTheClockIsNearZero)
{
    // With the last-hide time reset, a clock at 10 ms is not read as being within 50 ms of a hide
    // at zero.
    SetClock(10);
    EXPECT_EQ(Show("first")->GetState(), LToolTip::kWaiting);
}

// Below the pointer, pushed inside the window (640 x 480) at the right and bottom edges and
// never before its start; the tip ("Hello") is 50 x 22.
TEST_F(ToolTipTest, TheTipIsPlacedBelowThePointerInsideTheWindow)
{
    // The tip is 50 wide ("Hello" at 10 px a character) and appears 20 px below the pointer. At x
    // 620, 670 is past 640, so x becomes 640 − 50 = 590. At y 470, 490 + 22 is past 480, so y
    // becomes 480 − 22 = 458. A negative pointer position is clamped to 0.
    struct Case {
        long pointerX, pointerY;
        double x, y;
    } const cases[] = {
        {100, 100, 100, 120}, {620, 100, 590, 120}, {100, 470, 100, 458}, {-5, -30, 0, 0}, {639, 479, 590, 458},
    };
    for (Case const& c : cases) {
        // The pointer is set before Show because the tip is placed from the pointer position.
        mWindow->mouse = TQ::PointT<long>(c.pointerX, c.pointerY);
        LToolTip::ResetLastTooltipHideMSecs();
        RCPtr<LToolTip> const tip = Show("first");
        Wait(LToolTip::kShowDelayMSecs + 1);
        ASSERT_EQ(tip->GetState(), LToolTip::kShown);
        EXPECT_EQ(tip->GetSize(), TQ::SizeT<double>(50, 22));
        EXPECT_EQ(tip->GetPositionRootCoordinates(), TQ::PointT<double>(c.x, c.y))
            << c.pointerX << "," << c.pointerY;
        Hide("first");
        Tick();
    }
}

// In a window 40 x 15 the tip is at most 32 wide and, taller than the window, starts at its top.
TEST_F(ToolTipTest, ATipIsNeverWiderThanTheWindowLessEightAndNeverPlacedBeforeItsStart)
{
    // In a 40-wide window the width is capped at 40 − 8 = 32, so both "Hello" (50) and the label's
    // 140 are cut down to 32. With the pointer at x 10, 10 + 32 = 42 is past 40, so x becomes 8.
    // The 22-high tip is taller than the 15-high window, so y is 0.
    mWindow = std::make_unique<FakeWindowServices>(TQ::RectT<long>(0, 0, 40, 15));
    // The screen is built again so that it takes the size of the new window.
    MakeScreen();
    mWindow->mouse = TQ::PointT<long>(10, 5);
    SetClock(1000);
    for (char const* supplier : {"first", "cropped"}) {
        RCPtr<LToolTip> const tip = Show(supplier);
        Wait(LToolTip::kShowDelayMSecs + 1);
        ASSERT_EQ(tip->GetState(), LToolTip::kShown) << supplier;
        EXPECT_EQ(tip->GetSize().width, 32) << supplier;
        EXPECT_EQ(tip->GetPositionRootCoordinates(), TQ::PointT<double>(8, 0)) << supplier;
        Hide(supplier);
        Tick();
    }
}

TEST_F(ToolTipTest, ThePointerRestingOnAControlShowsItsTipAndLeavingDismissesIt)
{
    SetClock(1000);
    // The point (50, 50) lies inside "first" (x 30 to 130, y 40 to 80).
    mWindow->mouse = TQ::PointT<long>(50, 50);
    mWindow->GetRootWindow()->OnMouseMove(mWindow->mouse, 0);
    RCPtr<LToolTip> const tip = TipOf("first");
    ASSERT_TRUE(!!tip);
    Wait(LToolTip::kShowDelayMSecs + 1);
    EXPECT_EQ(tip->GetState(), LToolTip::kShown);

    // Moving into "second" (y 100 to 140) hides the shown first tip. That hide makes the second
    // tip show at once.
    mWindow->mouse = TQ::PointT<long>(50, 110);
    mWindow->GetRootWindow()->OnMouseMove(mWindow->mouse, 0);
    EXPECT_EQ(tip->GetState(), LToolTip::kHidden);
    EXPECT_EQ(TipOf("second")->GetState(), LToolTip::kShown) << "shown at once after the first";
    Tick();
    EXPECT_TRUE(!TipOf("first"));
}

TEST_F(ToolTipTest, AKeyAButtonOrAWheelTurnHidesAShownTip)
{
    struct Case {
        char const* input;
        std::function<void(TQ::LRootWindow&, TQ::PointT<long> const&)> send;
    } const cases[] = {
        {"key", [](TQ::LRootWindow& window, TQ::PointT<long> const&) {
             window.OnKey(TQ::LKeyParam::Create(TQ::KeyCode(TQ::VirtualKey('A'), TQ::KeyboardModifiers(0)), true));
         }},
        {"press", [](TQ::LRootWindow& window, TQ::PointT<long> const& point) {
             window.OnMouseButton(TQ::MouseTypePress, TQ::MouseButtons::Left, 0, point);
         }},
        {"wheel", [](TQ::LRootWindow& window, TQ::PointT<long> const& point) {
             window.OnMouseWheel(point, 0, TQ::WheelDown);
         }},
    };
    for (Case const& c : cases) {
        LToolTip::ResetLastTooltipHideMSecs();
        SetClock(1000);
        // The pointer is moved into "first", so the mouse move itself creates the tip in the
        // waiting state.
        mWindow->mouse = TQ::PointT<long>(50, 50);
        mWindow->GetRootWindow()->OnMouseMove(mWindow->mouse, 0);
        RCPtr<LToolTip> const tip = TipOf("first");
        ASSERT_TRUE(!!tip) << c.input;
        Wait(LToolTip::kShowDelayMSecs + 1);
        ASSERT_EQ(tip->GetState(), LToolTip::kShown) << c.input;

        // Each case sends its input at the pointer position while the tip is shown.
        c.send(*mWindow->GetRootWindow(), mWindow->mouse);
        EXPECT_EQ(tip->GetState(), LToolTip::kHidden) << c.input;
        Tick();
        // Away and back again, so that the next case's tip starts from a fresh pointer-in.
        mWindow->mouse = TQ::PointT<long>(300, 300);
        mWindow->GetRootWindow()->OnMouseMove(mWindow->mouse, 0);
        Tick();
    }
}

TEST_F(ToolTipTest, TheTipIsOpaqueEverywhere)
{
    RCPtr<LToolTip> const tip = Show("first");
    // One point lies inside the tip and one lies far outside its bounds; neither is transparent.
    EXPECT_FALSE(tip->IsPointTransparent(TQ::PointT<long>(0, 0)));
    EXPECT_FALSE(tip->IsPointTransparent(TQ::PointT<long>(1000, 1000)));
}

TEST_F(ToolTipTest, ACroppedLabelShowsItsFullTextAsTip)
{
    // The label has no TOOLTIP string. Its tip text comes from its own LABEL text, which does not
    // fit the label's box.
    RCPtr<LToolTip> const tip = Show("cropped");
    ASSERT_TRUE(!!tip);
    EXPECT_EQ(tip->GetControlText().Narrow(), "Firmware 1.2.3");
}

}  // namespace
}  // namespace TQTest
