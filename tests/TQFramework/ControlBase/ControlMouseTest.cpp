// A control's mouse input as the root window delivers it: the order of one click, the drag
// threshold, the click rule, the capture and the focus taken by a press.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/TQFramework/ControlBase/MouseFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LMouseButtonParam;
namespace MouseButtons = TQ::MouseButtons;
using TQ::PointT;
using TQ::RCPtr;
using Log = std::vector<std::string>;
namespace Result = TQ::Result;

// Fixture for these tests; it adds only a helper for counting click notifications in a log.
class ControlMouse : public MouseFixture {
protected:
    // The click notifications in the log.
    static long Clicks(Log const& log, std::string const& control)
    {
        // Counts exact matches only, so Clicks(log, "b") counts "b:NID_LEFT_CLICK" and ignores the
        // same notification from c.
        return std::count(log.begin(), log.end(), control + ":NID_LEFT_CLICK");
    }
};

TEST_F(ControlMouse, OneLeftClickRunsInItsOrder)
{
    InstallButtons();
    // The button already holds the focus, yet the press below still logs b:SetFocus as its first
    // step.
    mB->SetFocus(true);
    RCPtr<LoggingClient> const client = LoggingClient::Create();
    client->Listen(mB);
    Move(PointT<long>(30, 30));
    // Taking the log and clearing the probe's points drop what the setup and the move produced, so
    // the checks below see only the press and the release.
    TakeLog();
    MouseProbe::Of(mB)->points.clear();

    EXPECT_EQ(Press(PointT<long>(30, 30)), Result::OK);
    // The hook runs before its notifications, and the capture is reported as held before the
    // left-drag condition changes.
    EXPECT_EQ(TakeLog(), (Log{"b:SetFocus", "b:ProcessLeftMouseDown", "b:NID_MOUSE_DOWN", "b:NID_CONDITION_CHANGE",
                              "b:NID_CAPTURE_CONDITION_CHANGE(window holds)", "b:NID_LEFT_DRAG_CONDITION_CHANGE"}));
    EXPECT_TRUE(mB->IsMouseCaptured());
    EXPECT_TRUE(mB->IsLeftMouseDragable());

    // A release at the press point, with no move in between, ends the capture and then produces
    // the click.
    EXPECT_EQ(Release(PointT<long>(30, 30)), Result::OK);
    EXPECT_EQ(TakeLog(), (Log{"b:ProcessLeftMouseUp", "b:NID_MOUSE_UP", "b:NID_CONDITION_CHANGE",
                              "b:NID_CAPTURE_CONDITION_CHANGE(window free)", "b:NID_LEFT_DRAG_CONDITION_CHANGE",
                              "b:ProcessLeftClick", "b:NID_LEFT_CLICK"}));
    EXPECT_FALSE(mB->IsMouseCaptured());
    // The capture is gone from the control and from the window alike.
    EXPECT_FALSE(mWindow->GetCaptureControl());
    // Every hook saw the point in the button's own coordinates.
    EXPECT_EQ(MouseProbe::Of(mB)->points, (Log{"10,10", "10,10", "10,10"}));
}

// Each case starts from a fresh tree and counts b's clicks, however the mouse travelled while the
// button was held.
TEST_F(ControlMouse, AReleaseIsAClickOnlyOverThePressedControl)
{
    struct Case {
        char const* what;
        std::vector<PointT<long>> moves;  // while the button is held
        PointT<long> release;
        // How many left clicks b is expected to report for the case.
        long clicks;
    };
    Case const cases[] = {
        {"at the press point", {}, {30, 30}, 1},
        {"after a drag within the control (drag type 0)", {{60, 40}}, {60, 40}, 1},
        {"outside the control", {}, {150, 150}, 0},
        {"over the neighbour", {{210, 30}}, {210, 30}, 0},
        {"back over the control after leaving it", {{150, 150}}, {35, 35}, 1},
    };
    for (Case const& c : cases) {
        // A fresh install per case keeps one case's capture or log from leaking into the next.
        InstallButtons();
        RCPtr<LoggingClient> const client = LoggingClient::Create();
        client->Listen(mB);
        client->Listen(mC);
        Move(PointT<long>(30, 30));
        Press(PointT<long>(30, 30));
        for (PointT<long> const& point : c.moves)
            Move(point);
        Release(c.release);
        Log const log = TakeLog();
        EXPECT_EQ(Clicks(log, "b"), c.clicks) << c.what;
        // The captured control gets exactly one mouse-up, even when the release lands over c; c
        // gets neither the up nor a click.
        EXPECT_EQ(std::count(log.begin(), log.end(), "b:NID_MOUSE_UP"), 1) << c.what;
        EXPECT_EQ(Clicks(log, "c"), 0) << c.what;
        EXPECT_EQ(std::count(log.begin(), log.end(), "c:NID_MOUSE_UP"), 0) << c.what;
        // Every case ends with the capture released.
        EXPECT_FALSE(mB->IsMouseCaptured()) << c.what;
    }
}

