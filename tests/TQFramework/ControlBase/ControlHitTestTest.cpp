// Hit testing through the root window: which control lies under a window point, and where in it.
#include <climits>
#include <string>

#include "TQFramework/ControlBase/AutoSetIsTransparentToGetControlFromPoint.h"
#include "tests/TQFramework/ControlBase/MouseFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::PointT;
using TQ::RCPtr;

// Child positions count from the parent's client area. spillTop sits at client x 85 in framedTop,
// whose client area starts at window (30, 150), so it lies at window x 115 to 145. popupA spans
// window x 180 to 230 and popupB spans 190 to 240, so the two overlap between 190 and 230.
class ControlHitTest : public MouseFixture {
protected:
    // Each group of controls sits in its own area of a 400 by 300 window.
    RCPtr<LControl> InstallTree()
    {
        return Install(Box(
            "root", 0, 0, 400, 300,
            {// A framed parent (client area inset 10) whose child lies beyond the client area.
             Box("framed", 20, 20, 100, 100, {Box("spill", 85, 0, 30, 30)}, OpaqueLook(10)),
             // The same with a topmost child.
             Box("framedTop", 20, 140, 100, 100, {Topmost(Box("spillTop", 85, 0, 30, 30), 1)}, OpaqueLook(10)),
             // Topmost controls of two branches overlap; the earlier branch's has the higher Z order.
             Box("branchA", 150, 20, 60, 60, {Topmost(Box("popupA", 30, 30, 50, 50), 5)}),
             Box("branchB", 220, 20, 60, 60, {Topmost(Box("popupB", -30, 30, 50, 50), 3)}),
             Box("scroller", 150, 150, 80, 80, {Box("item", 10, 10, 30, 30)}),
             Box("glass", 250, 150, 100, 100, {Box("pane", 10, 10, 40, 40)}),
             Box("clear", 140, 250, 100, 40, {Box("inner", 0, 0, 20, 20)}, ClearLook()),
             Box("hidden", 300, 20, 40, 40)}));
    }
};

TEST_F(ControlHitTest, TheControlUnderEachPointAndThePointInIt)
{
    RCPtr<LControl> const root = InstallTree();
    // Three flags are set on a tree that is otherwise unchanged: scroller answers for its
    // children, glass is skipped but its child is not, and hidden is not shown.
    root->GetChild("scroller")->SetIsPreemptiveResponderToGetControlFromPoint(true);
    root->GetChild("glass")->SetIsTransparentToGetControlFromPoint(true);
    root->GetChild("hidden")->SetVisible(false);

    struct Case {
        char const* what;
        PointT<long> point;
        char const* expected;
        PointT<long> local;
    };
    // Each expected local point is the window point minus the found control's window origin, and
    // root sits at (0, 0). For example, framed spans window x 20 to 120 and its client area spans
    // 30 to 110. Point 118 therefore lies on framed's right frame, over spill (115 to 145), and
    // framed wins with local x 98. At x 125 only spill's clipped part remains, so root answers.
    Case const cases[] = {
        {"the frame of a parent, over its child's part outside the client area", {118, 35}, "framed", {98, 15}},
        {"a clipped child's part outside its parent", {125, 35}, "root", {125, 35}},
        {"a topmost child over its parent's frame", {118, 155}, "spillTop", {3, 5}},
        {"a topmost child outside its parent", {125, 155}, "spillTop", {10, 5}},
        {"overlapping topmost controls: the higher Z order", {200, 60}, "popupA", {20, 10}},
        {"only the lower topmost control", {235, 60}, "popupB", {45, 10}},
        {"a pre-emptive responder over its child", {165, 165}, "scroller", {15, 15}},
        {"a pre-emptive responder beside its child", {220, 220}, "scroller", {70, 70}},
        {"a child of a control marked transparent", {270, 170}, "pane", {10, 10}},
        {"a control marked transparent", {330, 230}, "root", {330, 230}},
        {"a child of a control whose looks draw nothing", {145, 255}, "inner", {5, 5}},
        {"a control whose looks draw nothing", {200, 270}, "root", {200, 270}},
        {"a hidden control", {310, 30}, "root", {310, 30}},
        {"outside the window", {500, 30}, "", {0, 0}},
    };
    for (Case const& c : cases) {
        // local starts at (-1, -1), so the outside-window case shows that a miss writes (0, 0)
        // instead of leaving the point unchanged.
        PointT<long> local(-1, -1);
        RCPtr<LControl> const found = mWindow->GetControlFromPoint(c.point, local, false);
        // A null result is compared as an empty name, which is what the outside-window case
        // expects.
        EXPECT_EQ(!!found ? found->GetName().Narrow() : std::string(), c.expected) << c.what;
        EXPECT_EQ(local, c.local) << c.what;
    }
}

