/*
 * Checks a combo slider, a control that shows a value as a caption and opens a panel holding a
 * slider below itself. Each test drives the control through its value setters, the pointer and
 * ShowSlider. It then reads back the slider inside the panel, the caption, the value-change
 * notifications, the panel's root position and the active look. The fixture builds one 640-wide
 * screen with four combo sliders and keeps the first as mCombo. Its helpers reach the panel as the
 * child "dropDownPanel" and the slider as that panel's child "slider", so they work only on a
 * combo whose skin has a panel.
 */
#include <string>
#include <vector>

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/Controls/ComboSlider.h"
#include "TQFramework/Controls/Slider.h"
#include "tests/TQFramework/Controls/KnobSliderFixture.h"
#include "tests/TQFramework/Controls/SliderSkins.h"

namespace TQTest {
namespace {

using TQ::LComboSlider;
using TQ::LControl;
using TQ::LSlider;
using TQ::PointT;
using TQ::RCPtr;

// The screen is 640 wide. Combo sliders 80 x 20: "combo" at (100, 10) with a 200 x 250 panel
// holding a horizontal slider; "right" at (560, 10), whose panel would pass the right edge;
// "wide" at (300, 300) with a panel wider than the screen; "bare" at (100, 300) without a panel.
class ComboSliderTest : public KnobSliderFixture {
protected:
    void SetUp() override
    {
        KnobSliderFixture::SetUp();
        // The skin's screen and its parts use these test classes, so they must be registered
        // before LoadSkin and CreateTop.
        TestControl::Register(*mFactory, {"Test.Screen", "Test.Part"});
        mWindow->focused = false;
        LoadSkin(
            R"(<SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                                XSizeToControl="Self" XSizeAbs="640" YSizeToControl="Self" YSizeAbs="480">
                      <Skin Name="screen" LookList="one"/>)" +
            ComboSliderSkin("combo", {100, 10}, 200, true) + ComboSliderSkin("right", {560, 10}, 200, true) +
            ComboSliderSkin("wide", {300, 300}, 700, false) + ComboSliderSkin("bare", {100, 300}, 0, false) +
            "</SubControl>");
        mScreen = CreateTop("screen");
        ASSERT_TRUE(!!mScreen);
        mCombo = Combo("combo");
        ASSERT_TRUE(!!mCombo);
    }

    RCPtr<LComboSlider> Combo(char const* name) const { return As<LComboSlider>(mScreen->GetChild(name)); }
    static RCPtr<LControl> Panel(RCPtr<LComboSlider> const& combo) { return combo->GetChild("dropDownPanel"); }
    static RCPtr<LSlider> SliderOf(RCPtr<LComboSlider> const& combo)
    {
        return TQ::RCPtr<LSlider>::Downcast(Panel(combo)->GetChild("slider"));
    }