// The threshold is checked per axis: with delta 5 the move to (34, 33) stays a press (dx 4, dy 3,
// though its straight distance is 5), while (30, 35) and (25, 30) reach 5 on one axis and start
// the drag.
TEST_F(ControlMouse, AHeldButtonBecomesADragAtTheMinimumDelta)
{
    struct Case {
        int delta;
        PointT<long> move;  // from the press at (30, 30)
        bool dragging;
    };
    Case const cases[] = {
        {1, {30, 30}, false}, {1, {31, 30}, true}, {5, {34, 33}, false}, {5, {30, 35}, true}, {5, {25, 30}, true},
    };
    for (Case const& c : cases) {
        InstallButtons();
        // Each delta used here is accepted; a negative one is refused at the end.
        EXPECT_EQ(MouseProbe::Of(mB)->SetMinDragDelta(c.delta), Result::OK);
        Move(PointT<long>(30, 30));
        Press(PointT<long>(30, 30));
        TakeLog();
        MouseProbe::Of(mB)->points.clear();
        Move(c.move);
        EXPECT_EQ(mB->IsLeftDragging(), c.dragging) << c.delta << " to " << c.move.x << "," << c.move.y;
        // Once a drag has begun the button stops being dragable, so the two flags are always
        // opposite after the move.
        EXPECT_EQ(mB->IsLeftMouseDragable(), !c.dragging);
        // A drag begins with a move to the press position, which listeners see first.
        Log const expected = c.dragging ? Log{"10,10", std::to_string(c.move.x - 20) + "," + std::to_string(c.move.y - 20)}
                                        : Log{std::to_string(c.move.x - 20) + "," + std::to_string(c.move.y - 20)};
        EXPECT_EQ(MouseProbe::Of(mB)->points, expected);
        // Releasing here keeps the button from being held when the next case installs a new tree.
        Release(c.move);
    }
    // A negative minimum delta is an invalid argument.
    EXPECT_EQ(MouseProbe::Of(mB)->SetMinDragDelta(-1), Result::InvalidArgument);
}

TEST_F(ControlMouse, TheConditionsCarryTheLastMousePointInTheControlsCoordinates)
{
    InstallButtons();
    // Reads the start point the control publishes in its conditions, converted to a long point.
    auto const published = [this] { return PointT<long>(mB->GetConditionsParam()->GetDragStartPoint()); };
    Move(PointT<long>(30, 35));
    // The earlier move to (30, 35) is overwritten: the press at (32, 36) publishes (12, 16), its
    // point in b's coordinates.
    Press(PointT<long>(32, 36));
    EXPECT_EQ(published(), PointT<long>(12, 16)) << "press";
    // The drag starts with the move to the press position.
    Move(PointT<long>(50, 40));
    EXPECT_TRUE(mB->IsLeftDragging());
    EXPECT_EQ(published(), PointT<long>(12, 16)) << "drag";
    Release(PointT<long>(60, 45));
    // The release at (60, 45) publishes (40, 25), again 20 less on each axis.
    EXPECT_EQ(published(), PointT<long>(40, 25)) << "release";
}

