/*
 * Implements the root window's creation and teardown, its hold on the root control, the calls it
 * passes to the platform window, the deferred close and the resize checks. SetRootControl takes a
 * control out of any other tree or window, drops the old root through DropRootControl, then
 * installs, sizes and focuses the new one. The routing fields (focus, mouse-in, tool tip, capture)
 * must name only controls of the current tree. OnControlsLeaving and ForgetControlsOutsideTree
 * clear any that leave it.
 */
#include "TQFramework/ControlBase/RootWindow.h"

#include <algorithm>

#include "TQFramework/Application/Cursors.h"
#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/ControlFactory.h"

namespace TQ {

namespace {
// The hot keys of a window come from its root control's string table under this prefix.
char const kWindowHotKeyPrefix[] = "GHK";
}  // namespace

RCPtr<LRootWindow> LRootWindow::Create(RCPtr<LRenderer> const& renderer, IWindowOSServices* services)
{
    RCPtr<LRootWindow> const window(new LRootWindow(renderer, services));
    // The queue's reference to the window as its distributor is a contained one.
    window->SetDistributor(RCPtr<LNotificationDistributor>(window.Get()));
    // This increment is matched by the decrement in RemoveContainedReferences.
    window->ModifyNumContainedReferences(1);
    return window;
}

LRootWindow::LRootWindow(RCPtr<LRenderer> const& renderer, IWindowOSServices* services)
    : mRenderer(renderer), mOSServices(services), mHotKeys(LGlobalHotKeyManager::Create(GetPostingReceiver()))
{}

LRootWindow::~LRootWindow()
{
    mHotKeys.SetNull();
    mFocusedControl.SetNull();
    mMouseInControl.SetNull();
    mCaptureControl.SetNull();
    mRootControl.SetNull();
    mRenderer.SetNull();
}

TQResult LRootWindow::RemoveContainedReferences()
{
    ForceAllRegisteredClientsToUnregister();
    mOSServices = nullptr;
    SetRootControl(StringT<>());
    // Create's contained reference and the distributor link are given back only while a posting
    // receiver is still present.
    if (!!GetPostingReceiver()) {
        ModifyNumContainedReferences(-1);
        ReleaseDistributor();
    }
    return LNotificationDistributor::RemoveContainedReferences();
}

// ---- Tree ----

TQResult LRootWindow::SetRootControl(StringT<> const& name)
{
    if (name.IsEmpty())
        return SetRootControl(RCPtr<LControl>());
    LFrameworkApp* const app = GetTheApp();
    RCPtr<LControl> control;
    // Without an application or a factory the control stays null, so the current root is dropped
    // and nothing is installed.
    if (app && !!app->GetControlFactory())
        control = app->GetControlFactory()->CreateControl(name, RCPtr<LRootWindow>(this));
    return SetRootControl(control);
}

TQResult LRootWindow::SetRootControl(RCPtr<LControl> const& given)
{
    // Held here: the reference given may be a window's own root control field, which the
    // steps below clear.
    RCPtr<LControl> const control = given;
    // Taken down and put up again, it would come back hidden and without its capture and focus.
    if (!!control && control.Get() == mRootControl.Get())
        return 1;
    // A control routed by two windows would report its capture and focus to the wrong one.
    if (!!control && control->HasParent())
        control->SetParent(RCPtr<LControl>());
    else if (!!control && control->HasRootWindow() && control->GetRootWindow().Get() != this)
        control->SetRootWindow(RCPtr<LRootWindow>());
    // DropRootControl clears the routing state even when there is no old root. UnParent then
    // detaches the old control completely.
    if (RCPtr<LControl> const old = DropRootControl(); !!old)
        old->UnParent();
    // Installing null is how a root is removed: the window ends up empty, with its routing state
    // cleared.
    if (!control)
        return Result::OK;

    mRootControl = control;
    // The old root's hot keys were cleared in DropRootControl. A control without a string table
    // leaves the manager empty.
    if (ConstRCPtr<LStringTable> const table = control->GetStringTable(); !!table)
        mHotKeys->ParseStringTableHotKeys(table, StringT<>(kWindowHotKeyPrefix));
    if (!control->GetRootWindow())
        control->SetRootWindow(RCPtr<LRootWindow>(this));
    FillWindowWith(*control);
    // Focus is touched only when nothing is focused. If the platform window already has focus the
    // control takes it directly; otherwise the platform window is asked for focus.
    if (!mFocusedControl && mOSServices) {
        if (mOSServices->OS_IsFocused())
            control->SetFocus(true);
        else
            mOSServices->OS_SetFocus();
    }
    // The contained reference is counted only when the control's link really is this window. The
    // flag lets DropRootControl return exactly that reference.
    mRootControlHoldsWindow = control->GetRootWindow().Get() == this;
    if (mRootControlHoldsWindow)
        ModifyNumContainedReferences(1);
    Invalidate();
    return Result::OK;
}

RCPtr<LControl> LRootWindow::DropRootControl()
{
    // The old tree's controls drop their capture, mouse-over and focus state with the window.
    if (!!mRootControl)
        OnControlsLeaving(*mRootControl);
    mFocusedControl.SetNull();
    mPreviouslyFocusedControl.SetNull();
    mMouseInControl.SetNull();
    mCaptureControl.SetNull();
    RCPtr<LControl> const old = mRootControl;
    if (!old)
        return old;
    mRootControl.SetNull();
    // The reference is given back only if SetRootControl took one, which keeps the count balanced.
    if (mRootControlHoldsWindow)
        ModifyNumContainedReferences(-1);
    mRootControlHoldsWindow = false;
    mHotKeys->Clear();
    return old;
}

void LRootWindow::LetGoOfRootControl(LControl& control)
{
    // Any other control is ignored, so a control that is not the root cannot empty this window.
    if (mRootControl.Get() == &control)
        DropRootControl();
}

// Anchored at the window's top left and as large as the window in both dimensions; whether
// the control is docked stays as the skin says.
void LRootWindow::FillWindowWith(LControl& control)
{
    LayoutPosition position[2];
    LayoutSize size[2];
    for (int dimension = 0; dimension < 2; ++dimension) {
        control.GetLayout(dimension, position[dimension], size[dimension]);
        // Anchor 0, relative 0 and absolute 0 put the control at the client's top left. Relative
        // size 1 makes it as large as the client, e.g. 800 wide in an 800-pixel window.
        position[dimension].anchor = 0.0f;
        position[dimension].reference = LayoutPosition::kClient;
        position[dimension].relative = 0.0f;
        position[dimension].absolute = 0.0;
        size[dimension].reference = LayoutSize::kClient;
        size[dimension].relative = 1.0f;
        size[dimension].absolute = 0.0;
    }
    control.SetLayout(position[0], size[0], position[1], size[1]);
}

ConstRCPtr<LControl> LRootWindow::GetRootControl() const
{
    return ConstRCPtr<LControl>(mRootControl);
}

bool LRootWindow::IsInTree(LControl& control) const
{
    return !!mRootControl && control.GetRootControl().Get() == mRootControl.Get();
}

namespace {

// Whether the control is `top` or below it.
bool IsWithin(RCPtr<LControl> const& control, LControl const& top)
{
    return !!control && control->IsWithin(top);
}

}  // namespace

void LRootWindow::OnControlsLeaving(LControl& top)
{
    ReleaseMouseCaptureWithin(top);
    // A tool tip owned within top also triggers this, even when the mouse is over a control
    // elsewhere.
    if (IsWithin(mMouseInControl, top) || IsWithin(mToolTipControl, top))
        UpdateMouseInControl(RCPtr<LControl>());
    if (IsWithin(mFocusedControl, top)) {
        // Held locally so the control stays alive through RemoveFocus, which may report back to
        // this window. The field is cleared afterwards whether or not it did.
        RCPtr<LControl> const focused = mFocusedControl;
        focused->RemoveFocus();
        mFocusedControl.SetNull();
    }
    if (IsWithin(mPreviouslyFocusedControl, top))
        mPreviouslyFocusedControl.SetNull();
}

void LRootWindow::ReleaseMouseCaptureWithin(LControl& top)
{
    if (IsWithin(mCaptureControl, top))
        DropCapture();
}

void LRootWindow::DropCapture()
{
    // Dropped here first: the control may no longer reach this window to say so.
    RCPtr<LControl> const capture = mCaptureControl;
    mCaptureControl.SetNull();
    // The local copy keeps the control alive while it releases. Any OnMouseCaptureReleased it
    // sends finds the field already null.
    capture->ReleaseMouseCapture();
}

void LRootWindow::ForgetControlsOutsideTree()
{
    // Each routing field is checked on its own. A capture holder or tool tip owner is also told to
    // let go; the other fields are only forgotten.
    if (!!mCaptureControl && !IsInTree(*mCaptureControl))
        DropCapture();
    if (!!mToolTipControl && !IsInTree(*mToolTipControl)) {
        RCPtr<LControl> const tip = mToolTipControl;
        mToolTipControl.SetNull();
        tip->ShowTooltip(false);
    }
    if (!!mMouseInControl && !IsInTree(*mMouseInControl))
        mMouseInControl.SetNull();
    if (!!mFocusedControl && !IsInTree(*mFocusedControl))
        mFocusedControl.SetNull();
    if (!!mPreviouslyFocusedControl && !IsInTree(*mPreviouslyFocusedControl))
        mPreviouslyFocusedControl.SetNull();
}

// ---- Window services ----

RectT<long> LRootWindow::GetRect() const
{
    if (mOSServices) {
        // Refreshes the cached rectangle, then sets its location to the client origin in screen
        // coordinates. Without OS services the cache is returned as it is.
        mOSServices->OS_GetHostClientRect(mWindowRect);
        mWindowRect.SetLocation(WindowToScreen(PointT<long>(0, 0)));
    }
    return mWindowRect;
}

TQResult LRootWindow::SetRect(RectT<long> const& rect)
{
    // Comparing with GetRect also refreshes the cache. An equal rectangle causes no platform call
    // and no repaint.
    if (mOSServices && rect != GetRect()) {
        mOSServices->OS_SetWindowRect(rect);
        if (!!mRootControl)
            mRootControl->Invalidate();
    }
    return Result::OK;
}

PointT<long> LRootWindow::ScreenToWindow(PointT<long> const& point) const
{
    return mOSServices ? mOSServices->OS_ScreenToWindow(point) : point;
}

PointT<long> LRootWindow::WindowToScreen(PointT<long> const& point) const
{
    return mOSServices ? mOSServices->OS_WindowToScreen(point) : point;
}

TQResult LRootWindow::ShowWindow(int command)
{
    return mOSServices ? mOSServices->OS_ShowWindow(command) : Result::OK;
}

TQResult LRootWindow::RunModal()
{
    return mOSServices ? mOSServices->OS_RunModal() : Result::Fail;
}

std::uintptr_t LRootWindow::GetWindowHandle() const
{
    return mOSServices ? mOSServices->OS_GetWindowHandle() : 0;
}

TQResult LRootWindow::SetWindowText(StringT<> const& text, bool alsoRootControl)
{
    if (alsoRootControl && !!mRootControl)
        mRootControl->SetControlText(text);
    return mOSServices ? mOSServices->OS_SetWindowText(text) : Result::OK;
}

unsigned long LRootWindow::SetMouseCursor(unsigned long cursor)
{
    if (!mOSServices)
        return 0;
    // 0 never reaches the platform; it is replaced with the default cursor's handle.
    if (cursor == 0)
        cursor = Cursors::GetCursorHandle(Cursors::DEFAULT);
    return mOSServices->OS_SetMouseCursor(cursor);
}

unsigned long LRootWindow::SetMouseCursor(StringT<> const& name)
{
    return SetMouseCursor(Cursors::GetCursorHandle(name));
}

TQResult LRootWindow::SetIsTextInputRequired(bool required, RCPtr<LControl> const& control, bool flag)
{
    // Only a request to turn text input on is filtered. A request to turn it off passes through
    // whichever control makes it.
    if (required && (!control || !control->HasFocus()))
        return Result::OK;
    return mOSServices ? mOSServices->OS_SetIsTextInputRequired(required, flag) : Result::OK;
}

TQResult LRootWindow::Activate()
{
    if (IsActive())
        return 1;
    if (!mOSServices)
        return Result::Fail;
    mOSServices->OS_SetFocus();
    return Result::OK;
}

// ---- Closing and the periodic step ----

TQResult LRootWindow::CloseWindow(DialogResult result)
{
    if (!mOSServices)
        return Result::Fail;
    mCloseResult = result;
    mCloseRequested = true;
    return Result::OK;
}

bool LRootWindow::PerformPeriodicOperations(bool idle)
{
    RCPtr<LRootWindow> const self(this);
    // Notifications are delivered before the close, so those queued ahead of it still arrive.
    bool const pending = DeliverPendingNotifications(idle);
    if (mCloseRequested && mOSServices) {
        // Cleared before OS_CloseWindow, so a periodic step reached from inside that call does not
        // close a second time.
        mCloseRequested = false;
        mClosed = true;
        mOSServices->OS_CloseWindow(mCloseResult);
    }
    return pending;
}

void LRootWindow::DetachOSServices()
{
    mOSServices = nullptr;
    mCloseRequested = false;
    mClosed = true;
}

// ---- Resizing ----

TQResult LRootWindow::OnSizeChanged(SizeT<long> const& size)
{
    if (!mRootControl)
        return 1;
    return mRootControl->OnParentResized(size);
}

TQResult LRootWindow::CheckNewRootControlSize(SizeT<long>& size)
{
    if (!mRootControl)
        return Result::Fail;
    // Sizes below 1 become 1: a proposed 0×-5 is checked as 1×1.
    SizeT<long> const proposed(std::max(size.width, 1L), std::max(size.height, 1L));
    PointT<long> const screenOrigin = WindowToScreen(PointT<long>(0, 0));
    LFrameworkApp* const app = GetTheApp();
    RectT<double> desktop(app ? RectT<double>(app->GetDesktopRect()) : RectT<double>());
    // The desktop and the mouse are put into window coordinates. For a client origin at (100, 50),
    // the desktop is placed at (-100, -50).
    desktop.SetLocation(-PointT<double>(screenOrigin));
    PointT<double> const mouse(app ? PointT<double>(app->GetMousePosition() - screenOrigin) : PointT<double>());

    RectT<double> rect;
    LControl::CalculateControlRect(mRootControl->GetLayoutDescriptor(), RCPtr<LControl>(), desktop,
                                   SizeT<double>(proposed), mouse, rect);
    rect.Align();
    PointT<double> position = rect.GetLocation();
    SizeT<double> extent = rect.GetSize();
    mRootControl->CheckControlRectMin(position, extent);
    mRootControl->CheckControlRectMax(position, extent);
    rect = RectT<double>(position, extent);
    rect.Align();

    SizeT<long> const adjusted(rect.GetSize());
    bool const changed = adjusted != size;
    size = adjusted;
    return changed ? 1 : 0;
}

}  // namespace TQ
