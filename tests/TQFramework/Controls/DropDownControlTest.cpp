/*
 * Checks how a drop-down control opens and closes its panel in response to presses and to focus
 * changes. RecordingDropDown reduces the panel to a flag and logs every show or hide, so each test
 * can check both the state and the exact calls the base control made. The fixture places a
 * focusable drop-down at x 0, a second drop-down at x 200 and a focusable button at x 100, all 80
 * x 20. It clicks with any button directly through the root window.
 */
#include <functional>
#include <string>
#include <vector>

#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/DropDownControl.h"
#include "TQFramework/System/KeyParams.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::RCPtr;

// A drop-down whose panel is a flag; it records every ShowDropDown.
class RecordingDropDown : public TQ::LDropDownControl {
public:
    RecordingDropDown(RCPtr<LControl> const& parent, TQ::StringT<> const& name) : LDropDownControl(parent, name) {}

    // The flag is the whole panel state, and ShowDropDown always succeeds.
    bool IsDropDownVisible() const override { return open; }
    TQ::TQResult ShowDropDown(bool show) override
    {
        calls.push_back(show ? "show" : "hide");
        open = show;
        return TQ::Result::OK;
    }

    bool open = false;
    std::vector<std::string> calls;
};

// Builds one 80 x 20 drop-down element at the given x; a focusable one gets TabStop 1, the other
// gets no tab stop.
std::string DropDown(char const* name, int x, bool focusable)
{
    return std::string(R"(<SubControl Class="Test.DropDown" Name=")") + name + R"(" XPositionAbs=")" +
           std::to_string(x) + R"(" XSizeToControl="Self" XSizeAbs="80" YSizeToControl="Self" YSizeAbs="20")" +
           (focusable ? R"( TabStop="1")" : "") + R"(><Skin Name="d" LookList="one"/></SubControl>)";
}

std::string const kScreen =
    R"(<SubControl Class="Test.Screen" Name="screen" XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="300">
         <Skin Name="screen" LookList="one"/>)" +
    DropDown("dropDown", 0, true) + DropDown("fixedDropDown", 200, false) +
    R"(<SubControl Class="Framework.Button" Name="other" XPositionAbs="100" XSizeToControl="Self" XSizeAbs="80"
                   YSizeToControl="Self" YSizeAbs="20" TabStop="2"><Skin Name="b" LookList="fourteen"/></SubControl>
       </SubControl>)";

// Each point lies 10 px inside its control, so (10, 10) hits the drop-down at 0, (210, 10) the one
// at 200 and (110, 10) the button at 100.
TQ::PointT<long> const kOnDropDown(10, 10);
TQ::PointT<long> const kOnFixedDropDown(210, 10);
TQ::PointT<long> const kOnOther(110, 10);

class DropDownControlTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        TestControl::Register(*mFactory, {"Test.Screen"});
        mFactory->RegisterControlClass("Test.DropDown", &LControl::Create<RecordingDropDown>);
        mWindow->focused = false;
        LoadSkin(kScreen);
        mScreen = CreateTop("screen");
        ASSERT_TRUE(!!mScreen);
        mDropDown = Named("dropDown");
        ASSERT_TRUE(mDropDown != nullptr);
    }

    RecordingDropDown* Named(char const* name)
    {
        // dynamic_cast gives null when the child is missing or of another class, which SetUp
        // asserts against.
        return dynamic_cast<RecordingDropDown*>(mScreen->GetChild(name).Get());
    }

    // The platform window reports a button at a window point, its button state already what
    // it is after the event.
    void Click(TQ::MouseButton button, TQ::PointT<long> const& point)
    {
        // Unlike the fixture's PressLeft, no mouse-move event is sent first; only the reported
        // pointer and button state change.
        mWindow->mouse = point;
        mWindow->buttons |= button;
        mWindow->GetRootWindow()->OnMouseButton(TQ::MouseTypePress, button, 0, point);
        mWindow->buttons &= ~button;
        mWindow->GetRootWindow()->OnMouseButton(TQ::MouseTypeRelease, button, 0, point);
    }

    RCPtr<LControl> mScreen;
    RecordingDropDown* mDropDown = nullptr;
};

