// The root window's mouse routing: what reaches which control, the control under the mouse, the
// capture, double clicks, the wheel, a lost capture and the press handed over by a pre-emptive
// responder after it was held a while.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/TQFramework/ControlBase/MouseFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
namespace MouseButtons = TQ::MouseButtons;
using TQ::PointT;
using TQ::RCPtr;
using Log = std::vector<std::string>;
namespace Ids = TQ::ControlNotifications;
namespace Result = TQ::Result;

// Adds two things to the mouse fixture. One is an idle tick that moves both clocks, which the
// held-press tests at the end need. The other is a pair of filters that cut the shared log down to
// the entries a test checks.
class MouseRouting : public MouseFixture {
protected:
    // An idle tick after the clocks moved on (this application keeps its millisecond clock apart).
    void Idle(std::uint32_t milliseconds)
    {
        // Both clocks move by the same amount, so the 100-millisecond hold check below sees the
        // time pass whichever clock it reads; Idle(100) then Idle(1) puts the total just past 100.
        mApp->AdvanceClock(milliseconds);
        mApp->timeMSecs += milliseconds;
        // The idle notification goes to every client of the window, so a control holding an idle
        // request, such as a pre-emptive responder's press, gets its tick here.
        mWindow->DeliverNotificationAllClients(TQ::LNotification::Create(Ids::kIdle));
    }
    // The entries of the log that begin with the prefix.
    static Log Only(Log const& log, std::string const& prefix)
    {
        Log only;
        for (std::string const& entry : log) {
            // rfind from position 0 is a starts-with test: the prefix "b:" keeps "b:SetFocus" but
            // drops "root:OnMouseOut" and any entry that merely contains "b:" later on.
            if (entry.rfind(prefix, 0) == 0)
                only.push_back(entry);
        }
        return only;
    }

    // The entries that contain the text anywhere, so "Wheel" gathers the wheel hooks of every
    // control in the order they ran.
    static Log Containing(Log const& log, std::string const& text)
    {
        Log only;
        for (std::string const& entry : log) {
            if (entry.find(text) != std::string::npos)
                only.push_back(entry);
        }
        return only;
    }
};

TEST_F(MouseRouting, APressAwayFromTheLastMousePositionIsPrecededByAMove)
{
    RCPtr<LControl> const root = InstallButtons();
    // (5, 5) lies outside b (20..100 by 20..50), so the mouse starts over root and the platform's
    // last seen position is (5, 5).
    Move(PointT<long>(5, 5));
    TakeLog();
    // Report hands the press to the window before it updates host.mouse, so the platform still
    // says (5, 5). The window therefore moves the mouse to (30, 30) first, and root loses the
    // mouse before b gains it and takes the focus.
    Press(PointT<long>(30, 30));
    Log const log = TakeLog();
    EXPECT_EQ(Only(log, "root:"), (Log{"root:OnMouseOut"}));
    Log const b = Only(log, "b:");
    // Guards the three-entry slice on the next line, which would read past the end of a shorter
    // log.
    ASSERT_GE(b.size(), 3u);
    EXPECT_EQ(Log(b.begin(), b.begin() + 3), (Log{"b:OnMouseIn", "b:ProcessMouseMove", "b:SetFocus"}));
    EXPECT_EQ(mWindow->GetMouseInControl().Get(), mB.Get());
    // A press where the mouse already is comes without a move.
    Release(PointT<long>(30, 30));
    TakeLog();
    Press(PointT<long>(30, 30));
    // The mouse now already sits at (30, 30), so no move is added and b's first hook is the focus.
    EXPECT_EQ(Only(TakeLog(), "b:")[0], "b:SetFocus");
}

