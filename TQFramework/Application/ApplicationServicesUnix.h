// The application object's services in the Linux build: version data from the build, the
// folders of the freedesktop layout, the language id from the POSIX locale, the clocks, the
// GTK interface font, the desktop work area, message boxes, cursors and the mouse.
//
// The program's application base derives from this class. Services that need a display
// (message boxes, mouse, cursor) answer without one: a message box is written to stderr and
// answered OK, the mouse stands at (0, 0) with no button held, moving it fails.
// User-interface thread only.
#pragma once

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/IniFileManager/IniFileManager.h"

namespace TQ {

// What the shell needs before the application object exists (resources, start-up alerts);
// the application object answers with the same.
namespace UnixServices {
StringT<> VendorString();
StringT<> ProductString();
StringT<> Folder(int folderId);
unsigned long Locale();
long ShowMessageBox(StringT<> const& text, StringT<> const& caption, MessageBoxType type);
}  // namespace UnixServices

class LApplicationServicesUnix : public LFrameworkApp {
public:
    // The vendor, product and version given by the build.
    StringT<> GetVendorString() const override;
    StringT<> GetProductString() const override;
    StringT<> GetProductVersion() const override;
    // The product name.
    StringT<> GetAppName() const override;
    // The Windows language id of the first of LC_ALL, LC_MESSAGES and LANG that is set:
    // en 9, fr 12, de 7, ja 17, it 16, ko 18, es 10, zh_CN and zh_SG 2052, zh_TW, zh_HK and
    // zh_MO 3076, other zh 4, anything else (C, unset) 9.
    unsigned long GetLocale() const override;
    // The GTK interface font ("Sans 10" without a display) as fontconfig matches it for the
    // user's language: family, size in points, style 0.
    TQResult GetSystemFont(StringT<>& faceName, float& size, int& style) const override;
    // The work area of the primary monitor; empty without a display.
    RectT<long> GetDesktopRect() const override;
    // 0 the program's folder, 1 folder 0 and "/../Resources", 2 the first folder of
    // $XDG_DATA_DIRS and 3 $XDG_DATA_HOME (default ~/.local/share), each followed by the vendor
    // and the product made legal file names and created when missing (a failure is ignored),
    // 4 $HOME; another id throws "Unknown Path ID.".
    StringT<> GetFolder(int folderId) const override;
    // Seconds since construction, summed from the millisecond clock's steps so that its wrap
    // does no harm.
    double GetSystemTime() override;
    // The monotonic clock in milliseconds, wrapping at 2^32.
    unsigned long GetSystemTimeMSecs() override;
    // Local time; the day of the week runs from 1 Monday to 7 Sunday.
    TQResult GetSystemDateTime(DateTime& dateTime) override;
    // Returns 0 and leaves both outputs as they are: key states come with the events.
    TQResult GetKeyState(VirtualKey key, bool& down, bool& toggled) const override;
    // A modal stop alert: the caption as its main text, the text below it; OK, and Cancel
    // when any of the type's low four bits is set. 1 for OK, 2 for Cancel; closing the alert
    // is Cancel when it has one, else OK.
    long MessageBox(StringT<> const& text, StringT<> const& caption, MessageBoxType type) const override;
    // The theme cursor id of a "UI_CURSOR_" name (ThemeCursorsUnix.h); 0, the arrow, for others.
    unsigned long GetCursorHandle(StringT<> const& name) override;
    // Counts shows and hides as the display count; the cursor is hidden over the
    // application's windows while the count is negative.
    long ShowMouseCursor(bool show) override;
    // Moves the pointer to a screen point; a failure without a display.
    TQResult SetMousePosition(PointT<long> const& point) const override;
    // The pointer's screen position and the buttons held (1 left, 2 middle, 4 right).
    PointT<long> GetMousePosition() const override;
    unsigned long GetMouseButtonsState() const override;
    // The settings manager this base owns, made and initialised at the first request.
    LIniFileManager& GetTheIniFileManager() override;
    using LFrameworkApp::GetTheIniFileManager;
    // Cursor resources by number do not exist here: says so on stderr and returns 0.
    unsigned long LoadCursor(short id) const;

protected:
    LApplicationServicesUnix(RCPtr<LControlFactory> const& controlFactory, RCPtr<LStringTable> const& frameworkStrings,
                             StringT<> const& commandLine);

private:
    std::uint32_t mTimeStamp;
    double mElapsedSeconds = 0.0;
    long mCursorDisplayCount = 0;
    RCPtr<LIniFileManager> mIniFileManager;
};

}  // namespace TQ
