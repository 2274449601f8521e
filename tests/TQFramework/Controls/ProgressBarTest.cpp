/*
 * Tests LProgressBar by loading skins into ControlsFixture and reading layouts and label texts,
 * without painting. MakeBar builds a screen with a 422 x 32 bar at (5, 5) and the children given,
 * then returns the bar, or null if the screen could not be created. The cases cover the overlay's
 * width and visibility, the percent and time texts, the ranged value, and the automatic estimate
 * computed from value samples. Time moves only through AdvanceSeconds, so the estimates are exact
 * numbers. A parameterised suite drops one child at a time to check that Initialize reports Fail
 * while the remaining children still update.
 */
#include <climits>
#include <limits>
#include <string>

#include "TQFramework/Controls/Label.h"
#include "TQFramework/Controls/ProgressBar.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LProgressBar;
using TQ::RCPtr;
namespace Result = TQ::Result;

// Passed to SetValue to check that a non-number leaves the earlier value and texts in place.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The overlay's own skin width is 100 px. The cases check that the bar replaces it with a width
// taken from the bar's 422 px.
std::string const kOverlay =
    R"(<SubControl Class="Test.Screen" Name="activeOverlay" XSizeToControl="Self" XSizeAbs="100"
                   YSizeToControl="Client" YSizeRel="1" YSizeAbs="0"/>)";
std::string const kTimeLabel =
    R"(<SubControl Class="Framework.Label" Name="timeRemainingLabel" XSizeToControl="Self" XSizeAbs="300"
                   YSizeToControl="Self" YSizeAbs="16"><Skin Name="l" LookList="one"/></SubControl>)";
std::string const kPercentLabel =
    R"(<SubControl Class="Framework.Label" Name="percentCompleteLabel" XPositionAbs="300" XSizeToControl="Self"
                   XSizeAbs="40" YSizeToControl="Self" YSizeAbs="16"><Skin Name="l" LookList="one"/></SubControl>)";

// The screen's bar: 422 by 32 at (5, 5) of a test control, with the children given.
std::string Screen(std::string const& children)
{
    return R"(<SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                          XSizeToControl="Self" XSizeAbs="432" YSizeToControl="Self" YSizeAbs="295"><Skin Name="screen" LookList="one"/>
                <SubControl Class="Framework.ProgressBar" Name="progressBar" XPositionAbs="5" YPositionAbs="5"
                            XSizeToControl="Self" XSizeAbs="422" YSizeToControl="Self" YSizeAbs="32">
                  <Skin Name="bar" LookList="one"/>)" +
           children + "</SubControl></SubControl>";
}

class ProgressBarTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // Lets the skin's "Test.Screen" class (the screen and the overlay) be created by the
        // factory.
        TestControl::Register(*mFactory, {"Test.Screen"});
    }

    // By default all three children are present; the missing-child suite passes a string with one
    // of them left out.
    RCPtr<LProgressBar> MakeBar(std::string const& children = kOverlay + kTimeLabel + kPercentLabel)
    {
        LoadSkin(Screen(children));
        RCPtr<LControl> const screen = CreateTop("screen");
        return !screen ? RCPtr<LProgressBar>() : As<LProgressBar>(screen->GetChild("progressBar"));
    }

    static std::string TimeText(RCPtr<LProgressBar> const& bar)
    {
        // Dereferences the child lookup directly, so callers must only ask for a label the skin
        // contains.
        return bar->GetChild("timeRemainingLabel")->GetControlText().Narrow();
    }
    static std::string PercentText(RCPtr<LProgressBar> const& bar)
    {
        return bar->GetChild("percentCompleteLabel")->GetControlText().Narrow();
    }

    // What the screen does with each progress record of the engine.
    void Record(RCPtr<LProgressBar> const& bar, double value)
    {
        bar->SetValue(value);
        bar->SetUseAutoSecondsRemaining(true);
    }
};

