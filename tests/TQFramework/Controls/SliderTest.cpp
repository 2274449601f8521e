/*
 * Tests the slider control. The thumb is built from the start marker, and a value in 0..1 maps to
 * a point on the line between the two markers. Pointer points map back by projecting onto that
 * line and clamping to its ends. The fixture loads one 640 x 480 screen holding six sliders side
 * by side, so a window point differs from a slider point by that slider's offset. Each test picks
 * its slider by name and drives it either directly or through the fixture's Press, Move, Release,
 * Wait, Click, Key and Wheel calls.
 */
#include <cmath>
#include <string>
#include <vector>

#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/Slider.h"
#include "tests/TQFramework/Controls/KnobSliderFixture.h"
#include "tests/TQFramework/Controls/SliderSkins.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LSlider;
using TQ::PointT;
using TQ::RCPtr;
namespace Notes = TQ::ValueAdjustNotifications;

// The Windows virtual-key codes for the four arrow keys, as Key passes them on.
constexpr TQ::VirtualKey kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

// The sliders, each 200 x 250 with a 20 x 20 thumb: "h" horizontal from (10, 50) to (110, 50),
// at (0, 0) of the window; "v" vertical with 0 at the bottom, from (50, 200) up to (50, 100), at
// (200, 0); "s" slanted from (10, 10) to (110, 60), at (400, 0); "p" with both markers at
// (10, 10), at (0, 250); "noEnd" and "noStart" without one marker, at (200, 250) and (400, 250).
class SliderTest : public KnobSliderFixture {
protected:
    void SetUp() override
    {
        KnobSliderFixture::SetUp();
        // The screen and the end markers use these test classes, so they must be registered before
        // the skin that names them is loaded.
        TestControl::Register(*mFactory, {"Test.Screen", "Test.Part"});
        mWindow->focused = false;
        // "hWide" is loaded as its own descriptor, outside the screen. CreateTop never builds it;
        // the reskin test reaches it only through GetControlDescriptor.
        LoadSkin(R"(<SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                                XSizeToControl="Self" XSizeAbs="640" YSizeToControl="Self" YSizeAbs="480">
                      <Skin Name="screen" LookList="one"/>)" +
                 SliderSkin("h", {0, 0}, {{10, 50}}, {{110, 50}}) + SliderSkin("v", {200, 0}, {{50, 200}}, {{50, 100}}) +
                 SliderSkin("s", {400, 0}, {{10, 10}}, {{110, 60}}) + SliderSkin("p", {0, 250}, {{10, 10}}, {{10, 10}}) +
                 SliderSkin("noEnd", {200, 250}, {{10, 10}}, std::nullopt) +
                 SliderSkin("noStart", {400, 250}, std::nullopt, {{10, 10}}) + "</SubControl>" +
                 // Another skin for "h": a wider thumb start, a shorter line.
                 SliderSkin("hWide", {0, 0}, {{10, 50}}, {{60, 50}}, Extent{30, 20}));
        // Builds the whole screen, so every slider that the tests look up by name already exists
        // as a child of mScreen.
        mScreen = CreateTop("screen");
        ASSERT_TRUE(!!mScreen);
    }

    // Looks up one of the screen's sliders by name; points on the result are in that slider's own
    // coordinates.
    RCPtr<LSlider> Slider(char const* name) const { return As<LSlider>(mScreen->GetChild(name)); }
    // Reads the thumb's position as whole pixels, so cases can compare it exactly against integer
    // points.
    static PointT<long> ThumbAt(RCPtr<LSlider> const& slider) { return PointT<long>(slider->GetThumb()->GetPosition()); }

    RCPtr<LControl> mScreen;
};

