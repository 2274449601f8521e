/*
 * Exercises the level meter control through a skin built from XML text: a 640 by 480 screen holds
 * five meters, one vertical and four horizontal, and some of them lack the overlay panel, the clip
 * button or the far end of the peak marker's range. Each test looks a meter up by name and drives
 * it through SetMeterValue(level, peak, clip count) or SetValue. It then checks the overlay's
 * visibility and length, the clip light, the peak marker's position, focusability and the
 * notifications a spy receives. Clicks pass through the root window as a move, a press and a
 * release, so the clip button sees them as the platform would report them.
 */
#include <string>

#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/LevelMeter.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"
#include "tests/support/SpyNotificationClient.h"

namespace TQTest {
namespace {

using TQ::LayoutPosition;
using TQ::LayoutSize;
using TQ::LControl;
using TQ::LLevelMeter;
using TQ::PointT;
using TQ::RCPtr;
using TQ::Testing::SpyNotificationClient;
namespace Result = TQ::Result;

// Builds one child element of the given class and name, each with a single skin on the "fourteen"
// look list. The layout text is pasted between the name and the closing bracket, so it must be
// complete attribute text.
std::string Part(char const* className, char const* name, std::string const& layout)
{
    return std::string("<SubControl Class=\"") + className + "\" Name=\"" + name + "\" " + layout +
           R"(><Skin Name="p" LookList="fourteen"/></SubControl>)";
}

// The active overlay starts at 20 by 20; the meter resizes it along its axis from the level, as
// the first test traces.
std::string const kOverlay =
    Part("Framework.Panel", "activeOverlay", R"(XSizeToControl="Self" XSizeAbs="20" YSizeToControl="Self" YSizeAbs="20")");
// With no position attributes the clip button sits at the meter's top left corner, which is where
// the clip tests click (15, 15) on the vertical meter placed at (10, 10).
std::string const kClip =
    Part("Framework.Button", "clipButton", R"(XSizeToControl="Self" XSizeAbs="10" YSizeToControl="Self" YSizeAbs="10")");
// The peak marker's places: 2 and 90 along X of a horizontal meter.
std::string const kPeakLo = Part("Framework.Panel", "peakLo",
                                 R"(XPositionAbs="2" XSizeToControl="Self" XSizeAbs="2" YSizeToControl="Self" YSizeAbs="20")");
// The tests only use peakHi as the far end of the range: they expect it to stay hidden.
std::string const kPeakHi = Part("Framework.Panel", "peakHi",
                                 R"(XPositionAbs="90" XSizeToControl="Self" XSizeAbs="2" YSizeToControl="Self" YSizeAbs="20")");

// A meter at (x, y) of the given size, with the children given.
std::string MeterSkin(char const* name, int x, int y, int width, int height, std::string const& children)
{
    // Every meter gets the "one" look list, and the children text goes inside its element. The
    // numbers are written with std::to_string, so the position and size arrive as plain integers.
    return std::string("<SubControl Class=\"Framework.LevelMeter\" Name=\"") + name + "\" XPositionAbs=\"" +
           std::to_string(x) + "\" YPositionAbs=\"" + std::to_string(y) + "\" XSizeToControl=\"Self\" XSizeAbs=\"" +
           std::to_string(width) + "\" YSizeToControl=\"Self\" YSizeAbs=\"" + std::to_string(height) +
           R"("><Skin Name="m" LookList="one"/>)" + children + "</SubControl>";
}

// Each test gets a fresh screen built from the same skin. mScreen keeps the top control alive for
// the whole test.
class LevelMeterTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // Test.Screen has to be registered with the factory before CreateTop, or the screen's
        // class could not be created from the skin.
        TestControl::Register(*mFactory, {"Test.Screen"});
        LoadSkin(R"(<SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                                XSizeToControl="Self" XSizeAbs="640" YSizeToControl="Self" YSizeAbs="480">
                      <Skin Name="screen" LookList="one"/>)" +
                 MeterSkin("vertical", 10, 10, 20, 100, kOverlay + kClip) +
                 MeterSkin("horizontal", 100, 10, 100, 20, kOverlay + kClip + kPeakLo + kPeakHi) +
                 MeterSkin("onlyLow", 100, 50, 100, 20, kOverlay + kClip + kPeakLo) +
                 MeterSkin("noOverlay", 100, 100, 100, 20, kClip + kPeakLo + kPeakHi) +
                 MeterSkin("noClip", 100, 150, 100, 20, kOverlay + kPeakLo + kPeakHi) + "</SubControl>");
        // CreateTop builds the whole tree from the loaded skin. The assert ends SetUp early if
        // that fails, so no test body runs against a missing screen.
        mScreen = CreateTop("screen");
        ASSERT_TRUE(!!mScreen);
    }

    RCPtr<LLevelMeter> Meter(char const* name) const { return As<LLevelMeter>(mScreen->GetChild(name)); }
    static RCPtr<LControl> Child(RCPtr<LLevelMeter> const& meter, char const* name) { return meter->GetChild(name); }
    // Asks only about the control's own visibility scope, so a marker hidden by the meter reads as
    // hidden even while the meter itself is shown.
    static bool Shown(RCPtr<LControl> const& control) { return control->IsVisible(LControl::kScopeSelf); }
    // Reads the layout of one dimension, where 0 is X and 1 is Y as the axis checks below show.
    // Only the absolute position is returned and the size is dropped.
    static double PositionAbsolute(RCPtr<LControl> const& control, int dimension)
    {
        LayoutPosition position;
        LayoutSize size;
        control->GetLayout(dimension, position, size);
        return position.absolute;
    }

    // The move comes first so the hover is already at the point. The window's button state is set
    // before the press and cleared before the release, matching what the platform window reports
    // after each event.
    void Click(PointT<long> const& point)
    {
        mWindow->mouse = point;
        mWindow->GetRootWindow()->OnMouseMove(point, 0);
        mWindow->buttons |= TQ::MouseButtons::Left;
        mWindow->GetRootWindow()->OnMouseButton(TQ::MouseTypePress, TQ::MouseButtons::Left, 0, point);
        mWindow->buttons &= ~TQ::MouseButtons::Left;
        mWindow->GetRootWindow()->OnMouseButton(TQ::MouseTypeRelease, TQ::MouseButtons::Left, 0, point);
    }

    RCPtr<LControl> mScreen;
};

