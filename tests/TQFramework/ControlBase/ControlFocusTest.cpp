// The keyboard focus along the control tree: where SetFocus puts it, the order in which the
// controls and the window hear of a move, RemoveFocus and its results, a stale chain of flags,
// the tab-order walks and the not-focusable flag.
#include <functional>

#include "tests/TQFramework/ControlBase/FocusFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::RCPtr;
namespace Result = TQ::Result;
using NameList = std::vector<std::string>;

class ControlFocus : public FocusFixture {
protected:
    // off (not focusable, so its tab stop -2 sorts first), solo, and panel with label (not
    // focusable), y and x in tab order.
    void InstallPanelTree()
    {
        Install(Descriptor("root", {NotFocusable(At(2, "off")), At(0, "solo"),
                                    At(1, "panel", {At(2, "x"), At(1, "y"), NotFocusable(At(0, "label"))})}));
    }
};

TEST_F(ControlFocus, TheTreeIsLaidOutAndNothingHasTheFocusAtFirst)
{
    InstallPanelTree();
    EXPECT_TRUE((*this)["x"]->CanAcceptInput());
    EXPECT_TRUE((*this)["x"]->CanFocus());
    EXPECT_TRUE((*this)["panel"]->CanContainFocus());
    EXPECT_FALSE((*this)["panel"]->CanFocus());  // a container never takes the focus itself
    EXPECT_FALSE((*this)["label"]->CanFocusOrContainFocus());
    EXPECT_EQ(Flagged(), NameList{});
}

struct SetFocusCase {
    char const* name;
    char const* focusedBefore;  // null: none
    bool focusedRefuses;        // the focused control does not let the focus go
    char const* target;
    bool forward;
    TQ::TQResult result;
    char const* focusedAfter;  // "" none
};

SetFocusCase const kSetFocusCases[] = {
    {"the root passes it to its first focusable child", nullptr, false, "root", true, 0, "solo"},
    {"backwards to the last, down through the panel", nullptr, false, "root", false, 0, "x"},
    {"a container skips its not focusable child", nullptr, false, "panel", true, 0, "y"},
    {"a container backwards", nullptr, false, "panel", false, 0, "x"},
    {"a focused control keeps it", "x", false, "x", true, 0, "x"},
    {"a container keeps its focused child", "x", false, "panel", true, 0, "x"},
    {"a control that cannot take it, nothing focused", nullptr, false, "label", true, 1, ""},
    {"a control that cannot take it leaves it where it is", "y", false, "label", true, 0, "y"},
    {"the focused control refuses to let it go", "y", true, "x", true, Result::Fail, "y"},
    {"one that refuses keeps nothing from itself", "y", true, "y", true, 0, "y"},
};

TEST_F(ControlFocus, SetFocusCases)
{
    for (SetFocusCase const& c : kSetFocusCases) {
        InstallPanelTree();
        if (c.focusedBefore) {
            ASSERT_EQ((*this)[c.focusedBefore]->SetFocus(true), Result::OK) << c.name;
            Test(c.focusedBefore).canLoseFocus = !c.focusedRefuses;
        }
        EXPECT_EQ((*this)[c.target]->SetFocus(c.forward), c.result) << c.name;
        EXPECT_EQ(FocusedName(), c.focusedAfter) << c.name;
        if (*c.focusedAfter) {
            RCPtr<LControl> const focused = (*this)[c.focusedAfter];
            EXPECT_TRUE(focused->HasFocus()) << c.name;
            for (RCPtr<LControl> parent = focused->GetParent(); !!parent; parent = parent->GetParent())
                EXPECT_TRUE(parent->ContainsFocus() && !parent->HasFocus()) << c.name << " " << parent->GetName().Narrow();
        }
    }
}

