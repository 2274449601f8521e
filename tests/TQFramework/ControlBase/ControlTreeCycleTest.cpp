// A control given itself or one of its descendants as its parent would close a cycle that the
// walks to the top of the tree (its root control, its window) never leave: the move is refused
// and the tree stays as it was, in its window.
#include <string>

#include "tests/TQFramework/ControlBase/ControlFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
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

}  // namespace
}  // namespace TQTest
