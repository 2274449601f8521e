/*
 * Tests LButton on top of ControlsFixture. String helpers build the skin XML for a screen, groups
 * and 80 x 20 buttons, MakeScreen loads that XML and creates the top control, and further helpers
 * send mouse and key input through the root window or deliver notifications to a button directly.
 * A SpyNotificationClient records what each button sends, and AdvanceSeconds with Tick drives the
 * timed simulated clicks and auto-repeat. A separate plain test checks ButtonLook::Choose, the
 * rule that maps a button's state to one of its fourteen looks.
 */
#include <string>

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/ButtonLook.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"
#include "tests/support/SpyNotificationClient.h"

namespace TQTest {
namespace {

using TQ::LButton;
using TQ::LControl;
using TQ::RCPtr;
using TQ::Testing::SpyNotificationClient;
namespace Look = TQ::ButtonLook;

// A button 80 x 20 at (x, y) with the fourteen looks, and create parameters.
std::string Button(char const* name, int x, int y, std::string const& parameters = std::string())
{
    // Without parameters no CreateParamList element is written at all, and this is the "absent"
    // case of the flag test.
    std::string const parameterList =
        parameters.empty() ? std::string() : "<CreateParamList>" + parameters + "</CreateParamList>";
    // The button is absolutely positioned, sized to itself, a tab stop, and uses the "fourteen"
    // look list that the look indices below refer to.
    return std::string(R"(<SubControl Class="Framework.Button" Name=")") + name + R"(" XPositionAbs=")" +
           std::to_string(x) + R"(" YPositionAbs=")" + std::to_string(y) +
           R"(" XSizeToControl="Self" XSizeAbs="80" YSizeToControl="Self" YSizeAbs="20" TabStop="1">
             <Skin Name="b" LookList="fourteen"/>)" +
           parameterList + "</SubControl>";
}

std::string Parameter(char const* id, std::string const& text)
{
    // The text goes in unescaped, so a value with leading or trailing spaces reaches the button
    // exactly as written.
    return std::string("<CreateParam ID=\"") + id + "\">" + text + "</CreateParam>";
}

std::string Group(char const* name, int y, std::string const& children)
{
    // A group is a 400 x 100 Test.Screen container at the given y. Buttons inside it are
    // positioned relative to it, which gives radio buttons a separate parent.
    return std::string(R"(<SubControl Class="Test.Screen" Name=")") + name + R"(" YPositionAbs=")" +
           std::to_string(y) + R"(" XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="100">
             <Skin Name="g" LookList="one"/>)" +
           children + "</SubControl>";
}

std::string Screen(std::string const& children)
{
    // The top control, 432 x 295, positioned relative to "Screen"; every test's controls are its
    // descendants.
    return R"(<SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                          XSizeToControl="Self" XSizeAbs="432" YSizeToControl="Self" YSizeAbs="295">
                <Skin Name="screen" LookList="one"/>)" +
           children + "</SubControl>";
}

std::string const kRadio = Parameter("IS_RADIO", "true");

class ButtonTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // Test.Screen is the class used for both the screen and the groups, so it has to be
        // registered before any skin is loaded.
        TestControl::Register(*mFactory, {"Test.Screen"});
        // The screen is installed without the keyboard focus, which would go to its first button.
        mWindow->focused = false;
    }

    void MakeScreen(std::string const& children)
    {
        // The skin is loaded first, and then the control named "screen" is created from it as the
        // top control.
        LoadSkin(Screen(children));
        mScreen = CreateTop("screen");
        ASSERT_TRUE(!!mScreen);
    }

    RCPtr<LButton> ButtonAt(char const* group, char const* name) const
    {
        // A null group means the button is a direct child of the screen. A missing parent yields
        // an empty pointer instead of a call on null.
        RCPtr<LControl> const parent = group ? mScreen->GetChild(group) : mScreen;
        return !parent ? RCPtr<LButton>() : As<LButton>(parent->GetChild(name));
    }
    RCPtr<LButton> ButtonNamed(char const* name) const { return ButtonAt(nullptr, name); }

    // The platform window reports the left button at a window point, its button state already
    // what it is after the event.
    void Press(TQ::PointT<long> const& point)
    {
        mWindow->buttons |= TQ::MouseButtons::Left;
        mWindow->GetRootWindow()->OnMouseButton(TQ::MouseTypePress, TQ::MouseButtons::Left, 0, point);
        mWindow->mouse = point;
    }
    void Release(TQ::PointT<long> const& point)
    {
        mWindow->buttons &= ~TQ::MouseButtons::Left;
        mWindow->GetRootWindow()->OnMouseButton(TQ::MouseTypeRelease, TQ::MouseButtons::Left, 0, point);
        mWindow->mouse = point;
    }
    void Move(TQ::PointT<long> const& point)
    {
        // The pointer position is stored before the move is dispatched, so the handlers can read
        // the new position.
        mWindow->mouse = point;
        mWindow->GetRootWindow()->OnMouseMove(point, 0);
    }
    void SendSimulateClick(RCPtr<LButton> const& button)
    {
        // This goes straight to the button with an empty distributor, skipping the notification
        // routing.
        button->HandleNotification(TQ::RCPtr<TQ::LNotificationDistributor>(),
                                   TQ::LNotification::Create(TQ::ButtonNotifications::kSimulateClick));
    }
    RCPtr<SpyNotificationClient> Spy(RCPtr<LButton> const& button)
    {
        // The spy hears only auto-repeat, left click and value change. Other notifications are not
        // counted.
        RCPtr<SpyNotificationClient> const spy = SpyNotificationClient::Create();
        for (char const* id : {TQ::ButtonNotifications::kAutoRepeat, TQ::ControlNotifications::kLeftClick,
                               TQ::ControlNotifications::kValueChange})
            spy->RegisterForNotification(button, id);
        return spy;
    }

    static std::size_t Count(RCPtr<SpyNotificationClient> const& spy, char const* id)
    {
        std::size_t count = 0;
        for (SpyNotificationClient::Received const& received : spy->received)
            count += TQ::StringT<>(received.id).Narrow() == id ? 1 : 0;
        return count;
    }

    // Each call to MakeScreen replaces this, so tests that loop rebuild the whole screen on every
    // pass.
    RCPtr<LControl> mScreen;
};

TEST(ButtonLookRule, TheFourteenLooksFollowTheState)
{
    struct Case {
        bool enabled, on, focused, captured, leftHeld, pointerOver, alwaysPressed;
        unsigned long look;
    };
    // The base look is 0 for normal, 1 for hover and 2 for pressed, with 3 added for focus and 7
    // for on. For example, enabled, on, focused, captured and held with the pointer outside but
    // the pressed look kept gives 2 + 3 + 7 = 12. Disabled overrides everything else.
    Case const cases[] = {
        // Disabled first, whatever else holds.
        {false, false, true, true, true, true, false, Look::kDisabled},
        {false, true, true, true, true, true, true, Look::kOnDisabled},
        {false, true, false, false, false, false, false, 13},
        // Without capture: the pointer decides.
        {true, false, false, false, false, false, false, 0},
        {true, false, false, false, false, true, false, 1},
        // Captured with the left button held: pressed over the button, hover outside unless
        // the pressed look is kept.
        {true, false, false, true, true, true, false, 2},
        {true, false, false, true, true, false, false, 1},
        {true, false, false, true, true, false, true, 2},
        // Captured without the left button: normal, wherever the pointer is.
        {true, false, false, true, false, true, false, 0},
        // +3 focused, +7 on.
        {true, false, true, false, false, false, false, 3},
        {true, false, true, false, false, true, false, 4},
        {true, false, true, true, true, true, false, 5},
        {true, true, false, false, false, false, false, 7},
        {true, true, false, false, false, true, false, 8},
        {true, true, false, true, true, true, false, 9},
        {true, true, true, false, false, false, false, 10},
        {true, true, true, false, false, true, false, 11},
        {true, true, true, true, true, false, true, 12},
    };
    for (Case const& c : cases) {
        Look::State state;
        state.enabled = c.enabled;
        state.on = c.on;
        state.focused = c.focused;
        state.captured = c.captured;
        state.leftHeld = c.leftHeld;
        state.pointerOver = c.pointerOver;
        state.alwaysPressedLook = c.alwaysPressed;
        EXPECT_EQ(Look::Choose(state), c.look) << "expected look " << c.look;
    }
    // A simulated click shows the pressed look, 2, or 2 + 7 = 9 when the button is on, with no
    // focus offset.
    EXPECT_EQ(Look::SimulatedClick(false), 2u);
    EXPECT_EQ(Look::SimulatedClick(true), 9u);
}