TEST_F(ProgressBarTest, TheChildrenAreTheLibrarysClassesAndTheBarIsNotFocusable)
{
    RCPtr<LProgressBar> const bar = MakeBar();
    ASSERT_TRUE(!!bar);
    EXPECT_TRUE(!!As<TQ::LLabel>(bar->GetChild("timeRemainingLabel")));
    EXPECT_EQ(bar->GetSize().width, 422);
    EXPECT_TRUE(bar->IsNotFocusable());
    // Initialize returns OK here because all three named children exist; the missing-child suite
    // expects Fail.
    EXPECT_EQ(bar->Initialize(), Result::OK);
}

TEST_F(ProgressBarTest, TheOverlayWidthFollowsTheBarsOwnWidthAndThePercentTextRounds)
{
    RCPtr<LProgressBar> const bar = MakeBar();
    ASSERT_TRUE(!!bar);
    RCPtr<LControl> const overlay = bar->GetChild("activeOverlay");
    struct Case {
        double value;
        bool shown;
        double width;
        char const* percent;
    };
    // 0.996 * 422 = 420.312, which rounds to 420 px. The last case, 0.0, hides the overlay, and
    // the width stays 422 from the 1.0 case before it.
    Case const cases[] = {
        {0.004, true, 2, "0"},      // 1.688 px rounds to 2
        {0.001, false, 2, "0"},     // 0.422 px rounds to 0: hidden, the width stays
        {0.5, true, 211, "50"},     //
        {kNaN, true, 211, "50"},    // not a number: the value stays, no "nan"
        {0.996, true, 420, "100"},  // 99.6 % reads 100
        {1.0, true, 422, "100"},    // the whole bar, not the overlay's own slot of 100 px
        {0.0, false, 422, "0"},
    };
    for (Case const& c : cases) {
        bar->SetValue(c.value);
        TQ::LayoutPosition position;
        TQ::LayoutSize size;
        overlay->GetLayout(0, position, size);
        EXPECT_EQ(overlay->GetLayoutDescriptor()->visible, c.shown) << c.value;
        // Whatever the skin said, the overlay's width is always a kSelf size in absolute pixels.
        EXPECT_EQ(size.reference, TQ::LayoutSize::kSelf) << c.value;
        EXPECT_EQ(size.absolute, c.width) << c.value;
        // The laid-out size is only checked while shown, because a hidden overlay keeps its
        // previous descriptor width.
        if (c.shown) {
            EXPECT_EQ(overlay->GetSize().width, c.width) << c.value;
        }
        EXPECT_EQ(PercentText(bar), c.percent) << c.value;
    }
}

TEST_F(ProgressBarTest, TheReportedRangeIsAPercentage)
{
    RCPtr<LProgressBar> const bar = MakeBar();
    ASSERT_TRUE(!!bar);
    bar->SetValue(0.25);
    // The ranged value scales 0..1 to 0..100, so 0.25 reads 25.
    EXPECT_DOUBLE_EQ(bar->GetRangedValue(), 25.0);
}

TEST_F(ProgressBarTest, TheTimeTextIsHiddenUntilTheFirstTimeIsGiven)
{
    RCPtr<LProgressBar> const bar = MakeBar();
    ASSERT_TRUE(!!bar);
    RCPtr<LControl> const label = bar->GetChild("timeRemainingLabel");
    // The time label starts hidden and only becomes visible after the first SetSecondsRemaining.
    EXPECT_FALSE(label->GetLayoutDescriptor()->visible);
    bar->SetSecondsRemaining(5);
    EXPECT_TRUE(label->GetLayoutDescriptor()->visible);
}

