/*
 * Holds the platform-neutral part of the application object. On construction it registers itself
 * as the running application and as the framework's text source, and on destruction it undoes
 * both. It keeps the list of root windows that are reported as created and destroyed. It answers
 * mouse queries from the active root window, or from the platform when there is none, and passes
 * notification-centre calls on to the default manager. Its command-line hooks succeed without
 * doing anything.
 */
#include "TQFramework/Application/FrameworkApp.h"

#include "TQFramework/Application/FrameworkAppPlatform.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/IniFileManager/IniFileManager.h"
#include "TQFramework/Notification/NotificationCenterManager.h"
#include "TQFramework/Renderer/MeasurementRenderer.h"
#include "TQFramework/System/InputTypes.h"
#include "TQFramework/Utilities/Graphics/FrameworkTexts.h"

namespace TQ {

namespace {
// The framework's own messages (image errors among them) read the running application's table.
bool FrameworkTableText(char const* id, StringT<>& text)
{
    // This is reached through a plain function pointer, so it looks the application up itself;
    // with no application or no framework table there is no text.
    LFrameworkApp const* const app = GetTheApp();
    return app && !!app->GetFrameworkStringTable() && app->GetFrameworkStringTable()->GetString(id, text);
}
}  // namespace

LFrameworkApp::LFrameworkApp(RCPtr<LControlFactory> const& controlFactory, RCPtr<LStringTable> const& frameworkStrings,
                             StringT<> const& commandLine)
    : mControlFactory(controlFactory), mCommandLine(commandLine), mFrameworkStringTable(frameworkStrings)
{
    // This object stays the running application until the destructor clears the pointer.
    sTheAppPtr = this;
    mQuitting = false;
    // Hot keys are queued on the default centre and reach its clients at the next tick.
    mGlobalHotKeys = LGlobalHotKeyManager::Create(GetDefaultNotificationCenter()->GetPostingReceiver());
    mClipboard = LClipboard::Create();
    if (!!mControlFactory)
        mAppStringTable = mControlFactory->GetAppStringTable();
    SetFrameworkTextSource(&FrameworkTableText);
}

LFrameworkApp::~LFrameworkApp()
{
    // The text source is unset first, so framework messages stop reading this object's tables
    // before the rest is torn down.
    SetFrameworkTextSource(nullptr);
    UnregisterAllNotifications();
    LNotificationCenterManager::ReleaseDefaultManager();
    LNotification::SetNotificationReuseEnable(false);
    sTheAppPtr = nullptr;
}

TQResult LFrameworkApp::ProcessCommandLinePreStartup(StringT<> const&)
{
    return Result::OK;
}

TQResult LFrameworkApp::ProcessCommandLinePostStartup(StringT<> const&)
{
    return Result::OK;
}

TQResult LFrameworkApp::ProcessSecondInstanceCommandLine(StringT<> const&)
{
    return Result::OK;
}

ConstRCPtr<LMeasurementRenderer> LFrameworkApp::GetMeasurementRenderer() const
{
    RCPtr<LRootWindow> const& window = GetMainWindow();
    if (!window)
        return ConstRCPtr<LMeasurementRenderer>();
    return ConstRCPtr<LMeasurementRenderer>(window->GetRenderer());
}

// ---- Root windows ----

RCPtr<LRootWindow> const& LFrameworkApp::GetRootWindow(unsigned long index) const
{
    // An out-of-range index returns a reference to this empty pointer, which lives for the whole
    // program, so the reference returned never dangles.
    static RCPtr<LRootWindow> const sNone;
    return index < mRootWindows.GetCount() ? mRootWindows[index] : sNone;
}

long LFrameworkApp::GetRootWindowIndex(ConstRCPtr<LRootWindow> const& window) const
{
    // The search runs from the newest window back and matches by object identity; it returns -1
    // when the window is absent.
    for (unsigned long i = mRootWindows.GetCount(); i > 0; --i) {
        if (mRootWindows[i - 1].Get() == window.Get())
            return static_cast<long>(i - 1);
    }
    return -1;
}

RCPtr<LRootWindow> const& LFrameworkApp::GetActiveRootWindow() const
{
    // The most recently added active window wins. With none active, the index one past the end
    // yields the empty pointer.
    for (unsigned long i = mRootWindows.GetCount(); i > 0; --i) {
        if (mRootWindows[i - 1]->IsActive())
            return mRootWindows[i - 1];
    }
    return GetRootWindow(mRootWindows.GetCount());
}

void LFrameworkApp::OnRootWindowCreated(RCPtr<LRootWindow> const& window)
{
    // Null and repeated reports are ignored, so the list holds each window once.
    if (!!window && GetRootWindowIndex(ConstRCPtr<LRootWindow>(window)) < 0)
        mRootWindows.AppendItem(window);
}

void LFrameworkApp::OnRootWindowDestroyed(RCPtr<LRootWindow> const& window)
{
    long const index = GetRootWindowIndex(ConstRCPtr<LRootWindow>(window));
    // A window that was never reported is ignored.
    if (index >= 0)
        mRootWindows.Remove(static_cast<unsigned long>(index), 1);
}

LIniFileManager const& LFrameworkApp::GetTheIniFileManager() const
{
    // Reuses the non-const overload for const callers.
    return const_cast<LFrameworkApp*>(this)->GetTheIniFileManager();
}

PointT<long> LFrameworkApp::GetMousePosition() const
{
    // The active window gives the mouse position in its own coordinates, which are turned into
    // screen coordinates here.
    if (RCPtr<LRootWindow> const& window = GetActiveRootWindow(); !!window)
        return window->WindowToScreen(window->GetMousePosition());
    return Platform::GetCursorScreenPosition();
}

unsigned long LFrameworkApp::GetMouseButtonsState() const
{
    if (RCPtr<LRootWindow> const& window = GetActiveRootWindow(); !!window)
        return window->GetMouseButtonsState();
    struct Button {
        VirtualKey key;
        MouseButton bit;
    };
    // Without an active window, each key in the table is read through GetKeyState, and its button
    // bit is set while the key is down; the toggled state is not used.
    static constexpr Button kButtons[] = {{1, MouseButtons::Left}, {4, MouseButtons::Middle}, {2, MouseButtons::Right}};
    unsigned long state = 0;
    for (Button const& button : kButtons) {
        bool down = false, toggled = false;
        GetKeyState(button.key, down, toggled);
        if (down)
            state |= button.bit;
    }
    return state;
}

StringT<> LFrameworkApp::GetAppStringTableEntry(char const* id)
{
    StringT<> text;
    LFrameworkApp const* const app = GetTheApp();
    // This is static, so it goes through the running application; with no application or no table
    // the text stays empty.
    if (app && !!app->mAppStringTable)
        app->mAppStringTable->GetString(id, text);
    return text;
}

RCPtr<LNotificationCenter> LFrameworkApp::GetDefaultNotificationCenter()
{
    // The default centre is the centre under the manager's default name, made on first use like
    // any other.
    return GetOrCreateNotificationCenter(LNotificationCenterManager::DEFUALT_NOTIFICATION_CENTER_NAME);
}

RCPtr<LNotificationCenter> LFrameworkApp::GetOrCreateNotificationCenter(StringT<> const& name)
{
    return LNotificationCenterManager::GetDefaultManager()->GetOrCreateNotificationCenter(name);
}

bool LFrameworkApp::DeliverPendingNotificationsAllCenters(bool idle)
{
    return LNotificationCenterManager::GetDefaultManager()->DeliverPendingNotificationsAllCenters(idle);
}

}  // namespace TQ
