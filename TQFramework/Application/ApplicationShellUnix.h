// The application base of the Linux build below its template: the exit request and the main
// loop. The program's application class derives from LApplicationBase<LApplication>
// (ApplicationBaseUnix.h), which adds only what is per class.
//
// The exit request "NID_APP_EXIT_REQ" (posted on the default centre by the window's close, the
// quit signals and the menus) is registered by RunApplicationStartup. When AllowApplicationExit
// agrees, the framework's own handling runs and the main loop ends; otherwise nothing happens.
// User-interface thread only.
#pragma once

#include <memory>

#include "TQFramework/Application/ApplicationServicesUnix.h"

namespace TQ {

class ShellEventLoopUnix;

class LApplicationShellUnix : public LApplicationServicesUnix {
public:
    // Whether the application may end now; the program refuses while an update runs.
    virtual bool AllowApplicationExit() { return true; }
    // There is no native icon handle in this build.
    void* GetAppIcon() const { return nullptr; }

    // Registers for the exit request on the default centre; 0.
    TQResult RunApplicationStartup();
    // Runs the main loop, with the periodic tick and the quit signals, until an exit request
    // is accepted; what a tick throws is thrown from here.
    void RunApplicationEventLoop() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;

    // Posts the exit request for the next tick.
    void PostExitRequest();

protected:
    LApplicationShellUnix(RCPtr<LControlFactory> const& controlFactory, RCPtr<LStringTable> const& frameworkStrings,
                          StringT<> const& commandLine);
    ~LApplicationShellUnix() override;

    // One periodic tick; true when work remains: for now the pending notifications of every
    // centre.
    virtual bool PerformPeriodicTick(bool idleStart);

private:
    // Set while RunApplicationEventLoop runs.
    ShellEventLoopUnix* mLoop = nullptr;
};

}  // namespace TQ