TEST_F(MouseRouting, ReleasesReachOnlyTheCaptureControl)
{
    InstallButtons();
    Move(PointT<long>(30, 30));
    TakeLog();
    // No capture: the control under the pointer gets nothing.
    mHost.buttons = MouseButtons::Left;
    // With no capture the release is refused with 1. The held-button state is set first so that
    // Release has a button to clear.
    EXPECT_EQ(Release(PointT<long>(30, 30)), 1);
    EXPECT_TRUE(Only(TakeLog(), "b:Process").empty());

    // The press captures b; the move to (210, 30) crosses over c while b keeps the capture.
    Press(PointT<long>(30, 30));
    Move(PointT<long>(210, 30));
    TakeLog();
    EXPECT_EQ(Release(PointT<long>(210, 30)), Result::OK);
    Log const log = TakeLog();
    EXPECT_EQ(Only(log, "b:ProcessLeftMouseUp"), (Log{"b:ProcessLeftMouseUp"}));
    EXPECT_TRUE(Only(log, "c:Process").empty());
    // The release's point is local to the capture control.
    EXPECT_EQ(MouseProbe::Of(mB)->lastRelease->GetPoint(), PointT<long>(190, 10));
}

TEST_F(MouseRouting, WhileCapturedTheMouseInControlIsNoneAwayFromTheCaptureControl)
{
    InstallButtons();
    Move(PointT<long>(30, 30));
    Press(PointT<long>(30, 30));
    MouseProbe::Of(mB)->points.clear();
    Move(PointT<long>(210, 30));
    // Over c but away from the capture control, no control counts as under the mouse, and c is not
    // marked as hovered either.
    EXPECT_FALSE(mWindow->GetMouseInControl());
    EXPECT_FALSE(mC->IsMouseOver());
    Move(PointT<long>(35, 25));
    EXPECT_EQ(mWindow->GetMouseInControl().Get(), mB.Get());
    // The capture control kept receiving the moves, local to it.
    EXPECT_EQ(MouseProbe::Of(mB)->points, (Log{"10,10", "190,10", "15,5"}));
    EXPECT_TRUE(Only(TakeLog(), "c:Process").empty());
}

TEST_F(MouseRouting, TheReleaseCarriesTheDoubleClickFlagOfItsPress)
{
    InstallButtons();
    Move(PointT<long>(30, 30));
    Press(PointT<long>(30, 30));
    Release(PointT<long>(30, 30));
    EXPECT_FALSE(MouseProbe::Of(mB)->lastRelease->IsDoubleClick());
    // Only the middle press is a double-click press; the flag follows each press to its own
    // release and does not outlive it.
    Press(PointT<long>(30, 30), MouseButtons::Left, TQ::MouseTypeDoubleClickPress);
    Release(PointT<long>(30, 30));
    EXPECT_TRUE(MouseProbe::Of(mB)->lastRelease->IsDoubleClick());
    Press(PointT<long>(30, 30));
    Release(PointT<long>(30, 30));
    EXPECT_FALSE(MouseProbe::Of(mB)->lastRelease->IsDoubleClick());
}

TEST_F(MouseRouting, TheReleasedButtonIsNotHeldInTheRelease)
{
    InstallButtons();
    Move(PointT<long>(30, 30));
    // A platform that still reports the button held in its release (as X11 does).
    mHost.buttons = MouseButtons::Left;
    // Raw calls bypass Release, so the platform still reports the left button held during the
    // release. The window must drop the released button itself, leaving a state of 0.
    mWindow->OnMouseButton(TQ::MouseTypePress, MouseButtons::Left, 0, PointT<long>(30, 30));
    mWindow->OnMouseButton(TQ::MouseTypeRelease, MouseButtons::Left, 0, PointT<long>(30, 30));
    EXPECT_EQ(MouseProbe::Of(mB)->lastRelease->GetButtonState(), 0u);
    EXPECT_FALSE(mB->IsMouseCaptured());
    EXPECT_FALSE(mWindow->GetCaptureControl());

    // Another button still held keeps the capture until it is released too.
    Press(PointT<long>(30, 30), MouseButtons::Left);
    Press(PointT<long>(30, 30), MouseButtons::Right);
    // Releasing left while right is still held leaves Right in the release's button state and
    // keeps b's capture.
    Release(PointT<long>(30, 30), MouseButtons::Left);
    EXPECT_EQ(MouseProbe::Of(mB)->lastRelease->GetButtonState(), MouseButtons::Right);
    EXPECT_TRUE(mB->IsMouseCaptured());
    Release(PointT<long>(30, 30), MouseButtons::Right);
    EXPECT_FALSE(mB->IsMouseCaptured());
}

