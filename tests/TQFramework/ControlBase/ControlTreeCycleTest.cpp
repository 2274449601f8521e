// A control given itself or one of its descendants as its parent would close a cycle that the
// walks to the top of the tree (its root control, its window) never leave: the move is refused
// and the tree stays as it was, in its window. Clients told of the control's leaving (its
// capture let go) may change the tree before it joins the new parent; the move then keeps the
// tree whole, each control in one place, whatever they did.
#include <functional>
#include <map>
#include <string>

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "tests/TQFramework/ControlBase/MouseFixture.h"
#include "tests/TQFramework/Notification/RecordingClient.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::PointT;
using TQ::RCPtr;
namespace Result = TQ::Result;

// The tree below `control` as "name(child child)"; a child that does not name its parent back
// is marked with "!".
std::string Describe(LControl& control)
{
    std::string text = control.GetName().Narrow();
    if (control.GetChildCount() == 0)
        return text;
    text += "(";
    for (unsigned long i = 0; i < control.GetChildCount(); ++i) {
        RCPtr<LControl> const& child = control.GetChildAt(i);
        text += (i > 0 ? " " : "") + Describe(*child) + (child->GetParent().Get() == &control ? "" : "!");
    }
    return text + ")";
}

RCPtr<LControl> Find(RCPtr<LControl> const& top, std::string const& name)
{
    if (top->GetName().Narrow() == name)
        return top;
    for (unsigned long i = 0; i < top->GetChildCount(); ++i) {
        if (RCPtr<LControl> const found = Find(top->GetChildAt(i), name); !!found)
            return found;
    }
    return RCPtr<LControl>();
}

class ControlTreeCycle : public ControlFixture {
protected:
    void TearDown() override { mHost.GetRootWindow()->SetRootControl(RCPtr<LControl>()); }

    // The window shows "top" > "a" > "b" > "c" > "d", with "e" after "a".
    RCPtr<LControl> InstallTree()
    {
        RCPtr<LControl> const top = Create(Descriptor(
            "top", {Descriptor("a", {Descriptor("b", {Descriptor("c", {Descriptor("d")})})}), Descriptor("e")}));
        mHost.GetRootWindow()->SetRootControl(top);
        return top;
    }

    FakeWindowServices mHost;
};

TEST_F(ControlTreeCycle, AControlCannotBecomeAChildOfItselfOrOfItsDescendants)
{
    struct Case {
        char const* moved;
        char const* newParent;
    };
    Case const cases[] = {
        {"a", "a"},      // itself
        {"a", "b"},      // its child
        {"a", "d"},      // a descendant three levels down
        {"top", "top"},  // the window's root control, itself
        {"top", "c"},    // the window's root control, a descendant
    };
    RCPtr<TQ::LRootWindow> const window = mHost.GetRootWindow();
    for (Case const& row : cases) {
        SCOPED_TRACE(std::string(row.moved) + " under " + row.newParent);
        RCPtr<LControl> const top = InstallTree();
        RCPtr<LControl> const moved = Find(top, row.moved);
        RCPtr<LControl> const deepest = Find(top, "d");

        // Checked first: an accepted move leaves a cycle that the checks below would not leave.
        ASSERT_EQ(moved->SetParent(Find(top, row.newParent)), Result::InvalidArgument);
        EXPECT_EQ(Describe(*top), "top(a(b(c(d))) e)");
        EXPECT_FALSE(top->HasParent());
        EXPECT_EQ(deepest->GetRootControl().Get(), top.Get());
        EXPECT_EQ(deepest->GetRootWindow().Get(), window.Get());
        EXPECT_EQ(window->GetRootControl().Get(), top.Get());
        EXPECT_TRUE(top->HasRootWindow());
    }
}

class ClientsDuringAMove : public MouseFixture {
protected:
    using Controls = std::map<std::string, RCPtr<LControl>>;

    void TearDown() override
    {
        mWindowB->SetRootControl(RCPtr<LControl>());
        MouseFixture::TearDown();
    }

    // Window A (the fixture's) shows "rootA" with "x" at (20, 20), 80 by 30, "p" and "q";
    // window B shows "rootB" alone.
    Controls InstallTrees()
    {
        Controls controls;
        controls["rootA"] = Install(Box(
            "rootA", 0, 0, 400, 300, {Box("x", 20, 20, 80, 30), Box("p", 150, 20, 80, 30), Box("q", 250, 20, 80, 30)}));
        for (char const* name : {"x", "p", "q"})
            controls[name] = controls["rootA"]->GetChild(name);
        controls["rootB"] = Create(Box("rootB", 0, 0, 400, 300));
        mWindowB->SetRootControl(controls["rootB"]);
        return controls;
    }