    RCPtr<LControl> mScreen;
    RCPtr<LComboSlider> mCombo;
};

TEST_F(ComboSliderTest, AValueSetFromOutsideMovesTheSliderAndTheCaptionWithOneNotification)
{
    // With the range 0 to 10, the value 0.5 reads as 5 in the caption.
    mCombo->SetRange(0.0, 10.0, LControl::kRangeLinear);
    auto const spy = Spy(mCombo, {TQ::ControlNotifications::kValueChange});
    EXPECT_DOUBLE_EQ(mCombo->SetValue(0.5), 0.5);
    EXPECT_DOUBLE_EQ(SliderOf(mCombo)->GetValue(), 0.5);
    // The thumb follows the value: 0.5 puts it at x 60, and the drag test finds it at x 10 for 0,
    // so half the range spans 50 px.
    EXPECT_EQ(PointT<long>(SliderOf(mCombo)->GetThumb()->GetPosition()), PointT<long>(60, 50));
    EXPECT_EQ(mCombo->GetControlText(), "5");
    // One SetValue gives a single value-change notification, although both the slider and the
    // caption follow it.
    EXPECT_EQ(spy->received.size(), 1u);
    struct Case {
        double value;
        char const* caption;
    } const cases[] = {{0.26, "3"}, {1.0, "10"}, {0.0, "0"}, {1.7, "10"}};
    for (Case const& c : cases) {
        mCombo->SetValue(c.value);
        EXPECT_EQ(mCombo->GetControlText(), c.caption) << c.value;
        EXPECT_DOUBLE_EQ(SliderOf(mCombo)->GetValue(), mCombo->GetValue()) << c.value;
    }
    EXPECT_EQ(mCombo->GetDecimalPlaces(), 0);
}

TEST_F(ComboSliderTest, APressOpensThePanelBelowAndDraggingItsSliderSetsTheValueAndCaption)
{
    mCombo->SetRange(0.0, 10.0, LControl::kRangeLinear);
    EXPECT_FALSE(mCombo->IsSliderVisible());
    Click(PointT<long>(120, 20));
    ASSERT_TRUE(mCombo->IsSliderVisible());
    // The panel opens directly under the control: its x is the control's 100, and its y is 10 plus
    // the control's height of 20.
    EXPECT_EQ(Panel(mCombo)->GetPositionRootCoordinates(), TQ::PointT<double>(100, 30));

    auto const spy = Spy(mCombo, {TQ::ControlNotifications::kValueChange});
    PointT<long> const grab(100 + 15, 30 + 55);  // the thumb at (10, 50) of the slider
    Press(grab);
    // Moving 50 px right from the grab point carries the thumb from x 10 to x 60, half the
    // slider's travel, so the value becomes 0.5 and the caption "5".
    Move(PointT<long>(165, 85));
    EXPECT_DOUBLE_EQ(mCombo->GetValue(), 0.5);
    EXPECT_EQ(mCombo->GetControlText(), "5");
    Release(PointT<long>(165, 85));
    // Press, move and release together report only one value change.
    EXPECT_EQ(spy->received.size(), 1u);
    // Releasing the thumb leaves the panel open.
    EXPECT_TRUE(mCombo->IsSliderVisible());
}

// The focus sits in the panel's slider after a drag there; hiding the panel hands it back to the
// control, which takes the focus again in the middle of the press that closed the panel. That
// press must still leave the panel closed.
TEST_F(ComboSliderTest, APressOnTheControlClosesThePanelEvenWhenItsSliderHeldTheFocus)
{
    Click(PointT<long>(120, 20));
    ASSERT_TRUE(mCombo->IsSliderVisible());
    Click(PointT<long>(100 + 15, 30 + 55));  // the slider's thumb
    ASSERT_TRUE(SliderOf(mCombo)->HasOrContainsFocus());
    ASSERT_TRUE(mCombo->IsSliderVisible());

    // The panel starts open, so clicks on the control alternate closed, open, closed, open. The
    // control holds the focus after every one of them.
    bool const expected[] = {false, true, false, true};
    for (bool const open : expected) {
        Click(PointT<long>(120, 20));
        EXPECT_EQ(mCombo->IsSliderVisible(), open);
        EXPECT_TRUE(mCombo->HasOrContainsFocus());
    }
}

TEST_F(ComboSliderTest, ThePanelIsShiftedLeftAtTheRootsRightEdgeButNeverPastItsLeftEdge)
{
    struct Case {
        char const* combo;
        double rootX;
    } const cases[] = {{"combo", 100}, {"right", 440}, {"wide", 0}};
    for (Case const& c : cases) {
        RCPtr<LComboSlider> const combo = Combo(c.combo);
        ASSERT_EQ(combo->ShowSlider(true), TQ::Result::OK) << c.combo;
        EXPECT_TRUE(combo->IsSliderVisible()) << c.combo;
        EXPECT_EQ(Panel(combo)->GetPositionRootCoordinates().x, c.rootX) << c.combo;
        ASSERT_EQ(combo->ShowSlider(false), TQ::Result::OK) << c.combo;
        EXPECT_FALSE(combo->IsSliderVisible()) << c.combo;
    }
}

TEST_F(ComboSliderTest, ThePanelTakesItsSkinPositionAgainOnceTheControlNoLongerNeedsTheShift)
{
    RCPtr<LComboSlider> const right = Combo("right");
    ASSERT_EQ(right->ShowSlider(true), TQ::Result::OK);
    EXPECT_EQ(Panel(right)->GetPositionRootCoordinates().x, 440);
    right->ShowSlider(false);

    TQ::LayoutPosition position;
    TQ::LayoutSize size;
    // Only the absolute value of the first layout entry is changed before writing it back; the
    // panel's x below shows the control then sits at 200.
    ASSERT_EQ(right->GetLayout(0, position, size), TQ::Result::OK);
    position.absolute = 200;
    ASSERT_EQ(right->SetLayout(0, position, size), TQ::Result::OK);
    // The rects are recalculated so that the moved control is placed before the panel is
    // positioned from it.
    mScreen->CalculateControlRect();
    ASSERT_EQ(right->ShowSlider(true), TQ::Result::OK);
    // At x 200 the 200-wide panel ends at 400, inside the screen, so the earlier shift to 440 is
    // not kept.
    EXPECT_EQ(Panel(right)->GetPositionRootCoordinates().x, 200);
    EXPECT_EQ(Panel(right)->GetPositionRootCoordinates().y, 30);
}

TEST_F(ComboSliderTest, WithoutAPanelTheValueStillShowsButNothingOpens)
{
    RCPtr<LComboSlider> const bare = Combo("bare");
    ASSERT_TRUE(!!bare);
    // With no panel in its skin, ShowSlider fails and nothing becomes visible.
    EXPECT_EQ(bare->ShowSlider(true), TQ::Result::Fail);
    EXPECT_FALSE(bare->IsSliderVisible());
    bare->SetRange(0.0, 10.0, LControl::kRangeLinear);
    bare->SetValue(0.5);
    EXPECT_EQ(bare->GetControlText(), "5");
    // A click on the bare control opens nothing and creates no child controls.
    Click(PointT<long>(120, 310));
    EXPECT_FALSE(bare->IsSliderVisible());
    EXPECT_EQ(bare->GetChildCount(), 0u);
}

TEST_F(ComboSliderTest, TheLookFollowsThePanelThePointerTheFocusAndTheEnabledState)
{
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 0);
    Press(PointT<long>(120, 20));
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 5);  // open, pointer over it
    Release(PointT<long>(120, 20));
    Move(PointT<long>(400, 200));
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 4);  // open
    Click(PointT<long>(120, 20));
    EXPECT_FALSE(mCombo->IsSliderVisible());
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 3);  // focus and pointer
    Move(PointT<long>(400, 200));
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 1);  // focus
    mCombo->SetEnabled(false);
    // The disabled look replaces the focus look.
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 6);
    mCombo->SetEnabled(true);
    Move(PointT<long>(120, 20));
    // After re-enabling, the control may or may not still hold the focus, so either the
    // focus-and-pointer look 3 or the pointer look 2 is accepted.
    EXPECT_EQ(mCombo->GetActiveLookIndex(), mCombo->HasOrContainsFocus() ? 3 : 2);
}

}  // namespace
}  // namespace TQTest