TEST_F(MouseRouting, AnInactiveWindowAndOtherButtonsRouteNothing)
{
    InstallButtons();
    Move(PointT<long>(30, 30));
    TakeLog();
    // While the window is inactive, a press, a move and a wheel each return 1 and reach no
    // control.
    mHost.active = false;
    mHost.buttons = MouseButtons::Left;
    EXPECT_EQ(mWindow->OnMouseButton(TQ::MouseTypePress, MouseButtons::Left, 0, PointT<long>(30, 30)), 1);
    EXPECT_EQ(mWindow->OnMouseMove(PointT<long>(210, 30), 0), 1);
    EXPECT_EQ(mWindow->OnMouseWheel(PointT<long>(30, 30), 0, TQ::WheelUp), 1);
    mHost.active = true;
    // Back in the active state, a press of button 8 is refused with 1 as well, and nothing is
    // logged and nothing captured.
    EXPECT_EQ(mWindow->OnMouseButton(TQ::MouseTypePress, 8, 0, PointT<long>(30, 30)), 1);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(mB->IsMouseCaptured());
}

TEST_F(MouseRouting, ALostCaptureIsReleasedAndTheNextClickWorks)
{
    InstallButtons();
    RCPtr<LoggingClient> const client = LoggingClient::Create();
    client->Listen(mB);
    Move(PointT<long>(30, 30));
    Press(PointT<long>(30, 30));
    // The first loss frees the capture and returns OK. A second one with nothing captured returns
    // 1.
    EXPECT_EQ(mWindow->OnCaptureLost(), Result::OK);
    EXPECT_FALSE(mB->IsMouseCaptured());
    EXPECT_FALSE(mWindow->GetCaptureControl());
    EXPECT_EQ(mWindow->OnCaptureLost(), 1);
    // The release of the lost press reaches nobody; the next click is whole.
    Release(PointT<long>(30, 30));
    TakeLog();
    Press(PointT<long>(30, 30));
    Release(PointT<long>(30, 30));
    Log const log = TakeLog();
    // Exactly one click notification proves that the stale release neither produced a click of its
    // own nor spoiled the next one.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:NID_LEFT_CLICK"), 1);
}

TEST_F(MouseRouting, DeactivationReleasesTheCaptureSoThatTheNextClickIsWhole)
{
    InstallButtons();
    RCPtr<LoggingClient> const client = LoggingClient::Create();
    client->Listen(mB);
    Move(PointT<long>(30, 30));
    Press(PointT<long>(30, 30));
    mHost.active = false;
    // Losing the focus while inactive clears the capture and the control under the mouse. The
    // release on the next line then meets an inactive window and is refused.
    mWindow->OnKillFocus();
    EXPECT_FALSE(mB->IsMouseCaptured());
    EXPECT_FALSE(mWindow->GetCaptureControl());
    EXPECT_FALSE(mWindow->GetMouseInControl());  // the control under the mouse is forgotten too
    // The release happens while the window is inactive and never arrives.
    Release(PointT<long>(30, 30));
    mHost.active = true;
    mWindow->OnSetFocus();
    TakeLog();
    Press(PointT<long>(30, 30));
    Release(PointT<long>(30, 30));
    Log const log = TakeLog();
    // After reactivation a single press and release yield exactly one down and one click
    // notification.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:NID_MOUSE_DOWN"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:NID_LEFT_CLICK"), 1);
    EXPECT_FALSE(mB->IsMouseCaptured());
}

TEST_F(MouseRouting, AWheelNoControlHandlesReachesTheFocusedControlWithTheSamePoint)
{
    InstallButtons();
    mC->SetFocus(true);
    ASSERT_EQ(mWindow->GetFocusedControl().Get(), mC.Get());
    // An answer of 0 here marks the wheel handled; the probes' default of 1 lets it pass on.
    MouseProbe::Of(mC)->wheelAnswer = 0;
    Move(PointT<long>(30, 30));
    TakeLog();
    EXPECT_EQ(mWindow->OnMouseWheel(PointT<long>(30, 30), 0, TQ::WheelUp), Result::OK);
    // b and its parent root both pass, so the wheel falls to the focused c. c gets the window
    // point (30, 30) unchanged, not a point local to c.
    EXPECT_EQ(Containing(TakeLog(), "Wheel"), (Log{"b:ProcessMouseWheel", "root:ProcessMouseWheel", "c:ProcessMouseWheel"}));
    EXPECT_EQ(MouseProbe::Of(mC)->points, (Log{"30,30"}));
    // Handled under the pointer: the focused control is not asked.
    MouseProbe::Of(mB)->wheelAnswer = 0;
    mWindow->OnMouseWheel(PointT<long>(30, 30), 0, TQ::WheelUp);
    EXPECT_EQ(Containing(TakeLog(), "Wheel"), (Log{"b:ProcessMouseWheel"}));
}