TEST_F(LevelMeterTest, TheOverlayCoversAboveTheLevelVerticallyAndUpToItHorizontally)
{
    struct Case {
        char const* meter;
        double level;
        bool shown;
        double length;  // along the meter's axis
    };
    // Vertical cases: the overlay covers the part above the level, so it is 100 x (1 - 0.25) = 75
    // long, hidden at 1.0 and the full 100 at 0.0. Horizontal cases: it covers up to the level, so
    // it is 25 at 0.25. At 0.004 the 0.4 px rounds to 0 and the overlay is hidden, at 0.006 the
    // 0.6 px rounds to 1 and it is shown, and at 0.0 it is hidden.
    Case const cases[] = {
        {"vertical", 0.25, true, 75},  {"vertical", 1.0, false, 0},     {"vertical", 0.0, true, 100},
        {"horizontal", 0.25, true, 25}, {"horizontal", 0.004, false, 0}, {"horizontal", 0.006, true, 1},
        {"horizontal", 0.0, false, 0},
    };
    for (Case const& c : cases) {
        RCPtr<LLevelMeter> const meter = Meter(c.meter);
        ASSERT_TRUE(!!meter) << c.meter;
        // A clip count of 0 leaves the clip light out, so only the bar changes here.
        EXPECT_EQ(meter->SetMeterValue(c.level, 0.0, 0), Result::OK);
        EXPECT_DOUBLE_EQ(meter->GetValue(), c.level) << c.meter << " " << c.level;
        RCPtr<LControl> const overlay = Child(meter, "activeOverlay");
        EXPECT_EQ(Shown(overlay), c.shown) << c.meter << " " << c.level;
        if (c.shown) {
            // GetSize is indexed by the meter's axis, 1 for the vertical meter and 0 for the
            // horizontal one, so one field serves both kinds.
            EXPECT_EQ(overlay->GetSize()[meter->GetAxis()], c.length) << c.meter << " " << c.level;
        }
    }
    EXPECT_EQ(Meter("vertical")->GetAxis(), 1);
    EXPECT_EQ(Meter("horizontal")->GetAxis(), 0);
}

