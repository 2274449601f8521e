/*
 * Carries the application object's start-up, run and terminate sequence, its periodic tick, its
 * exit-request handling and its status texts. RunApplicationStartup prepares the control classes,
 * hot keys, clipboard and stored skin, RunApplication runs the event loop between two ticks, and
 * RunApplicationTerminate drops the factory, hot keys and clipboard. The tick and the exit handler
 * both walk a held snapshot of the root windows from last to first, so a window that closes during
 * the walk stays alive until the walk ends.
 */
#include <exception>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Application/FrameworkControlClasses.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Controls/StatusBar.h"
#include "TQFramework/Notification/Notification.h"

namespace TQ {

namespace {

// The result of a framework start-up step that threw.
constexpr TQResult kStartupFailed = Result::Fail;

// Status-text mode 0 queues the text; any other shows it at once.
constexpr int kQueueStatusText = 0;

TQResult ShowStatusText(LStatusBar& bar, StringT<> const& text, int mode)
{
    return mode == kQueueStatusText ? bar.SetStatusTextIndirect(text) : bar.SetStatusTextDirect(text);
}

}  // namespace

bool CheckFrameworkStrings()
{
    return true;
}

TQResult LFrameworkApp::RunApplicationStartup()
{
    try {
        LNotification::SetNotificationReuseEnable(true);
        RegisterFrameworkControlClasses(mControlFactory);
        mGlobalHotKeys->ParseStringTableHotKeys(mAppStringTable, StringT<>("GHK"));
        mClipboard->Initialize();
        if (!!mControlFactory) {
            // The stored index is capped at the last application skin: with 3 skins lastSkin is 2,
            // so a stored 5 becomes 2; with no skins lastSkin is -1, SetSkin answers
            // InvalidArgument and start-up still returns 0.
            int const lastSkin = static_cast<int>(mControlFactory->GetApplicationSkinCount()) - 1;
            int const stored = GetCurrentSkinIndex();
            SetSkin(stored < lastSkin ? stored : lastSkin);
        }
    } catch (std::exception const&) {
        // Only std::exception is caught here; once one is thrown, the steps after it are skipped.
        return kStartupFailed;
    }
    return Result::OK;
}

void LFrameworkApp::RunApplication()
{
    if (RCPtr<LRootWindow> const main = GetMainWindow(); !!main)
        main->RedrawWindow();
    OnAppInit();
    // This first tick delivers the notifications posted during start-up and OnAppInit before the
    // loop begins.
    PerformPeriodicOperations(true);
    try {
        RunApplicationEventLoop();
    } catch (...) {
        // With no framework table, the message box shows an empty text and caption.
        StringT<> text, caption;
        if (!!mFrameworkStringTable) {
            mFrameworkStringTable->GetString("STARTUP_ERROR", text);
            mFrameworkStringTable->GetString("STARTUP_ERROR_CAPTION", caption);
        }
        MessageBox(text, caption, kMessageBoxErrorOK);
        // The exit request is only queued here; the tick after the loop delivers it to
        // HandleNotification.
        GetDefaultNotificationCenter()->PostForBroadcast(kExitRequestID, RCPtr<LRefCountedObject>());
    }
    PerformPeriodicOperations(true);
}

TQResult LFrameworkApp::RunApplicationTerminate()
{
    mControlFactory.SetNull();
    mGlobalHotKeys.SetNull();
    mClipboard.SetNull();
    return Result::OK;
}

RCPtrArray<LRootWindow> LFrameworkApp::SnapshotRootWindows() const
{
    RCPtrArray<LRootWindow> windows;
    for (unsigned long i = 0; i < GetRootWindowCount(); ++i)
        windows.AppendItem(GetRootWindow(i));
    return windows;
}

bool LFrameworkApp::PerformPeriodicOperations(bool idle)
{
    bool more = DeliverPendingNotificationsAllCenters(idle);
    // A window may close during its own step or another's: the loop holds every window it
    // walks and skips the closed ones.
    RCPtrArray<LRootWindow> const windows = SnapshotRootWindows();
    // Counting i down to 1 reaches index 0, so every snapshot entry is visited.
    for (unsigned long i = windows.GetCount(); i > 0; --i) {
        // A closed window is not ticked; any window that reports work makes the result true.
        if (!windows[i - 1]->IsClosed() && windows[i - 1]->PerformPeriodicOperations(idle))
            more = true;
    }
    return more;
}

NotificationHandlerResultCode LFrameworkApp::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                                ConstRCPtr<LNotification> const& notification)
{
    // A null notification, or one with any other id, goes to the client base.
    if (!notification || notification->GetID() != LNotification::GetNotificationID(kExitRequestID))
        return LNotificationClient::HandleNotification(distributor, notification);
    mQuitting = true;
    RCPtrArray<LRootWindow> const windows = SnapshotRootWindows();
    // The loop stops once i reaches 1, so index 0, the main window, is never closed here.
    for (unsigned long i = windows.GetCount(); i > 1; --i) {
        if (!windows[i - 1]->IsClosed())
            windows[i - 1]->CloseWindow(0);
    }
    return kNotificationHandled;
}

RCPtr<LStatusBar> LFrameworkApp::GetStatusBar()
{
    return RCPtr<LStatusBar>();
}

TQResult LFrameworkApp::SetStatusText(StringT<> const& text, int mode)
{
    // Without root window 0, GetStatusBar is not even asked.
    if (!GetMainWindow())
        return Result::Fail;
    RCPtr<LStatusBar> const bar = GetStatusBar();
    return !bar ? Result::Fail : ShowStatusText(*bar, text, mode);
}

TQResult LFrameworkApp::SetDefaultStatusText(int mode)
{
    if (!GetMainWindow())
        return Result::Fail;
    RCPtr<LStatusBar> const bar = GetStatusBar();
    // The bar's own default text is passed through the same queue-or-show choice.
    return !bar ? Result::Fail : ShowStatusText(*bar, bar->GetDefaultStatusText(), mode);
}

}  // namespace TQ
