// Mouse input of a control: presses, moves and releases with the capture, the threshold that
// turns a held button into a drag, the click rule, wheel bubbling and the control's cursor.
//
// Per button: idle -> dragable (pressed here, capture held) -> dragging (moved at least the
// minimum drag delta) -> idle (capture released).
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "TQFramework/Application/Cursors.h"
#include "TQFramework/ControlBase/ApplicationClock.h"
#include "TQFramework/Controls/MenuDescriptor.h"
#include "TQFramework/ControlBase/AutoSetIsTransparentToGetControlFromPoint.h"
#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/ControlNotifications.h"

namespace TQ {

namespace {

// The flag index of a button (left, middle, right), or -1 for any other value.
int ButtonIndex(MouseButton button)
{
    // The index selects the slot in mMouseDragable and mMouseDragging.
    switch (button) {
    case MouseButtons::Left: return 0;
    case MouseButtons::Middle: return 1;
    case MouseButtons::Right: return 2;
    default: return -1;
    }
}

// Used at release to see whether any tracked button is still held.
constexpr MouseButton kAllButtons = MouseButtons::Left | MouseButtons::Middle | MouseButtons::Right;

// A press held this long on a pre-emptive responder without a drag goes to the child under it.
constexpr unsigned long kPreemptedPressMilliseconds = 100;

// Any direction other than up or down counts as horizontal.
bool IsHorizontal(MouseWheelDirection direction)
{
    return direction != WheelDown && direction != WheelUp;
}

}  // namespace

// ---- Presses, moves and releases ----

TQResult LControl::SendMouseNotification(char const* id, RCPtr<LPointWithModifiersParam> const& record)
{
    DeliverNotificationAllClients(LNotification::Create(id, RCPtr<LRefCountedObject>(record.Get())));
    return Result::OK;
}

// Returns InvalidArgument for a null record or an untracked button, and 1 when an uncaptured
// control cannot accept input. `self` holds a counted reference for the whole call.
TQResult LControl::OnMouseDown(RCPtr<LMouseButtonParam> const& record)
{
    if (!record || ButtonIndex(record->GetEventButton()) < 0)
        return Result::InvalidArgument;
    if (!mMouseCaptured && !CanAcceptInput())
        return 1;
    RCPtr<LControl> const self = Self();
    mLastMousePoint = PointT<double>(record->GetPoint());
    MouseButton const button = record->GetEventButton();
    // Focus is handled only for the first press. A later button pressed during the capture leaves
    // focus alone. A non-focusable control passes the press up to its parent.
    if (!mMouseCaptured) {
        if (IsNotFocusable(kScopeWithAncestors) && !!mParent)
            mParent->OnNonFocusableChildMouseDown(ConstRCPtr<LControl>(this));
        else
            SetFocus(true);
    }
    switch (button) {
    case MouseButtons::Right: ProcessRightMouseDown(record); break;
    case MouseButtons::Middle: ProcessMiddleMouseDown(record); break;
    default:
        // Only the left (default) press is kept. HandOverPreemptedPress replays it, and
        // ReleaseMouseCapture drops it.
        mMouseDownRecord = record;
        ProcessLeftMouseDown(record);
        break;
    }
    SendMouseNotification(ControlNotifications::kMouseDown, record);
    // Capture is taken only after processing and notification. It is not taken again while already
    // captured.
    if (!mMouseCaptured)
        SetMouseCapture(button, record->GetPoint());
    return Result::OK;
}

// Climbs the ancestors until one that is focusable takes the focus.
TQResult LControl::OnNonFocusableChildMouseDown(ConstRCPtr<LControl> const&)
{
    if (!IsNotFocusable(kScopeWithAncestors))
        SetFocus(true);
    else if (!!mParent)
        mParent->OnNonFocusableChildMouseDown(ConstRCPtr<LControl>(this));
    return Result::OK;
}

TQResult LControl::OnMouseMove(RCPtr<LPointWithModifiersParam> const& record)
{
    if (!record)
        return Result::InvalidArgument;
    RCPtr<LControl> const self = Self();
    mLastMousePoint = PointT<double>(record->GetPoint());
    mMouseEventTime = ApplicationMilliseconds();
    bool const dragable = mMouseDragable[0] || mMouseDragable[1] || mMouseDragable[2];
    if (dragable && !mStartingDrag) {
        // SetMouseCapture stored position plus press point, so subtracting the current position
        // gives back the press point. A press at (10,10) moved to (13,16) gives max(3,6) = 6,
        // which starts a drag when the delta is 5 or less.
        PointT<long> const start(mDragStartPoint - GetPosition());
        PointT<long> const moved = record->GetPoint() - start;
        if (std::max(std::labs(moved.x), std::labs(moved.y)) >= mMinDragDelta) {
            // Listeners see the move to the press position first.
            mStartingDrag = true;
            OnMouseMove(LPointWithModifiersParam::Create(start, record->GetModifiers()));
            mStartingDrag = false;
            // Only the first dragable button, in left, middle, right order, becomes dragging. All
            // dragable flags are then cleared.
            int const first = mMouseDragable[0] ? 0 : mMouseDragable[1] ? 1 : 2;
            mMouseDragging[first] = true;
            std::fill(std::begin(mMouseDragable), std::end(mMouseDragable), false);
            UpdateConditionChange();
        }
    }
    ProcessMouseMove(record);
    SendMouseNotification(ControlNotifications::kMouseMove, record);
    if (mMouseDragging[0] && mDragType != kDragNone)
        OnDragMove(record);
    // Set last, so the handlers above still see the previous move's time in mLastMouseEventTime.
    mLastMouseEventTime = mMouseEventTime;
    return Result::OK;
}

TQResult LControl::OnMouseUp(RCPtr<LMouseButtonParam> const& record)
{
    if (!record)
        return Result::InvalidArgument;
    int const index = ButtonIndex(record->GetEventButton());
    if (index < 0)
        return Result::InvalidArgument;
    if (!CanAcceptInput() && !mMouseCaptured)
        return 1;
    RCPtr<LControl> const self = Self();
    mLastMousePoint = PointT<double>(record->GetPoint());
    switch (record->GetEventButton()) {
    case MouseButtons::Right: ProcessRightMouseUp(record); break;
    case MouseButtons::Middle: ProcessMiddleMouseUp(record); break;
    default: ProcessLeftMouseUp(record); break;
    }
    // Pressed here and never dragged, or dragged without moving anything, and released over it.
    bool const click = mMouseOver && (mMouseDragable[index] || (mMouseDragging[index] && mDragType == 0));
    if (record->GetEventButton() == MouseButtons::Left && mDragType == kDragContentScroll)
        FlingContent();
    SendMouseNotification(ControlNotifications::kMouseUp, record);
    // Capture ends only when no tracked button is still held.
    if (mMouseCaptured && (record->GetButtonState() & kAllButtons) == 0)
        ReleaseMouseCaptureAtRelease();
    if (click && IsEnabled(kScopeWithAncestors))
        OnMouseClick(record);
    return Result::OK;
}

// ---- Clicks ----

TQResult LControl::OnMouseClick(RCPtr<LMouseButtonParam> const& record)
{
    if (!record)
        return Result::InvalidArgument;
    // Any other button returns InvalidArgument.
    switch (record->GetEventButton()) {
    case MouseButtons::Left: return OnLeftClick(record);
    case MouseButtons::Middle: return OnMiddleClick(record);
    case MouseButtons::Right: return OnRightClick(record);
    default: return Result::InvalidArgument;
    }
}

TQResult LControl::OnLeftClick(RCPtr<LMouseButtonParam> const& record)
{
    if (!record)
        return Result::InvalidArgument;
    ProcessLeftClick(record);
    return SendMouseNotification(ControlNotifications::kLeftClick, record);
}

TQResult LControl::OnMiddleClick(RCPtr<LMouseButtonParam> const& record)
{
    if (!record)
        return Result::InvalidArgument;
    ProcessMiddleClick(record);
    return SendMouseNotification(ControlNotifications::kMiddleClick, record);
}

TQResult LControl::OnRightClick(RCPtr<LMouseButtonParam> const& record)
{
    if (!record)
        return Result::InvalidArgument;
    ProcessRightClick(record);
    TQResult const result = SendMouseNotification(ControlNotifications::kRightClick, record);
    // The context menu follows the notification. The result is the notification's, whether or not
    // a menu is shown.
    if (ConstRCPtr<LMenuDescriptor> const menu = GetContextMenuDescriptor(); !!menu)
        ShowContextMenu(menu);
    return result;
}

// ---- Capture ----

TQResult LControl::SetMouseCapture(MouseButton button, PointT<long> point)
{
    int const index = ButtonIndex(button);
    if (button != MouseButtons::None && index < 0)
        return Result::InvalidArgument;
    RCPtr<LRootWindow> const window = GetRootWindow();
    if (!CanAcceptInput() || mMouseCaptured || !window)
        return 1;
    if (index >= 0 && !window->IsMouseButtonDown(button))
        return 1;
    RCPtr<LControl> const self = Self();
    if (index >= 0) {
        mDragStartPoint = GetPosition() + PointT<double>(point);
        mLastDragOffset = PointT<double>(0, 0);
    }
    // A running drag-release auto scroll is stopped. If one was running, a left press skips the
    // drag threshold below.
    bool flingWasRunning = false;
    for (int dimension = 0; dimension < 2; ++dimension) {
        if (mAutoScroll[dimension].running && mAutoScroll[dimension].dragRelease) {
            flingWasRunning = true;
            DisableAutoScroll(dimension);
        }
    }

    mMouseCaptured = true;
    mCaptureTime = mLastMouseEventTime = ApplicationMilliseconds();
    mFlingSpeed[0] = mFlingSpeed[1] = 0.0;
    window->OnMouseCaptureAquired(self);
    if (index >= 0)
        mMouseDragable[index] = true;
    if (button == MouseButtons::Left) {
        mDragType = 0;
        // Idle is requested at most once per press. The flag records whether the request
        // succeeded, so ReleaseMouseCapture releases only a request that was granted.
        if (mPreemptiveResponder && !mPressHoldsIdleRequest)
            mPressHoldsIdleRequest = Result::Succeeded(RequestIdle());
    }
    UpdateConditionChange();

    // A delta of 0, or a left press that interrupted a fling, turns the button into dragging at
    // once.
    bool const dragAtOnce = mMinDragDelta == 0 || (button == MouseButtons::Left && flingWasRunning);
    if (index < 0 || !dragAtOnce)
        return Result::OK;
    mMouseDragable[index] = false;
    mMouseDragging[index] = true;
    UpdateConditionChange();
    if (button == MouseButtons::Left && mDragType != kDragNone)
        OnDragMove(LPointWithModifiersParam::Create(point, 0));
    return Result::OK;
}

// Returns 1 when not captured. Otherwise it clears every drag flag, tells the window, drops the
// saved press and gives back a held idle request.
TQResult LControl::ReleaseMouseCapture()
{
    if (!mMouseCaptured)
        return 1;
    // Also reached while a tree is taken apart, when nothing may count the control any more.
    RCPtr<LControl> const self = GetReferenceCount() > 0 ? Self() : RCPtr<LControl>();
    mMouseCaptured = false;
    std::fill(std::begin(mMouseDragable), std::end(mMouseDragable), false);
    std::fill(std::begin(mMouseDragging), std::end(mMouseDragging), false);
    RCPtr<LRootWindow> const window = GetRootWindow();
    TQResult const result = !!window ? window->OnMouseCaptureReleased(self) : Result::OK;
    UpdateConditionChange();
    mMouseDownRecord.SetNull();
    if (mPressHoldsIdleRequest) {
        mPressHoldsIdleRequest = false;
        ReleaseIdle();
    }
    return result;
}

// A delta of 0 makes SetMouseCapture start dragging at the press.
TQResult LControl::SetMinDragDelta(int delta)
{
    if (delta < 0)
        return Result::InvalidArgument;
    mMinDragDelta = delta;
    return Result::OK;
}

// Acts only while the left press is still undragged and more than 100 ms have passed since
// capture. The press is copied before ReleaseMouseCapture, because that call drops
// mMouseDownRecord. The copy is rebuilt at the child's point and sent to the child as a fresh
// press.
void LControl::HandOverPreemptedPress()
{
    if (!mPreemptiveResponder || !mMouseDragable[0] || !mPreemptedChild || !mMouseDownRecord)
        return;
    if (ApplicationMilliseconds() - mCaptureTime <= kPreemptedPressMilliseconds)
        return;
    RCPtr<LControl> const child = mPreemptedChild;
    RCPtr<LMouseButtonParam> const press = mMouseDownRecord;
    RCPtr<LMouseButtonParam> const record =
        LMouseButtonParam::Create(press->GetEventButton(), mPreemptedChildPoint, press->GetModifiers(),
                                  press->IsDoubleClick(), press->GetButtonState());
    ReleaseMouseCapture();
    if (RCPtr<LRootWindow> const window = GetRootWindow(); !!window)
        window->UpdateMouseInControl(child);
    child->OnMouseDown(record);
}

// ---- Wheel ----

TQResult LControl::OnMouseWheel(RCPtr<LMouseWheelParam> const& record)
{
    // Both entry points share one path, which picks vertical or horizontal from the record's
    // direction, not from the entry point.
    return OnMouseWheelImpl(record);
}

TQResult LControl::OnMouseHWheel(RCPtr<LMouseWheelParam> const& record)
{
    return OnMouseWheelImpl(record);
}

// The record's point is in window coordinates throughout: the hit tests that find the control
// beneath a topmost one use it as it is.
TQResult LControl::OnMouseWheelImpl(RCPtr<LMouseWheelParam> const& record)
{
    // A null record gives -1. A handler result of 1 means unhandled and moves on to the next
    // control; any other result ends the walk.
    if (!record)
        return -1;
    bool const horizontal = IsHorizontal(record->GetDirection());
    std::vector<RCPtr<LControl>> skipped;
    RCPtr<LControl> current = Self();
    for (;;) {
        TQResult const result =
            horizontal ? current->ProcessMouseHWheel(record) : current->ProcessMouseWheel(record);
        if (result != 1)
            return result;
        RCPtr<LControl> const parent = current->GetParent();
        // While both the control and its parent clip, the wheel bubbles to the parent. A clipping
        // control with no parent ends the walk with 1.
        if (current->ClipsToParent() && (!parent || parent->ClipsToParent())) {
            if (!parent)
                return 1;
            current = parent;
            continue;
        }
        RCPtr<LRootWindow> const window = current->GetRootWindow();
        if (!window)
            return 1;
        skipped.push_back(current);
        // Every control passed by hit testing is marked transparent, so each new hit test finds
        // what lies beneath all of them. Clearing `marks` undoes the marks before the next round.
        std::vector<std::unique_ptr<AutoSetIsTransparentToGetControlFromPoint>> marks;
        for (RCPtr<LControl> const& control : skipped)
            marks.push_back(std::make_unique<AutoSetIsTransparentToGetControlFromPoint>(control));
        PointT<long> local;
        current = window->GetControlFromPoint(record->GetPoint(), local, true);
        marks.clear();
        if (!current)
            return 1;
    }
}

// ---- Cursor ----

TQResult LControl::SetMouseCursor(unsigned long cursor)
{
    // Setting the current cursor again returns 1. Outside the control the cursor is only stored.
    if (cursor == mMouseCursor)
        return 1;
    if (!mMouseOver) {
        mMouseCursor = cursor;
        return Result::OK;
    }
    bool const hadCursor = HasMouseCursor();
    mMouseCursor = cursor;
    unsigned long const replaced = ActivateMouseCursor();
    // The replaced cursor is remembered only when the control had none. Switching between its own
    // cursors therefore keeps the original for restoring.
    if (!hadCursor)
        mReplacedCursor = replaced;
    return Result::OK;
}

unsigned long LControl::ActivateMouseCursor()
{
    RCPtr<LRootWindow> const window = GetRootWindow();
    if (!window)
        return 0;
    // Without a window this returns 0. A control without a cursor shows the default one.
    return window->SetMouseCursor(HasMouseCursor() ? mMouseCursor : Cursors::GetCursorHandle(Cursors::DEFAULT));
}

// ---- The mouse steps of a condition change ----

void LControl::UpdateMouseCursorForConditions(ControlConditions former, ControlConditions now)
{
    if (!HasMouseCursor())
        return;
    bool const cameIn = (now & Condition::MouseIn) && !(former & Condition::MouseIn);
    bool const wentOut = (former & Condition::MouseIn) && !(now & Condition::MouseIn);
    bool const captureReleased = (former & Condition::Capture) && !(now & Condition::Capture);
    RCPtr<LRootWindow> const window = GetRootWindow();
    if (!window)
        return;
    // Coming in without capture shows the control's cursor. Leaving without capture, or losing
    // capture while the pointer is outside, restores the replaced cursor. Leaving during capture
    // keeps it.
    if (cameIn && !mMouseCaptured)
        mReplacedCursor = ActivateMouseCursor();
    else if ((wentOut && !mMouseCaptured) || (captureReleased && !mMouseOver))
        window->SetMouseCursor(mReplacedCursor);
}

void LControl::ReevaluateMouseInControl(ControlConditions former, ControlConditions now)
{
    // `(former ^ now) & Visible` detects a change of visibility. Together with the other tests it
    // picks a control that has just become hidden under the pointer while not captured.
    bool const hiddenUnderMouse = mMouseOver && ((former ^ now) & Condition::Visible) &&
                                  !IsVisible(kScopeWithAncestors) && !mMouseCaptured;
    bool const releasedElsewhere = (former & Condition::Capture) && !(now & Condition::Capture) && !mMouseOver;
    if (!hiddenUnderMouse && !releasedElsewhere)
        return;
    RCPtr<LRootWindow> const window = GetRootWindow();
    if (!window)
        return;
    PointT<long> local;
    // Only the call is made; the returned control and local point are not used.
    window->GetControlFromPoint(window->GetMousePosition(), local, true);
}

}  // namespace TQ
