// A control tree that changes under the window's routing: a panel leaves the tree (UnParent,
// deferred unparenting as popups and tool tips close, SetParent(null)) or the root control is
// replaced while a control below holds the capture, runs a drag, holds an idle request or has
// the focus. Afterwards the window takes a click on another control, and nothing reaches the
// detached controls any more.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/System/KeyParams.h"
#include "tests/TQFramework/ControlBase/MouseFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::PointT;
using TQ::RCPtr;
namespace Result = TQ::Result;

// A mouse probe that moves itself when dragged and records its idle calls.
class Holder : public MouseProbe {
public:
    using MouseProbe::MouseProbe;

    static Holder* Of(RCPtr<LControl> const& control) { return dynamic_cast<Holder*>(control.Get()); }

    void ProcessConditionChange(RCPtr<TQ::LConditionsParam> const& conditions) override
    {
        if (conditions->GetConditions() & TQ::Condition::LeftDragable)
            SetDragType(kDragMove, kDragX | kDragY);
    }
    void ProcessIdle() override { Record("ProcessIdle"); }
    void ProcessDragMove(RCPtr<TQ::LPointWithModifiersParam> const&) override { Record("ProcessDragMove"); }
};

// What the control deep in the panel holds when the panel leaves.
enum class Hold { Capture, Drag, Idle, Focus };
// How the panel leaves.
enum class Way { UnParent, MarkForUnparenting, SetParentNull, RootReplaced };

std::string Name(Hold hold)
{
    switch (hold) {
    case Hold::Capture: return "capture";
    case Hold::Drag: return "drag";
    case Hold::Idle: return "idle";
    case Hold::Focus: return "focus";
    }
    return "?";
}

std::string Name(Way way)
{
    switch (way) {
    case Way::UnParent: return "UnParent";
    case Way::MarkForUnparenting: return "MarkChildForUnparenting";
    case Way::SetParentNull: return "SetParent(null)";
    case Way::RootReplaced: return "root control replaced";
    }
    return "?";
}

class TreeChange : public MouseFixture {
protected:
    // Every probe of these trees is a holder: the factory keeps the first class registered
    // under a name, and this one comes before the fixture's.
    TreeChange() { mFactory->RegisterControlClass(TQ::StringT<>(kProbeClass), &LControl::Create<Holder>); }

    // root: "panel" (0, 0, 200 by 150) > "inner" (10, 10) > "held" (10, 10, 80 by 30), so that
    // "held" covers (20, 20)..(100, 50) of the window; "other" at (250, 20), 80 by 30.
    void InstallPanel()
    {
        mRoot = Install(Box("root", 0, 0, 400, 300,
                            {Box("panel", 0, 0, 200, 150, {Box("inner", 10, 10, 150, 100,
                                                               {Box("held", 10, 10, 80, 30)})}),
                             Box("other", 250, 20, 80, 30)}));
        mPanel = mRoot->GetChild("panel");
        mHeld = mPanel->GetChild("inner")->GetChild("held");
        mOther = mRoot->GetChild("other");
        ASSERT_NE(Holder::Of(mHeld), nullptr);
    }

    void Establish(Hold hold)
    {
        switch (hold) {
        case Hold::Capture:
            Press(PointT<long>(30, 30));
            ASSERT_EQ(mWindow->GetCaptureControl().Get(), mHeld.Get());
            break;
        case Hold::Drag:
            Press(PointT<long>(30, 30));
            Move(PointT<long>(40, 36));
            ASSERT_TRUE(mHeld->GetConditions() & TQ::Condition::LeftDragging);
            break;
        case Hold::Idle:
            ASSERT_EQ(mHeld->RequestIdle(), Result::OK);
            ASSERT_TRUE(mWindow->IsClientRegistered(RCPtr<TQ::LNotificationClient>(mHeld.Get())));
            break;
        case Hold::Focus:
            ASSERT_EQ(mHeld->SetFocus(true), Result::OK);
            ASSERT_EQ(mWindow->GetFocusedControl().Get(), mHeld.Get());
            break;
        }
    }

    void Leave(Way way)
    {
        switch (way) {
        case Way::UnParent: mPanel->UnParent(); break;
        case Way::MarkForUnparenting:
            ASSERT_EQ(mRoot->MarkChildForUnparenting(mPanel), Result::OK);
            Tick();
            break;
        case Way::SetParentNull: mPanel->SetParent(RCPtr<LControl>()); break;
        case Way::RootReplaced:
            mOldRoot = mRoot;
            InstallPanel();
            break;
        }
    }

    void Tick() { mWindow->DeliverNotificationAllClients(TQ::LNotification::Create(TQ::ControlNotifications::kIdle)); }

    // What the controls recorded since the last call, which starts their records again.
    static std::vector<std::string> TakeEvents(std::vector<RCPtr<LControl>> const& controls)
    {
        std::vector<std::string> events;
        for (RCPtr<LControl> const& control : controls) {
            TestControl* const probe = TestControl::Of(control);
            for (std::string const& event : probe->events)
                events.push_back(control->GetName().Narrow() + ":" + event);
            probe->events.clear();
        }
        return events;
    }

    RCPtr<LControl> mRoot, mPanel, mHeld, mOther, mOldRoot;
};