TEST_F(SliderTest, TheSliderMakesItsThumbFromTheStartMarkerAndHidesTheMarkers)
{
    RCPtr<LSlider> const slider = Slider("h");
    ASSERT_TRUE(!!slider);
    ASSERT_TRUE(!!slider->GetThumb());
    EXPECT_EQ(RCPtr<LControl>(slider->GetThumb()), slider->GetChild("thumb"));
    EXPECT_TRUE(slider->GetThumb()->IsVisible(LControl::kScopeSelf));
    EXPECT_EQ(slider->GetThumb()->GetSize(), TQ::SizeT<double>(20, 20));
    EXPECT_FALSE(slider->GetChild("thumbStart")->IsVisible(LControl::kScopeSelf));
    EXPECT_FALSE(slider->GetChild("thumbEnd")->IsVisible(LControl::kScopeSelf));
    EXPECT_TRUE(slider->IsHorizontal());
    EXPECT_FALSE(slider->IsVertical());
    EXPECT_TRUE(Slider("v")->IsVertical());
    EXPECT_FALSE(Slider("s")->IsVertical() || Slider("s")->IsHorizontal());
    EXPECT_EQ(ThumbAt(slider), PointT<long>(10, 50));
    double minimum = 0, maximum = 0;
    LControl::RangeType type = LControl::kRangeLogarithmic;
    // GetRange writes all three outputs, but only the maximum, 127, is checked; the key and wheel
    // tests step the ranged value within this range.
    slider->GetRange(minimum, maximum, type);
    EXPECT_EQ(maximum, 127.0);
}

TEST_F(SliderTest, TheValuePlacesTheThumbOnTheLine)
{
    // A value v puts the thumb at start + v × (end − start). For "s", 0.33 gives (10 + 33, 10 +
    // 16.5) = (43, 26.5), which is expected as 27, so the half rounds up. For "p", every value
    // gives (10, 10), yet GetValue still returns the value that was set.
    struct Case {
        char const* slider;
        double value;
        PointT<long> thumb;
    } const cases[] = {
        {"h", 0.5, {60, 50}}, {"h", 1.0, {110, 50}}, {"h", 0.0, {10, 50}}, {"v", 0.25, {50, 175}},
        {"v", 1.0, {50, 100}}, {"s", 0.5, {60, 35}}, {"s", 0.33, {43, 27}}, {"p", 0.7, {10, 10}},
    };
    for (Case const& c : cases) {
        RCPtr<LSlider> const slider = Slider(c.slider);
        slider->SetValue(c.value);
        EXPECT_EQ(ThumbAt(slider), c.thumb) << c.slider << " " << c.value;
        EXPECT_DOUBLE_EQ(slider->GetValue(), c.value) << c.slider;
    }
}

// Pointer points in the slider's coordinates, the grab offset being (0, 0) before any drag.
TEST_F(SliderTest, ThePointerMapsOntoTheLineBetweenTheMarkersWhicheverWayRoundTheyLie)
{
    // The pointer is projected onto the line and clamped to the markers. For "s", (70, 15) lies
    // (60, 5) from the start along (100, 50), so t = (6000 + 250) / 12500 = 0.5 and the thumb
    // lands at (60, 35). CalcValueFromPos then turns that point back into 0.5.
    struct Case {
        char const* slider;
        PointT<long> pointer;
        PointT<long> thumb;
        double value;
    } const cases[] = {
        {"h", {85, 20}, {85, 50}, 0.75},
        {"h", {-40, 90}, {10, 50}, 0.0},
        {"h", {500, 50}, {110, 50}, 1.0},
        {"v", {0, 150}, {50, 150}, 0.5},
        {"v", {80, 20}, {50, 100}, 1.0},   // above the end, which lies above the start
        {"v", {80, 240}, {50, 200}, 0.0},  // below the start
        {"s", {70, 15}, {60, 35}, 0.5},    // the foot of the perpendicular
        {"s", {300, 300}, {110, 60}, 1.0},
        {"s", {-50, -50}, {10, 10}, 0.0},
        {"p", {80, 80}, {10, 10}, 0.0},  // markers at one point: no division of 0 by 0
    };
    for (Case const& c : cases) {
        RCPtr<LSlider> const slider = Slider(c.slider);
        PointT<long> const thumb = slider->CalcThumbPosFromMouse(c.pointer);
        EXPECT_EQ(thumb, c.thumb) << c.slider << " " << c.pointer.x << "," << c.pointer.y;
        double const value = slider->CalcValueFromPos(thumb);
        // With "p" the line has length 0; a NaN here would show a division by that length.
        EXPECT_TRUE(std::isfinite(value)) << c.slider;
        EXPECT_NEAR(value, c.value, 1e-12) << c.slider << " " << c.pointer.x << "," << c.pointer.y;
    }
}