// With a minimum delta of 0 the press alone is a drag, and the release still counts as a click.
TEST_F(ControlMouse, WithoutAMinimumDeltaThePressStartsTheDrag)
{
    InstallButtons();
    MouseProbe::Of(mB)->SetMinDragDelta(0);
    Move(PointT<long>(30, 30));
    Press(PointT<long>(30, 30));
    EXPECT_TRUE(mB->IsLeftDragging());
    EXPECT_FALSE(mB->IsLeftMouseDragable());
    // A move at the press point does not start the drag again.
    Move(PointT<long>(30, 30));
    EXPECT_TRUE(mB->IsLeftDragging());
    // The client starts listening only now, so the log holds just the release.
    RCPtr<LoggingClient> const client = LoggingClient::Create();
    client->Listen(mB);
    Release(PointT<long>(30, 30));
    EXPECT_EQ(Clicks(TakeLog(), "b"), 1);
}

TEST_F(ControlMouse, APressOnAControlThatCannotTakeTheFocusFocusesTheNearestAncestorThatCan)
{
    // Both group and leaf carry NOT_FOCUSABLE, so the focus climbs past them to panel, and root is
    // never asked.
    RCPtr<LControl> const root = Install(Box(
        "root", 0, 0, 400, 300,
        {Box("panel", 10, 10, 200, 200,
             {WithParams(Box("group", 10, 10, 150, 150, {WithParams(Box("leaf", 10, 10, 50, 50), {{"NOT_FOCUSABLE", "true"}})}),
                         {{"NOT_FOCUSABLE", "true"}})})}));
    RCPtr<LControl> const panel = root->GetChild("panel");
    RCPtr<LControl> const leaf = panel->GetChild("group")->GetChild("leaf");
    Move(PointT<long>(40, 40));
    Press(PointT<long>(40, 40));
    EXPECT_TRUE(panel->HasFocus());
    EXPECT_FALSE(leaf->HasFocus());
    // The press itself still went to the leaf, which holds the capture.
    EXPECT_TRUE(leaf->IsMouseCaptured());
}

// A disabled control answers the press and the release with 1 instead of OK, notifies nothing and
// takes no capture.
TEST_F(ControlMouse, APressOnAControlThatCannotAcceptInputIsRefused)
{
    InstallButtons();
    RCPtr<LoggingClient> const client = LoggingClient::Create();
    client->Listen(mB);
    mB->SetEnabled(false);
    TakeLog();
    // The record goes straight to the control, bypassing the window's hit test.
    RCPtr<LMouseButtonParam> const press =
        LMouseButtonParam::Create(MouseButtons::Left, PointT<long>(5, 5), 0, false, MouseButtons::Left);
    EXPECT_EQ(mB->OnMouseDown(press), 1);
    EXPECT_EQ(mB->OnMouseUp(press), 1);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(mB->IsMouseCaptured());
}

// A null record and a record naming two buttons are refused by every handler; the wheel handler
// answers a null record with -1 instead.
TEST_F(ControlMouse, NullRecordsAndOtherButtonsAreInvalid)
{
    InstallButtons();
    RCPtr<LMouseButtonParam> const none;
    RCPtr<LMouseButtonParam> const both =
        LMouseButtonParam::Create(MouseButtons::Left | MouseButtons::Right, PointT<long>(5, 5), 0, false, 5);
    EXPECT_EQ(mB->OnMouseDown(none), Result::InvalidArgument);
    EXPECT_EQ(mB->OnMouseDown(both), Result::InvalidArgument);
    EXPECT_EQ(mB->OnMouseUp(none), Result::InvalidArgument);
    EXPECT_EQ(mB->OnMouseUp(both), Result::InvalidArgument);
    EXPECT_EQ(mB->OnMouseMove(RCPtr<TQ::LPointWithModifiersParam>()), Result::InvalidArgument);
    EXPECT_EQ(mB->OnMouseClick(none), Result::InvalidArgument);
    EXPECT_EQ(mB->OnMouseClick(both), Result::InvalidArgument);
    EXPECT_EQ(mB->OnLeftClick(none), Result::InvalidArgument);
    EXPECT_EQ(mB->OnMiddleClick(none), Result::InvalidArgument);
    EXPECT_EQ(mB->OnRightClick(none), Result::InvalidArgument);
    EXPECT_EQ(mB->OnMouseWheel(RCPtr<TQ::LMouseWheelParam>()), -1);
    // A button value of 3 is refused as a capture button.
    EXPECT_EQ(mB->SetMouseCapture(3, PointT<long>()), Result::InvalidArgument);
    EXPECT_FALSE(mB->IsMouseCaptured());
}