// B sets its flag and climbs; the common ancestor takes the focus from A's side (A first, then
// its ancestors upwards, the window told of A's loss after A published); then B's new
// containers from the highest down, and B last, after the window was told.
TEST_F(ControlFocus, MovingTheFocusFromAToBPublishesInTheOrderOfTheMove)
{
    Install(Descriptor("root", {At(0, "left", {At(0, "a"), At(1, "b")}), At(1, "right", {At(0, "c")})}));
    RCPtr<FocusLog> const log = FocusLog::Create(mWindow);
    log->Listen(mRoot);

    ASSERT_EQ((*this)["a"]->SetFocus(true), Result::OK);
    EXPECT_EQ(log->entries, (NameList{"root+contains@", "left+contains@", "a+focus@a"}));

    log->entries.clear();
    EXPECT_EQ((*this)["c"]->SetFocus(true), Result::OK);
    EXPECT_EQ(log->entries, (NameList{"a-focus@a", "left-contains@", "right+contains@", "c+focus@c"}));
    EXPECT_EQ(mWindow->GetPreviouslyFocusedControl().Get(), (*this)["a"].Get());
    EXPECT_EQ(Flagged(), (NameList{"root", "right", "c*"}));

    // Within one container only the two controls change.
    log->entries.clear();
    (*this)["a"]->SetFocus(true);
    log->entries.clear();
    EXPECT_EQ((*this)["b"]->SetFocus(true), Result::OK);
    EXPECT_EQ(log->entries, (NameList{"a-focus@a", "b+focus@b"}));
}

TEST_F(ControlFocus, HidingTheFocusedControlPassesTheFocusToItsParentsFirstFocusableChild)
{
    InstallPanelTree();
    (*this)["x"]->SetFocus(true);
    (*this)["x"]->SetVisible(false);
    EXPECT_EQ(FocusedName(), "y");
    (*this)["panel"]->SetEnabled(false);
    EXPECT_EQ(FocusedName(), "solo");
    EXPECT_EQ(Flagged(), (NameList{"root", "solo*"}));
}

// A top control that can neither take nor contain the focus while its flag says it contains
// it used to ask itself again until the stack ran out. It clears the stale chain and fails.
struct StaleChainCase {
    char const* name;
    std::function<void()> makeStale;
    std::function<void()> restore;
};

TEST_F(ControlFocus, AStaleChainUnderATopControlThatCannotHoldTheFocusIsCleared)
{
    StaleChainCase const cases[] = {
        {"the top control made not focusable, then its focused child hidden",
         [this] {
             mRoot->SetNotFocusable(true);
             (*this)["c"]->SetVisible(false);  // hands the focus to the top control
         },
         [this] {
             mRoot->SetNotFocusable(false);
             (*this)["c"]->SetVisible(true);
         }},
        {"the top control disabled",
         [this] {
             mRoot->SetEnabled(false);
             EXPECT_EQ(mRoot->SetFocus(true), Result::Fail);
         },
         [this] { mRoot->SetEnabled(true); }},
        {"the top control disabled, then the window deactivated",
         [this] {
             mRoot->SetEnabled(false);
             EXPECT_EQ(mWindow->OnKillFocus(), 1);  // nothing left to remove
         },
         [this] { mRoot->SetEnabled(true); }},
    };
    for (StaleChainCase const& c : cases) {
        Install(Descriptor("root", {At(0, "c")}));
        ASSERT_EQ((*this)["c"]->SetFocus(true), Result::OK) << c.name;
        c.makeStale();
        EXPECT_EQ(Flagged(), NameList{}) << c.name;
        EXPECT_EQ(FocusedName(), "") << c.name;
        EXPECT_EQ(mWindow->GetPreviouslyFocusedControl().Get(), (*this)["c"].Get()) << c.name;

        c.restore();
        EXPECT_EQ(mWindow->OnSetFocus(), Result::OK) << c.name;
        EXPECT_EQ(FocusedName(), "c") << c.name;
    }
}