TEST_F(SliderTest, DraggingTheThumbSetsTheValueAndAValueSetMeanwhileWaitsForTheEnd)
{
    RCPtr<LSlider> const slider = Slider("h");
    auto const spy = Spy(slider, {Notes::kValueChangeCapture});
    PointT<long> const grab(15, 55);  // the thumb grabbed 5 px into it
    Press(grab);
    // The 5 px grab offset is kept during the drag. Moving to (85, 20) puts the thumb's corner at
    // (80, 15) before projection, giving (80, 50) and the value (80 − 10) / 100 = 0.7.
    Move(PointT<long>(85, 20));
    EXPECT_TRUE(slider->IsThumbDragging());
    EXPECT_EQ(ThumbAt(slider), PointT<long>(80, 50));
    EXPECT_DOUBLE_EQ(slider->GetValue(), 0.7);
    // During the drag SetValue returns the dragged 0.7 and leaves the thumb where it is. The 0.2
    // it was given takes effect on release, moving the thumb to 10 + 0.2 × 100 = 30.
    EXPECT_DOUBLE_EQ(slider->SetValue(0.2), 0.7);
    EXPECT_EQ(ThumbAt(slider), PointT<long>(80, 50));
    Move(PointT<long>(300, 50));
    EXPECT_DOUBLE_EQ(slider->GetValue(), 1.0);
    Release(PointT<long>(300, 50));
    EXPECT_FALSE(slider->IsThumbDragging());
    EXPECT_DOUBLE_EQ(slider->GetValue(), 0.2);
    EXPECT_EQ(ThumbAt(slider), PointT<long>(30, 50));
    EXPECT_EQ(Received(*spy), (std::vector<std::string>{"NID_VALUE_CHANGE_CAPTURE(true)",
                                                         "NID_VALUE_CHANGE_CAPTURE(false)"}));

    // A value outside 0..1 set during a drag is dropped.
    Press(PointT<long>(35, 55));
    // The thumb now spans 30..50 and is grabbed 5 px in, so moving to 45 gives 0.3. That value
    // survives the release.
    Move(PointT<long>(45, 55));
    slider->SetValue(-0.5);
    Release(PointT<long>(45, 55));
    EXPECT_DOUBLE_EQ(slider->GetValue(), 0.3);
}

// The vertical slider with 0 at the bottom: its end marker lies above its start marker.
TEST_F(SliderTest, AThumbDraggedOnAReversedSliderStaysBetweenItsMarkers)
{
    RCPtr<LSlider> const slider = Slider("v");
    PointT<long> const grab(200 + 55, 205);  // the thumb at (50, 200), grabbed 5 px in
    // A window y, less the 5 px grab, is the thumb's y before clamping. 155 gives 150, halfway
    // from 200 up to 100, so 0.5. 90 gives 85, beyond the end, so the thumb stops at 100.
    struct Step {
        long y;  // window
        long thumbY;
        double value;
    } const steps[] = {{155, 150, 0.5}, {90, 100, 1.0}, {-50, 100, 1.0}, {230, 200, 0.0}, {400, 200, 0.0}, {180, 175, 0.25}};
    Press(grab);
    for (Step const& step : steps) {
        Move(PointT<long>(260, step.y));
        EXPECT_EQ(ThumbAt(slider), PointT<long>(50, step.thumbY)) << step.y;
        EXPECT_DOUBLE_EQ(slider->GetValue(), step.value) << step.y;
    }
    Release(PointT<long>(260, 180));
}