TEST_F(DropDownControlTest, APressOpensASecondPressClosesWithoutReopeningAThirdOpensAgain)
{
    Click(TQ::MouseButtons::Left, kOnDropDown);
    EXPECT_TRUE(mDropDown->open);
    // The opening press also gives the drop-down the focus.
    EXPECT_TRUE(mDropDown->HasFocus());
    EXPECT_EQ(mDropDown->calls, (std::vector<std::string>{"show"}));

    Click(TQ::MouseButtons::Left, kOnDropDown);
    EXPECT_FALSE(mDropDown->open);
    // The second press hides the panel, with no show following it.
    EXPECT_EQ(mDropDown->calls, (std::vector<std::string>{"show", "hide"}));

    Click(TQ::MouseButtons::Left, kOnDropDown);
    EXPECT_TRUE(mDropDown->open);
    EXPECT_EQ(mDropDown->calls, (std::vector<std::string>{"show", "hide", "show"}));
}

TEST_F(DropDownControlTest, OnlyTheLeftButtonOpens)
{
    for (TQ::MouseButton button : {TQ::MouseButtons::Right, TQ::MouseButtons::Middle}) {
        Click(button, kOnDropDown);
        EXPECT_FALSE(mDropDown->open) << "button " << button;
    }
    // Right and middle presses call ShowDropDown with neither value.
    EXPECT_TRUE(mDropDown->calls.empty());
    Click(TQ::MouseButtons::Left, kOnDropDown);
    EXPECT_TRUE(mDropDown->open);
}

TEST_F(DropDownControlTest, ARightPressOnAnOpenDropDownClosesItAndTheNextLeftPressStillOpens)
{
    Click(TQ::MouseButtons::Left, kOnDropDown);
    ASSERT_TRUE(mDropDown->open);
    // The right press's focus step closes the panel; that press never reaches a left capture,
    // so it must not leave the next left press to be ignored.
    Click(TQ::MouseButtons::Right, kOnDropDown);
    EXPECT_FALSE(mDropDown->open);
    // The left press after the right one still opens.
    Click(TQ::MouseButtons::Left, kOnDropDown);
    EXPECT_TRUE(mDropDown->open);
}

TEST_F(DropDownControlTest, TheFocusMovingAwayClosesTheDropDown)
{
    struct Case {
        char const* how;
        std::function<void()> move;
    };
    RCPtr<LControl> const other = mScreen->GetChild("other");
    // Each case opens the drop-down, moves the focus away by one means and checks the panel
    // closed, then opens it again; key code 9 is Tab.
    Case const cases[] = {
        {"a click on another control", [&] { Click(TQ::MouseButtons::Left, kOnOther); }},
        {"the focus given to another control", [&] { other->SetFocus(true); }},
        {"Tab", [&] { mWindow->GetRootWindow()->OnKey(TQ::LKeyParam::Create(TQ::KeyCode(TQ::VirtualKey(9), 0), true)); }},
    };
    for (Case const& c : cases) {
        Click(TQ::MouseButtons::Left, kOnDropDown);
        ASSERT_TRUE(mDropDown->open) << c.how;
        c.move();
        // Losing the focus hides the panel and leaves no focus inside the control.
        EXPECT_FALSE(mDropDown->open) << c.how;
        EXPECT_FALSE(mDropDown->HasOrContainsFocus()) << c.how;
        // The next press opens again: the close came from the focus leaving, not from a press.
        Click(TQ::MouseButtons::Left, kOnDropDown);
        EXPECT_TRUE(mDropDown->open) << c.how;
        // Handing the focus to the button closes the panel again, so each case starts from a
        // closed drop-down.
        other->SetFocus(true);
    }
}

TEST_F(DropDownControlTest, AControlThatCannotTakeTheFocusOpensOnEveryPress)
{
    RecordingDropDown* const fixed = Named("fixedDropDown");
    ASSERT_TRUE(fixed != nullptr);
    // Once made not focusable, the control opens on each press: two presses give two shows and no
    // hide, and the flag stays set.
    fixed->SetNotFocusable(true);
    Click(TQ::MouseButtons::Left, kOnFixedDropDown);
    Click(TQ::MouseButtons::Left, kOnFixedDropDown);
    EXPECT_TRUE(fixed->open);
    EXPECT_EQ(fixed->calls, (std::vector<std::string>{"show", "show"}));
}

}  // namespace
}  // namespace TQTest