    static std::string NameOf(RCPtr<LControl> const& control)
    {
        return !control ? std::string() : control->GetName().Narrow();
    }

    static bool InTreeOf(TQ::LRootWindow& window, LControl& control)
    {
        return window.GetRootControl().Get() == control.GetRootControl().Get();
    }

    // The control the window has as focused, if any, is in its tree and has the focus.
    static bool FocusIsWhole(TQ::LRootWindow& window)
    {
        RCPtr<LControl> const& focused = window.GetFocusedControl();
        return !focused || (focused->HasFocus() && InTreeOf(window, *focused));
    }

    FakeWindowServices mHostB{TQ::RectT<long>(500, 0, 400, 300)};
    RCPtr<TQ::LRootWindow> mWindowB = mHostB.GetRootWindow();
};

TEST_F(ClientsDuringAMove, AMoveKeepsTheTreeWholeWhateverTheCaptureClientsDid)
{
    struct Case {
        char const* what;
        char const* moved;  // pressed at (30, 30) of its window, so that it holds the capture
        char const* newParent;
        std::function<void(Controls&)> client;
        TQ::TQResult result;
        char const* treeA;       // window A's tree afterwards
        char const* movedTree;   // the tree the moved control is in afterwards
        char const* rootOfB;     // window B's root control afterwards
        char const* focusedInA;  // the windows' focused controls afterwards
        char const* focusedInB;
    };
    Case const cases[] = {
        {"moves the new parent below the control: a cycle", "x", "p", [](Controls& c) { c["p"]->SetParent(c["x"]); },
         Result::InvalidArgument, "rootA(q)", "x(p)", "rootB", "q", "rootB"},
        {"places the control under another parent", "x", "p", [](Controls& c) { c["x"]->SetParent(c["q"]); },
         Result::Fail, "rootA(p q(x))", "rootA(p q(x))", "rootB", "p", "rootB"},
        {"places the control under the new parent", "x", "p", [](Controls& c) { c["x"]->SetParent(c["p"]); }, 1,
         "rootA(p(x) q)", "rootA(p(x) q)", "rootB", "x", "rootB"},
        {"gives the control to another window", "x", "p", [this](Controls& c) { mWindowB->SetRootControl(c["x"]); },
         Result::Fail, "rootA(p q)", "x", "x", "p", "x"},
        {"gives a root control to another window", "rootB", "p",
         [this](Controls& c) { mWindow->SetRootControl(c["rootB"]); }, Result::Fail, "rootA(x p q)", "rootB", "",
         "rootB", ""},
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.what);
        Controls controls = InstallTrees();
        RCPtr<LControl> const moved = controls[row.moved];
        FakeWindowServices& host = moved == controls["rootB"] ? mHostB : mHost;
        Press(host, PointT<long>(30, 30));
        ASSERT_EQ(host.GetRootWindow()->GetCaptureControl().Get(), moved.Get());
        std::vector<std::string> log;
        RCPtr<TQ::Testing::RecordingClient> const client = TQ::Testing::RecordingClient::Create("client", log);
        client->action = [&](auto const&, auto const&) {
            if (log.size() == 1)
                row.client(controls);
        };
        client->RegisterForNotification(moved, TQ::ControlNotifications::kCaptureConditionChange);

        // Checked first: an accepted move may leave a cycle that the checks below would not leave.
        ASSERT_EQ(moved->SetParent(controls[row.newParent]), row.result);
        ASSERT_EQ(log.size(), 1u) << "the client ran";
        EXPECT_EQ(Describe(*controls["rootA"]), row.treeA);
        EXPECT_EQ(Describe(*moved->GetRootControl()), row.movedTree);
        EXPECT_EQ(NameOf(mWindowB->GetRootControl()), row.rootOfB);
        EXPECT_EQ(NameOf(mWindow->GetFocusedControl()), row.focusedInA);
        EXPECT_EQ(NameOf(mWindowB->GetFocusedControl()), row.focusedInB);
        for (auto const& [name, control] : controls) {
            RCPtr<TQ::LRootWindow> const window = control->GetRootWindow();
            EXPECT_TRUE(!window || InTreeOf(*window, *control)) << name << " is routed by a window it is not in";
        }
        EXPECT_TRUE(FocusIsWhole(*mWindow));
        EXPECT_TRUE(FocusIsWhole(*mWindowB));
        client->UnregisterAllNotifications();
        Release(host, PointT<long>(30, 30));
    }
}

}  // namespace
}  // namespace TQTest
