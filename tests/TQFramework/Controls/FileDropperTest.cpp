/*
 * Checks the file dropper control: it is always shown, never takes the focus, starts dragging
 * after one pixel of movement, moves with the pointer, and is removed from its screen once a drag
 * ends, whether or not a target took it. The fixture loads a skin with two droppers and a
 * recording drop target and creates the screen from it. The tests then drive the pointer through
 * the fixture and run the idle tick.
 */
#include <string>
#include <vector>

#include "TQFramework/Controls/FileDropper.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LFileDropper;
using TQ::PointT;
using TQ::RCPtr;
using TQ::StringT;
namespace Result = TQ::Result;

// A drop target that takes what is dropped on it and remembers it.
class DropTarget : public LControl {
public:
    DropTarget(RCPtr<LControl> const& parent, StringT<> const& name) : LControl(parent, name) {}
    ~DropTarget() override;
    // Claims every dragged control, so any release over this control's area counts as a drop on
    // it.
    bool IsDropTarget(RCPtr<LControl> const&) const override { return true; }
    TQ::TQResult AcceptDrop(RCPtr<LControl> const& dragged) override
    {
        // Names are narrowed to plain strings so the tests can compare them with ordinary
        // literals.
        dropped.push_back(dragged->GetName().Narrow());
        return Result::OK;
    }
    std::vector<std::string> dropped;
};
DropTarget::~DropTarget() = default;

// The droppers 20 by 20 at (10, 10) and (10, 40) of the screen, the target 100 by 100 at (200, 100). The
// skin asks the first dropper to be focusable and hidden; it is neither.
std::string const kScreen = R"(
  <SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
              XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="300"><Skin Name="screen" LookList="one"/>
    <SubControl Class="Framework.FileDropper" Name="dropper" XPositionAbs="10" YPositionAbs="10" XSizeToControl="Self"
                XSizeAbs="20" YSizeToControl="Self" YSizeAbs="20" IsVisible="false" TabStop="1">
      <Skin Name="d" LookList="one"/>
      <CreateParamList><CreateParam ID="NOT_FOCUSABLE">false</CreateParam></CreateParamList>
    </SubControl>
    <SubControl Class="Framework.FileDropper" Name="spare" XPositionAbs="10" YPositionAbs="40" XSizeToControl="Self"
                XSizeAbs="20" YSizeToControl="Self" YSizeAbs="20"><Skin Name="d" LookList="one"/></SubControl>
    <SubControl Class="Test.Target" Name="target" XPositionAbs="200" YPositionAbs="100" XSizeToControl="Self"
                XSizeAbs="100" YSizeToControl="Self" YSizeAbs="100"><Skin Name="t" LookList="one"/></SubControl>
  </SubControl>)";

class FileDropperTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // Both classes are registered before the skin is loaded and CreateTop builds the controls
        // the skin names.
        TestControl::Register(*mFactory, {"Test.Screen"});
        mFactory->RegisterControlClass("Test.Target", &LControl::Create<DropTarget>);
        LoadSkin(kScreen);
        mScreen = CreateTop("screen");
        // The ASSERTs end SetUp on a missing control, so the tests below never dereference a null
        // pointer.
        ASSERT_TRUE(!!mScreen);
        mDropper = As<LFileDropper>(mScreen->GetChild("dropper"));
        ASSERT_TRUE(!!mDropper);
        mTarget = As<DropTarget>(mScreen->GetChild("target"));
        ASSERT_TRUE(!!mTarget);
    }


    RCPtr<LControl> mScreen;
    RCPtr<LFileDropper> mDropper;
    RCPtr<DropTarget> mTarget;
};

TEST_F(FileDropperTest, TheDropperIsShownAndNeverTakesTheFocus)
{
    EXPECT_TRUE(mDropper->IsVisible(LControl::kScopeSelf));
    EXPECT_TRUE(mDropper->IsNotFocusable());
    // The press lands inside the dropper at (10, 10) to (30, 30), as the skin places it.
    PressLeft(PointT<long>(15, 15));
    EXPECT_FALSE(mDropper->HasFocus());
    ReleaseLeft(PointT<long>(15, 15));
    EXPECT_FALSE(mDropper->HasFocus());
}

TEST_F(FileDropperTest, OnePixelOfMovementAlreadyDragsIt)
{
    PressLeft(PointT<long>(15, 15));
    EXPECT_EQ(mDropper->GetDragType(), LControl::kDragMoveWithDrop);
    EXPECT_EQ(mDropper->GetDragDirection(), LControl::kDragX | LControl::kDragY);
    MoveMouse(PointT<long>(16, 15));
    EXPECT_TRUE(mDropper->IsLeftDragging());
    // The dropper moves by the pointer's offset: the press at (15, 15) followed by a move to (16,
    // 15) moves it from (10, 10) to (11, 10).
    EXPECT_EQ(mDropper->GetPosition(), PointT<double>(11, 10));
    MoveMouse(PointT<long>(16, 17));
    EXPECT_EQ(mDropper->GetPosition(), PointT<double>(11, 12));
    ReleaseLeft(PointT<long>(16, 17));
}

TEST_F(FileDropperTest, ADropOnATargetHandsItOverAndTheDropperIsGone)
{
    PressLeft(PointT<long>(15, 15));
    MoveMouse(PointT<long>(100, 80));
    MoveMouse(PointT<long>(250, 150));
    // (250, 150) lies inside the target's area of (200, 100) to (300, 200).
    ReleaseLeft(PointT<long>(250, 150));
    EXPECT_EQ(mTarget->dropped, std::vector<std::string>{"dropper"});
    // The dropper is hidden at once, but it leaves its parent only on the next idle tick.
    EXPECT_FALSE(mDropper->IsVisible(LControl::kScopeSelf));
    Tick();
    EXPECT_TRUE(!mScreen->GetChild("dropper"));
    // mDropper still holds the object after the screen has let it go.
    EXPECT_FALSE(mDropper->HasParent());
}

TEST_F(FileDropperTest, ADragThatEndsOverNoTargetAlsoRemovesTheDropper)
{
    struct Case {
        char const* dropper;
        PointT<long> press;
        std::vector<PointT<long>> path;
    };
    // The first path ends at (120, 40), left of the target. The second moves a single pixel, which
    // is already enough to start a drag.
    Case const cases[] = {
        {"dropper", PointT<long>(15, 15), {PointT<long>(60, 60), PointT<long>(120, 40)}},
        {"spare", PointT<long>(15, 45), {PointT<long>(16, 45)}},
    };
    for (Case const& c : cases) {
        ASSERT_TRUE(!!mScreen->GetChild(c.dropper)) << c.dropper;
        PressLeft(c.press);
        for (PointT<long> const& point : c.path)
            MoveMouse(point);
        ReleaseLeft(c.path.back());
        Tick();
        EXPECT_TRUE(!mScreen->GetChild(c.dropper)) << c.dropper;
    }
    // Neither release was over the target, so nothing was handed to it.
    EXPECT_TRUE(mTarget->dropped.empty());
}

}  // namespace
}  // namespace TQTest