TEST_F(SliderTest, ASlantedThumbFollowsThePerpendicularFootOfThePointer)
{
    RCPtr<LSlider> const slider = Slider("s");
    Press(PointT<long>(400 + 15, 15));  // the thumb at (10, 10), grabbed at (5, 5)
    Move(PointT<long>(400 + 75, 20));   // less the grab: (70, 15)
    EXPECT_EQ(ThumbAt(slider), PointT<long>(60, 35));
    EXPECT_NEAR(slider->GetValue(), 0.5, 1e-12);
    // Far below and right of the end marker, the projection clamps to the end.
    Move(PointT<long>(639, 470));
    EXPECT_EQ(ThumbAt(slider), PointT<long>(110, 60));
    EXPECT_DOUBLE_EQ(slider->GetValue(), 1.0);
    Release(PointT<long>(639, 470));
}

TEST_F(SliderTest, MarkersAtOnePointKeepTheValueAtZeroWhileTheThumbIsDragged)
{
    RCPtr<LSlider> const slider = Slider("p");
    Press(PointT<long>(15, 265));
    // Inside or outside the slider, every pointer point leaves the thumb on the single marker and
    // the value at exactly 0.
    for (PointT<long> const& point : {PointT<long>(40, 280), PointT<long>(0, 250), PointT<long>(90, 400)}) {
        Move(point);
        EXPECT_EQ(ThumbAt(slider), PointT<long>(10, 10));
        EXPECT_EQ(slider->GetValue(), 0.0);
    }
    Release(PointT<long>(90, 400));
}

// The pointer at x = 75 centres the thumb (20 wide) at value 0.55.
TEST_F(SliderTest, HoldingTheChannelPagesAfterAPauseNeverPastThePointerAndPausesOffTheSlider)
{
    RCPtr<LSlider> const slider = Slider("h");
    PointT<long> const held(75, 60);
    Press(held);
    // A press on the channel to the right of the thumb starts paging, and the slider holds one
    // idle request for as long as it pages.
    EXPECT_TRUE(slider->IsPaging());
    EXPECT_EQ(slider->GetIdleRequestCount(), 1);
    EXPECT_EQ(slider->GetValue(), 0.0);
    struct Step {
        double wait;
        double value;
    } const steps[] = {
        {0.29, 0.0}, {0.011, 0.1},  // the first page after 0.3 s
        {0.09, 0.1}, {0.011, 0.2},  // then every 0.1 s
        {0.101, 0.3}, {0.101, 0.4}, {0.101, 0.5},
        {0.101, 0.55},  // not past the pointer
        {0.101, 0.55}, {0.5, 0.55},
    };
    // The steps add 0.011 s past each threshold. 0.29 + 0.011 = 0.301 s passes the 0.3 s pause,
    // and each later 0.101 s adds 0.1 until the next page would cross the pointer.
    for (Step const& step : steps) {
        Wait(step.wait);
        EXPECT_NEAR(slider->GetValue(), step.value, 1e-12) << step.wait;
    }
    Release(held);
    EXPECT_FALSE(slider->IsPaging());
    EXPECT_EQ(slider->GetIdleRequestCount(), 0);

    // Off the slider the time does not count.
    slider->SetValue(0.0);
    Press(held);
    Wait(0.2);
    Move(PointT<long>(300, 300));
    Wait(1.0);
    EXPECT_EQ(slider->GetValue(), 0.0);
    Move(held);
    Wait(0.09);
    // Here the 0.2 s before leaving plus the 0.09 s after returning stay under 0.3 s. Adding 0.011
    // s reaches it, which could not happen if the pause restarted on return.
    EXPECT_EQ(slider->GetValue(), 0.0);
    Wait(0.011);
    EXPECT_NEAR(slider->GetValue(), 0.1, 1e-12);
    Move(PointT<long>(300, 300));
    Release(PointT<long>(300, 300));
    EXPECT_NEAR(slider->GetValue(), 0.1, 1e-12);
}