// The button's own flags are lower-cased and compared with "true" untrimmed; the common flags
// of every control ("WANTS_TAB" here) are trimmed too.
TEST_F(ButtonTest, OwnFlagsAreLowerCasedButNotTrimmed)
{
    // ownFlags is the expected result for both AUTO_VALUE_SET and IS_RADIO, and wantsTab is the
    // expected result for WANTS_TAB.
    struct Case {
        char const* name;
        char const* text;  // null: no parameters at all
        bool ownFlags;
        bool wantsTab;
    };
    Case const cases[] = {
        {"plain", "true", true, true},     {"upper", "TRUE", true, true},     {"mixed", "True", true, true},
        {"leading", " true", false, true}, {"trailing", "true ", false, true}, {"off", "false", false, false},
        {"other", "yes", false, false},    {"absent", nullptr, false, false},
    };
    std::string buttons;
    int y = 0;
    for (Case const& c : cases) {
        // A null text means the button gets no parameters at all, not three empty ones.
        std::string const text = c.text ? c.text : "";
        // All three parameters get the same text. Each button sits 20 below the last, so the 80 x
        // 20 buttons never overlap.
        buttons += Button(c.name, 0, y, c.text ? Parameter("AUTO_VALUE_SET", text) + Parameter("IS_RADIO", text) +
                                                     Parameter("WANTS_TAB", text)
                                               : std::string());
        y += 20;
    }
    MakeScreen(buttons);
    for (Case const& c : cases) {
        RCPtr<LButton> const button = ButtonNamed(c.name);
        ASSERT_TRUE(!!button) << c.name;
        EXPECT_EQ(button->IsAutoValueSet(), c.ownFlags) << c.name;
        EXPECT_EQ(button->IsRadio(), c.ownFlags) << c.name;
        EXPECT_EQ(button->WantsTab(), c.wantsTab) << c.name;
    }
}

TEST_F(ButtonTest, HalfIsOnAndTheOnLooksFollowTheValue)
{
    MakeScreen(Button("b", 10, 10));
    RCPtr<LButton> const button = ButtonNamed("b");
    struct Case {
        double value;
        bool on;
        long look;
    } const cases[] = {{0.5, true, 7}, {0.49, false, 0}, {1.0, true, 7}, {0.0, false, 0}};
    for (Case const& c : cases) {
        button->SetValue(c.value);
        EXPECT_EQ(button->GetCheck(), c.on) << c.value;
        EXPECT_EQ(button->GetActiveLookIndex(), c.look) << c.value;
    }
}

TEST_F(ButtonTest, ADisabledButtonShowsTheDisabledLooksWhateverItsFocus)
{
    MakeScreen(Button("b", 10, 10));
    RCPtr<LButton> const button = ButtonNamed("b");
    button->SetFocus(true);
    button->UpdateLook();
    // 3 is the focused normal look.
    EXPECT_EQ(button->GetActiveLookIndex(), 3);

    button->SetEnabled(false);
    // Disabled ignores focus and gives 6. Turning the button on while disabled gives 13.
    EXPECT_EQ(button->GetActiveLookIndex(), 6);
    button->SetValue(1.0);
    EXPECT_EQ(button->GetActiveLookIndex(), 13);
    button->SetEnabled(true);
    EXPECT_NE(button->GetActiveLookIndex(), 13);

    // A disabled ancestor disables the look too.
    mScreen->SetEnabled(false);
    // Only the ancestor is disabled here. After UpdateLook the button, which is still on, shows
    // 13.
    button->UpdateLook();
    EXPECT_EQ(button->GetActiveLookIndex(), 13);
}