TEST_F(ControlFocus, RemoveFocusAnswersDoneOrNothingToDo)
{
    Install(Descriptor("root", {At(0, "panel", {At(0, "a"), At(1, "b")}), At(1, "other")}));
    RCPtr<LControl> const a = (*this)["a"];

    EXPECT_EQ((*this)["other"]->RemoveFocus(), 1);  // it neither had nor contained the focus
    ASSERT_EQ(a->SetFocus(true), Result::OK);
    EXPECT_EQ(mRoot->RemoveFocus(), Result::OK);
    EXPECT_EQ(Flagged(), NameList{});
    EXPECT_EQ(FocusedName(), "");
    EXPECT_EQ(mWindow->GetPreviouslyFocusedControl().Get(), a.Get());
    EXPECT_EQ(mRoot->RemoveFocus(), 1);

    // The focused control alone: the ancestors that contained it contain nothing any more, so
    // the next moves of the focus find no stale chain.
    ASSERT_EQ(a->SetFocus(true), Result::OK);
    EXPECT_EQ(a->RemoveFocus(), Result::OK);
    EXPECT_EQ(Flagged(), NameList{});
    EXPECT_EQ(mRoot->RemoveFocus(), 1);
    EXPECT_EQ((*this)["b"]->SetFocus(true), Result::OK);
    EXPECT_EQ(Flagged(), (NameList{"root", "panel", "b*"}));
}

TEST_F(ControlFocus, AFocusedControlThatLeavesTheTreeLeavesNoChainBehind)
{
    // The focus goes to the parent left behind, which passes it on.
    Install(Descriptor("root", {At(0, "panel", {At(0, "a"), At(1, "b")}), At(1, "other")}));
    RCPtr<LControl> const a = (*this)["a"];
    ASSERT_EQ(a->SetFocus(true), Result::OK);
    a->SetParent(RCPtr<LControl>());
    EXPECT_FALSE(a->HasOrContainsFocus());
    EXPECT_EQ(Flagged(), (NameList{"root", "panel", "b*"}));

    // A whole subtree with the focus inside: nothing in it keeps the focus or a chain to it.
    RCPtr<LControl> const panel = (*this)["panel"];
    RCPtr<LControl> const b = (*this)["b"];
    panel->SetParent(RCPtr<LControl>());
    EXPECT_FALSE(panel->HasOrContainsFocus());
    EXPECT_FALSE(b->HasOrContainsFocus());
    EXPECT_EQ(FocusedName(), "other");
    EXPECT_EQ(mWindow->GetPreviouslyFocusedControl().Get(), nullptr);

    // Attached again, it takes the focus as any other subtree does.
    ASSERT_EQ(panel->SetParent(mRoot), Result::OK);
    EXPECT_EQ(b->SetFocus(true), Result::OK);
    EXPECT_EQ(Flagged(), (NameList{"root", "panel", "b*"}));
}

TEST_F(ControlFocus, NextActiveSiblingWrapsAndSkipsChildrenThatDoNotAcceptInput)
{
    Install(Descriptor("root", {At(0, "a"), At(1, "b"), At(2, "c"), At(3, "d")}));
    (*this)["b"]->SetVisible(false);
    struct Case {
        char const* from;
        bool backwards;
        char const* expected;  // "" null
    } const cases[] = {
        {"a", false, "c"}, {"d", false, "a"}, {"a", true, "d"}, {"c", true, "a"}, {"b", false, "c"}, {"b", true, "a"},
    };
    for (Case const& c : cases) {
        RCPtr<LControl> const next = mRoot->GetNextActiveSiblingOf((*this)[c.from], c.backwards);
        EXPECT_EQ(!next ? std::string() : next->GetName().Narrow(), c.expected) << c.from << " " << c.backwards;
    }
    EXPECT_TRUE(!mRoot->GetNextActiveSiblingOf(RCPtr<LControl>(), false));
    EXPECT_TRUE(!(*this)["a"]->GetNextActiveSiblingOf((*this)["c"], false));  // not its child
}

TEST_F(ControlFocus, AnOnlyChildIsItsOwnNextSiblingWhileItAcceptsInput)
{
    Install(Descriptor("root", {At(0, "only")}));
    RCPtr<LControl> const only = (*this)["only"];
    EXPECT_EQ(mRoot->GetNextActiveSiblingOf(only, false).Get(), only.Get());
    only->SetEnabled(false);
    EXPECT_TRUE(!mRoot->GetNextActiveSiblingOf(only, true));
}

