// The root window's mouse routing: presses, moves, releases and wheel turns from the platform
// window (points in window coordinates) go to the control under the pointer or to the control
// holding the mouse capture; on the way the window keeps the control under the mouse, which
// decides mouse-in and mouse-out calls and the tool tip shown.
#include <climits>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Utilities/Computation/MathUtils.h"

namespace TQ {

namespace {

// Button states from the platform or the app are masked to these three, so no other bit reaches a
// control.
constexpr MouseButton kAllButtons = MouseButtons::Left | MouseButtons::Middle | MouseButtons::Right;

bool IsSingleButton(MouseButton button)
{
    // Only exactly one button passes; a combined mask such as Left | Right fails, so OnMouseButton
    // refuses it.
    return button == MouseButtons::Left || button == MouseButtons::Middle || button == MouseButtons::Right;
}

// A window point made local to a control, its position rounded to whole pixels.
PointT<long> LocalTo(LControl const& control, PointT<long> const& point)
{
    PointT<double> const position = control.GetPositionRootCoordinates();
    // The control's position is fractional; each axis is rounded before subtracting, e.g. window
    // point (100, 50) with the control at (20.6, 10.4) gives (79, 40).
    return point - PointT<long>(static_cast<long>(MathUtils::RoundNearest(position.x)),
                                static_cast<long>(MathUtils::RoundNearest(position.y)));
}

}  // namespace

// ---- Hit testing and the control under the mouse ----

RCPtr<LControl> LRootWindow::GetControlFromPoint(PointT<long> const& point, PointT<long>& localPoint,
                                                 bool updateMouseIn)
{
    // Callers see (0, 0) when no control is found.
    localPoint = PointT<long>(0, 0);
    if (!mRootControl)
        return RCPtr<LControl>();
    RCPtr<LControl> const root = mRootControl;
    PointT<long> const relative = LocalTo(*root, point);
    int zOrder = INT_MIN;
    RCPtr<LControl> const found = root->GetControlFromPoint(relative, true, localPoint, zOrder);
    // Only callers that ask move the mouse-in control and tool tip; other hit tests leave them
    // alone.
    if (updateMouseIn)
        UpdateMouseInControl(found);
    return found;
}

TQResult LRootWindow::UpdateMouseInControl(RCPtr<LControl> control)
{
    // While a capture is held, any control other than the capturing one counts as none, so
    // controls passed over during a drag get no mouse-in.
    if (!!mCaptureControl && control.Get() != mCaptureControl.Get())
        control.SetNull();
    // An unchanged control sends no repeated mouse-in, mouse-out or tool-tip calls.
    if (control.Get() == mMouseInControl.Get())
        return Result::OK;

    RCPtr<LControl> candidate;
    // The capturing control shows no tip; others ask for their tip source, which may be another
    // control.
    if (!!control && control.Get() != mCaptureControl.Get())
        candidate = control->GetTooltipSource();
    if (!!candidate && candidate->GetToolTipText().IsEmpty())
        candidate.SetNull();
    if (candidate.Get() != mToolTipControl.Get()) {
        RCPtr<LControl> const oldTip = mToolTipControl;
        mToolTipControl = candidate;
        // The old tip is hidden before the new one shows, so two tips never show together.
        if (!!oldTip)
            oldTip->ShowTooltip(false);
        if (!!candidate)
            candidate->ShowTooltip(true);
    }

    // The field changes first, so that a handler of the calls below sees the new state.
    RCPtr<LControl> const old = mMouseInControl;
    mMouseInControl = control;
    // A control taken out of the tree meanwhile is dropped without the call.
    if (!!old && (old->HasParent() || old->HasRootWindow()))
        old->OnMouseOut();
    if (!!control)
        control->OnMouseIn();
    return Result::OK;
}

// ---- Input from the platform window ----

TQResult LRootWindow::OnMouseButton(MouseType type, MouseButton button, KeyboardModifiers modifiers,
                                    PointT<long> const& point)
{
    if (!IsActive())
        return 1;
    // Keeps the window alive while handlers run, even if one of them drops the window's last other
    // reference.
    RCPtr<LRootWindow> const self(this);
    ForgetControlsOutsideTree();
    // A press at a new point first goes through a move, so the control under the mouse is current
    // before the press.
    if (point != GetMousePosition())
        OnMouseMove(point, modifiers);
    if (!!mToolTipControl)
        mToolTipControl->ShowTooltip(false);
    if (!IsSingleButton(button))
        return 1;
    // The button's bit in the 8-bit double-click mask.
    std::uint8_t const bit = static_cast<std::uint8_t>(button);

    if (type != MouseTypeRelease) {
        PointT<long> local;
        RCPtr<LControl> const target =
            !!mCaptureControl ? mCaptureControl : GetControlFromPoint(point, local, true);
        if (!target)
            return 1;
        // A hit-tested target already has its local point; the capture holder's is computed here.
        if (target.Get() == mCaptureControl.Get())
            local = LocalTo(*target, point);
        bool const doubleClick = type != MouseTypePress;
        // A double-click sets the bit so the matching release reports a double click; a plain
        // press clears it. Press, release, double-click, release: only the last release has
        // doubleClick true.
        if (doubleClick)
            mDoubleClickButtons |= bit;
        else
            mDoubleClickButtons &= static_cast<std::uint8_t>(~bit);
        return target->OnMouseDown(
            LMouseButtonParam::Create(button, local, modifiers, doubleClick, GetMouseButtonsState()));
    }

    // Releases go only to the capture holder; without one the release is unhandled.
    if (!mCaptureControl)
        return 1;
    RCPtr<LControl> const target = mCaptureControl;
    bool const doubleClick = (mDoubleClickButtons & bit) != 0;
    // Cleared so the next release of this button is not reported as a double click.
    mDoubleClickButtons &= static_cast<std::uint8_t>(~bit);
    // The released button is up, whatever a platform reports with its release.
    MouseButton const held = GetMouseButtonsState() & ~button;
    return target->OnMouseUp(LMouseButtonParam::Create(button, LocalTo(*target, point), modifiers, doubleClick, held));
}

TQResult LRootWindow::OnMouseMove(PointT<long> const& point, KeyboardModifiers modifiers)
{
    if (!IsActive())
        return 1;
    RCPtr<LRootWindow> const self(this);
    ForgetControlsOutsideTree();
    RCPtr<LControl> const capture = mCaptureControl;
    PointT<long> local;
    // The hit test runs even under capture, so leaving and re-entering the capturing control still
    // sends mouse-out and mouse-in.
    RCPtr<LControl> const under = GetControlFromPoint(point, local, true);
    RCPtr<LControl> const target = !!capture ? capture : under;
    if (!target)
        return 1;
    if (!!capture)
        local = LocalTo(*capture, point);
    return target->OnMouseMove(LPointWithModifiersParam::Create(local, modifiers));
}

TQResult LRootWindow::OnMouseWheel(PointT<long> const& point, KeyboardModifiers modifiers,
                                   MouseWheelDirection direction)
{
    if (!IsActive())
        return 1;
    RCPtr<LRootWindow> const self(this);
    ForgetControlsOutsideTree();
    if (!!mToolTipControl)
        mToolTipControl->ShowTooltip(false);
    PointT<long> local;
    RCPtr<LControl> const target = !!mCaptureControl ? mCaptureControl : GetControlFromPoint(point, local, true);
    if (!target)
        return 1;
    bool const horizontal = direction == WheelLeft || direction == WheelRight;
    // The record keeps the window point, not a local one.
    RCPtr<LMouseWheelParam> const record = LMouseWheelParam::Create(point, modifiers, direction);
    TQResult const result = horizontal ? target->OnMouseHWheel(record) : target->OnMouseWheel(record);
    // When the target leaves the wheel unhandled (1), the focused control gets the same record;
    // any other result is returned as it is.
    if (result != 1 || !mFocusedControl)
        return result;
    RCPtr<LControl> const focused = mFocusedControl;
    return horizontal ? focused->OnMouseHWheel(record) : focused->OnMouseWheel(record);
}

TQResult LRootWindow::OnCaptureLost()
{
    ForgetControlsOutsideTree();
    if (!mCaptureControl)
        return 1;
    RCPtr<LControl> const capture = mCaptureControl;
    // The platform took the capture away; the holder is asked to release it.
    return capture->ReleaseMouseCapture();
}

// ---- Calls made by controls ----

TQResult LRootWindow::OnMouseCaptureAquired(RCPtr<LControl> const& control)
{
    if (!control)
        return Result::InvalidArgument;
    // One capture at a time: a different holder is told to release first, while the same control
    // acquiring again gets no release call.
    if (!!mCaptureControl && mCaptureControl.Get() != control.Get()) {
        RCPtr<LControl> const previous = mCaptureControl;
        previous->ReleaseMouseCapture();
    }
    mCaptureControl = control;
    return Result::OK;
}

TQResult LRootWindow::OnMouseCaptureReleased(RCPtr<LControl> const&)
{
    // Cleared whichever control reports the release.
    mCaptureControl.SetNull();
    return Result::OK;
}

// ---- Mouse state ----

bool LRootWindow::IsMouseButtonDown(MouseButton button) const
{
    // A combined mask is false even when all its buttons are down.
    return IsSingleButton(button) && (GetMouseButtonsState() & button) != 0;
}

PointT<long> LRootWindow::GetMousePosition() const
{
    if (!mOSServices)
        return PointT<long>(0, 0);
    // An active window asks its platform window; an inactive one converts the app's screen
    // position into window coordinates.
    if (IsActive())
        return mOSServices->OS_GetMousePosition();
    LFrameworkApp* const app = GetTheApp();
    return app ? ScreenToWindow(app->GetMousePosition()) : PointT<long>(0, 0);
}

MouseButton LRootWindow::GetMouseButtonsState() const
{
    if (!mOSServices)
        return 0;
    // Masked to the three tracked buttons, as is the app's state below.
    if (IsActive())
        return mOSServices->OS_GetMouseButtonsState() & kAllButtons;
    LFrameworkApp* const app = GetTheApp();
    return app ? static_cast<MouseButton>(app->GetMouseButtonsState()) & kAllButtons : 0;
}

}  // namespace TQ