TEST_F(ButtonTest, ARadioButtonTurningOnClearsTheOtherRadioButtonsOfItsParentOnly)
{
    // Group a holds three radio buttons and one plain button. Group b holds another "r1", so two
    // radio buttons share a name under different parents.
    MakeScreen(Group("a", 0,
                     Button("r1", 0, 0, kRadio) + Button("r2", 0, 20, kRadio) + Button("r3", 0, 40, kRadio) +
                         Button("check", 0, 60)) +
               Group("b", 100, Button("r1", 0, 0, kRadio)));
    RCPtr<LButton> const r1 = ButtonAt("a", "r1");
    RCPtr<LButton> const r2 = ButtonAt("a", "r2");
    RCPtr<LButton> const r3 = ButtonAt("a", "r3");
    RCPtr<LButton> const check = ButtonAt("a", "check");
    RCPtr<LButton> const otherGroup = ButtonAt("b", "r1");
    ASSERT_TRUE(!!r1 && !!r2 && !!r3 && !!check && !!otherGroup);

    check->SetValue(1.0);
    otherGroup->SetValue(1.0);
    // r1 is turned on first, and turning r3 on afterwards clears it. The check button and the
    // radio button in the other group were turned on earlier and keep their value.
    r1->SetValue(1.0);
    r3->SetValue(1.0);
    EXPECT_FALSE(r1->GetCheck());
    EXPECT_FALSE(r2->GetCheck());
    EXPECT_TRUE(r3->GetCheck());
    EXPECT_TRUE(check->GetCheck()) << "not a radio button";
    EXPECT_TRUE(otherGroup->GetCheck()) << "another parent";
    // The fixture cleared the window focus, so no focus offset applies: 0 for off, 7 for on.
    EXPECT_EQ(r1->GetActiveLookIndex(), 0);
    EXPECT_EQ(r3->GetActiveLookIndex(), 7);

    // Turning one off touches no other.
    r3->SetValue(0.0);
    EXPECT_FALSE(r3->GetCheck());
    EXPECT_TRUE(otherGroup->GetCheck());
}

TEST_F(ButtonTest, ASimulatedClickShowsThePressedLookForItsDurationAndHoldsIdleMeanwhile)
{
    MakeScreen(Button("b", 10, 10));
    RCPtr<LButton> const button = ButtonNamed("b");
    // The button is on, so the simulated click shows 9.
    button->SetValue(1.0);
    RCPtr<SpyNotificationClient> const spy = Spy(button);
    SendSimulateClick(button);
    EXPECT_TRUE(button->IsSimulatingClick());
    EXPECT_EQ(button->GetActiveLookIndex(), 9) << "pressed and on, without the focus offset";
    // The simulated click holds one idle request while it lasts.
    EXPECT_EQ(button->GetIdleRequestCount(), 1);

    // At 0.14 s the click is still running. It ends on the first tick at or after 0.15 s, sends
    // one left click and gives the idle request back.
    AdvanceSeconds(0.14);
    Tick();
    EXPECT_TRUE(button->IsSimulatingClick());
    EXPECT_EQ(Count(spy, TQ::ControlNotifications::kLeftClick), 0u);
    AdvanceSeconds(0.01);
    Tick();
    EXPECT_FALSE(button->IsSimulatingClick());
    EXPECT_EQ(Count(spy, TQ::ControlNotifications::kLeftClick), 1u);
    EXPECT_EQ(button->GetActiveLookIndex(), 10) << "on, focused";
    EXPECT_EQ(button->GetIdleRequestCount(), 0);
}

