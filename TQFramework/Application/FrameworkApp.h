// The application object: the one object per process through which the framework reaches the
// running program's services. It holds the control factory, the string tables, the global
// hot keys and the default notification centre's client; platform layers and the program's
// application class implement the services declared pure here. Everything else finds the
// object through GetTheApp().
//
// Threads: everything runs on the user-interface thread, except GetTheApp() and
// GetDefaultNotificationCenter(), which the update engine's worker uses to post. The default
// centre exists from construction on, so the worker only looks it up; the object pointer is
// written only by the constructor and the destructor, while no worker runs.
#pragma once

#include "TQFramework/Application/AppServiceTypes.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/ControlBase/StringTable.h"
#include "TQFramework/IniFileManager/IniFileID.h"
#include "TQFramework/Notification/NotificationCenter.h"
#include "TQFramework/Notification/NotificationClient.h"
#include "TQFramework/Renderer/Font.h"
#include "TQFramework/System/Clipboard.h"
#include "TQFramework/System/GlobalHotKeyManager.h"
#include "TQFramework/System/KeyCode.h"
#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Computation/RectT.h"
#include "TQFramework/Utilities/Storage/RCPtrArray.h"
#include "TQFramework/Utilities/Storage/StringT.h"

// <windows.h> names MessageBox as a macro for MessageBoxW; the operation keeps its own name.
#ifdef MessageBox
#undef MessageBox
#endif

namespace TQ {

class LControlFactory;
class LIniFileManager;
class LMeasurementRenderer;
class LStatusBar;

class LFrameworkApp : public LNotificationClient {
public:
    // Null before the application object is constructed and after it is destroyed.
    static LFrameworkApp* GetTheApp() { return sTheAppPtr; }

    // Called by the platform shell around start-up and, on Windows, with the command line of a
    // second instance; 0 here.
    virtual TQResult ProcessCommandLinePreStartup(StringT<> const& commandLine);
    virtual TQResult ProcessCommandLinePostStartup(StringT<> const& commandLine);
    virtual TQResult ProcessSecondInstanceCommandLine(StringT<> const& commandLine);
    // Set by the exit request; the periodic tick stops then.
    virtual bool IsQuitting() const { return mQuitting; }