TEST_F(ProgressBarTest, TheTimeTextNamesHoursMinutesAndSeconds)
{
    RCPtr<LProgressBar> const bar = MakeBar();
    ASSERT_TRUE(!!bar);
    struct Case {
        int seconds;
        char const* text;
    };
    // Each unit is singular for 1 and plural otherwise. Once an hour is reached, minutes and
    // seconds appear even when zero; below an hour the hours are left out, and below a minute the
    // minutes too. Negative input reads as 0.
    Case const cases[] = {
        {3725, "1 Hour 2 Minutes 5 Seconds Remaining"},
        {3600, "1 Hour 0 Minutes 0 Seconds Remaining"},
        {3605, "1 Hour 0 Minutes 5 Seconds Remaining"},
        {7260, "2 Hours 1 Minute 0 Seconds Remaining"},
        {61, "1 Minute 1 Second Remaining"},
        {59, "59 Seconds Remaining"},
        {1, "1 Second Remaining"},
        {0, "0 Seconds Remaining"},
        {-42, "0 Seconds Remaining"},
    };
    for (Case const& c : cases) {
        bar->SetSecondsRemaining(c.seconds);
        EXPECT_EQ(TimeText(bar), c.text) << c.seconds;
    }
}

TEST_F(ProgressBarTest, TheEstimateIsTheAverageRateSinceItWasSwitchedOn)
{
    RCPtr<LProgressBar> const bar = MakeBar();
    ASSERT_TRUE(!!bar);
    bar->SetValue(0.2);
    bar->SetUseAutoSecondsRemaining(true);
    AdvanceSeconds(10);
    bar->SetValue(0.3);  // (1 - 0.3) / 0.01
    EXPECT_EQ(TimeText(bar), "1 Minute 10 Seconds Remaining");

    bar->SetValue(0.25);  // falling: no estimate
    EXPECT_EQ(TimeText(bar), "1 Minute 10 Seconds Remaining");
    AdvanceSeconds(0.5);
    bar->SetValue(0.3);  // back to the kept sample, not above it: no estimate
    EXPECT_EQ(TimeText(bar), "1 Minute 10 Seconds Remaining");
}

// The rate is measured from the switch-on point (time 0, value 0), not from the kept sample. At t
// = 3 with 0.15 the rate is 0.15 / 3 = 0.05, and 0.85 / 0.05 = 17 s. The kept sample only decides
// whether a value counts as a rise.
TEST_F(ProgressBarTest, RisesWithinASecondOfTheKeptSampleEachGiveAnEstimate)
{
    RCPtr<LProgressBar> const bar = MakeBar();
    ASSERT_TRUE(!!bar);
    bar->SetUseAutoSecondsRemaining(true);  // at 0.0, time 0
    AdvanceSeconds(2);
    bar->SetValue(0.1);  // rate 0.05: 18 s; the sample moves to (2, 0.1)
    EXPECT_EQ(TimeText(bar), "18 Seconds Remaining");
    AdvanceSeconds(0.5);
    bar->SetValue(0.125);  // rate 0.05 again: 17.5 s rounds to 18; the sample stays
    EXPECT_EQ(TimeText(bar), "18 Seconds Remaining");
    AdvanceSeconds(0.5);
    bar->SetValue(0.2);  // 3 s, rate 1/15: 12 s; exactly 1 s after the sample, which stays
    EXPECT_EQ(TimeText(bar), "12 Seconds Remaining");
    bar->SetValue(0.15);  // below the last value but above the kept sample (0.1): rate 0.05, 17 s
    EXPECT_EQ(TimeText(bar), "17 Seconds Remaining");
}

