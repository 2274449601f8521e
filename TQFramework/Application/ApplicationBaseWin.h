// The Windows part of the application base: the application object's platform services over
// USER32, KERNEL32, SHELL32, WINMM and the program's version resource.
//
// Implements: folders, vendor/product/version strings, the locale, the clocks, the system
// font, the work area, key states, stock and resource cursors, the application icon, message
// boxes, the mouse cursor's display count and position, the power-event hook and the settings
// manager; the life cycle around the message loop: the 1 ms timer resolution from start-up to
// terminate and the exit request, which, once the application allows it, closes the shell's
// main window (WM_CLOSE, which saves its placement) and ends the loop (WM_QUIT).
//
// Threads: the user-interface thread only.
#pragma once

#include <cstdint>
#include <windows.h>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/IniFileManager/IniFileManager.h"

// <windows.h> makes these names macros; the operations keep their own names.
#undef LoadCursor

namespace TQ {

class LApplicationBaseWin : public LFrameworkApp {
public:
    // Seconds accumulated from a wrapping 32-bit millisecond clock: each step adds the
    // difference as a signed number, so a wrap between two readings costs nothing as long as
    // they lie less than 24.8 days apart.
    class ElapsedSeconds {
    public:
        explicit ElapsedSeconds(std::uint32_t now) : mStamp(now) {}
        double Advance(std::uint32_t now)
        {
            mSeconds += static_cast<std::int32_t>(now - mStamp) / 1000.0;
            mStamp = now;
            return mSeconds;
        }

    private:
        std::uint32_t mStamp;
        double mSeconds = 0.0;
    };

    // "CompanyName", "ProductName" and "ProductVersion" of the program's version resource,
    // each read through a Version of its own; throw as Version does.
    StringT<> GetVendorString() const override;
    StringT<> GetProductString() const override;
    StringT<> GetProductVersion() const override;
    StringT<> GetAppName() const override { return GetProductString(); }
    // The language id the program's entry chose (SetProgramLocale), else the user's default.
    unsigned long GetLocale() const override;
    // 0 the program file's folder, 1 "::" (the embedded resources), 2 the shared and 3 the
    // per-user application-data folder followed by the vendor and product folders (legal
    // names, created when missing), 4 the documents folder. A system folder that cannot be
    // found gives an empty path; another id throws "Out of Range : Unknown Path ID.".
    StringT<> GetFolder(int folderId) const override;
    // The icon-title font: face, points at 96 dots per inch and style bits; E_FAIL with
    // cleared outputs when the system does not answer.
    TQResult GetSystemFont(StringT<>& faceName, float& size, int& style) const override;
    // The work area as (x, y, width, height).
    RectT<long> GetDesktopRect() const override;
    // Seconds since this object was made.
    double GetSystemTime() override { return mElapsed.Advance(timeGetTime()); }
    unsigned long GetSystemTimeMSecs() override { return timeGetTime(); }
    // The current UTC date and time; 0.
    TQResult GetSystemDateTime(DateTime& dateTime) override;
    // Down when the key state's high bit is set, toggled when its low bit is; 0.
    TQResult GetKeyState(VirtualKey key, bool& down, bool& toggled) const override;
    // The system's stock cursor for a "UI_CURSOR_" name; the arrow for any other name.
    unsigned long GetCursorHandle(StringT<> const& name) override;
    // The program's cursor resource of that id; 0 when it has none.
    unsigned long LoadCursor(short id) const;
    // The program's icon resource 128; null when it has none.
    HICON GetAppIcon() const;
    // The system message box with the type as its style, owned by the shell's main window once
    // there is one; the pressed button's id.
    long MessageBox(StringT<> const& text, StringT<> const& caption, MessageBoxType type) const override;
    // The system cursor's new display count.
    long ShowMouseCursor(bool show) override { return ShowCursor(show ? TRUE : FALSE); }
    // Moves the cursor to a screen point; E_FAIL when the system refuses.
    TQResult SetMousePosition(PointT<long> const& point) const override;
    // The settings manager this base owns.
    LIniFileManager& GetTheIniFileManager() override { return *mIniFileManager; }
    using LFrameworkApp::GetTheIniFileManager;
    // The answer the main window gives the system for WM_POWERBROADCAST; TRUE here.
    virtual BOOL OnPowerBroadcast(WPARAM event, LPARAM data);

    // Whether the application may end now; the program refuses while an update runs.
    virtual bool AllowApplicationExit() { return true; }
    // Raises the system timer resolution to 1 ms, names the main window's class and registers
    // for the exit request; 0.
    TQResult RunApplicationStartup();
    // Restores the timer resolution; 0.
    TQResult RunApplicationTerminate();
    // The exit request: nothing while AllowApplicationExit refuses; otherwise the framework's
    // own handling, then WM_CLOSE to the shell's main window and WM_QUIT for the loop.
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;

    // ---- Windows (WindowCreationWin.cpp) ----

    // The renderer type (LRenderer::RendererType) of the main window and of windows with a
    // parent window.
    virtual int GetRendererType() const { return LRenderer::GDIPlus; }
    // The main window for the main control's layout: titled with the vendor, style and outer
    // rectangle from the layout, the application icon, the renderer of that type, the saved
    // placement restored and fitted to the screen. Not shown. 0, or E_FAIL when the window
    // cannot be made; throws when the main control has no descriptor.
    TQResult CreateMainWindow(LRenderer::RendererType type);
    // A further window whose client area is the control's rectangle (without a parent; the
    // window is owned by the active window and shares its renderer) or the named control's
    // layout (with a parent window, which owns it; the window becomes the shell's main window
    // and is shown). Moved into the work area; not shown without a parent. The new root
    // window's index, or E_FAIL.
    TQResult CreateRootWindow(RCPtr<LControl> const& control, bool independent, bool closeBox, bool minimizeBox,
                              bool maximizeBox, HWND parent, StringT<> const& name);
    TQResult CreateRootWindow(RCPtr<LControl> const& control, bool closeBox, bool minimizeBox, bool maximizeBox)
    {
        return CreateRootWindow(control, true, closeBox, minimizeBox, maximizeBox, nullptr, StringT<>());
    }
    // The control in a dialog-framed window owned by the active window, run modally; the
    // result it was closed with, or E_FAIL.
    TQResult RunModal(RCPtr<LControl> const& control, bool closeBox);
    // The factory's control of that name, without a root window.
    RCPtr<LControl> CreateRootControl(StringT<> const& name);
    // Applies the saved placement ("WP", 44 bytes), restores a minimised main window, and keeps
    // it on the screen: cut to the screen's size, corrected by the root control, moved inside.
    void FixupWindowSizeAndPosition();

    // The language id that GetLocale reports, set once by the program's entry; the user's
    // default until then.
    static void SetProgramLocale(unsigned long locale);
    static unsigned long GetProgramLocale();
    // Reads a LOGFONTW as GetSystemFont reports it.
    static void ReadLogFont(LOGFONTW const& font, StringT<>& faceName, float& size, int& style);

protected:
    // The settings manager is made and started with the program's folder.
    LApplicationBaseWin(RCPtr<LControlFactory> const& controlFactory, RCPtr<LStringTable> const& frameworkStrings,
                        StringT<> const& commandLine);
    ~LApplicationBaseWin() override;

    // The settings manager this base owns.
    LIniFileManager& SettingsManager() const { return *mIniFileManager; }

private:
    ElapsedSeconds mElapsed;
    RCPtr<LIniFileManager> mIniFileManager;
};

}  // namespace TQ