// A capture needs the host to report the button held; asking again for a capture the control
// already holds, or releasing twice, returns 1.
TEST_F(ControlMouse, TheCaptureNeedsTheButtonHeldAndGoesToOneControlAtATime)
{
    InstallButtons();
    // The window sees no button held.
    EXPECT_EQ(mB->SetMouseCapture(MouseButtons::Left, PointT<long>(1, 1)), 1);
    EXPECT_FALSE(mB->IsMouseCaptured());
    EXPECT_FALSE(mWindow->GetCaptureControl());

    mHost.buttons = MouseButtons::Right;
    // With the right button reported held, the capture is granted and the control becomes
    // right-dragable.
    EXPECT_EQ(mB->SetMouseCapture(MouseButtons::Right, PointT<long>(1, 1)), Result::OK);
    EXPECT_TRUE(mB->GetConditions() & TQ::Condition::RightDragable);
    EXPECT_EQ(mB->SetMouseCapture(MouseButtons::Right, PointT<long>(1, 1)), 1);
    // Another control taking the capture makes the first one let go.
    EXPECT_EQ(mC->SetMouseCapture(MouseButtons::None, PointT<long>()), Result::OK);
    EXPECT_FALSE(mB->IsMouseCaptured());
    // Losing the capture also clears the right-dragable condition.
    EXPECT_EQ(mB->GetConditions() & TQ::Condition::RightDragable, 0u);
    EXPECT_EQ(mWindow->GetCaptureControl().Get(), mC.Get());
    EXPECT_EQ(mC->ReleaseMouseCapture(), Result::OK);
    EXPECT_EQ(mC->ReleaseMouseCapture(), 1);
}

// Both removing the child through its parent and unparenting it directly drop the capture taken by
// the press.
TEST_F(ControlMouse, AControlTakenOutOfTheTreeLetsGoOfTheCapture)
{
    RCPtr<LControl> const root = InstallButtons();
    Move(PointT<long>(30, 30));
    Press(PointT<long>(30, 30));
    EXPECT_EQ(root->MarkChildForUnparenting(mB), Result::OK);
    EXPECT_FALSE(mB->IsMouseCaptured());
    EXPECT_FALSE(mWindow->GetCaptureControl());

    Move(PointT<long>(210, 30));
    Press(PointT<long>(210, 30));
    mC->UnParent();
    EXPECT_FALSE(mC->IsMouseCaptured());
    EXPECT_FALSE(mWindow->GetCaptureControl());
}

TEST_F(ControlMouse, TheControlsCursorIsShownWhileTheMouseIsOverIt)
{
    InstallButtons();
    mHost.cursor = 11;
    // Setting the same cursor a second time returns 1; neither call changes the host's cursor
    // until the mouse is over b.
    EXPECT_EQ(mB->SetMouseCursor(42), Result::OK);
    EXPECT_EQ(mB->SetMouseCursor(42), 1);
    EXPECT_TRUE(mB->HasMouseCursor());
    EXPECT_EQ(mHost.cursor, 11u);
    Move(PointT<long>(30, 30));
    EXPECT_EQ(mHost.cursor, 42u);
    // Changed while shown, it shows at once.
    mB->SetMouseCursor(43);
    EXPECT_EQ(mHost.cursor, 43u);
    Move(PointT<long>(150, 150));
    // Leaving the control puts back the cursor the host had before.
    EXPECT_EQ(mHost.cursor, 11u);
}

}  // namespace
}  // namespace TQTest