// Checks the meter itself and every child it was given, including both peak range ends.
TEST_F(LevelMeterTest, NothingOfTheMeterTakesTheFocus)
{
    RCPtr<LLevelMeter> const meter = Meter("horizontal");
    for (RCPtr<LControl> const& control : {RCPtr<LControl>(meter), Child(meter, "activeOverlay"),
                                           Child(meter, "clipButton"), Child(meter, "peakLo"), Child(meter, "peakHi")})
        EXPECT_TRUE(control->IsNotFocusable()) << control->GetName().Narrow();
    // peakHi stays hidden even though it is present in the skin.
    EXPECT_FALSE(Shown(Child(meter, "peakHi")));
}

// The light follows changes in the clip counter, not its value: it lights whenever the count
// differs from the last one seen and goes out when the count repeats. Setting the last count
// directly does not light it, and a later matching count keeps it out.
TEST_F(LevelMeterTest, AChangedClipCountLightsTheLightAndAnUnchangedOnePutsItOut)
{
    RCPtr<LLevelMeter> const meter = Meter("vertical");
    EXPECT_FALSE(meter->IsClipSet());
    // The count moves from 0 to 1, which lights the light.
    meter->SetMeterValue(0.5, 0.0, 1);
    EXPECT_TRUE(meter->IsClipSet());
    EXPECT_EQ(meter->GetLastClipCount(), 1);
    // The same count of 1 again puts the light out, even though the level rose.
    meter->SetMeterValue(0.6, 0.0, 1);
    EXPECT_FALSE(meter->IsClipSet());
    meter->SetMeterValue(0.6, 0.0, 0);  // any change lights it
    EXPECT_TRUE(meter->IsClipSet());
    meter->SetMeterValue(0.7, 0.0);  // the last count
    EXPECT_FALSE(meter->IsClipSet());
    // Setting the stored count directly from 0 to 5 does not light the light.
    meter->SetLastClipCount(5);
    EXPECT_FALSE(meter->IsClipSet());
    meter->SetMeterValue(0.7, 0.0, 5);
    EXPECT_FALSE(meter->IsClipSet());
}

// With latching on, the light stays lit through repeated and carried-over counts until the clip
// button is clicked. The click puts it out and sends exactly one kClipLightUnlatched notification.
TEST_F(LevelMeterTest, ALatchedLightStaysLitUntilClickedAndTheClickIsReported)
{
    RCPtr<LLevelMeter> const meter = Meter("vertical");
    RCPtr<SpyNotificationClient> const spy = SpyNotificationClient::Create();
    spy->RegisterForNotification(meter, TQ::LevelMeterNotifications::kClipLightUnlatched);
    PointT<long> const light(15, 15);  // the clip button at the meter's corner

    EXPECT_EQ(meter->SetLatchClip(true), Result::OK);
    EXPECT_TRUE(meter->IsLatchClip());
    meter->SetMeterValue(0.5, 0.0, 1);
    // Unlatched, a repeated count would put the light out; latched, it stays lit.
    meter->SetMeterValue(0.5, 0.0, 1);
    meter->SetMeterValue(0.2, 0.0);
    EXPECT_TRUE(meter->IsClipSet());
    // Goes through the root window, so the clip button handles the click as it would a user's.
    Click(light);
    EXPECT_FALSE(meter->IsClipSet());
    EXPECT_EQ(spy->received.size(), 1u);
    Click(light);  // out already: nothing to report
    EXPECT_EQ(spy->received.size(), 1u);

    // Switching latching, on or off, puts the light out.
    meter->SetMeterValue(0.5, 0.0, 2);
    EXPECT_EQ(meter->SetLatchClip(true), Result::OK);
    EXPECT_FALSE(meter->IsClipSet());
    meter->SetMeterValue(0.5, 0.0, 3);
    EXPECT_EQ(meter->SetLatchClip(false), Result::OK);
    EXPECT_FALSE(meter->IsClipSet());
    // Count 4 is new, so the unlatched light lights, and the click after it is not reported.
    meter->SetMeterValue(0.5, 0.0, 4);
    Click(light);  // no longer latched: the click is not the meter's
    EXPECT_EQ(spy->received.size(), 1u);
    // The two-argument form repeats the last count of 4, which puts the unlatched light out.
    meter->SetMeterValue(0.5, 0.0);
    EXPECT_FALSE(meter->IsClipSet());
}

