// The application base of the Linux build below its template: the windows, the exit request
// and the main loop. The program's application class derives from
// LApplicationBase<LApplication> (ApplicationBaseUnix.h), which adds only what is per class.
//
// The exit request "NID_APP_EXIT_REQ" (posted on the default centre by the window's close, the
// quit signals and the menus) is registered by RunApplicationStartup. When AllowApplicationExit
// agrees, the framework's own handling runs, the main window closes and the main loop ends;
// otherwise nothing happens.
//
// Windows are OSWindow objects (OSWindowUnix.h); each destroys itself when it closes, and
// RunApplicationTerminate destroys those still open. User-interface thread only.
#pragma once

#include <memory>

#include "TQFramework/Application/ApplicationServicesUnix.h"
#include "TQFramework/Application/ShellWindowUnix.h"
#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/Renderer/Renderer.h"

namespace TQ {

class OSWindow;
class ShellEventLoopUnix;

class LApplicationShellUnix : public LApplicationServicesUnix {
public:
    // Whether the application may end now; the program refuses while an update runs.
    virtual bool AllowApplicationExit() { return true; }
    // There is no native icon handle in this build.
    void* GetAppIcon() const { return nullptr; }

    // The framework's start-up (its failure gives Result::Fail), then the registration for the
    // exit request on the default centre; 0.
    TQResult RunApplicationStartup() override;
    // Destroys the windows still open, then the framework's terminate.
    TQResult RunApplicationTerminate() override;

    // ---- Windows ----

    // The main window, hidden: titled with the vendor, its client area where the main control's
    // layout places it (resizable as WindowFit decides), with a root window and a renderer of
    // that type. It is not placed yet: its menu bar, part of its frame here, comes with the
    // main control, and the shell places it (FixupWindowSizeAndPosition) once that is in.
    // Result::Fail unless the root window was made; a main control the skin lacks throws
    // "Invalid Control Name".
    TQResult CreateMainWindow(LRenderer::RendererType type);
    // The saved placement restored, then the bounds fitted to the desktop's work area.
    void FixupWindowSizeAndPosition();
    // A further window for the control, hidden, titled with its text and placed at its
    // rectangle (taken in the active root window's coordinates, else root window 0's) moved
    // onto the desktop, sharing that root window's renderer; the control becomes its root
    // control. The index of its root window, or Result::Fail (also when no root window exists).
    // A null control throws "Control descriptor is null".
    long CreateRootWindow(RCPtr<LControl> const& control, bool closeBox, bool minimizeBox, bool maximizeBox);
    // The same kind of window, not resizable, owned by the active window and run modally:
    // the result it was closed with, or Result::Fail when it could not be made.
    long RunModal(RCPtr<LControl> const& control, bool closeBox);
    // The factory's control of that name, without a window.
    RCPtr<LControl> CreateRootControl(StringT<> const& name);
    // Runs the main loop, with the periodic tick and the quit signals, until an exit request
    // is accepted; what a tick throws is thrown from here.
    void RunApplicationEventLoop() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;

    // While a root window is active, the last screen position and the held buttons the shell
    // saw in the events; otherwise the pointer's as the display tells them.
    PointT<long> GetMousePosition() const override;
    unsigned long GetMouseButtonsState() const override;

    // A later start's command line, handed over: the main window and the window in front of
    // it come to the front (restored when minimised), and, unless a modal window runs, the
    // line goes to ProcessSecondInstanceCommandLine.
    void TakeSecondInstanceCommandLine(StringT<> const& commandLine);

    // Posts the exit request for the next tick.
    void PostExitRequest();

protected:
    LApplicationShellUnix(RCPtr<LControlFactory> const& controlFactory, RCPtr<LStringTable> const& frameworkStrings,
                          StringT<> const& commandLine);
    ~LApplicationShellUnix() override;

    // One tick of the main loop: PerformPeriodicOperations.
    virtual bool PerformPeriodicTick(bool idleStart);

private:
    // The routine of CreateRootWindow and RunModal: the new window, or null.
    OSWindow* CreateWindowForControl(RCPtr<LControl> const& control, bool topLevel,
                                     ShellWindowUnix::Style const& style);

    // Set while RunApplicationEventLoop runs.
    ShellEventLoopUnix* mLoop = nullptr;
};

}  // namespace TQ