TEST_F(ButtonTest, ReturnWithoutModifiersClicksAndOtherKeysTravelOn)
{
    MakeScreen(Button("b", 10, 10));
    RCPtr<LButton> const button = ButtonNamed("b");
    // 0x0D is the Return key code and 0x20 the space key code.
    TQ::VirtualKey const returnKey = 0x0D;
    TQ::VirtualKey const space = 0x20;
    struct Case {
        TQ::KeyCode key;
        TQ::TQResult result;
        bool clicks;
    } const cases[] = {
        {TQ::KeyCode(returnKey, 0), TQ::Result::OK, true},
        {TQ::KeyCode(returnKey, TQ::Modifier::Shift), 1, false},
        {TQ::KeyCode(returnKey, TQ::Modifier::Ctrl), 1, false},
        {TQ::KeyCode(returnKey, false, false, 0), 1, false},  // the release
        {TQ::KeyCode(space, 0), 1, false},
        {TQ::KeyCode(static_cast<unsigned short>('a'), 0), 1, false},
    };
    // Only an unmodified Return press returns OK and starts a click. Every other key returns 1, so
    // it travels on. Each pass waits 0.15 s and ticks, so a started click has finished before the
    // next case.
    for (Case const& c : cases) {
        EXPECT_EQ(button->ProcessKey(TQ::LKeyParam::Create(c.key, true)), c.result) << c.key.GetCodeWord();
        EXPECT_EQ(button->IsSimulatingClick(), c.clicks) << c.key.GetCodeWord();
        AdvanceSeconds(0.15);
        Tick();
    }
}

// Return twice within 0.15 s through the window: the second press completes the first click at
// once, the second click follows 0.15 s later.
TEST_F(ButtonTest, ReturnTwiceGivesTwoClicks)
{
    MakeScreen(Button("b", 10, 10));
    RCPtr<LButton> const button = ButtonNamed("b");
    RCPtr<SpyNotificationClient> const spy = SpyNotificationClient::Create();
    // The spy is registered by the literal id string rather than the constant.
    spy->RegisterForNotification(button, "NID_LEFT_CLICK");
    // Return is sent through the root window, so the button needs the focus to receive it.
    button->SetFocus(true);
    ASSERT_TRUE(button->HasFocus());
    auto const pressReturn = [&] {
        mWindow->GetRootWindow()->OnKey(TQ::LKeyParam::Create(TQ::KeyCode(TQ::VirtualKey{0x0D}, 0), true));
    };
    pressReturn();
    AdvanceSeconds(0.05);
    Tick();
    EXPECT_EQ(spy->received.size(), 0u);
    // The second press ends the first click at once, without a tick. Its own click then needs a
    // further 0.15 s.
    pressReturn();
    EXPECT_EQ(spy->received.size(), 1u);
    AdvanceSeconds(0.15);
    Tick();
    EXPECT_EQ(spy->received.size(), 2u);
    EXPECT_EQ(button->GetIdleRequestCount(), 0);
}

TEST_F(ButtonTest, SimulateClickNotificationDoesNothingOnADisabledButtonButIsHandled)
{
    MakeScreen(Group("a", 0, Button("b", 10, 10)));
    RCPtr<LButton> const button = ButtonAt("a", "b");
    // Disabling the parent group disables the button. The notification is still reported handled,
    // but no click starts and no idle request is taken.
    mScreen->GetChild("a")->SetEnabled(false);
    EXPECT_EQ(button->HandleNotification(TQ::RCPtr<TQ::LNotificationDistributor>(),
                                         TQ::LNotification::Create(TQ::ButtonNotifications::kSimulateClick)),
              TQ::kNotificationHandled);
    EXPECT_FALSE(button->IsSimulatingClick());
    EXPECT_EQ(button->GetIdleRequestCount(), 0);
}

TEST_F(ButtonTest, ATransparentButtonKeepsItsLookAndIsNeverHit)
{
    MakeScreen(Button("b", 10, 10));
    RCPtr<LButton> const button = ButtonNamed("b");
    TQ::PointT<long> local;
    // (20, 20) lies inside the button, which covers (10, 10) to (90, 30). Once the button is
    // transparent to the mouse, the same point hits the screen.
    EXPECT_EQ(mWindow->GetRootWindow()->GetControlFromPoint(TQ::PointT<long>(20, 20), local, false).Get(),
              button.Get());
    button->SetIsTransparentToMouse(true);
    EXPECT_EQ(mWindow->GetRootWindow()->GetControlFromPoint(TQ::PointT<long>(20, 20), local, false).Get(),
              mScreen.Get());
    // Turning the button on, disabling it and hovering over it would normally change its look, but
    // a transparent button stays at look 0.
    button->SetValue(1.0);
    button->SetEnabled(false);
    Move(TQ::PointT<long>(20, 20));
    EXPECT_EQ(button->GetActiveLookIndex(), 0);
}