TEST_F(SliderTest, AClickOnTheChannelPagesOnceTowardsThePoint)
{
    RCPtr<LSlider> const slider = Slider("h");
    struct Case {
        double from;
        PointT<long> click;
        double value;
    } const cases[] = {
        {0.0, {150, 60}, 0.1},
        {1.0, {30, 60}, 0.9},
        {0.5, {90, 60}, 0.6},  // the thumb at 60..80
        {0.5, {40, 60}, 0.4},
    };
    // One click pages a single 0.1 step with no pause. From 0.5 the thumb covers 60..80, so a
    // click at 90 lies after it and a click at 40 before it.
    for (Case const& c : cases) {
        slider->SetValue(c.from);
        Click(c.click);
        EXPECT_NEAR(slider->GetValue(), c.value, 1e-12) << c.from;
    }
}

TEST_F(SliderTest, ArrowKeysTheThumbPassesOnStepTheValue)
{
    RCPtr<LSlider> const slider = Slider("h");
    ASSERT_EQ(slider->SetFocus(true), TQ::Result::OK);
    ASSERT_TRUE(slider->GetThumb()->HasFocus());
    EXPECT_EQ(slider->GetActiveLookIndex(), 1);
    slider->SetRangedValue(60);
    auto const spy = Spy(slider, {Notes::kValueChangeKeyDown, Notes::kValueChangeKeyUp});
    // Right and Up each add one ranged step, while Left and Down take one away. Key with false
    // sends only the release and changes nothing, so the value reaches 60 + 2 = 62.
    EXPECT_EQ(Key(kRight), TQ::Result::OK);
    EXPECT_EQ(Key(kUp), TQ::Result::OK);
    EXPECT_EQ(Key(kRight, false), TQ::Result::OK);
    EXPECT_DOUBLE_EQ(slider->GetRangedValue(), 62);
    EXPECT_EQ(Key(kLeft), TQ::Result::OK);
    EXPECT_EQ(Key(kDown), TQ::Result::OK);
    EXPECT_DOUBLE_EQ(slider->GetRangedValue(), 60);
    // The notifications do not pair one for one with the key calls. The last KEY_DOWN, left open
    // by the held Down, is closed only when the focus leaves below.
    EXPECT_EQ(Received(*spy), (std::vector<std::string>{"NID_VALUE_CHANGE_KEY_DOWN", "NID_VALUE_CHANGE_KEY_UP",
                                                         "NID_VALUE_CHANGE_KEY_DOWN"}));
    // A shifted arrow is not the slider's; it travels on.
    EXPECT_EQ(Key(kRight, true, TQ::Modifier::Shift), 1);
    EXPECT_DOUBLE_EQ(slider->GetRangedValue(), 60);

    // The focus moves to another slider while Down is held.
    spy->received.clear();
    // When the focus moves to "v", the open key session is closed with KEY_UP, and the look falls
    // back to 0.
    ASSERT_EQ(Slider("v")->SetFocus(true), TQ::Result::OK);
    EXPECT_FALSE(slider->HasOrContainsFocus());
    EXPECT_EQ(Received(*spy), (std::vector<std::string>{"NID_VALUE_CHANGE_KEY_UP()"}));
    EXPECT_EQ(slider->GetActiveLookIndex(), 0);
}

TEST_F(SliderTest, TheLookShowsTheFocusAndTheDisabledState)
{
    RCPtr<LSlider> const slider = Slider("h");
    EXPECT_EQ(slider->GetActiveLookIndex(), 0);
    slider->SetFocus(true);
    // Look 0 is the plain look, 1 the focused one and 2 the disabled one. The disabled look wins
    // over focus.
    EXPECT_EQ(slider->GetActiveLookIndex(), 1);
    slider->SetEnabled(false);
    EXPECT_EQ(slider->GetActiveLookIndex(), 2);
    slider->SetEnabled(true);
    EXPECT_EQ(slider->GetActiveLookIndex(), slider->HasOrContainsFocus() ? 1 : 0);
}