TEST_F(MouseRouting, TheMouseButtonStateComesFromThePlatformWhileActiveElseFromTheApplication)
{
    InstallButtons();
    // Only Right survives from this state; the 0x10 bit is not reported.
    mHost.buttons = MouseButtons::Right | 0x10;
    EXPECT_EQ(mWindow->GetMouseButtonsState(), MouseButtons::Right);
    EXPECT_TRUE(mWindow->IsMouseButtonDown(MouseButtons::Right));
    EXPECT_FALSE(mWindow->IsMouseButtonDown(MouseButtons::Left));
    // IsMouseButtonDown needs every bit asked for, so Right together with Left is false while only
    // Right is held.
    EXPECT_FALSE(mWindow->IsMouseButtonDown(MouseButtons::Right | MouseButtons::Left));
    mHost.mouse = PointT<long>(7, 8);
    EXPECT_EQ(mWindow->GetMousePosition(), PointT<long>(7, 8));

    mHost.active = false;
    mApp->SetKeyState(1, true);  // the left button, as the application reads it
    EXPECT_EQ(mWindow->GetMouseButtonsState(), MouseButtons::Left);
    mApp->mousePosition = PointT<long>(50, 60);
    // Inactive, the position comes from the application's screen position, turned into window
    // coordinates.
    EXPECT_EQ(mWindow->GetMousePosition(), mWindow->ScreenToWindow(PointT<long>(50, 60)));
}

TEST_F(MouseRouting, TheControlUnderTheMouseIsFoundAgainWhenItGoesAway)
{
    InstallButtons();
    Move(PointT<long>(30, 30));
    EXPECT_EQ(mWindow->GetMouseInControl().Get(), mB.Get());
    mB->SetVisible(false);
    // Hiding b makes the window look up the control under (30, 30) again, which is now root, and b
    // stops being marked mouse-over.
    EXPECT_EQ(mWindow->GetMouseInControl()->GetName().Narrow(), "root");
    EXPECT_FALSE(mB->IsMouseOver());
    mB->SetVisible(true);

    // A capture released away from its control hands the mouse to the control under it.
    Move(PointT<long>(30, 30));
    Press(PointT<long>(30, 30));
    Move(PointT<long>(210, 30));
    EXPECT_FALSE(mWindow->GetMouseInControl());
    TakeLog();
    // The release ends b's capture over c, so the window gives the mouse to c and c gets its
    // OnMouseIn.
    Release(PointT<long>(210, 30));
    EXPECT_EQ(mWindow->GetMouseInControl().Get(), mC.Get());
    EXPECT_EQ(Only(TakeLog(), "c:OnMouseIn"), (Log{"c:OnMouseIn"}));
}

TEST_F(MouseRouting, ContentScrolledUnderAStillMouseGivesTheHoverToTheControlNowUnderIt)
{
    RCPtr<LControl> const root = Install(Box(
        "root", 0, 0, 400, 300, {Box("list", 20, 20, 100, 60, {Box("a", 0, 0, 100, 30), Box("b", 0, 30, 100, 30)})}));
    RCPtr<LControl> const list = root->GetChild("list");
    // In the list's client area, (50, 30) is (30, 10), which falls in a's band of 0..30.
    Move(PointT<long>(50, 30));
    ASSERT_EQ(mWindow->GetMouseInControl()->GetName().Narrow(), "a");
    TakeLog();

    // Scrolling the content by 30 brings b's band of 30..60 under the same still point. The hover
    // moves to b with no mouse event at all.
    list->SetClientScrollOffset(PointT<double>(0, 30));
    EXPECT_EQ(mWindow->GetMouseInControl()->GetName().Narrow(), "b");
    EXPECT_EQ(Only(TakeLog(), "a:OnMouse"), (Log{"a:OnMouseOut"}));
    EXPECT_TRUE(list->GetChild("b")->IsHovered());
}

