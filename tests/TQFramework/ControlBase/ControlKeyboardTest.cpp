// Keys delivered through the root window: the focused control's own hot keys, its subclass, its
// siblings' hot keys in their rotated order, the window's and then the application's hot keys;
// Tab, Shift+Tab and Ctrl+Tab through the tab order, with and without focus wrap.
#include "tests/TQFramework/ControlBase/FocusFixture.h"
#include "tests/support/SpyNotificationClient.h"

namespace TQTest {
namespace {

using TQ::KeyCode;
using TQ::LControl;
using TQ::RCPtr;
using TQ::Testing::SpyNotificationClient;
namespace Modifier = TQ::Modifier;
namespace Result = TQ::Result;
using NameList = std::vector<std::string>;

// Keys are logged by number, so F6 appears as ProcessKey(117) and Tab as ProcessKey(9).
constexpr TQ::VirtualKey kTab = 9;
constexpr TQ::VirtualKey kF5 = 116, kF6 = 117, kF7 = 118, kF8 = 119, kF9 = 120, kF10 = 121;

// Returns the ids the spy received, in order of arrival, as narrow strings, for comparison with a
// case's expected list.
std::vector<std::string> IDs(RCPtr<SpyNotificationClient> const& spy)
{
    std::vector<std::string> ids;
    for (auto const& received : spy->received)
        ids.push_back(TQ::StringT<>(received.id).Narrow());
    return ids;
}

// Two containers of two controls each.
class ControlKeyboard : public FocusFixture {
protected:
    void InstallTwoPanels()
    {
        Install(Descriptor("root", {At(0, "panelA", {At(0, "a1"), At(1, "a2")}),
                                    At(1, "panelB", {At(0, "b1"), At(1, "b2")})}));
    }
};

// focused holds the focus before the key and focusedAfter holds it after. wrap is passed along
// with the Tab key through Key.
struct TabCase {
    char const* name;
    char const* focused;
    TQ::KeyboardModifiers modifiers;
    bool wrap;
    char const* focusedAfter;
};

// With wrap, Tab cycles inside a container: from a2 it goes back to a1. Without wrap it crosses to
// b1, and from b2, the window's last control, it goes back to a1. Ctrl+Tab moves to the first
// control of the next container. Ctrl+Shift+Tab moves to the last control of the previous one, so
// from b1 it lands on a2.
TabCase const kTabCases[] = {
    {"Tab with wrap", "a1", 0, true, "a2"},
    {"Tab with wrap stays in the container", "a2", 0, true, "a1"},
    {"Shift+Tab with wrap, from the first to the last of the container", "a1", Modifier::Shift, true, "a2"},
    {"Tab without wrap moves to the next container", "a2", 0, false, "b1"},
    {"Tab without wrap past the last control of the window wraps there", "b2", 0, false, "a1"},
    {"Shift+Tab without wrap past the first control of the window", "a1", Modifier::Shift, false, "b2"},
    {"Ctrl+Tab leaves the container", "a1", Modifier::Ctrl, true, "b1"},
    {"Ctrl+Shift+Tab leaves it backwards, to the last control", "b1", Modifier::Ctrl | Modifier::Shift, true, "a2"},
    {"Ctrl+Tab from the last container", "b2", Modifier::Ctrl, true, "a1"},
};

TEST_F(ControlKeyboard, TabKeysMoveTheFocusThroughTheTabOrder)
{
    for (TabCase const& c : kTabCases) {
        // Each case installs the tree anew, so the focus left by one case is not where the next
        // case starts.
        InstallTwoPanels();
        // The expectations below need the starting focus, so a failure to set it stops the test.
        ASSERT_EQ((*this)[c.focused]->SetFocus(true), Result::OK) << c.name;
        EXPECT_EQ(mWindow->OnKey(Key(kTab, c.modifiers, c.wrap)), Result::OK) << c.name;
        EXPECT_EQ(FocusedName(), c.focusedAfter) << c.name;
        EXPECT_EQ(Test(c.focused).events.back(), "ProcessKey(9)") << c.name;  // offered to the subclass first
    }
}

// The release of Tab used to move the focus a second time.
TEST_F(ControlKeyboard, OnlyThePressOfTabMovesTheFocus)
{
    InstallTwoPanels();
    (*this)["a1"]->SetFocus(true);
    EXPECT_EQ(mWindow->OnKey(TQ::LKeyParam::Create(KeyCode(kTab, true, false, 0), true)), Result::OK);
    // The second key is not handled and returns 1, and the focus stays where the first key moved
    // it: one step on from a1.
    EXPECT_EQ(mWindow->OnKey(TQ::LKeyParam::Create(KeyCode(kTab, false, true, 0), true)), 1);
    EXPECT_EQ(FocusedName(), "a2");
}

TEST_F(ControlKeyboard, AControlThatWantsTabKeepsTheFocus)
{
    // The parameter value has spaces around TRUE and still makes WantsTab true.
    Install(Descriptor("root", {WithParams(At(0, "editor"), {{"WANTS_TAB", " TRUE "}}), At(1, "next")}));
    (*this)["editor"]->SetFocus(true);
    EXPECT_TRUE((*this)["editor"]->WantsTab());
    EXPECT_EQ(mWindow->OnKey(Key(kTab)), 1);  // its subclass ignored it: dropped
    EXPECT_EQ(FocusedName(), "editor");
    // With a processKeyAnswer of 0 the subclass takes Tab and OnKey returns OK. The focus still
    // stays on editor, so for this control Tab never moves the focus.
    Test("editor").processKeyAnswer = 0;
    EXPECT_EQ(mWindow->OnKey(Key(kTab)), Result::OK);
    EXPECT_EQ(FocusedName(), "editor");
    EXPECT_EQ(Test("editor").events.back(), "ProcessKey(9)");
}

TEST_F(ControlKeyboard, AModalWindowKeepsTheFocusAndAnInactiveOneDoesNotTakeTheKey)
{
    InstallTwoPanels();
    (*this)["b2"]->SetFocus(true);
    // In the table, Tab without wrap from b2 moves to a1. A modal window reports OK yet keeps the
    // focus on b2.
    mHost->modal = true;
    EXPECT_EQ(mWindow->OnKey(Key(kTab, 0, false)), Result::OK);
    EXPECT_EQ(FocusedName(), "b2");
    mHost->modal = false;
    // An inactive window returns 1 for the same key and the focus does not move.
    mHost->active = false;
    EXPECT_EQ(mWindow->OnKey(Key(kTab, 0, false)), 1);
    EXPECT_EQ(FocusedName(), "b2");
}

TEST_F(ControlKeyboard, TabPastTheEndActivatesTheNextOfThreeWindows)
{
    // Each FakeWindowServices adds a root window to the application, which is why the count is 3.
    FakeWindowServices second;
    FakeWindowServices third;
    ASSERT_EQ(mApp->GetRootWindowCount(), 3u);
    FakeWindowServices* const hosts[] = {mHost.get(), &second, &third};
    // from and activated are indices into hosts. Tab activates the next window and Shift+Tab the
    // previous one, both wrapping: Tab from 2 activates 0, and Shift+Tab from 0 activates 2.
    struct Case {
        int from;
        TQ::KeyboardModifiers modifiers;
        int activated;
    } const cases[] = {{0, 0, 1}, {1, 0, 2}, {2, 0, 0}, {0, Modifier::Shift, 2}, {2, Modifier::Shift, 1}};
    for (Case const& c : cases) {
        for (int i = 0; i < 3; ++i) {
            // Only the source window is active, and every host's call log is cleared, so CountOf
            // sees this case's calls alone.
            hosts[i]->active = i == c.from;
            hosts[i]->calls.clear();
        }
        // OnChildTabKey is called on the source's root window directly. It returns true, and
        // exactly one host, the activated one, gets a single OS_SetFocus.
        EXPECT_TRUE(hosts[c.from]->GetRootWindow()->OnChildTabKey(Key(kTab, c.modifiers))) << c.from;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(hosts[i]->CountOf("OS_SetFocus"), i == c.activated ? 1u : 0u) << c.from << " " << i;
    }
}

// The hot keys: a1 has F5, its sibling a2 F6, b1 (not a sibling of a1) F6 too; the window has
// F7 and F8, the application F8 and F9.
class HotKeys : public ControlKeyboard {
protected:
    void SetUp() override
    {
        ControlKeyboard::SetUp();
        // Each local hot key ties a control, a notification id and a key; b1 shares F6 with a2 but
        // is not a sibling of a1.
        LoadStrings({LocalHotKey("a1", "NID_A1_F5", "VKEY_F5"), LocalHotKey("a2", "NID_A2_F6", "VKEY_F6"),
                     LocalHotKey("b1", "NID_B1_F6", "VKEY_F6")});
        InstallTwoPanels();
        // MapCommand makes the control log "name:Command(id)" when that id reaches it, which is
        // what the expected logs match.
        Test("a1").MapCommand("NID_A1_F5");
        Test("a2").MapCommand("NID_A2_F6");
        Test("b1").MapCommand("NID_B1_F6");
        // F8 is registered on both the window and the application, so the cases can show which one
        // is asked first.
        mWindow->GetTheGlobalHotKeyManager()->RegisterHotKey(KeyCode(kF7, 0), "NID_WINDOW_F7");
        mWindow->GetTheGlobalHotKeyManager()->RegisterHotKey(KeyCode(kF8, 0), "NID_WINDOW_F8");
        mApp->GetTheGlobalHotKeyManager()->RegisterHotKey(KeyCode(kF8, 0), "NID_APP_F8");
        mApp->GetTheGlobalHotKeyManager()->RegisterHotKey(KeyCode(kF9, 0), "NID_APP_F9");
        for (char const* id : {"NID_WINDOW_F7", "NID_WINDOW_F8"})
            mWindowSpy->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(mWindow.Get()), id);
        for (char const* id : {"NID_APP_F8", "NID_APP_F9"})
            mAppSpy->RegisterForNotification(
                RCPtr<TQ::LNotificationDistributor>(mApp->GetDefaultNotificationCenter().Get()), id);
        // The log is cleared after the focus is set, so focus events never appear in a case's
        // expected log.
        ASSERT_EQ((*this)["a1"]->SetFocus(true), Result::OK);
        TestControl::SharedLog().clear();
    }
    void TearDown() override
    {
        // The spies drop their registrations before the base TearDown runs, while the window and
        // the application they registered with still exist.
        mWindowSpy->UnregisterAllNotifications();
        mAppSpy->UnregisterAllNotifications();
        ControlKeyboard::TearDown();
    }