TEST_F(SliderTest, EachWheelTurnIsOneStep)
{
    RCPtr<LSlider> const slider = Slider("h");
    slider->SetRangedValue(10);
    struct Case {
        TQ::MouseWheelDirection direction;
        double ranged;
    } const cases[] = {{TQ::WheelUp, 11}, {TQ::WheelDown, 10}, {TQ::WheelRight, 11}, {TQ::WheelLeft, 10}};
    for (Case const& c : cases) {
        EXPECT_EQ(Wheel(PointT<long>(150, 100), c.direction), TQ::Result::OK) << c.direction;
        EXPECT_DOUBLE_EQ(slider->GetRangedValue(), c.ranged) << c.direction;
    }
}

TEST_F(SliderTest, AReskinWithoutAThumbEntrySkinsTheThumbFromTheNewStartMarker)
{
    RCPtr<LSlider> const slider = Slider("h");
    RCPtr<LControl> const thumb = slider->GetThumb();
    slider->SetValue(1.0);
    // The new start marker is 30 x 20 and the new end marker sits at (60, 50). The existing thumb
    // object is kept and resized, and the value 1.0 now puts it at the new end.
    ASSERT_EQ(slider->SetSkin(mFactory->GetControlDescriptor("hWide")), TQ::Result::OK);
    EXPECT_EQ(slider->GetChild("thumb"), thumb);
    EXPECT_EQ(thumb->GetSize(), TQ::SizeT<double>(30, 20));
    EXPECT_TRUE(thumb->IsVisible(LControl::kScopeSelf));
    EXPECT_EQ(ThumbAt(slider), PointT<long>(60, 50));
    // A child the new skin lacks that is not the thumb is refused.
    EXPECT_EQ(slider->SetChildSkin(slider->GetChild("thumbEnd"), TQ::ConstRCPtr<TQ::LControlDescriptor>()),
              TQ::Result::Fail);
}

// A slider without one of its markers: Initialize reports the general failure, nothing reaches
// the missing marker, and the value still changes.
TEST_F(SliderTest, ASliderWithoutAMarkerFailsToInitializeAndKeepsItsThumbStill)
{
    for (char const* name : {"noEnd", "noStart"}) {
        RCPtr<LSlider> const slider = Slider(name);
        ASSERT_TRUE(!!slider) << name;
        // A parentless slider is skinned and given children from the same descriptor, so that
        // Initialize's result can be checked directly.
        RCPtr<LSlider> const fresh(new LSlider(RCPtr<LControl>(), name));
        fresh->SetSkin(slider->GetControlDescriptor());
        fresh->CreateChildren(slider->GetControlDescriptor());
        EXPECT_EQ(fresh->Initialize(), TQ::Result::Fail) << name;
        fresh->RemoveContainedReferences();

        slider->SetValue(0.6);
        EXPECT_DOUBLE_EQ(slider->GetValue(), 0.6);
        // With no line to map onto, CalcValueFromPos gives 0, and paging at a point leaves the 0.6
        // set just before.
        EXPECT_EQ(slider->CalcValueFromPos(PointT<long>(50, 50)), 0.0);
        slider->ProcessPageAtPoint(PointT<long>(50, 50));
        EXPECT_DOUBLE_EQ(slider->GetValue(), 0.6);
    }
    RCPtr<LSlider> const noEnd = Slider("noEnd");
    // "noEnd" still makes a thumb from its start marker, but a drag never moves it. "noStart" has
    // no marker to make a thumb from, so it has none.
    ASSERT_TRUE(!!noEnd->GetThumb());
    EXPECT_EQ(ThumbAt(noEnd), PointT<long>(10, 10));
    Press(PointT<long>(200 + 15, 265));
    Move(PointT<long>(200 + 80, 300));
    EXPECT_EQ(ThumbAt(noEnd), PointT<long>(10, 10));
    Release(PointT<long>(200 + 80, 300));
    EXPECT_TRUE(!Slider("noStart")->GetThumb());
}

}  // namespace
}  // namespace TQTest