TEST_F(ProgressBarTest, TheEngineRecordSequenceStopsAtTheEndAndRestartsOnlyFromOffThenOn)
{
    RCPtr<LProgressBar> const bar = MakeBar();
    ASSERT_TRUE(!!bar);
    Record(bar, 0.0);  // before the first block
    for (int block = 1; block <= 4; ++block) {
        AdvanceSeconds(2);
        Record(bar, block * 0.2);  // 0.1 per second
    }
    EXPECT_EQ(TimeText(bar), "2 Seconds Remaining");
    AdvanceSeconds(2);
    bar->SetValue(1.0);
    EXPECT_EQ(TimeText(bar), "0 Seconds Remaining");
    EXPECT_FALSE(bar->IsUsingAutoSecondsRemaining());  // the end switches the estimate off
    bar->SetUseAutoSecondsRemaining(true);             // the same record's flag: a new average from 1.0

    AdvanceSeconds(1);
    Record(bar, 0.0);  // the engine's 0 before execute: falling, no estimate
    AdvanceSeconds(2);
    Record(bar, 0.5);  // not above the kept sample of 1.0: still no estimate
    EXPECT_EQ(TimeText(bar), "0 Seconds Remaining");

    bar->SetUseAutoSecondsRemaining(true);  // twice on: no restart
    AdvanceSeconds(2);
    Record(bar, 0.6);
    EXPECT_EQ(TimeText(bar), "0 Seconds Remaining");

    bar->SetUseAutoSecondsRemaining(false);  // off, then on: a new average from (now, 0.6)
    bar->SetUseAutoSecondsRemaining(true);
    AdvanceSeconds(4);
    Record(bar, 0.8);  // 0.05 per second: 4 s
    EXPECT_EQ(TimeText(bar), "4 Seconds Remaining");
}

// The rate is 1e-10 over 1000 s, so the estimate is about 1e13 s. The text shows INT_MAX seconds
// instead, which is 596523 hours, 14 minutes and 7 seconds; the expected string is built with the
// same arithmetic.
TEST_F(ProgressBarTest, AnEstimateBeyondTheIntRangeShowsTheLargestInt)
{
    RCPtr<LProgressBar> const bar = MakeBar();
    ASSERT_TRUE(!!bar);
    bar->SetUseAutoSecondsRemaining(true);
    AdvanceSeconds(1000);
    bar->SetValue(1e-10);  // a rate of 1e-13 per second: 1e13 s
    int const seconds = INT_MAX;
    std::string const expected = std::to_string(seconds / 3600) + " Hours " + std::to_string(seconds % 3600 / 60) +
                                 " Minutes " + std::to_string(seconds % 60) + " Seconds Remaining";
    EXPECT_EQ(TimeText(bar), expected);
}

// The parameter is the index of the child left out of the skin: 0 the overlay, 1 the time label, 2
// the percent label.
class ProgressBarMissingChild : public ProgressBarTest, public ::testing::WithParamInterface<int> {};

TEST_P(ProgressBarMissingChild, InitializeFailsAndEveryOperationSkipsIt)
{
    std::string const children[] = {kOverlay, kTimeLabel, kPercentLabel};
    std::string present;
    for (int i = 0; i < 3; ++i) {
        if (i != GetParam())
            present += children[i];
    }
    RCPtr<LProgressBar> const bar = MakeBar(present);
    ASSERT_TRUE(!!bar);
    // Initialize reports Fail, but the bar is still used afterwards to show that each remaining
    // child keeps working.
    EXPECT_EQ(bar->Initialize(), Result::Fail);
    bar->SetUseAutoSecondsRemaining(true);
    AdvanceSeconds(2);
    bar->SetValue(0.5);
    bar->SetSecondsRemaining(61);
    if (GetParam() != 0) {
        // 0.5 * 422 = 211 px, checked only while the overlay exists.
        EXPECT_EQ(bar->GetChild("activeOverlay")->GetSize().width, 211);
    }
    if (GetParam() != 1) {
        // SetSecondsRemaining(61) comes after the auto estimate of that update, and it is what the
        // text shows.
        EXPECT_EQ(TimeText(bar), "1 Minute 1 Second Remaining");
    }
    if (GetParam() != 2) {
        EXPECT_EQ(PercentText(bar), "50");
    }
}

INSTANTIATE_TEST_SUITE_P(EachChild, ProgressBarMissingChild, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace TQTest