    // The window's and the application's queues deliver.
    void Tick()
    {
        // The window's and the application's hot keys arrive as queued notifications, so the spies
        // see them only after both queues are delivered.
        mWindow->PerformPeriodicOperations(true);
        mApp->DeliverPendingNotificationsAllCenters(true);
    }

    RCPtr<SpyNotificationClient> mWindowSpy = SpyNotificationClient::Create();
    RCPtr<SpyNotificationClient> mAppSpy = SpyNotificationClient::Create();
};

struct HotKeyCase {
    char const* name;
    TQ::VirtualKey key;
    // processKeyAnswer is what a1's subclass returns: 0 takes the key and 1 passes it on. result
    // is what OnKey returns, and 1 means nobody took the key.
    TQ::TQResult processKeyAnswer;
    TQ::TQResult result;
    NameList log;
    NameList window;
    NameList application;
};

// F5 is a1's own key and is logged as its command with no ProcessKey. For F6, a subclass answer of
// 0 stops the key before a2. With an answer of 1, a2 takes F6 and b1 is never asked. F8 reaches
// only the window's spy.
HotKeyCase const kHotKeyCases[] = {
    {"the focused control's own hot key comes before its subclass", kF5, 1, 0, {"a1:Command(NID_A1_F5)"}, {}, {}},
    {"the subclass handles it", kF6, 0, 0, {"a1:ProcessKey(117)"}, {}, {}},
    {"a sibling's hot key", kF6, 1, 0, {"a1:ProcessKey(117)", "a2:Command(NID_A2_F6)"}, {}, {}},
    {"the window's hot key", kF7, 1, 0, {"a1:ProcessKey(118)"}, {"NID_WINDOW_F7"}, {}},
    {"the window's hot key before the application's", kF8, 1, 0, {"a1:ProcessKey(119)"}, {"NID_WINDOW_F8"}, {}},
    {"the application's hot key", kF9, 1, 0, {"a1:ProcessKey(120)"}, {}, {"NID_APP_F9"}},
    {"a key nobody handles", kF10, 1, 1, {"a1:ProcessKey(121)"}, {}, {}},
};

TEST_F(HotKeys, AKeyTravelsFromTheFocusedControlToTheApplication)
{
    for (HotKeyCase const& c : kHotKeyCases) {
        TestControl::SharedLog().clear();
        mWindowSpy->received.clear();
        mAppSpy->received.clear();
        // Each case sets a1's subclass answer and clears the log and both spies, so earlier cases
        // leave nothing behind.
        Test("a1").processKeyAnswer = c.processKeyAnswer;
        EXPECT_EQ(mWindow->OnKey(Key(c.key)), c.result) << c.name;
        Tick();
        EXPECT_EQ(TestControl::SharedLog(), c.log) << c.name;
        EXPECT_EQ(IDs(mWindowSpy), c.window) << c.name;
        EXPECT_EQ(IDs(mAppSpy), c.application) << c.name;
    }
}

TEST_F(HotKeys, TheLocalHotKeysAreAsked)
{
    EXPECT_TRUE((*this)["a1"]->HasHotKeys("NID_A1_F5"));
    // A local hot key is looked up by its notification id. An id belonging to another control
    // gives an invalid key.
    EXPECT_EQ((*this)["a1"]->GetHotKeyFor("NID_A1_F5"), KeyCode(kF5, 0));
    EXPECT_FALSE((*this)["a1"]->HasHotKeys("NID_A2_F6"));
    EXPECT_TRUE((*this)["a1"]->GetHotKeyFor("NID_A2_F6").IsInvalidKey());
}

TEST_F(HotKeys, ASiblingThatDoesNotAcceptInputIgnoresItsHotKeys)
{
    (*this)["a2"]->SetEnabled(false);
    TestControl::SharedLog().clear();
    EXPECT_EQ(mWindow->OnKey(Key(kF6)), 1);
    EXPECT_EQ(TestControl::SharedLog(), (NameList{"a1:ProcessKey(117)"}));
}

TEST_F(HotKeys, AKeyForAControlThatDoesNotAcceptInputIsDropped)
{
    (*this)["b1"]->SetVisible(false);
    TestControl::SharedLog().clear();
    EXPECT_EQ((*this)["b1"]->OnKey(Key(kF6)), 1);
    EXPECT_EQ((*this)["b1"]->OnKey(RCPtr<TQ::LKeyParam>()), 1);
    EXPECT_EQ(TestControl::SharedLog(), NameList{});
}

// Siblings c1 and c3 share F5; the one asked first takes it. The order starts after the sender
// in tab order and is walked from its end, so the sibling just before the sender is asked
// first and the one just after it last.
TEST_F(ControlKeyboard, SiblingsAreAskedInTheRotatedTabOrder)
{
    LoadStrings({LocalHotKey("c1", "NID_C1", "VKEY_F5"), LocalHotKey("c3", "NID_C3", "VKEY_F5")});
    // The sender is the control focused when F5 is pressed, and a hidden control is hidden before
    // the key.
    struct Case {
        char const* sender;
        char const* hidden;  // null: none
        char const* command;
    } const cases[] = {
        {"c0", nullptr, "c3:Command(NID_C3)"}, {"c2", nullptr, "c1:Command(NID_C1)"},
        {"c4", nullptr, "c3:Command(NID_C3)"}, {"c1", nullptr, "c1:Command(NID_C1)"},  // its own first
        {"c2", "c1", "c3:Command(NID_C3)"},
    };
    // Trace for sender c0: the order after it is c1, c2, c3, c4, walked from the end, so c4 is
    // asked first, then c3, which takes F5. For sender c2 the order is c3, c4, c0, c1, so c1 is
    // asked first. If c1 is hidden, c0 and c4 pass and c3 takes the key.
    for (Case const& c : cases) {
        // Inserted out of tab order, so that the pool's order is not the tab order.
        Install(Descriptor("root", {At(3, "c3"), At(4, "c4"), At(1, "c1"), At(0, "c0"), At(2, "c2")}));
        Test("c1").MapCommand("NID_C1");
        Test("c3").MapCommand("NID_C3");
        if (c.hidden)
            (*this)[c.hidden]->SetVisible(false);
        // The sender needs the focus because keys go through the root window to the focused
        // control.
        ASSERT_EQ((*this)[c.sender]->SetFocus(true), Result::OK) << c.sender;
        TestControl::SharedLog().clear();
        EXPECT_EQ(mWindow->OnKey(Key(kF5)), Result::OK) << c.sender;
        NameList commands;
        // The sender's own ProcessKey is logged too, so only Command entries are compared, and
        // exactly one is expected.
        for (std::string const& entry : TestControl::SharedLog()) {
            if (entry.find("Command") != std::string::npos)
                commands.push_back(entry);
        }
        EXPECT_EQ(commands, NameList{c.command}) << c.sender;
    }
}

}  // namespace
}  // namespace TQTest