// Pressed over the button, hover when the held pointer leaves it (pressed with the flag set),
// normal once released; the looks are the focused ones, since the press gives the focus.
TEST_F(ButtonTest, TheLookFollowsPressDragAndRelease)
{
    // The screen is rebuilt on each pass, so the first pass leaves no capture or focus behind.
    for (bool const alwaysPressed : {false, true}) {
        MakeScreen(Button("b", 10, 10));
        RCPtr<LButton> const button = ButtonNamed("b");
        button->SetAlwaysUsePressedLookForButtonDown(alwaysPressed);
        Move(TQ::PointT<long>(20, 20));
        // Hover gives 1. The press captures the mouse and gives the focus, so the look becomes 2 +
        // 3 = 5. Dragging outside gives the focused hover look 4, or keeps 5 when the flag is set.
        // Releasing gives 3.
        EXPECT_EQ(button->GetActiveLookIndex(), 1);
        Press(TQ::PointT<long>(20, 20));
        EXPECT_TRUE(button->IsMouseCaptured());
        EXPECT_EQ(button->GetActiveLookIndex(), 5) << alwaysPressed;
        Move(TQ::PointT<long>(200, 200));
        EXPECT_EQ(button->GetActiveLookIndex(), alwaysPressed ? 5 : 4) << alwaysPressed;
        Release(TQ::PointT<long>(200, 200));
        EXPECT_EQ(button->GetActiveLookIndex(), 3) << alwaysPressed;
    }
}

TEST_F(ButtonTest, AClickWithAutoValueSetTogglesACheckButtonAndTurnsARadioButtonOn)
{
    // The check and radio buttons get AUTO_VALUE_SET. The plain button has none, so a click never
    // changes its value.
    std::string const autoValueSet = Parameter("AUTO_VALUE_SET", "true");
    MakeScreen(Button("check", 10, 10, autoValueSet) + Button("radio", 10, 40, autoValueSet + kRadio) +
               Button("plain", 10, 70));
    struct Case {
        char const* button;
        long y;
        bool onAfterFirst, onAfterSecond;
        std::size_t valueChanges;
    } const cases[] = {
        {"check", 20, true, false, 2},
        {"radio", 50, true, true, 1},  // an on radio button stays on: no second change
        {"plain", 80, false, false, 0},
    };
    // The buttons' tops are at 10, 40 and 70, and each is 20 high, so y = 20, 50 and 80 hit each
    // one in its middle.
    for (Case const& c : cases) {
        RCPtr<LButton> const button = ButtonNamed(c.button);
        RCPtr<SpyNotificationClient> const spy = Spy(button);
        Press(TQ::PointT<long>(20, c.y));
        Release(TQ::PointT<long>(20, c.y));
        EXPECT_EQ(button->GetCheck(), c.onAfterFirst) << c.button;
        Press(TQ::PointT<long>(20, c.y));
        Release(TQ::PointT<long>(20, c.y));
        EXPECT_EQ(button->GetCheck(), c.onAfterSecond) << c.button;
        // Every case sends two left clicks. Value changes differ: the check button toggles twice,
        // the radio button changes once and stays on, and the plain button never changes.
        EXPECT_EQ(Count(spy, TQ::ControlNotifications::kLeftClick), 2u) << c.button;
        EXPECT_EQ(Count(spy, TQ::ControlNotifications::kValueChange), c.valueChanges) << c.button;
    }
}