// Before, the walk from a first child that does not accept input went round among siblings
// that accept input but cannot take the focus, for ever.
TEST_F(ControlFocus, TheFocusableChildSearchEndsWhenNoChildCanTakeTheFocus)
{
    // Tab order: hidden (-5), picture (-2), label (-1).
    Install(Descriptor("root", {At(-5, "hidden"), NotFocusable(At(1, "label")), NotFocusable(At(2, "picture"))}));
    (*this)["hidden"]->SetVisible(false);
    EXPECT_TRUE(!mRoot->GetFirstFocusableChild());
    EXPECT_TRUE(!mRoot->GetLastFocusableChild());
    EXPECT_EQ(mRoot->SetFocus(true), Result::OK);  // the top control takes it itself: nothing else can
    EXPECT_TRUE(mRoot->HasFocus());
}

TEST_F(ControlFocus, NotFocusableFlagFollowsTheTabStopSign)
{
    Install(Descriptor("root", {At(3, "three"), At(-1, "minus"), At(0, "zero")}));
    struct Case {
        char const* control;
        bool notFocusable;
        TQ::TQResult result;
        int tabStop;
    } const cases[] = {
        {"three", true, 0, -3}, {"three", true, 1, -3}, {"minus", false, 0, 1}, {"zero", true, 0, -1},
        {"zero", false, 0, 1},
    };
    for (Case const& c : cases) {
        EXPECT_EQ((*this)[c.control]->SetNotFocusable(c.notFocusable), c.result) << c.control;
        EXPECT_EQ((*this)[c.control]->GetLayoutDescriptor()->tabStop, c.tabStop) << c.control;
        EXPECT_EQ((*this)[c.control]->IsNotFocusable(), c.notFocusable) << c.control;
    }
    // The parent's tab order follows.
    EXPECT_EQ(Names(mRoot, LControl::kTabStopOrder), (NameList{"three", "minus", "zero"}));
}

TEST_F(ControlFocus, ChangingTheNotFocusableFlagMovesTheFocus)
{
    Install(Descriptor("root", {At(0, "a"), At(1, "b")}));
    (*this)["a"]->SetFocus(true);
    EXPECT_EQ((*this)["a"]->SetNotFocusable(true), Result::OK);
    EXPECT_EQ(FocusedName(), "b");

    // A parent that holds the focus itself gives it to a child that becomes focusable.
    (*this)["b"]->SetNotFocusable(true);
    EXPECT_EQ(FocusedName(), "root");
    EXPECT_EQ((*this)["a"]->SetNotFocusable(false), Result::OK);
    EXPECT_EQ(FocusedName(), "a");
    EXPECT_EQ(Flagged(), (NameList{"root", "a*"}));
}

// Before, only the control that had the focus gave it back: a container made unfocusable kept
// its focused child, which took keys that tab order could no longer reach.
TEST_F(ControlFocus, AContainerMadeUnfocusableGivesTheFocusItHoldsToItsParent)
{
    Install(Descriptor("root", {At(0, "panel", {At(0, "a"), At(1, "b")}), At(1, "other")}));
    ASSERT_EQ((*this)["b"]->SetFocus(true), Result::OK);
    EXPECT_EQ((*this)["panel"]->SetNotFocusable(true), Result::OK);
    EXPECT_EQ(FocusedName(), "other");
    EXPECT_EQ(Flagged(), (NameList{"root", "other*"}));
}

TEST_F(ControlFocus, NotFocusableAncestorsCountUpToAnIndependentlyFocusableControl)
{
    Install(Descriptor("root", {NotFocusable(At(0, "outer", {At(0, "middle", {At(0, "leaf")})}))}));
    RCPtr<LControl> const middle = (*this)["middle"];
    RCPtr<LControl> const leaf = (*this)["leaf"];
    EXPECT_FALSE(leaf->IsNotFocusable(LControl::kScopeSelf));
    EXPECT_TRUE(leaf->IsNotFocusable(LControl::kScopeWithAncestors));
    middle->SetIsIndependentlyFocusable(true);
    EXPECT_FALSE(leaf->IsNotFocusable(LControl::kScopeWithAncestors));
    EXPECT_FALSE(middle->IsNotFocusable(LControl::kScopeWithAncestors));
    leaf->SetIsIndependentlyFocusable(true);
    middle->SetIsIndependentlyFocusable(false);
    EXPECT_FALSE(leaf->IsNotFocusable(LControl::kScopeWithAncestors));
    EXPECT_TRUE(middle->IsNotFocusable(LControl::kScopeWithAncestors));
}

}  // namespace
}  // namespace TQTest
