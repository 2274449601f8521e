// A control answers to one window. A window's root control moved into another window's tree,
// or given to another window, leaves the window that showed it: that window routes no input
// into it any more and, emptied later, does not pull it out of its new place; the window that
// shows it now takes its capture. A window given the root control it has keeps it as it is.
#include <gmock/gmock.h>
#include <string>
#include <vector>

#include "tests/TQFramework/ControlBase/MouseFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::PointT;
using TQ::RCPtr;
namespace Result = TQ::Result;

class RootControlOwnership : public MouseFixture {
protected:
    // Window A (the fixture's) shows "rootA" with "a1" at (20, 20), 80 by 30; window B shows
    // "rootB" with "slot" at (100, 100), 200 by 150.
    void SetUp() override
    {
        MouseFixture::SetUp();
        mRootA = Install(Box("rootA", 0, 0, 400, 300, {Box("a1", 20, 20, 80, 30)}));
        mA1 = mRootA->GetChild("a1");
        mWindowB = mHostB.GetRootWindow();
        mRootB = Create(Box("rootB", 0, 0, 400, 300, {Box("slot", 100, 100, 200, 150)}));
        mWindowB->SetRootControl(mRootB);
        mSlot = mRootB->GetChild("slot");
    }
    void TearDown() override
    {
        mWindowB->SetRootControl(RCPtr<LControl>());
        MouseFixture::TearDown();
    }

    // A press at `point` of window B is taken by `control`, which window B then holds as its
    // capture control, and the release completes the click.
    void ExpectCapturedClickInB(RCPtr<LControl> const& control, PointT<long> const& point)
    {
        TakeLog();
        Press(mHostB, point);
        EXPECT_EQ(mWindowB->GetCaptureControl().Get(), control.Get());
        Release(mHostB, point);
        EXPECT_THAT(TakeLog(), ::testing::Contains(control->GetName().Narrow() + ":ProcessLeftClick"));
    }

    FakeWindowServices mHostB{TQ::RectT<long>(500, 0, 400, 300)};
    RCPtr<TQ::LRootWindow> mWindowB;
    RCPtr<LControl> mRootA, mA1, mRootB, mSlot;
};

TEST_F(RootControlOwnership, ARootControlMovedIntoAnotherWindowsTreeLeavesItsWindow)
{
    ASSERT_EQ(mRootA->SetParent(mSlot), Result::OK);

    EXPECT_EQ(mWindow->GetRootControl().Get(), nullptr);
    EXPECT_FALSE(mRootA->HasRootWindow());
    EXPECT_EQ(mA1->GetRootWindow().Get(), mWindowB.Get());
    // "a1" covers (120, 120)..(200, 150) of window B now. Window A reaches it neither where it
    // was nor at its place relative to the moved control.
    EXPECT_EQ(ClickLog(mHost, PointT<long>(30, 30)), std::vector<std::string>());
    EXPECT_EQ(ClickLog(mHost, PointT<long>(130, 130)), std::vector<std::string>());
    ExpectCapturedClickInB(mA1, PointT<long>(130, 130));

    // Window A, emptied later, leaves the control where it is.
    mWindow->SetRootControl(RCPtr<LControl>());
    EXPECT_EQ(mRootA->GetParent().Get(), mSlot.Get());
    EXPECT_TRUE(mRootA->IsVisible(LControl::kScopeSelf));
    ExpectCapturedClickInB(mA1, PointT<long>(130, 130));
}

TEST_F(RootControlOwnership, AWindowGivenAnotherWindowsRootControlTakesItOver)
{
    // Given as window A names it: the reference is window A's own field, which A clears.
    ASSERT_EQ(mWindowB->SetRootControl(mWindow->GetRootControl()), Result::OK);

    EXPECT_EQ(mWindowB->GetRootControl().Get(), mRootA.Get());
    EXPECT_EQ(mWindow->GetRootControl().Get(), nullptr);
    EXPECT_EQ(mRootA->GetRootWindow().Get(), mWindowB.Get());
    EXPECT_FALSE(mRootB->HasRootWindow());
    ExpectCapturedClickInB(mA1, PointT<long>(30, 30));
    EXPECT_EQ(ClickLog(mHost, PointT<long>(30, 30)), std::vector<std::string>());

    // Window A, given another control later, leaves this one to window B.
    mWindow->SetRootControl(mRootB);
    EXPECT_EQ(mWindowB->GetRootControl().Get(), mRootA.Get());
    EXPECT_EQ(mRootA->GetRootWindow().Get(), mWindowB.Get());
    EXPECT_TRUE(mRootA->IsVisible(LControl::kScopeSelf));
    ExpectCapturedClickInB(mA1, PointT<long>(30, 30));
}

TEST_F(RootControlOwnership, AWindowGivenAControlFromInsideAnotherWindowsTreeTakesItOutOfThatTree)
{
    ASSERT_EQ(mWindowB->SetRootControl(mA1), Result::OK);

    EXPECT_FALSE(mA1->HasParent());
    EXPECT_EQ(mRootA->GetChild("a1").Get(), nullptr);
    EXPECT_EQ(mA1->GetRootWindow().Get(), mWindowB.Get());
    EXPECT_EQ(mWindow->GetRootControl().Get(), mRootA.Get());
    ExpectCapturedClickInB(mA1, PointT<long>(30, 30));
    EXPECT_TRUE(Clicked(mHost, "rootA", PointT<long>(30, 30)));
}

TEST_F(RootControlOwnership, AWindowGivenItsOwnRootControlChangesNothing)
{
    // A press on "a1" holds the capture across the call; the release completes the click.
    RCPtr<LControl> const focused = mWindow->GetFocusedControl();
    TakeLog();
    Press(PointT<long>(30, 30));
    ASSERT_EQ(mWindow->GetCaptureControl().Get(), mA1.Get());

    // Given as the window names it: the reference is the window's own field.
    EXPECT_EQ(mWindow->SetRootControl(mWindow->GetRootControl()), 1);
    EXPECT_EQ(mWindow->GetRootControl().Get(), mRootA.Get());
    EXPECT_EQ(mRootA->GetRootWindow().Get(), mWindow.Get());
    EXPECT_TRUE(mRootA->IsVisible(LControl::kScopeSelf));
    EXPECT_EQ(mWindow->GetCaptureControl().Get(), mA1.Get());
    EXPECT_EQ(mWindow->GetFocusedControl().Get(), focused.Get());
    Release(PointT<long>(30, 30));
    EXPECT_THAT(TakeLog(), ::testing::Contains("a1:ProcessLeftClick"));
    EXPECT_TRUE(Clicked("a1", PointT<long>(30, 30)));
}

}  // namespace
}  // namespace TQTest
