// The root window's key and focus routing: keys without a focused control, the focus removed
// on deactivation and restored on activation, the focused control's veto, and the keyboard
// modifiers read from the application's key states.
#include "tests/TQFramework/ControlBase/FocusFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::RCPtr;
namespace Modifier = TQ::Modifier;
namespace Result = TQ::Result;
using NameList = std::vector<std::string>;

// Tests that need a tree call InstallTree themselves, so each test can first check the window with
// no root control at all.
class RootWindowKeyboard : public FocusFixture {
protected:
    void InstallTree() { Install(Descriptor("root", {At(0, "first"), At(1, "second"), At(2, "third")})); }
};

TEST_F(RootWindowKeyboard, WithoutAFocusedControlNothingIsDone)
{
    // With no root control and no focused control, OnKey, OnSetFocus and OnKillFocus each return
    // 1, and focus changes stay allowed.
    EXPECT_EQ(mWindow->OnKey(Key(116)), 1);
    EXPECT_EQ(mWindow->OnSetFocus(), 1);  // no root control
    EXPECT_EQ(mWindow->OnKillFocus(), 1);
    EXPECT_TRUE(mWindow->CanChangeFocus());

    InstallTree();
    // A tree installed with no focus set still has no focused control, so the key reaches no
    // control and the shared log must hold no ProcessKey event.
    EXPECT_EQ(mWindow->OnKey(Key(116)), 1);
    for (std::string const& event : TestControl::SharedLog())
        EXPECT_EQ(event.find("ProcessKey"), std::string::npos) << event;
}

TEST_F(RootWindowKeyboard, DeactivationRemovesTheFocusAndActivationRestoresIt)
{
    InstallTree();
    RCPtr<FocusLog> const log = FocusLog::Create(mWindow);
    log->Listen(mRoot);
    (*this)["second"]->SetFocus(true);

    // Clearing the log keeps only the entries made by deactivation, not those made by the SetFocus
    // call above.
    log->entries.clear();
    EXPECT_EQ(mWindow->OnKillFocus(), Result::OK);
    EXPECT_EQ(Flagged(), NameList{});
    // Losses are logged from the focused control outward, and the gains after activation come in
    // the reverse order, root first.
    EXPECT_EQ(log->entries, (NameList{"second-focus@second", "root-contains@"}));
    // The control that lost the focus is remembered, and activation hands the focus back to it.
    EXPECT_EQ(mWindow->GetPreviouslyFocusedControl().Get(), (*this)["second"].Get());

    log->entries.clear();
    EXPECT_EQ(mWindow->OnSetFocus(), Result::OK);
    EXPECT_EQ(FocusedName(), "second");
    EXPECT_EQ(log->entries, (NameList{"root+contains@", "second+focus@second"}));

    // Activated while a control has the focus: the root control keeps it where it is.
    EXPECT_EQ(mWindow->OnSetFocus(), Result::OK);
    EXPECT_EQ(FocusedName(), "second");
}

TEST_F(RootWindowKeyboard, DeactivationWithoutAFocusedControlRemembersTheFirst)
{
    InstallTree();
    // With the focus never set, deactivation still remembers a control to restore: the first one
    // of the tree.
    EXPECT_EQ(mWindow->OnKillFocus(), Result::OK);
    EXPECT_EQ(mWindow->GetPreviouslyFocusedControl().Get(), (*this)["first"].Get());
    EXPECT_EQ(Flagged(), NameList{});
}

TEST_F(RootWindowKeyboard, AControlThatLeftTheWindowIsNotRefocused)
{
    InstallTree();
    (*this)["third"]->SetFocus(true);
    mWindow->OnKillFocus();
    RCPtr<LControl> const third = (*this)["third"];
    // The remembered control leaves the tree after deactivation, so activation must not refocus it
    // and falls back to the first control instead.
    third->UnParent();
    EXPECT_EQ(mWindow->OnSetFocus(), Result::OK);
    EXPECT_EQ(FocusedName(), "first");
    EXPECT_FALSE(third->HasFocus());
}

TEST_F(RootWindowKeyboard, TheFocusedControlMayKeepTheFocus)
{
    InstallTree();
    (*this)["first"]->SetFocus(true);
    EXPECT_TRUE(mWindow->CanChangeFocus());
    // With canLoseFocus false the focused control vetoes any change: CanChangeFocus turns false,
    // and another control's SetFocus fails with the focus left where it was.
    Test("first").canLoseFocus = false;
    EXPECT_FALSE(mWindow->CanChangeFocus());
    EXPECT_EQ((*this)["second"]->SetFocus(true), Result::Fail);
    EXPECT_EQ(FocusedName(), "first");
}

