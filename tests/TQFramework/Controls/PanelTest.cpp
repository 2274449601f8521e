/*
 * Tests how panels move focus and route keys: Tab order inside a nested panel and out of it,
 * wrap-around in a root panel, hot keys offered to a panel's children, and unhandled keys passed
 * outwards to the window's and application's hot keys. SetUp loads a screen holding a panel
 * between two parts, a panel used as a root, and a hot key string for part a. Keys are sent
 * through the root window, so they start at the focused control.
 */
#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Controls/Panel.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/System/KeyUtils.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LPanel;
using TQ::RCPtr;
namespace Result = TQ::Result;

// A focusable test control with a tab stop, at (x, 0), 20 by 20.
std::string Part(char const* name, int tabStop, int x)
{
    // NOT_FOCUSABLE false lets the part take focus, and its TabStop value orders it among its
    // siblings.
    return std::string("<SubControl Class=\"Test.Part\" Name=\"") + name + "\" TabStop=\"" + std::to_string(tabStop) +
           "\" XPositionAbs=\"" + std::to_string(x) +
           "\" XSizeToControl=\"Self\" XSizeAbs=\"20\" YSizeToControl=\"Self\" YSizeAbs=\"20\">"
           "<Skin Name=\"p\" LookList=\"one\"/><CreateParamList><CreateParam ID=\"NOT_FOCUSABLE\">false</CreateParam>"
           "</CreateParamList></SubControl>";
}

std::string Panel(char const* name, int tabStop, std::string const& children, char const* extra = "")
{
    // `extra` is inserted as raw attribute text. The panel sits at x 100, is 200 by 100, and is
    // itself focusable.
    return std::string("<SubControl Class=\"Framework.Panel\" Name=\"") + name + "\" TabStop=\"" +
           std::to_string(tabStop) + "\" " + extra +
           " XPositionAbs=\"100\" XSizeToControl=\"Self\" XSizeAbs=\"200\" YSizeToControl=\"Self\" YSizeAbs=\"100\">"
           "<Skin Name=\"panel\" LookList=\"one\"/><CreateParamList><CreateParam ID=\"NOT_FOCUSABLE\">false"
           "</CreateParam></CreateParamList>" +
           children + "</SubControl>";
}

// A key-down code of a virtual key.
TQ::KeyCode VirtualKey(TQ::VirtualKey key, TQ::KeyboardModifiers modifiers = 0)
{
    return TQ::KeyCode(key, modifiers);
}

TQ::KeyCode const kTab = VirtualKey(9);
// Shift+Tab moves backwards and Ctrl+Tab leaves the panel for its parent, as the first test
// checks.
TQ::KeyCode const kShiftTab = VirtualKey(9, TQ::Modifier::Shift);
TQ::KeyCode const kCtrlTab = VirtualKey(9, TQ::Modifier::Ctrl);

class PanelTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        TestControl::Register(*mFactory, {"Test.Screen", "Test.Part"});
        // "screen": before, a panel with a, b and c, after; "top": a panel as the root with x, y.
        LoadSkin(R"(<SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                                XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="300">
                      <Skin Name="screen" LookList="one"/>
                      <CreateParamList><CreateParam ID="NOT_FOCUSABLE">false</CreateParam></CreateParamList>)" +
                     Part("before", 1, 0) + Panel("panel", 2, Part("a", 1, 0) + Part("b", 2, 30) + Part("c", 3, 60)) +
                     Part("after", 3, 320) + "</SubControl>" +
                     R"(<SubControl Class="Framework.Panel" Name="top" XPositionToControl="Screen" YPositionToControl="Screen"
                                    XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="300">
                          <Skin Name="top" LookList="one"/>
                          <CreateParamList><CreateParam ID="NOT_FOCUSABLE">false</CreateParam></CreateParamList>)" +
                     Part("x", 1, 0) + Part("y", 2, 30) + "</SubControl>",
                 {}, "");
        // Binds NID_TEST_PING for part a inside the panel to Ctrl+K;
        // KeysOfferedByThePanelsSiblingsGoIntoItsChildren relies on this after MapPing.
        LoadStrings({{"Framework.Panel|a", {{"LHK.NID_TEST_PING", {{"0x0009", "Ctrl+K"}}}}}});
    }

    RCPtr<LControl> MakeScreen()
    {
        RCPtr<LControl> const screen = CreateTop("screen");
        // The root window is told it has focus, so the tests' SetFocus calls and Tab keys act on a
        // focused window.
        if (!!screen)
            mWindow->GetRootWindow()->OnSetFocus();
        return screen;
    }
    // The window's key goes to the focused control.
    TQ::TQResult Key(TQ::KeyCode const& key) { return mWindow->GetRootWindow()->OnKey(TQ::LKeyParam::Create(key, true)); }
    RCPtr<LControl> Focused() { return mWindow->GetRootWindow()->GetFocusedControl(); }
};