TEST_F(MouseRouting, AnUnhandledWheelBubblesToTheFirstHandlingAncestorWithWindowPoints)
{
    RCPtr<LControl> const root = Install(
        Box("root", 0, 0, 400, 300, {Box("panel", 10, 10, 200, 200, {Box("group", 10, 10, 150, 150, {Box("leaf", 10, 10, 50, 50)})})}));
    RCPtr<LControl> const panel = root->GetChild("panel");
    MouseProbe::Of(panel)->wheelAnswer = 0;
    Move(PointT<long>(40, 40));
    TakeLog();
    // panel starts at (10, 10), group at (20, 20) and leaf at (30, 30) in window terms, so (40,
    // 40) hits leaf first. The wheel then climbs until panel answers 0.
    EXPECT_EQ(mWindow->OnMouseWheel(PointT<long>(40, 40), 0, TQ::WheelDown), Result::OK);
    EXPECT_EQ(TakeLog(), (Log{"leaf:ProcessMouseWheel", "group:ProcessMouseWheel", "panel:ProcessMouseWheel"}));
    // panel receives (40, 40), the window point, rather than its local (30, 30).
    EXPECT_EQ(MouseProbe::Of(panel)->points, (Log{"40,40"}));
    // The horizontal wheel has its own hook.
    EXPECT_EQ(mWindow->OnMouseWheel(PointT<long>(40, 40), 0, TQ::WheelRight), Result::OK);
    EXPECT_EQ(TakeLog(), (Log{"leaf:ProcessMouseHWheel", "group:ProcessMouseHWheel", "panel:ProcessMouseHWheel"}));
    // Nobody handles it: 1.
    MouseProbe::Of(panel)->wheelAnswer = 1;
    // When no control answers 0, the wheel climbs all the way to root and the window returns 1.
    EXPECT_EQ(mWindow->OnMouseWheel(PointT<long>(40, 40), 0, TQ::WheelUp), 1);
    EXPECT_EQ(TakeLog().back(), "root:ProcessMouseWheel");
}

TEST_F(MouseRouting, AWheelUnderATopmostPopupReachesTheControlBeneath)
{
    RCPtr<LControl> const root = Install(Box(
        "root", 0, 0, 400, 300,
        {Box("beneath", 10, 10, 200, 200), Topmost(Box("popup", 20, 20, 100, 100, {Box("item", 10, 10, 50, 50)}), 1)}));
    MouseProbe::Of(root->GetChild("beneath"))->wheelAnswer = 0;
    Move(PointT<long>(40, 40));
    TakeLog();
    EXPECT_EQ(mWindow->OnMouseWheel(PointT<long>(40, 40), 0, TQ::WheelDown), Result::OK);
    // item and popup both pass, and the wheel then goes to beneath, the control under the popup,
    // which handles it.
    EXPECT_EQ(Containing(TakeLog(), ":ProcessMouseWheel"),
              (Log{"item:ProcessMouseWheel", "popup:ProcessMouseWheel", "beneath:ProcessMouseWheel"}));
    // No control stays marked transparent.
    PointT<long> local;
    EXPECT_EQ(mWindow->GetControlFromPoint(PointT<long>(40, 40), local, false)->GetName().Narrow(), "item");
}

TEST_F(MouseRouting, AWheelGoesToTheCaptureControl)
{
    InstallButtons();
    MouseProbe::Of(mB)->wheelAnswer = 0;
    Move(PointT<long>(30, 30));
    Press(PointT<long>(30, 30));
    TakeLog();
    // (210, 30) is over c, yet only b, the capture control, is asked.
    EXPECT_EQ(mWindow->OnMouseWheel(PointT<long>(210, 30), 0, TQ::WheelDown), Result::OK);
    EXPECT_EQ(TakeLog(), (Log{"b:ProcessMouseWheel"}));
}

