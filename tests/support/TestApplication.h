// An application object for tests: every platform and application service answers from
// values the test sets, and what the framework asks of it (message boxes) is recorded.
//
// Folders 0 to 4 lie below a temporary folder of its own ("bin", "Resources", "Shared",
// "User", "Home", created), unless a program folder is given for folder 0. The clocks stand
// still until the test advances them; the millisecond clock is 32 bits wide and wraps.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/Controls/StatusBar.h"
#include "TQFramework/IniFileManager/IniFileManager.h"
#include "tests/support/TempFolder.h"

class TestApplication : public TQ::LFrameworkApp {
public:
    struct Setup {
        TQ::RCPtr<TQ::LControlFactory> controlFactory;
        TQ::RCPtr<TQ::LStringTable> frameworkStrings;
        TQ::StringT<> commandLine;
        // Folder 0; empty for "bin" in the application's own temporary folder.
        TQ::StringT<> programFolder;
    };

    struct RecordedMessageBox {
        std::string text;
        std::string caption;
        TQ::MessageBoxType type;
    };

    explicit TestApplication(Setup const& setup = Setup());
    // Only folder 0 given, as the engine's tests use it.
    explicit TestApplication(TQ::StringT<> programFolder);
    ~TestApplication() override;

    static TQ::RCPtr<TestApplication> Create(Setup const& setup = Setup())
    {
        return TQ::RCPtr<TestApplication>(new TestApplication(setup));
    }

    // Settable services.
    TQ::StringT<> vendor = "Test Vendor", product = "Test Product", productVersion = "1.0.0";
    TQ::StringT<> iniFileVersion = "1_0_0", appName = "TestApp", mainControlName = "mainControl";
    unsigned long locale = 9;
    TQ::RectT<long> desktopRect = TQ::RectT<long>(0, 0, 1280, 1024);
    // GetCursorHandle answers by name; 0 for a name not here.
    std::map<std::string, unsigned long> cursorHandles;
    // MessageBox answers this and records the box.
    long messageBoxAnswer = 1;
    mutable std::vector<RecordedMessageBox> messageBoxes;
    // GetMousePosition answers this; SetMousePosition moves it.
    mutable TQ::PointT<long> mousePosition;
    long cursorDisplayCount = 0;
    TQ::DateTime dateTime;
    // GetSystemFont answers these; with systemFontFails a failure and cleared outputs.
    TQ::StringT<> systemFontName = "DejaVu Sans";
    float systemFontSize = 13.0f;
    int systemFontStyle = 0;
    bool systemFontFails = false;
    // Like the macOS base, GetKeyState then returns 0 without writing its outputs.
    bool keyStateLeavesOutputs = false;
    // GetIniFileHandle answers by id; 0 for an id not here.
    std::map<TQ::IniFileID, int> iniFileHandles;
    // GetStatusBar answers this.
    TQ::RCPtr<TQ::LStatusBar> statusBar;

    // Held keys and buttons (virtual keys 1 left, 2 right, 4 middle button).
    void SetKeyState(TQ::VirtualKey key, bool down, bool toggled = false) { mKeys[key] = {down, toggled}; }
    // Both clocks move on; the millisecond clock wraps at 2^32.
    void AdvanceClock(std::uint32_t milliseconds);
    void SetSystemTimeMSecs(std::uint32_t milliseconds) { mMilliseconds = milliseconds; }
    void SetFolder(int folderId, TQ::StringT<> const& path) { mFolders[folderId] = path; }
    // The application font, which applying a skin sets in the real application.
    void SetApplicationFont(TQ::RCPtr<TQ::LFont> const& font) { SetFont(font); }

    TQ::StringT<> GetVendorString() const override { return vendor; }
    TQ::StringT<> GetProductString() const override { return product; }
    TQ::StringT<> GetProductVersion() const override { return productVersion; }
    TQ::StringT<> GetIniFileVersion() const override { return iniFileVersion; }
    TQ::StringT<> GetAppName() const override { return appName; }
    TQ::StringT<> GetMainControlName() const override { return mainControlName; }
    unsigned long GetCursorHandle(TQ::StringT<> const& name) override;
    unsigned long GetLocale() const override { return locale; }
    TQ::TQResult GetSystemFont(TQ::StringT<>& faceName, float& size, int& style) const override;
    TQ::RectT<long> GetDesktopRect() const override { return desktopRect; }
    // Ids 0 to 4; another id throws the out-of-range exception "Unknown Path ID.".
    TQ::StringT<> GetFolder(int folderId) const override;
    double GetSystemTime() override { return mSeconds; }
    unsigned long GetSystemTimeMSecs() override { return mMilliseconds; }
    TQ::TQResult GetSystemDateTime(TQ::DateTime& out) override;
    TQ::TQResult GetKeyState(TQ::VirtualKey key, bool& down, bool& toggled) const override;
    long MessageBox(TQ::StringT<> const& text, TQ::StringT<> const& caption, TQ::MessageBoxType type) const override;
    long ShowMouseCursor(bool show) override { return cursorDisplayCount += show ? 1 : -1; }
    TQ::TQResult SetMousePosition(TQ::PointT<long> const& point) const override;
    TQ::PointT<long> GetMousePosition() const override { return mousePosition; }
    // A settings manager of the build's backend, made at the first request and not initialised.
    TQ::LIniFileManager& GetTheIniFileManager() override;
    using LFrameworkApp::GetTheIniFileManager;
    int GetIniFileHandle(TQ::IniFileID id) const override;
    void RunApplicationEventLoop() override {}
    TQ::RCPtr<TQ::LStatusBar> GetStatusBar() override { return statusBar; }

private:
    struct KeyState {
        bool down, toggled;
    };

    std::unique_ptr<TempFolder> mTempFolder;
    std::map<int, TQ::StringT<>> mFolders;
    std::map<TQ::VirtualKey, KeyState> mKeys;
    TQ::RCPtr<TQ::LIniFileManager> mIniFileManager;
    double mSeconds = 0;
    std::uint32_t mMilliseconds = 0;
};