TEST_F(PanelTest, TabLeavesANestedPanelAfterItsLastChildAndShiftTabBeforeItsFirst)
{
    RCPtr<LControl> const screen = MakeScreen();
    ASSERT_TRUE(!!screen);
    RCPtr<LControl> const panel = screen->GetChild("panel");
    ASSERT_TRUE(!!As<LPanel>(panel));
    struct Case {
        char const* from;
        TQ::KeyCode key;
        char const* to;
    };
    // Tab from c, the panel's last child, leaves for after, and Shift+Tab from a leaves for
    // before. Coming back in from before or after lands on the panel's first or last child.
    Case const cases[] = {
        {"a", kTab, "b"},          {"b", kTab, "c"},           {"c", kTab, "after"},
        {"b", kShiftTab, "a"},     {"a", kShiftTab, "before"}, {"before", kTab, "a"},
        {"after", kShiftTab, "c"}, {"b", kCtrlTab, "before"},  // Ctrl+Tab leaves for the parent
    };
    for (Case const& c : cases) {
        // Names are looked up in the panel first, then on the screen, so before and after are
        // found too.
        RCPtr<LControl> const from = !!panel->GetChild(c.from) ? panel->GetChild(c.from) : screen->GetChild(c.from);
        ASSERT_EQ(from->SetFocus(true), Result::OK) << c.from;
        Key(c.key);
        ASSERT_TRUE(!!Focused()) << c.from;
        EXPECT_EQ(Focused()->GetName().Narrow(), c.to) << c.from;
    }
}

TEST_F(PanelTest, ATopLevelPanelWrapsAround)
{
    RCPtr<LControl> const top = CreateTop("top");
    ASSERT_TRUE(!!As<LPanel>(top));
    mWindow->GetRootWindow()->OnSetFocus();
    // Tab from y, the last tab stop, wraps to x, and Shift+Tab from x wraps back to y.
    top->GetChild("y")->SetFocus(true);
    Key(kTab);
    EXPECT_EQ(Focused()->GetName().Narrow(), "x");
    Key(kShiftTab);
    EXPECT_EQ(Focused()->GetName().Narrow(), "y");
}

TEST_F(PanelTest, KeysOfferedByThePanelsSiblingsGoIntoItsChildren)
{
    RCPtr<LControl> const screen = MakeScreen();
    ASSERT_TRUE(!!screen);
    TestControl* const a = TestControl::Of(screen->GetChild("panel")->GetChild("a"));
    ASSERT_TRUE(a);
    ASSERT_EQ(a->MapPing(), Result::OK);
    // Focus sits on before, a sibling of the panel, yet Ctrl+K reaches a inside the panel and
    // records OnPing.
    screen->GetChild("before")->SetFocus(true);
    EXPECT_EQ(Key(TQ::CKeyUtils::ParseKeyString("Ctrl+K")), Result::OK);
    EXPECT_EQ(a->events.back(), "OnPing");
}

TEST_F(PanelTest, UnhandledKeysTravelOutwardsToTheGlobalHotKeys)
{
    RCPtr<LControl> const screen = MakeScreen();
    ASSERT_TRUE(!!screen);
    TQ::KeyCode const global = VirtualKey(0x74);  // F5
    ASSERT_EQ(mApp->GetTheGlobalHotKeyManager()->RegisterHotKey(global, "NID_TEST_GLOBAL"), Result::OK);
    // F5 pressed in b goes unhandled through the panel and the screen until the application's hot
    // key takes it and returns OK.
    screen->GetChild("panel")->GetChild("b")->SetFocus(true);
    EXPECT_EQ(Key(global), Result::OK);
    EXPECT_EQ(Key(VirtualKey(0x75)), 1);  // F6 is nobody's
}

TEST_F(PanelTest, AParentlessPanelAsksOnlyTheApplicationsHotKeys)
{
    RCPtr<LPanel> const top = As<LPanel>(CreateTop("top"));
    ASSERT_TRUE(!!top);
    TQ::KeyCode const windowKey = VirtualKey(0x76), appKey = VirtualKey(0x77);  // F7, F8
    mWindow->GetRootWindow()->GetTheGlobalHotKeyManager()->RegisterHotKey(windowKey, "NID_TEST_WINDOW");
    mApp->GetTheGlobalHotKeyManager()->RegisterHotKey(appKey, "NID_TEST_APP");
    // From a parentless panel the window's F7 stays unhandled, while the application's F8 is
    // handled.
    EXPECT_EQ(top->OnUnhandledChildKey(TQ::LKeyParam::Create(windowKey, true)), 1);
    EXPECT_EQ(top->OnUnhandledChildKey(TQ::LKeyParam::Create(appKey, true)), Result::OK);
}

}  // namespace
}  // namespace TQTest