// One repeat at the press, the next 0.3 s later, then one per 0.1 s of pointer-over time, at
// most one per tick; outside the button the count-down pauses, and coming back does not catch up.
TEST_F(ButtonTest, AutoRepeatFollowsThePointerOverTime)
{
    MakeScreen(Button("b", 10, 10));
    RCPtr<LButton> const button = ButtonNamed("b");
    button->EnableAutoRepeat(true);
    RCPtr<SpyNotificationClient> const spy = Spy(button);
    auto const repeats = [&] { return Count(spy, TQ::ButtonNotifications::kAutoRepeat); };
    TQ::PointT<long> const inside(20, 20);
    TQ::PointT<long> const outside(200, 200);

    Move(inside);
    Press(inside);
    EXPECT_EQ(repeats(), 1u);
    EXPECT_TRUE(button->IsAutoRepeatActive());
    struct Step {
        double seconds;
        std::size_t repeats;
    } const steps[] = {{0.2, 1}, {0.11, 2}, {0.05, 2}, {0.06, 3}, {0.35, 4}, {0.05, 4}};
    for (Step const& step : steps) {
        AdvanceSeconds(step.seconds);
        Tick();
        EXPECT_EQ(repeats(), step.repeats) << "after " << step.seconds;
    }
    // 0.05 s of the interval are left; a second outside counts for nothing.
    Move(outside);
    AdvanceSeconds(1.0);
    Tick();
    EXPECT_EQ(repeats(), 4u);
    // Back inside, 0.04 s leaves 0.01 s of the paused countdown, and the following 0.02 s fires
    // repeat 5.
    Move(inside);
    AdvanceSeconds(0.04);
    Tick();
    EXPECT_EQ(repeats(), 4u) << "no burst on the way back";
    AdvanceSeconds(0.02);
    Tick();
    EXPECT_EQ(repeats(), 5u);

    // Releasing the button ends the run and gives back its idle request, so no more repeats
    // arrive.
    Release(inside);
    EXPECT_FALSE(button->IsAutoRepeatActive());
    EXPECT_EQ(button->GetIdleRequestCount(), 0);
    AdvanceSeconds(1.0);
    Tick();
    EXPECT_EQ(repeats(), 5u);
}

// A repeat run and a simulated click each need the idle ticks; whichever ends last gives the
// one request back, in either order.
TEST_F(ButtonTest, IdleRequestsStayBalancedWhenARunAndASimulatedClickOverlap)
{
    // Each order rebuilds the screen, so both start from a fresh button.
    for (bool const runEndsFirst : {true, false}) {
        MakeScreen(Button("b", 10, 10));
        RCPtr<LButton> const button = ButtonNamed("b");
        button->EnableAutoRepeat(true);
        TQ::PointT<long> const inside(20, 20);
        Move(inside);
        Press(inside);
        // Both the held repeat run and the simulated click are active here, yet only one idle
        // request is counted.
        SendSimulateClick(button);
        EXPECT_EQ(button->GetIdleRequestCount(), 1) << runEndsFirst;
        if (runEndsFirst) {
            Release(inside);
            // The run has ended, but the simulated click still holds the request until its 0.15 s
            // have passed.
            EXPECT_EQ(button->GetIdleRequestCount(), 1);
            AdvanceSeconds(0.15);
            Tick();
        } else {
            AdvanceSeconds(0.15);
            Tick();
            EXPECT_EQ(button->GetIdleRequestCount(), 1);
            Release(inside);
        }
        EXPECT_FALSE(button->IsSimulatingClick());
        EXPECT_FALSE(button->IsAutoRepeatActive());
        EXPECT_EQ(button->GetIdleRequestCount(), 0) << runEndsFirst;
    }
}

TEST_F(ButtonTest, ASecondSimulatedClickCompletesTheFirstAtOnce)
{
    MakeScreen(Button("b", 10, 10));
    RCPtr<LButton> const button = ButtonNamed("b");
    RCPtr<SpyNotificationClient> const spy = Spy(button);
    SendSimulateClick(button);
    AdvanceSeconds(0.05);
    Tick();
    // The second simulated click completes the first at once, sending one left click, and keeps
    // the single idle request for its own duration.
    SendSimulateClick(button);
    EXPECT_EQ(Count(spy, TQ::ControlNotifications::kLeftClick), 1u);
    EXPECT_EQ(button->GetIdleRequestCount(), 1);
    AdvanceSeconds(0.15);
    Tick();
    EXPECT_EQ(Count(spy, TQ::ControlNotifications::kLeftClick), 2u);
    EXPECT_EQ(button->GetIdleRequestCount(), 0);
}

}  // namespace
}  // namespace TQTest