// The marker is placed between peakLo's 2 and peakHi's 90 by the peak: 0.5 gives 44 and 1.0 gives
// 88. A peak of 0 hides it. The onlyLow meter has no far end, so its marker stays hidden at every
// peak.
TEST_F(LevelMeterTest, ThePeakMarkerMovesWithinItsRangeAndNeedsBothEnds)
{
    RCPtr<LLevelMeter> const meter = Meter("horizontal");
    RCPtr<LControl> const marker = Child(meter, "peakLo");
    EXPECT_FALSE(Shown(marker));
    meter->SetMeterValue(0.5, 0.5);
    EXPECT_TRUE(Shown(marker));
    EXPECT_EQ(PositionAbsolute(marker, 0), 44);  // (90 - 2) x 0.5
    meter->SetMeterValue(0.5, 1.0);
    EXPECT_EQ(PositionAbsolute(marker, 0), 88);
    meter->SetMeterValue(0.5, 0.0);
    EXPECT_FALSE(Shown(marker));

    RCPtr<LLevelMeter> const onlyLow = Meter("onlyLow");
    for (double const peak : {0.0, 0.5, 1.0}) {
        onlyLow->SetMeterValue(0.5, peak);
        EXPECT_FALSE(Shown(Child(onlyLow, "peakLo"))) << peak;
    }
}

// SetValue moves the bar alone. The horizontal overlay becomes 0.6 x 100 = 60 wide, the peak
// marker hides, and the clip light goes out with the stored count of 1 left as it was.
TEST_F(LevelMeterTest, AValueSetFromOutsideUpdatesTheBarWithoutAPeak)
{
    RCPtr<LLevelMeter> const meter = Meter("horizontal");
    // Sets up a shown peak and a lit light first, so the checks below can see SetValue clear them.
    meter->SetMeterValue(0.1, 0.8, 1);
    ASSERT_TRUE(Shown(Child(meter, "peakLo")));
    ASSERT_TRUE(meter->IsClipSet());
    meter->SetValue(0.6);
    EXPECT_EQ(Child(meter, "activeOverlay")->GetSize().width, 60);
    EXPECT_FALSE(Shown(Child(meter, "peakLo")));
    EXPECT_FALSE(meter->IsClipSet());  // the counter did not change
    EXPECT_EQ(meter->GetLastClipCount(), 1);
}

// Without the overlay panel or the clip light the meter still works with what it has.
TEST_F(LevelMeterTest, AMissingOverlayOrClipLightIsReportedAndSkipped)
{
    struct Case {
        char const* meter;
        TQ::TQResult latch;
        char const* present;
    };
    // Without the overlay, latching still succeeds because the clip button is there. Without the
    // clip button, SetLatchClip fails.
    Case const cases[] = {{"noOverlay", Result::OK, "clipButton"}, {"noClip", Result::Fail, "activeOverlay"}};
    for (Case const& c : cases) {
        RCPtr<LLevelMeter> const meter = Meter(c.meter);
        ASSERT_TRUE(!!meter) << c.meter;
        // Initialize reports Fail when either child is missing, yet every call below still works
        // with the parts the meter has.
        EXPECT_EQ(meter->Initialize(), Result::Fail) << c.meter;
        EXPECT_EQ(meter->SetMeterValue(0.5, 0.5, 1), Result::OK) << c.meter;
        EXPECT_DOUBLE_EQ(meter->GetValue(), 0.5) << c.meter;
        // The peak marker has both its ends in both meters, so it still shows without the overlay
        // or the clip light.
        EXPECT_TRUE(Shown(Child(meter, "peakLo"))) << c.meter;
        EXPECT_EQ(meter->SetLatchClip(true), c.latch) << c.meter;
        meter->SetValue(0.25);
        EXPECT_TRUE(!!Child(meter, c.present)) << c.meter;
    }
    EXPECT_FALSE(Meter("noClip")->IsClipSet());
    // The noClip meter keeps its overlay, which SetValue(0.25) made 0.25 x 100 = 25 wide.
    EXPECT_EQ(Child(Meter("noClip"), "activeOverlay")->GetSize().width, 25);
}

}  // namespace
}  // namespace TQTest
