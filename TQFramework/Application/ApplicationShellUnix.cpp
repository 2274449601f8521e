/*
 * Implements the Linux application shell on top of LApplicationServicesUnix. Start-up registers
 * for the exit request and installs the system menu-bar factory. Each window is an OSWindow that
 * hosts a root window; a further window is placed from the active root window (else the main one)
 * and fitted onto the desktop. RunApplicationEventLoop drives a ShellEventLoopUnix whose tick runs
 * the periodic operations, and mLoop points at that loop only while it runs, so HandleNotification
 * can end it once an exit is accepted. FixupWindowSizeAndPosition does nothing until
 * CreateMainWindow has produced a main window.
 */
#include "TQFramework/Application/ApplicationShellUnix.h"

#include "TQFramework/Application/OSWindowUnix.h"
#include "TQFramework/Application/ShellEventLoopUnix.h"
#include "TQFramework/Application/SystemMenuBarUnix.h"
#include "TQFramework/Application/WindowFitUnix.h"
#include "TQFramework/Application/WindowPlacementUnix.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Notification/Notification.h"

namespace TQ {

namespace {

// The window a new window is placed from and shares its renderer with: the active root
// window, else the main window; null when there is none.
RCPtr<LRootWindow> ReferenceWindow(LFrameworkApp const& app)
{
    RCPtr<LRootWindow> const& active = app.GetActiveRootWindow();
    // The main window may be null too, which makes the result null.
    return !!active ? active : app.GetMainWindow();
}

// The control's rectangle in the reference window's coordinates. A new root control has not
// been laid out (it has no window yet): it is laid out as a top control of that window.
RectT<double> RectInWindow(LFrameworkApp const& app, LControl const& control, LRootWindow const& reference)
{
    // A control that already has a size, or has no layout descriptor to compute one from, keeps
    // its own rectangle.
    if (!control.GetRect().GetSize().IsEmpty() || !control.GetLayoutDescriptor())
        return control.GetRect();
    // The reference window's client origin on screen; subtracting it turns screen positions into
    // window coordinates.
    PointT<double> const origin(reference.WindowToScreen(PointT<long>(0, 0)));
    RectT<double> desktop(app.GetDesktopRect());
    // The desktop rectangle is given the location -origin, e.g. a window whose origin is at (100,
    // 50) sees the desktop located at (-100, -50).
    desktop.SetLocation(-origin);
    RectT<double> rect;
    // Laid out with no parent control, against the reference window's size, with the mouse
    // position converted to window coordinates.
    LControl::CalculateControlRect(control.GetLayoutDescriptor(), RCPtr<LControl>(), desktop,
                                   SizeT<double>(reference.GetSize()), PointT<double>(app.GetMousePosition()) - origin,
                                   rect);
    PointT<double> position = rect.GetLocation();
    SizeT<double> size = rect.GetSize();
    // The control's own minimum and then maximum limits adjust the computed position and size.
    control.CheckControlRectMin(position, size);
    control.CheckControlRectMax(position, size);
    return RectT<double>(position, size);
}

}  // namespace

LApplicationShellUnix::LApplicationShellUnix(RCPtr<LControlFactory> const& controlFactory,
                                             RCPtr<LStringTable> const& frameworkStrings, StringT<> const& commandLine)
    : LApplicationServicesUnix(controlFactory, frameworkStrings, commandLine)
{}

// Windows still open when the object goes without RunApplicationTerminate having run.
LApplicationShellUnix::~LApplicationShellUnix()
{
    OSWindow::DestroyAll();
}

TQResult LApplicationShellUnix::RunApplicationStartup()
{
    // A failed base start-up stops here, before the registration and the factory below.
    if (Result::Failed(LApplicationServicesUnix::RunApplicationStartup()))
        return Result::Fail;
    CheckFrameworkStrings();
    // Without this registration HandleNotification never sees the exit request.
    RegisterForNotification(GetDefaultNotificationCenter(), kExitRequestID);
    // Menu bars made from now on are SystemMenuBarUnix objects.
    ISystemMenuBar::SetFactory(&SystemMenuBarUnix::Create);
    return Result::OK;
}

TQResult LApplicationShellUnix::RunApplicationTerminate()
{
    // The windows go before the framework's terminate.
    OSWindow::DestroyAll();
    return LApplicationServicesUnix::RunApplicationTerminate();
}

TQResult LApplicationShellUnix::CreateMainWindow(LRenderer::RendererType type)
{
    RCPtr<LControlDescriptor> descriptor;
    if (!!GetControlFactory())
        descriptor = GetControlFactory()->GetControlDescriptor(GetMainControlName());
    // Both checks throw with the same message, whether the descriptor or only its layout is
    // missing.
    TQ_CHECK_NULL(descriptor, "Invalid Control Name");
    TQ_CHECK_NULL(descriptor->GetLayoutDescriptor(), "Invalid Control Name");
    LLayoutDescriptor const& layout = *descriptor->GetLayoutDescriptor();
    // Built from the layout's absolute components, each truncated to long, e.g. position (20.7,
    // 30) and size (800, 600) give (20, 30, 800, 600).
    RectT<long> const bounds(static_cast<long>(layout.position[0].absolute),
                             static_cast<long>(layout.position[1].absolute), static_cast<long>(layout.size[0].absolute),
                             static_cast<long>(layout.size[1].absolute));
    ShellWindowUnix::Style style;
    style.resizable = WindowFit::IsResizable(layout);
    // The pointer is not kept here: from now on the window is reached through its root window
    // (OSWindow::Of).
    auto* const window = new OSWindow(style, GetVendorString(), bounds);
    window->CreateRootWindow(type);
    // Without a root window the OSWindow is deleted here and the caller gets Result::Fail.
    if (!window->GetRootWindow()) {
        delete window;
        return Result::Fail;
    }
    return Result::OK;
}

void LApplicationShellUnix::FixupWindowSizeAndPosition()
{
    // Null when there is no main window or it has no OSWindow.
    OSWindow* const window = OSWindow::Of(GetMainWindow());
    if (!window)
        return;
    LTRB_Rect bounds = window->GetWindowRect();
    // The saved placement, if any, replaces the current bounds; the lambda lets the window adjust
    // a proposed size while it is fitted.
    WindowPlacement::Restore(WindowPlacement::PreferencesPath(), bounds);
    window->SetWindowRect(WindowFit::FitToDesktop(bounds, GetDesktopRect(),
                                                  [window](LTRB_Rect& proposed) { window->ValidateSize(proposed); }));
}

OSWindow* LApplicationShellUnix::CreateWindowForControl(RCPtr<LControl> const& control, bool topLevel,
                                                        ShellWindowUnix::Style const& style)
{
    // A copy, so a top-level window can override resizable without changing the caller's style.
    ShellWindowUnix::Style fitted = style;
    if (topLevel) {
        // Only the top-level path throws on a null control; a modal request with a null control
        // returns null below.
        TQ_CHECK_NULL(!!control && !!control->GetLayoutDescriptor(), "Control descriptor is null");
        fitted.resizable = WindowFit::IsResizable(*control->GetLayoutDescriptor());
    }
    RCPtr<LRootWindow> const reference = ReferenceWindow(*this);
    // Without any root window there is nothing to place from, and CreateRootWindow reports
    // Result::Fail.
    if (!reference || !control)
        return nullptr;
    RectT<double> const rect = RectInWindow(*this, *control, *reference);
    // The window-relative rectangle goes to screen coordinates; its size is truncated to long.
    RectT<long> bounds(reference->WindowToScreen(PointT<long>(rect.GetLocation())), SizeT<long>(rect.GetSize()));
    bounds = RectT<long>(WindowFit::MoveOntoDesktop(bounds.GetLTRB_Rect(), GetDesktopRect()));
    auto* const window = new OSWindow(fitted, control->GetControlText(), bounds);
    // A reference window without an OSWindow leaves the new window unowned.
    if (OSWindow* const owner = OSWindow::Of(reference))
        window->GetShellWindow().SetOwner(owner->GetShellWindow());
    // Success is judged by the root-window count rising by exactly one, e.g. 2 before and 3 after.
    unsigned long const count = GetRootWindowCount();
    window->CreateRootWindow(reference->GetRenderer());
    if (GetRootWindowCount() != count + 1) {
        delete window;
        return nullptr;
    }
    // The control is attached only once its root window exists.
    window->GetRootWindow()->SetRootControl(control);
    return window;
}

long LApplicationShellUnix::CreateRootWindow(RCPtr<LControl> const& control, bool closeBox, bool minimizeBox,
                                             bool maximizeBox)
{
    ShellWindowUnix::Style style;
    style.closeBox = closeBox;
    style.minimizeBox = minimizeBox;
    style.zoomBox = maximizeBox;
    OSWindow* const window = CreateWindowForControl(control, true, style);
    return window ? GetRootWindowIndex(window->GetRootWindow()) : Result::Fail;
}

long LApplicationShellUnix::RunModal(RCPtr<LControl> const& control, bool closeBox)
{
    ShellWindowUnix::Style style;
    style.closeBox = closeBox;
    // zoomBox keeps the Style default.
    style.minimizeBox = false;
    OSWindow* const window = CreateWindowForControl(control, false, style);
    if (!window)
        return Result::Fail;
    // The window goes when its loop ends: the root window is held over the call.
    RCPtr<LRootWindow> const root = window->GetRootWindow();
    return root->RunModal();
}

RCPtr<LControl> LApplicationShellUnix::CreateRootControl(StringT<> const& name)
{
    // A null factory gives a null control; the null root window means the control has no window.
    return !!GetControlFactory() ? GetControlFactory()->CreateControl(name, RCPtr<LRootWindow>()) : RCPtr<LControl>();
}

void LApplicationShellUnix::RunApplicationEventLoop()
{
    // The three callbacks are the tick, the query whether the application is quitting, and the
    // posting of the exit request.
    ShellEventLoopUnix loop([this](bool idleStart) { return PerformPeriodicTick(idleStart); },
                            [this] { return IsQuitting(); }, [this] { PostExitRequest(); });
    // Cleared on both the normal and the exceptional way out, so HandleNotification never calls
    // Quit on a loop that no longer exists.
    mLoop = &loop;
    try {
        loop.Run();
    } catch (...) {
        mLoop = nullptr;
        throw;
    }
    mLoop = nullptr;
}

NotificationHandlerResultCode LApplicationShellUnix::HandleNotification(
    RCPtr<LNotificationDistributor> const& distributor, ConstRCPtr<LNotification> const& notification)
{
    // Every other notification, and a null one, goes to the framework unchanged.
    if (!notification || notification->GetID() != LNotification::GetNotificationID(kExitRequestID))
        return LApplicationServicesUnix::HandleNotification(distributor, notification);
    // A refused exit is consumed here, and the loop runs on.
    if (!AllowApplicationExit())
        return kNotificationHandled;
    LApplicationServicesUnix::HandleNotification(distributor, notification);
    // The main window closes now rather than at the next tick, which a quitting loop never runs.
    if (RCPtr<LRootWindow> const main = GetMainWindow(); !!main && !main->IsClosed()) {
        main->CloseWindow(0);
        main->PerformPeriodicOperations(true);
    }
    // With no loop running, accepting the exit only closes the main window.
    if (mLoop)
        mLoop->Quit();
    return kNotificationHandled;
}

PointT<long> LApplicationShellUnix::GetMousePosition() const
{
    // The shell's recorded input is used only while a root window is active.
    return !!GetActiveRootWindow() ? ShellWindowUnix::Input().GetLastMousePosition()
                                   : LApplicationServicesUnix::GetMousePosition();
}

unsigned long LApplicationShellUnix::GetMouseButtonsState() const
{
    return !!GetActiveRootWindow() ? ShellWindowUnix::Input().GetHeldButtons()
                                   : LApplicationServicesUnix::GetMouseButtonsState();
}

void LApplicationShellUnix::TakeSecondInstanceCommandLine(StringT<> const& commandLine)
{
    if (OSWindow* const main = OSWindow::Of(GetMainWindow()))
        ShellWindowUnix::BringApplicationToFront(main->GetShellWindow());
    ShellWindowUnix* const active = ShellWindowUnix::GetActive();
    // The line is processed when there is no active shell window or the active one is not modal.
    if (!active || !active->IsModal())
        ProcessSecondInstanceCommandLine(commandLine);
}

void LApplicationShellUnix::PostExitRequest()
{
    // Broadcast with no payload; HandleNotification acts on it when it is delivered.
    GetDefaultNotificationCenter()->PostForBroadcast(kExitRequestID, RCPtr<LRefCountedObject>());
}

bool LApplicationShellUnix::PerformPeriodicTick(bool idleStart)
{
    // The tick's answer is kept and returned after the menu refresh.
    bool const more = PerformPeriodicOperations(idleStart);
    // A mirrored menu cannot be asked before it opens: its states are kept up from the tick.
    SystemMenuBarUnix::RefreshAll();
    return more;
}

}  // namespace TQ