TEST_F(TreeChange, WhatADescendantHeldIsLetGoWhenItsAncestorLeavesTheTree)
{
    for (Way way : {Way::UnParent, Way::MarkForUnparenting, Way::SetParentNull, Way::RootReplaced}) {
        for (Hold hold : {Hold::Capture, Hold::Drag, Hold::Idle, Hold::Focus}) {
            SCOPED_TRACE(Name(way) + " while holding " + Name(hold));
            mHost.buttons = 0;
            InstallPanel();
            std::vector<RCPtr<LControl>> const detached = {mPanel, mHeld->GetParent(), mHeld};
            RCPtr<LControl> const held = mHeld;
            Establish(hold);
            Leave(way);
            TakeEvents(detached);

            // The detached control holds nothing and the window holds nothing of it.
            EXPECT_FALSE(held->IsMouseCaptured());
            EXPECT_FALSE(held->GetConditions() & TQ::Condition::LeftDragging);
            EXPECT_FALSE(held->HasOrContainsFocus());
            EXPECT_FALSE(held->GetParent()->HasOrContainsFocus());
            EXPECT_NE(mWindow->GetCaptureControl().Get(), held.Get());
            EXPECT_NE(mWindow->GetFocusedControl().Get(), held.Get());
            EXPECT_NE(mWindow->GetMouseInControl().Get(), held.Get());
            EXPECT_FALSE(mWindow->IsClientRegistered(RCPtr<TQ::LNotificationClient>(held.Get())));

            // The button still held comes up, then a click on another control is taken.
            TakeLog();
            Release(PointT<long>(40, 36));
            Move(PointT<long>(260, 30));
            Press(PointT<long>(260, 30));
            Release(PointT<long>(260, 30));
            mWindow->OnKey(TQ::LKeyParam::Create(TQ::KeyCode(static_cast<TQ::VirtualKey>(65), 0), true));
            Tick();
            std::vector<std::string> const log = TakeLog();
            EXPECT_NE(std::find(log.begin(), log.end(), "other:ProcessLeftClick"), log.end());
            EXPECT_NE(std::find(log.begin(), log.end(), "other:ProcessKey(65)"), log.end());
            EXPECT_EQ(TakeEvents(detached), std::vector<std::string>());
            EXPECT_EQ(mWindow->GetFocusedControl().Get(), mOther.Get());

            // Its idle request running out later does not make it a client again either.
            while (held->GetIdleRequestCount() > 0)
                held->ReleaseIdle();
            Tick();
            EXPECT_EQ(TakeEvents(detached), std::vector<std::string>());
            mWindow->SetRootControl(RCPtr<LControl>());
            mOldRoot.SetNull();
        }
    }
}

TEST_F(TreeChange, ASubtreeThatJoinsAWindowAgainResumesItsIdleWork)
{
    InstallPanel();
    ASSERT_EQ(mHeld->RequestIdle(), Result::OK);
    auto const idleCalls = [this] {
        std::vector<std::string>& events = TestControl::Of(mHeld)->events;
        long const count = std::count(events.begin(), events.end(), "ProcessIdle");
        events.clear();
        return count;
    };
    mPanel->SetParent(RCPtr<LControl>());
    Tick();
    EXPECT_EQ(idleCalls(), 0);

    ASSERT_EQ(mPanel->SetParent(mRoot), Result::OK);
    Tick();
    EXPECT_EQ(idleCalls(), 1);
    mHeld->ReleaseIdle();
    Tick();
    EXPECT_EQ(idleCalls(), 0);
}

TEST_F(TreeChange, MarkingAPanelForUnparentingReleasesACaptureHeldBelowItAtOnce)
{
    InstallPanel();
    Press(PointT<long>(30, 30));
    ASSERT_EQ(mWindow->GetCaptureControl().Get(), mHeld.Get());
    ASSERT_EQ(mRoot->MarkChildForUnparenting(mPanel), Result::OK);
    EXPECT_FALSE(mHeld->IsMouseCaptured());
    EXPECT_EQ(mWindow->GetCaptureControl().Get(), nullptr);
    Tick();
}

TEST_F(TreeChange, ADraggedControlWhoseParentWentAwayEndsItsDragAtTheNextMove)
{
    InstallPanel();
    RCPtr<LControl> const inner = mHeld->GetParent();
    Press(PointT<long>(30, 30));
    Move(PointT<long>(40, 36));
    ASSERT_TRUE(mHeld->GetConditions() & TQ::Condition::LeftDragging);
    // The panel is taken apart while the window still routes to the dragged control: its
    // parent link goes without the window hearing of it.
    inner->RemoveContainedReferences();
    ASSERT_FALSE(mHeld->HasParent());

    EXPECT_EQ(mHeld->OnMouseMove(TQ::LPointWithModifiersParam::Create(PointT<long>(25, 15), 0)), Result::OK);
    EXPECT_FALSE(mHeld->IsMouseCaptured());
    EXPECT_FALSE(mHeld->GetConditions() & TQ::Condition::LeftDragging);
    // The window, which the control could not reach, lets go of it at its next event.
    TakeEvents({mHeld});
    Move(PointT<long>(50, 40));
    EXPECT_EQ(mWindow->GetCaptureControl().Get(), nullptr);
    EXPECT_EQ(TakeEvents({mHeld}), std::vector<std::string>());

    Release(PointT<long>(50, 40));
    EXPECT_TRUE(Clicked("other", PointT<long>(260, 30)));
}

TEST_F(TreeChange, AValueThatIsNotANumberLeavesTheValueAsItWas)
{
    InstallPanel();
    ASSERT_EQ(mHeld->SetValue(0.25), 0.25);
    for (double const value : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_EQ(mHeld->SetValue(value), 0.25) << value;
        EXPECT_EQ(mHeld->GetValue(), 0.25) << value;
    }
}

}  // namespace
}  // namespace TQTest