    // The program's version data.
    virtual StringT<> GetVendorString() const = 0;
    virtual StringT<> GetProductString() const = 0;
    virtual StringT<> GetProductVersion() const = 0;
    // The version text of the settings files.
    virtual StringT<> GetIniFileVersion() const = 0;
    virtual StringT<> GetAppName() const = 0;
    // The skin name of the main window's root control.
    virtual StringT<> GetMainControlName() const = 0;
    // The platform cursor for a "UI_CURSOR_" name; 0 for none.
    virtual unsigned long GetCursorHandle(StringT<> const& name) = 0;
    // The user's Windows language id (LCID).
    virtual unsigned long GetLocale() const = 0;
    // The system's message font: face name, size in points and style (LFont::FontStyle bits:
    // 1 bold, 2 italic, 4 underline, 8 strike-out); 0, or a failure code with an empty name,
    // size 0 and style 0 when it cannot be read.
    virtual TQResult GetSystemFont(StringT<>& faceName, float& size, int& style) const = 0;
    // The desktop area available for windows, in screen coordinates.
    virtual RectT<long> GetDesktopRect() const = 0;
    // 0 the running program's folder, 1 the resource folder, 2 the shared and 3 the per-user
    // application-data folder of this vendor and product (created when missing), 4 the user's
    // home or documents folder; another id throws.
    virtual StringT<> GetFolder(int folderId) const = 0;
    // The renderer through which fonts and laid-out text measure: that of root window 0, null
    // while there is none.
    virtual ConstRCPtr<LMeasurementRenderer> GetMeasurementRenderer() const;
    // Seconds since the application base was created.
    virtual double GetSystemTime() = 0;
    // The platform's millisecond clock: 32 bits wide, it may wrap.
    virtual unsigned long GetSystemTimeMSecs() = 0;
    virtual TQResult GetSystemDateTime(DateTime& dateTime) = 0;
    // The state of a key or mouse button by virtual-key number. Some platforms return without
    // writing the outputs, so callers set both to false first.
    virtual TQResult GetKeyState(VirtualKey key, bool& down, bool& toggled) const = 0;
    // A modal message box; the id of the button pressed.
    virtual long MessageBox(StringT<> const& text, StringT<> const& caption, MessageBoxType type) const = 0;
    // The settings-file manager, which the platform base owns.
    virtual LIniFileManager& GetTheIniFileManager() = 0;
    virtual LIniFileManager const& GetTheIniFileManager() const;
    // The handle of an open settings file, opened on first use by the program's application
    // class; 0 for none, which is all an application object without settings files has.
    virtual int GetIniFileHandle(IniFileID) const { return 0; }
    // Shows or hides the mouse cursor; the platform's display count.
    virtual long ShowMouseCursor(bool show) = 0;
    // Moves the mouse cursor to a screen point.
    virtual TQResult SetMousePosition(PointT<long> const& point) const = 0;
    // The mouse position in screen coordinates: the active root window's, else the system's
    // cursor position; a platform base without one overrides it.
    virtual PointT<long> GetMousePosition() const;
    // The buttons held, as MouseButtons bits (1 left, 2 middle, 4 right): the active root
    // window's, else from the key states of virtual keys 1, 4 and 2.
    virtual unsigned long GetMouseButtonsState() const;
    // A platform window reports the root window it made and the one it lets go of: the first
    // joins the list once, the second leaves it when listed.
    virtual void OnRootWindowCreated(RCPtr<LRootWindow> const& window);
    virtual void OnRootWindowDestroyed(RCPtr<LRootWindow> const& window);
    // Called once just before the event loop; nothing here.
    virtual void OnAppInit() {}
    // Runs the platform event loop until it is ended.
    virtual void RunApplicationEventLoop() = 0;

    // ---- Start-up, periodic operations, skins and exit ----

    // The exit request, which the platform base registers for on the default centre.
    static constexpr char const kExitRequestID[] = "NID_APP_EXIT_REQ";

    // The framework's start-up, in order: notification reuse on, the control classes, the
    // global hot keys ("GHK" of the application's table), the clipboard's edit requests, the
    // stored skin. 0, or Result::Fail
    // when a step threw (the later steps are then skipped). The platform base and the
    // application extend it.
    virtual TQResult RunApplicationStartup();
    // Redraws the main window, OnAppInit, one tick, the event loop, one more tick. An exception
    // escaping the loop shows the framework's "STARTUP_ERROR" message and posts an exit
    // request, which that last tick delivers.
    virtual void RunApplication();
    // Releases the control factory, the global hot keys and the clipboard. 0.
    virtual TQResult RunApplicationTerminate();
    // Delivers the pending notifications of every centre, then ticks every root window from the
    // last to the first; a window closed meanwhile is skipped. True while work remains.
    virtual bool PerformPeriodicOperations(bool idle);
    // "CurrentSkinIndex" of the per-user settings file: 0 without the file or the key, and for
    // a negative stored value.
    virtual int GetCurrentSkinIndex() const;
    // Makes the application skin active, makes the application font, re-skins the root control
    // of every open window under a wait cursor and stores the index. Result::InvalidArgument,
    // before anything changes, for an index that names no application skin; a failing
    // system-font query throws.
    virtual TQResult SetSkin(int index);
    // The exit request sets quitting and asks every window but the main one to close, the last
    // first, at the next tick; other notifications go to the client base.
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    // The status bar that shows the application's status texts; none here: an application
    // that has one overrides this.
    virtual RCPtr<LStatusBar> GetStatusBar();
    // Through the status bar, once root window 0 exists: mode 0 queues the text (shown at the
    // next tick), any other mode shows it at once. Result::Fail without root window 0 or
    // without a status bar, else the bar's result. The default text is the bar's own.
    TQResult SetStatusText(StringT<> const& text, int mode);
    TQResult SetDefaultStatusText(int mode);