TEST_F(RootWindowKeyboard, ControlsReportTheirFocusChanges)
{
    InstallTree();
    RCPtr<LControl> const first = (*this)["first"];
    // The window follows the controls' own reports; an unfocus report with a null control still
    // clears the focused control and keeps the old one as previously focused.
    mWindow->OnControlFocused(first);
    EXPECT_EQ(mWindow->GetFocusedControl().Get(), first.Get());
    mWindow->OnControlUnfocused(RCPtr<LControl>());
    EXPECT_TRUE(!mWindow->GetFocusedControl());
    EXPECT_EQ(mWindow->GetPreviouslyFocusedControl().Get(), first.Get());
}

TEST_F(RootWindowKeyboard, KeyboardModifiersComeFromTheKeyStates)
{
    struct Case {
        bool ctrl, shift, alt;
        TQ::KeyboardModifiers modifiers;
    } const cases[] = {
        {false, false, false, 0},
        {true, false, false, Modifier::Ctrl},
        {false, true, false, Modifier::Shift},
        {false, false, true, Modifier::Alt},
        {true, true, true, Modifier::Ctrl | Modifier::Shift | Modifier::Alt},
    };
    // Each case sets all three key states, so nothing carries over from the previous case; 17, 16
    // and 18 are the codes the cases pair with ctrl, shift and alt.
    for (Case const& c : cases) {
        mApp->SetKeyState(17, c.ctrl);
        mApp->SetKeyState(16, c.shift);
        mApp->SetKeyState(18, c.alt);
        // The streamed flags name the failing case in the message.
        EXPECT_EQ(mWindow->GetKeyboardModifiers(), c.modifiers) << c.ctrl << c.shift << c.alt;
    }
}

// The macOS-like key state writes nothing: no modifier is read from what the caller's outputs
// held before.
TEST_F(RootWindowKeyboard, AKeyStateThatWritesNothingGivesNoModifiers)
{
    // Both states are set to pressed first, so any modifier built from left-over outputs would
    // show; with keyStateLeavesOutputs set, the fake writes nothing and 0 must come back.
    mApp->SetKeyState(17, true);
    mApp->SetKeyState(16, true);
    mApp->keyStateLeavesOutputs = true;
    EXPECT_EQ(mWindow->GetKeyboardModifiers(), 0u);
}

// Applying a skin re-skins every window's tree in place; the focus of the active window leaves
// the tree meanwhile and comes back to the same control, an inactive window's is left alone.
TEST_F(RootWindowKeyboard, ApplyingASkinTakesTheActiveWindowsFocusAwayAndBack)
{
    // The skin defines "main" with children "a" and "b", each 60 by 20, with tab stops 0 and 1.
    std::string const skin = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zelvo_Skin_Definitions>"
                             "<Application Name=\"TestApp\"><Skins><Skin Name=\"Default\">"
                             "<SubControl Class=\"Test.Control\" Name=\"main\">"
                             "<SubControl Class=\"Test.Control\" Name=\"a\" XSizeToControl=\"Self\" XSizeAbs=\"60\" "
                             "YSizeToControl=\"Self\" YSizeAbs=\"20\" TabStop=\"0\"/>"
                             "<SubControl Class=\"Test.Control\" Name=\"b\" XSizeToControl=\"Self\" XSizeAbs=\"60\" "
                             "YSizeToControl=\"Self\" YSizeAbs=\"20\" TabStop=\"1\"/>"
                             "</SubControl></Skin></Skins></Application></Zelvo_Skin_Definitions>\n";
    ASSERT_EQ(mFactory->LoadSkins(mFolder.Write("Skins.xml", std::vector<std::uint8_t>(skin.begin(), skin.end()))),
              Result::OK);
    FakeWindowServices other;
    FakeWindowServices* const hosts[] = {mHost.get(), &other};
    RCPtr<FocusLog> logs[2];
    // Each window gets its own "main" tree with "b" focused and its own log; the fixture's window
    // is then made inactive, so only "other" is active.
    for (int i = 0; i < 2; ++i) {
        RCPtr<TQ::LRootWindow> const window = hosts[i]->GetRootWindow();
        ASSERT_EQ(window->SetRootControl(TQ::StringT<>("main")), Result::OK);
        RCPtr<LControl> const b = Find(window->GetRootControl(), "b");
        ASSERT_EQ(b->SetFocus(true), Result::OK);
        logs[i] = FocusLog::Create(window);
        logs[i]->Listen(window->GetRootControl());
    }
    mHost->active = false;

    ASSERT_EQ(mApp->SetSkin(0), Result::OK);
    EXPECT_EQ(logs[0]->entries, NameList{});
    // Only the active window's focus leaves the tree during re-skinning and comes back to "b"; the
    // inactive window logs nothing yet still has "b" focused.
    EXPECT_EQ(logs[1]->entries, (NameList{"b-focus@b", "main-contains@", "main+contains@", "b+focus@b"}));
    EXPECT_EQ(other.GetRootWindow()->GetFocusedControl()->GetName().Narrow(), "b");
    EXPECT_EQ(mWindow->GetFocusedControl()->GetName().Narrow(), "b");
}

}  // namespace
}  // namespace TQTest