TEST_F(MouseRouting, APressHeldOnAPreemptiveResponderReachesItsChildAfter100Milliseconds)
{
    RCPtr<LControl> const root =
        Install(Box("root", 0, 0, 400, 300, {Box("scroller", 10, 10, 200, 200, {Box("item", 10, 10, 50, 50)})}));
    RCPtr<LControl> const scroller = root->GetChild("scroller");
    RCPtr<LControl> const item = scroller->GetChild("item");
    scroller->SetIsPreemptiveResponderToGetControlFromPoint(true);
    Move(PointT<long>(30, 30));
    mHost.buttons = MouseButtons::Left;
    // The press is a double-click press with Shift, made so that the item's later press can be
    // checked for what it keeps.
    mWindow->OnMouseButton(TQ::MouseTypeDoubleClickPress, MouseButtons::Left, TQ::Modifier::Shift, PointT<long>(30, 30));
    // The pre-emptive scroller takes the press and the capture, and it holds one idle request
    // while it waits.
    EXPECT_TRUE(scroller->IsMouseCaptured());
    EXPECT_EQ(scroller->GetIdleRequestCount(), 1);
    TakeLog();

    // At exactly 100 milliseconds the scroller still holds the press; only once the total is past
    // 100 does it hand the press on.
    Idle(100);
    EXPECT_TRUE(scroller->IsMouseCaptured());
    Idle(1);
    EXPECT_FALSE(scroller->IsMouseCaptured());
    EXPECT_EQ(scroller->GetIdleRequestCount(), 0);
    // The handover moves the capture to item and gives back the idle request.
    EXPECT_TRUE(item->IsMouseCaptured());
    EXPECT_EQ(mWindow->GetMouseInControl().Get(), item.Get());
    // item sees (30, 30) less the scroller's (10, 10) and its own (10, 10), which is (10, 10).
    EXPECT_EQ(MouseProbe::Of(item)->points, (Log{"10,10"}));
    // The press keeps what the first one carried.
    Log const log = TakeLog();
    EXPECT_EQ(Only(log, "item:ProcessLeftMouseDown"), (Log{"item:ProcessLeftMouseDown"}));
    Release(PointT<long>(30, 30));
    // The release of the handed-over press still carries the first press's double-click flag.
    EXPECT_TRUE(MouseProbe::Of(item)->lastRelease->IsDoubleClick());
}

TEST_F(MouseRouting, APreemptivePressGivesBackItsIdleRequestOnceWithItsCapture)
{
    RCPtr<LControl> const root =
        Install(Box("root", 0, 0, 400, 300, {Box("scroller", 10, 10, 200, 200, {Box("item", 10, 10, 50, 50)})}));
    RCPtr<LControl> const scroller = root->GetChild("scroller");
    scroller->SetIsPreemptiveResponderToGetControlFromPoint(true);
    // Work of its own holds one request throughout.
    scroller->EnableAutoScroll(0, 10.0, 0.0, 0.0, RCPtr<LControl>());
    EXPECT_EQ(scroller->GetIdleRequestCount(), 1);

    Move(PointT<long>(30, 30));
    Press(PointT<long>(30, 30));
    // A left press adds a second request; the release takes back only that one.
    EXPECT_EQ(scroller->GetIdleRequestCount(), 2);
    Release(PointT<long>(30, 30));
    EXPECT_EQ(scroller->GetIdleRequestCount(), 1);
    // A second release finds no capture and returns 1, and the count stays at 1 because the
    // request is not returned twice.
    EXPECT_EQ(scroller->ReleaseMouseCapture(), 1);
    EXPECT_EQ(scroller->GetIdleRequestCount(), 1);
    // A capture without the left button takes no request and gives none back.
    Press(PointT<long>(30, 30), MouseButtons::Right);
    EXPECT_TRUE(scroller->IsMouseCaptured());
    EXPECT_EQ(scroller->GetIdleRequestCount(), 1);
    Release(PointT<long>(30, 30), MouseButtons::Right);
    EXPECT_EQ(scroller->GetIdleRequestCount(), 1);
    EXPECT_TRUE(scroller->IsAutoScrollInProgress(0));
}

}  // namespace
}  // namespace TQTest