    RCPtr<LControlFactory> const& GetControlFactory() const { return mControlFactory; }
    StringT<> const& GetCommandLine() const { return mCommandLine; }
    // The application's own string table: null without a factory.
    RCPtr<LStringTable> const& GetStringTable() const { return mAppStringTable; }
    // The table with id "Framework"; may be null.
    RCPtr<LStringTable> const& GetFrameworkStringTable() const { return mFrameworkStringTable; }
    // The application font: null until the first skin is applied.
    RCPtr<LFont> const& GetFont() const { return mFont; }
    // Null after RunApplicationTerminate.
    RCPtr<LGlobalHotKeyManager> const& GetTheGlobalHotKeyManager() const { return mGlobalHotKeys; }
    // The application's clipboard; null after RunApplicationTerminate.
    RCPtr<LClipboard> const& GetTheClipboard() const { return mClipboard; }

    // Every live root window in the order reported; 0 is the main window. The shared null for
    // an index at or beyond the count.
    RCPtr<LRootWindow> const& GetRootWindow(unsigned long index) const;
    RCPtr<LRootWindow> const& GetMainWindow() const { return GetRootWindow(0); }
    unsigned long GetRootWindowCount() const { return mRootWindows.GetCount(); }
    // Searched from the last entry; -1 when absent.
    long GetRootWindowIndex(ConstRCPtr<LRootWindow> const& window) const;
    // The last listed window that is active, or the shared null.
    RCPtr<LRootWindow> const& GetActiveRootWindow() const;

    // The running application's text for the id; empty without an application, a table or
    // the id.
    static StringT<> GetAppStringTableEntry(char const* id);

    StringT<> GetApplicationPath() const { return GetFolder(0); }

    // The centre "application" of the default manager; it exists from construction on.
    RCPtr<LNotificationCenter> GetDefaultNotificationCenter();
    // The default manager's centre of that name, created when missing; null for an empty name.
    RCPtr<LNotificationCenter> GetOrCreateNotificationCenter(StringT<> const& name);
    // Delivers every centre's pending notifications; true while some are still queued.
    bool DeliverPendingNotificationsAllCenters(bool idle);

protected:
    // Becomes the application object; creates the default notification centre, the global
    // hot keys, which post to it, and the clipboard. A null factory leaves the application's table null.
    LFrameworkApp(RCPtr<LControlFactory> const& controlFactory, RCPtr<LStringTable> const& frameworkStrings,
                  StringT<> const& commandLine);
    // Unregisters this client, releases the default centre manager and the notification pool,
    // then stops being the application object.
    ~LFrameworkApp() override;

    // Applying a skin makes the application font from the system font and the skin's overrides.
    void SetFont(RCPtr<LFont> const& font) { mFont = font; }

private:
    // The root windows as they are now, held: loops over them survive windows that close.
    RCPtrArray<LRootWindow> SnapshotRootWindows() const;

private:
    // Inline, so code below the application reaches it through the header alone.
    static inline LFrameworkApp* sTheAppPtr = nullptr;

    RCPtr<LControlFactory> mControlFactory;
    StringT<> mCommandLine;
    RCPtr<LStringTable> mFrameworkStringTable;
    RCPtr<LStringTable> mAppStringTable;
    bool mQuitting = false;
    RCPtr<LFont> mFont;
    RCPtr<LGlobalHotKeyManager> mGlobalHotKeys;
    RCPtr<LClipboard> mClipboard;
    RCPtrArray<LRootWindow> mRootWindows;
};

inline LFrameworkApp* GetTheApp()
{
    return LFrameworkApp::GetTheApp();
}

// The platform start-up's check of the framework string table, after the framework's own
// start-up succeeded. The framework requires no entry of its table in advance, so there is
// nothing to check: true.
bool CheckFrameworkStrings();

}  // namespace TQ