TEST_F(ControlHitTest, APreemptiveResponderKeepsTheChildUnderThePoint)
{
    RCPtr<LControl> const root = InstallTree();
    RCPtr<LControl> const scroller = root->GetChild("scroller");
    scroller->SetIsPreemptiveResponderToGetControlFromPoint(true);
    PointT<long> local;

    EXPECT_EQ(mWindow->GetControlFromPoint(PointT<long>(165, 165), local, false).Get(), scroller.Get());
    // The hit test records which child the pre-emptive responder took the point from.
    EXPECT_EQ(scroller->GetControlFromPointPreemptedChild().Get(), scroller->GetChild("item").Get());
    // The next hit test finds no child there.
    EXPECT_EQ(mWindow->GetControlFromPoint(PointT<long>(220, 220), local, false).Get(), scroller.Get());
    // The record is replaced on every hit test, so it is null when no child lies under the new
    // point.
    EXPECT_FALSE(scroller->GetControlFromPointPreemptedChild());
    // Without the flag the child answers for itself.
    scroller->SetIsPreemptiveResponderToGetControlFromPoint(false);
    EXPECT_EQ(mWindow->GetControlFromPoint(PointT<long>(165, 165), local, false).Get(),
              scroller->GetChild("item").Get());
}

TEST_F(ControlHitTest, ThePointsOfLooksAndRectangles)
{
    RCPtr<LControl> const root = InstallTree();
    RCPtr<LControl> const framed = root->GetChild("framed");
    // The frame and the client area are both opaque; outside the look nothing is.
    EXPECT_FALSE(framed->IsPointTransparent(PointT<long>(2, 2)));
    EXPECT_FALSE(framed->IsPointTransparent(PointT<long>(50, 50)));
    // x 100 is just past the right edge of the 100-wide control, outside its look.
    EXPECT_TRUE(framed->IsPointTransparent(PointT<long>(100, 50)));
    EXPECT_EQ(framed->GetColorAtPoint(PointT<long>(2, 2), 0).GetARGB(), 0xFF202020u);
    // A look that draws nothing, and a control without looks.
    EXPECT_TRUE(root->GetChild("clear")->IsPointTransparent(PointT<long>(50, 20)));
    // bare is created directly under root with no looks at all.
    RCPtr<LControl> const bare(new TestControl(root, TQ::StringT<>("bare")));
    EXPECT_TRUE(bare->IsPointTransparent(PointT<long>(0, 0)));
    EXPECT_EQ(bare->GetColorAtPoint(PointT<long>(0, 0), 0).GetARGB(), 0x00FFFFFFu);
    // Rectangles include their left and top edges only.
    EXPECT_TRUE(framed->HitTest(PointT<long>(0, 0)));
    EXPECT_TRUE(framed->HitTest(PointT<long>(99, 99)));
    EXPECT_FALSE(framed->HitTest(PointT<long>(100, 99)));
    EXPECT_FALSE(framed->HitTest(PointT<long>(-1, 0)));
}

TEST_F(ControlHitTest, TheTopmostZOrderIsTheLargestAmongTheUnclippedAncestors)
{
    RCPtr<LControl> const root = Install(Box(
        "root", 0, 0, 400, 300,
        {Topmost(Box("outer", 0, 0, 100, 100, {Topmost(Box("middle", 0, 0, 50, 50, {Box("leaf", 0, 0, 10, 10)}), 2)}),
                 7),
         Box("plain", 100, 100, 10, 10)}));
    RCPtr<LControl> const leaf = root->GetChild("outer")->GetChild("middle")->GetChild("leaf");
    // leaf has no Z order of its own, middle has 2 and outer has 7; both leaf and middle report
    // the largest value, 7.
    EXPECT_EQ(leaf->GetTopmostZOrder(), 7);
    EXPECT_EQ(root->GetChild("outer")->GetChild("middle")->GetTopmostZOrder(), 7);
    // A control with no topmost control on its chain of ancestors reports INT_MIN. Root reports it
    // as well.
    EXPECT_EQ(root->GetChild("plain")->GetTopmostZOrder(), INT_MIN);
    EXPECT_EQ(root->GetTopmostZOrder(), INT_MIN);
}

TEST_F(ControlHitTest, TheScopeGuardMarksAControlTransparentForItsLifetime)
{
    RCPtr<LControl> const root = InstallTree();
    RCPtr<LControl> const item = root->GetChild("scroller")->GetChild("item");
    PointT<long> local;
    {
        TQ::AutoSetIsTransparentToGetControlFromPoint const guard(item);
        EXPECT_TRUE(item->IsTransparentToGetControlFromPoint());
        // scroller is not a pre-emptive responder in this test, so skipping item leaves scroller
        // as the control under the point.
        EXPECT_EQ(mWindow->GetControlFromPoint(PointT<long>(165, 165), local, false)->GetName().Narrow(), "scroller");
    }
    // Destroying the guard restores the flag, and item answers the hit test again.
    EXPECT_FALSE(item->IsTransparentToGetControlFromPoint());
    EXPECT_EQ(mWindow->GetControlFromPoint(PointT<long>(165, 165), local, false).Get(), item.Get());
    // A guard over a null pointer has no control to mark; the test only requires that its
    // construction and destruction complete.
    TQ::AutoSetIsTransparentToGetControlFromPoint const none{RCPtr<LControl>()};
}

}  // namespace
}  // namespace TQTest
