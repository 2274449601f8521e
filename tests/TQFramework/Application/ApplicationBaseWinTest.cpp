/*
 * Tests the Windows application base and its helpers against the real system. Most tests build a
 * ShellTestApplication through MakeApp, optionally with a string table, and compare its answers
 * with direct Win32 calls: module path, keyboard state, stock cursors, system time. KeyStates
 * saves and restores the thread's keyboard state, MousePositionOnceSettled polls until the cursor
 * has moved, and MessageBoxAnswerer presses a message box's button from a second thread. The last
 * test pairs an ExitingApplication with an ExitRequestShell whose message-only main window records
 * WM_CLOSE, checking that an exit request closes that window only when allowed.
 */
#include <atomic>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "ShellTestApplicationWin.h"
#include "TQFramework/Application/StartupTextsWin.h"
#include "TQFramework/Application/VersionWin.h"
#include "TQFramework/Application/WinAppWin.h"
#include "TQFramework/Notification/NotificationCenter.h"
#include "TQFramework/Utilities/Storage/TQFile.h"
#include "tests/support/FakeWindowServices.h"

namespace TQ {
namespace {

// The table defaults to null. While an app built with a table exists, the start-up error texts are
// taken from that table.
RCPtr<ShellTestApplication> MakeApp(RCPtr<LStringTable> const& strings = RCPtr<LStringTable>())
{
    return RCPtr<ShellTestApplication>(new ShellTestApplication(strings));
}

std::string FolderOfThisProgram()
{
    // Zero-filled so that a failing GetModuleFileNameW leaves an empty path.
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring text(path);
    // Keeps everything before the last backslash; a path ending in \prog.exe gives the folder
    // above it.
    return StringT<>(text.substr(0, text.rfind(L'\\')).c_str()).Narrow();
}

TEST(ApplicationBaseWin, UniqueInstanceNameIsBuiltOnce)
{
    EXPECT_STREQ(GetUniqueInstanceName(), L"Ravik_Flashwright");
    // EXPECT_EQ on two pointers compares addresses, so this checks that the same buffer comes back
    // on each call.
    EXPECT_EQ(GetUniqueInstanceName(), GetUniqueInstanceName());
}

TEST(ApplicationBaseWin, StartupErrorTextWithoutAndWithTheFrameworkTable)
{
    // With no application existing, the built-in text is used, with the code appended in
    // parentheses.
    EXPECT_EQ(GetStartupErrorText(902).Narrow(),
              "The application encountered problems during startup and will now close.  (Error code = 902)");
    RCPtr<LStringTable> const strings = LStringTable::Create(
        {{"EXCEPTION_ID", "The application has encountered Error ID %d.  Please contact Zelvo Technical Support."}});
    // While this app exists, its table's EXCEPTION_ID text is used, with %d replaced by the code.
    RCPtr<ShellTestApplication> const app = MakeApp(strings);
    EXPECT_EQ(GetStartupErrorText(900).Narrow(),
              "The application has encountered Error ID 900.  Please contact Zelvo Technical Support.");
}

TEST(ApplicationBaseWin, StartupErrorTableTextsAreDataNotFormats)
{
    // Only the first %d is replaced, while %s, %n and the second %d pass through as text. Code 7
    // gives "%s %n 7 %d".
    RCPtr<LStringTable> const strings = LStringTable::Create({{"EXCEPTION_ID", "%s %n %d %d"}});
    RCPtr<ShellTestApplication> const app = MakeApp(strings);
    EXPECT_EQ(GetStartupErrorText(7).Narrow(), "%s %n 7 %d");
}

TEST(ApplicationBaseWin, StartupErrorMessageTakesEachTableTextItHas)
{
    // With a null table, both the text and the caption are the built-in ones.
    StartupErrorMessage const builtIn = GetStartupErrorMessage(nullptr);
    EXPECT_EQ(builtIn.text.Narrow(), "The application encountered problems during startup and will now close.");
    EXPECT_EQ(builtIn.caption.Narrow(), "Error");
    RCPtr<LStringTable> const onlyText = LStringTable::Create({{"STARTUP_ERROR", "Start-up failed"}});
    // A table holding only STARTUP_ERROR supplies the text, while the caption falls back to the
    // built-in one.
    StartupErrorMessage const mixed = GetStartupErrorMessage(onlyText.Get());
    EXPECT_EQ(mixed.text.Narrow(), "Start-up failed");
    EXPECT_EQ(mixed.caption.Narrow(), "Error");
}

TEST(Version, QueryPathNamesLanguageAndCodePageInLowerCaseHex)
{
    // Language and code page each become four lower-case hex digits, so 0x0C0A and 0x04E4 give
    // 0c0a04e4.
    EXPECT_EQ(Version::QueryPath({0x0409, 0x04B0}, L"ProductName").Narrow(), "\\StringFileInfo\\040904b0\\ProductName");
    EXPECT_EQ(Version::QueryPath({0x0C0A, 0x04E4}, L"CompanyName").Narrow(), "\\StringFileInfo\\0c0a04e4\\CompanyName");
}

TEST(Version, TranslationChoice)
{
    using T = Version::Translation;
    T const germanOnly[] = {{0x0407, 1200}};
    T const mixed[] = {{0x040C, 1200}, {0x0809, 1252}, {0x0407, 1200}};
    // Each case gives the entries, the user and system language ids, and the expected entry,
    // compared by address.
    struct Case {
        T const* entries;
        std::size_t count;
        LANGID user, system;
        T const* expected;
    } const cases[] = {
        {germanOnly, 1, 0x0409, 0x0409, &germanOnly[0]},  // nothing fits: the first entry
        {mixed, 3, 0x0C07, 0x0409, &mixed[2]},            // Austrian German: the primary language counts
        {mixed, 3, 0x0411, 0x040C, &mixed[0]},            // the system's language next
        {mixed, 3, 0x0411, 0x0412, &mixed[1]},            // then English
        {mixed, 0, 0x0409, 0x0409, nullptr},
    };
    // Comparing pointers checks that ChooseTranslation returns an element of the given array; with
    // a count of 0 it returns null.
    for (Case const& c : cases)
        EXPECT_EQ(Version::ChooseTranslation(c.entries, c.count, c.user, c.system), c.expected);
}

TEST(Version, ReadsTheProgramsGermanOnlyResource)
{
    // A null module name gives the running executable's handle, so this reads the test program's
    // own version resource.
    Version const version(GetModuleHandleW(nullptr));
    EXPECT_EQ(version.get_company_name().Narrow(), "Telso:Shell Test");
    EXPECT_EQ(version.get_product_name().Narrow(), "Shell/Tests");
    EXPECT_EQ(version.get_product_version().Narrow(), "1.2.3.4");
    // A key missing from the chosen translation's string table gives an empty text.
    EXPECT_TRUE(version.GetStringFileInfoValue(L"LegalCopyright").IsEmpty());
}

TEST(ApplicationBaseWin, VersionStringsComeFromTheProgram)
{
    // The app's strings match the version resource read in the test above, and the app name equals
    // the product name.
    RCPtr<ShellTestApplication> const app = MakeApp();
    EXPECT_EQ(app->GetVendorString().Narrow(), "Telso:Shell Test");
    EXPECT_EQ(app->GetProductString().Narrow(), "Shell/Tests");
    EXPECT_EQ(app->GetAppName().Narrow(), "Shell/Tests");
    EXPECT_EQ(app->GetProductVersion().Narrow(), "1.2.3.4");
}

TEST(ApplicationBaseWin, Folders)
{
    RCPtr<ShellTestApplication> const app = MakeApp();
    // Id 0 is the folder holding the test executable.
    EXPECT_EQ(app->GetFolder(0).Narrow(), FolderOfThisProgram());
    EXPECT_EQ(app->GetFolder(1).Narrow(), "::");
    // Ids 2 and 3 end in vendor and product folders with ':' and '/' replaced by '_', and those
    // folders exist once asked for.
    for (int id : {2, 3}) {
        StringT<> const folder = app->GetFolder(id);
        std::string const text = folder.Narrow();
        std::string const tail = "\\Telso_Shell Test\\Shell_Tests";
        ASSERT_GT(text.size(), tail.size()) << id;
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << id;
        EXPECT_TRUE(File::PathExists(folder)) << id;
        // Removes the product folder and then its vendor parent, so the next run starts without
        // them. RemoveDirectoryW only removes empty folders.
        RemoveDirectoryW(folder.CStr());
        RemoveDirectoryW(File::StripFileName(folder).CStr());
    }
    EXPECT_FALSE(app->GetFolder(4).IsEmpty());
    // An unknown id throws std::out_of_range, and only the start of the message is checked.
    try {
        app->GetFolder(5);
        ADD_FAILURE() << "no exception";
    } catch (std::out_of_range const& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Out of Range : Unknown Path ID.", 0), 0u) << error.what();
    }
}

TEST(ApplicationBaseWin, LocaleIsTheOneTheEntryChose)
{
    RCPtr<ShellTestApplication> const app = MakeApp();
    // Before any SetProgramLocale call, the locale is the low 16 bits of the user's default LCID.
    EXPECT_EQ(app->GetLocale(), GetUserDefaultLCID() & 0xFFFF);
    LApplicationBaseWin::SetProgramLocale(0x0407);
    EXPECT_EQ(app->GetLocale(), 0x0407u);
    LApplicationBaseWin::SetProgramLocale(~0UL);
}

TEST(ApplicationBaseWin, LogFontReading)
{
    // The expected size is |height| × 0.75, so -11 gives 8.25. The style sums 1 for weight 700 or
    // more, 2 italic, 4 underline and 8 strike-out, so 900 with strike-out gives 9.
    struct Case {
        LONG height, weight;
        BYTE italic, underline, strikeOut;
        float size;
        int style;
    } const cases[] = {
        {-12, 700, 1, 0, 0, 9.0f, 3},
        {16, 400, 0, 1, 1, 12.0f, 12},
        {-11, 699, 0, 0, 0, 8.25f, 0},
        {-13, 900, 0, 0, 1, 9.75f, 9},
    };
    for (Case const& c : cases) {
        LOGFONTW font = {};
        font.lfHeight = c.height;
        font.lfWeight = c.weight;
        font.lfItalic = c.italic;
        font.lfUnderline = c.underline;
        font.lfStrikeOut = c.strikeOut;
        std::wcscpy(font.lfFaceName, L"Tahoma");
        StringT<> name;
        // Seeded with -1 so the test fails if ReadLogFont leaves them unset.
        float size = -1;
        int style = -1;
        LApplicationBaseWin::ReadLogFont(font, name, size, style);
        EXPECT_EQ(name.Narrow(), "Tahoma");
        EXPECT_FLOAT_EQ(size, c.size) << c.height;
        EXPECT_EQ(style, c.style) << c.height;
    }
}

TEST(ApplicationBaseWin, SystemFontAndWorkArea)
{
    RCPtr<ShellTestApplication> const app = MakeApp();
    StringT<> name;
    float size = 0;
    int style = -1;
    // Checked only for plausibility, because the system font and work area depend on the machine.
    EXPECT_EQ(app->GetSystemFont(name, size, style), Result::OK);
    EXPECT_FALSE(name.IsEmpty());
    EXPECT_GT(size, 0.0f);
    RectT<long> const work = app->GetDesktopRect();
    EXPECT_GT(work.width, 0);
    EXPECT_GT(work.height, 0);
}

TEST(ApplicationBaseWin, ElapsedSecondsSurviveTheClockWrap)
{
    // Starts from a tick count of 1000 ms. Advance takes a newer count and returns the total
    // seconds elapsed since construction.
    LApplicationBaseWin::ElapsedSeconds clock(1000);
    EXPECT_DOUBLE_EQ(clock.Advance(2500), 1.5);
    // Passing the same count again still gives 1.5, because the total has not changed.
    EXPECT_DOUBLE_EQ(clock.Advance(2500), 1.5);

    LApplicationBaseWin::ElapsedSeconds wrapping(0xFFFFFC18u);  // 1000 ms before the wrap
    // Unsigned 32-bit arithmetic across the wrap: 0xFFFFFC18 is 1000 ms short of it, so the count
    // 1000 means 2000 ms, which is 2.0 s.
    EXPECT_DOUBLE_EQ(wrapping.Advance(1000), 2.0);
    EXPECT_DOUBLE_EQ(wrapping.Advance(500), 1.5);  // a clock read late counts back, as a signed step
}

TEST(ApplicationBaseWin, DateTimeIsUtc)
{
    RCPtr<ShellTestApplication> const app = MakeApp();
    DateTime ours;
    SYSTEMTIME system;
    ::GetSystemTime(&system);
    EXPECT_EQ(app->GetSystemDateTime(ours), Result::OK);
    EXPECT_EQ(ours.year, system.wYear);
    EXPECT_EQ(ours.month, system.wMonth);
    EXPECT_EQ(ours.day, system.wDay);
    EXPECT_EQ(ours.dayOfWeek, system.wDayOfWeek);
}

// The thread's key states are set as the system would set them.
class KeyStates {
public:
    // Saves all 256 key bytes on construction and restores them on destruction, so one test's
    // changes do not reach later tests.
    KeyStates() { GetKeyboardState(mSaved); }
    ~KeyStates() { SetKeyboardState(mSaved); }
    // Changes one key's byte and leaves the other 255 as they were.
    void Set(int key, BYTE state)
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[key] = state;
        SetKeyboardState(keys);
    }

private:
    BYTE mSaved[256];
};

TEST(ApplicationBaseWin, KeyStates)
{
    RCPtr<ShellTestApplication> const app = MakeApp();
    KeyStates keys;
    struct Case {
        BYTE state;
        bool down, toggled;
    } const cases[] = {{0x00, false, false}, {0x80, true, false}, {0x01, false, true}, {0x81, true, true}};
    for (Case const& c : cases) {
        keys.Set('A', c.state);
        // Seeded with the opposite of the expected values, so an output left untouched fails.
        bool down = !c.down, toggled = !c.toggled;
        EXPECT_EQ(app->GetKeyState('A', down, toggled), Result::OK);
        EXPECT_EQ(down, c.down) << int(c.state);
        EXPECT_EQ(toggled, c.toggled) << int(c.state);
    }
}

TEST(ApplicationBaseWin, MouseButtonsWithoutAWindowComeFromTheKeyStates)
{
    RCPtr<ShellTestApplication> const app = MakeApp();
    KeyStates keys;
    keys.Set(VK_LBUTTON, 0);
    keys.Set(VK_RBUTTON, 0);
    keys.Set(VK_MBUTTON, 0);
    // Without a window the button bits come from the key states. Left is 1, right is 4, and all
    // three give 7, which leaves 2 for middle.
    EXPECT_EQ(app->GetMouseButtonsState(), 0u);
    keys.Set(VK_RBUTTON, 0x80);
    EXPECT_EQ(app->GetMouseButtonsState(), 4u);
    keys.Set(VK_LBUTTON, 0x80);
    keys.Set(VK_MBUTTON, 0x80);
    EXPECT_EQ(app->GetMouseButtonsState(), 7u);
}

TEST(ApplicationBaseWin, WithAnActiveWindowTheMouseIsThatWindows)
{
    RCPtr<ShellTestApplication> const app = MakeApp();
    KeyStates keys;
    keys.Set(VK_LBUTTON, 0);
    keys.Set(VK_RBUTTON, 0x80);
    keys.Set(VK_MBUTTON, 0);
    TQTest::FakeWindowServices window(RectT<long>(300, 200, 100, 80));
    window.mouse = PointT<long>(15, 25);
    window.buttons = MouseButtons::Left;
    // The window's position plus the window-relative point gives (300+15, 200+25).
    EXPECT_EQ(app->GetMousePosition(), PointT<long>(315, 225));
    // Left only (1), taken from the window, even though the key states say right is down.
    EXPECT_EQ(app->GetMouseButtonsState(), 1u);
    window.active = false;
    EXPECT_EQ(app->GetMouseButtonsState(), 4u) << "no window active: the key states";
}

unsigned long Stock(LPCSTR id)
{
    // Stock cursors are shared handles, so loading one twice gives equal values. The handle is
    // narrowed to unsigned long to compare with GetCursorHandle.
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(LoadCursorA(nullptr, id)));
}

TEST(ApplicationBaseWin, CursorNames)
{
    RCPtr<ShellTestApplication> const app = MakeApp();
    struct Case {
        char const* name;
        LPCSTR id;
    } const cases[] = {
        {"UI_CURSOR_ARROW", IDC_ARROW},
        {"UI_CURSOR_IBEAM", IDC_IBEAM},
        {"UI_CURSOR_WAIT", IDC_WAIT},
        {"UI_CURSOR_CROSS", IDC_CROSS},
        {"UI_CURSOR_UP_ARROW", IDC_UPARROW},
        {"UI_CURSOR_SIZE_ALL", IDC_SIZEALL},
        {"UI_CURSOR_SIZE_NWSE", IDC_SIZENWSE},
        {"UI_CURSOR_SIZE_NESW", IDC_SIZENESW},
        {"UI_CURSOR_SIZE_WE", IDC_SIZEWE},
        {"UI_CURSOR_SIZE_NS", IDC_SIZENS},
        {"UI_CURSOR_NO_DROP", IDC_NO},
        {"UI_CURSOR_HAND", IDC_HAND},
        {"UI_CURSOR_APP_STARTING", IDC_APPSTARTING},
        {"UI_CURSOR_HELP", IDC_HELP},
        {"UI_CURSOR_MAG", IDC_ARROW},
        {"ui_cursor_ibeam", IDC_ARROW},
        {"", IDC_ARROW},
    };
    // Unknown names, including a lower-case spelling and an empty name, fall back to the arrow.
    for (Case const& c : cases) {
        EXPECT_NE(Stock(c.id), 0u) << c.name;
        EXPECT_EQ(app->GetCursorHandle(c.name), Stock(c.id)) << c.name;
    }
    // If two stock ids gave the same handle, a wrong fallback to the arrow could pass unnoticed;
    // this rules that out for one pair.
    EXPECT_NE(Stock(IDC_SIZENWSE), Stock(IDC_ARROW));
}

TEST(ApplicationBaseWin, ProgramCursorAndIcon)
{
    RCPtr<ShellTestApplication> const app = MakeApp();
    // Cursor 102 is among the test program's resources and 103 is not; a missing cursor gives 0.
    EXPECT_NE(app->LoadCursor(102), 0u);
    EXPECT_EQ(app->LoadCursor(103), 0u);
    EXPECT_NE(app->GetAppIcon(), nullptr);
}

// Wine hands a cursor warp to the X server and reads the position back from it, so a busy
// machine may report the old position for a moment: wait (bounded) for the expected one.
PointT<long> MousePositionOnceSettled(ShellTestApplication const& app, PointT<long> const& expected)
{
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    PointT<long> read = app.GetMousePosition();
    while ((read.x != expected.x || read.y != expected.y) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        read = app.GetMousePosition();
    }
    return read;
}

TEST(ApplicationBaseWin, MouseCursorDisplayCountAndPosition)
{
    RCPtr<ShellTestApplication> const app = MakeApp();
    // ShowCursor's display counter: hiding from 0 gives -1, and showing again gives 0.
    EXPECT_EQ(app->ShowMouseCursor(false), -1);
    EXPECT_EQ(app->ShowMouseCursor(true), 0);
    for (PointT<long> const point : {PointT<long>(100, 120), PointT<long>(7, 300)}) {
        ASSERT_EQ(app->SetMousePosition(point), Result::OK);
        PointT<long> const read = MousePositionOnceSettled(*app, point);
        EXPECT_EQ(read.x, point.x);
        EXPECT_EQ(read.y, point.y);
    }
}

// Presses a button of the message box with this caption once it shows; from another thread,
// as a user would.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer(wchar_t const* caption, int button)
        : mThread([this, caption, button] {
              // Up to 500 tries 10 ms apart, about five seconds in all, ending early once the
              // destructor sets mStop.
              for (int tries = 0; tries < 500 && !mStop; ++tries) {
                  // #32770 is the system dialog class that message boxes use; the box is found by
                  // its caption.
                  if (HWND const box = FindWindowW(L"#32770", caption)) {
                      // WM_COMMAND carrying a button id closes the box as that button would, so
                      // MessageBox returns that id.
                      PostMessageW(box, WM_COMMAND, button, 0);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {}
    ~MessageBoxAnswerer()
    {
        // Stops the search if no box ever appeared, then joins before the members are destroyed.
        mStop = true;
        mThread.join();
    }

private:
    // Declared before mThread, so it is initialised before the thread starts reading it.
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

TEST(ApplicationBaseWin, MessageBoxTypeIsTheStyleAndTheAnswerTheButton)
{
    RCPtr<ShellTestApplication> const app = MakeApp();
    {
        MessageBoxAnswerer const answer(L"Shell test yes-no", IDNO);
        // MessageBox blocks this thread until the answerer, already searching, presses No.
        EXPECT_EQ(app->MessageBox("Continue?", "Shell test yes-no", MB_YESNO | MB_ICONQUESTION), IDNO);
    }
    {
        MessageBoxAnswerer const answer(L"Shell test error", IDOK);
        EXPECT_EQ(app->MessageBox("It failed.", "Shell test error", kMessageBoxErrorOK), IDOK);
    }
}

TEST(ApplicationBaseWin, SettingsManagerIsStartedWithTheProgramsFolder)
{
    RCPtr<ShellTestApplication> const app = MakeApp();
    // A second Initialize with an empty folder returns 1 instead of loading again.
    EXPECT_EQ(app->SettingsManager().Initialize(StringT<>()), 1);  // already loaded
}

TEST(ApplicationBaseWin, PowerEventsAreAcceptedByDefault)
{
    RCPtr<ShellTestApplication> const app = MakeApp();
    // PBT_APMQUERYSUSPEND asks permission to suspend, and TRUE grants it.
    EXPECT_EQ(app->OnPowerBroadcast(PBT_APMQUERYSUSPEND, 0), TRUE);
}

// The exit request, with a shell whose main window records the messages it gets.
class ExitingApplication : public ShellTestApplication {
public:
    // The test toggles this to make AllowApplicationExit refuse or accept the exit.
    bool allowExit = true;
    bool AllowApplicationExit() override { return allowExit; }
};

class ExitRequestShell : public CWinApp {
public:
    ExitRequestShell()
    {
        WNDCLASSW windowClass = {};
        // Record receives every message sent to the window but keeps only WM_CLOSE.
        windowClass.lpfnWndProc = &Record;
        windowClass.hInstance = m_hInstance;
        windowClass.lpszClassName = L"ExitRequestMainWindow";
        RegisterClassW(&windowClass);
        // HWND_MESSAGE makes a message-only window that gets messages but is never shown. It
        // becomes the shell's main window, the one the exit request closes.
        m_pMainWnd = CreateWindowExW(0, windowClass.lpszClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     m_hInstance, nullptr);
    }
    ~ExitRequestShell() override
    {
        if (IsWindow(m_pMainWnd))
            DestroyWindow(m_pMainWnd);
    }

    // The messages the main window received, up to the quit message, which ends the reading.
    static std::vector<UINT> Pump()
    {
        sReceived.clear();
        MSG message;
        // Reads without blocking, so an empty queue returns at once with nothing recorded.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // WM_QUIT is recorded, not dispatched, and the loop stops there.
            if (message.message == WM_QUIT) {
                sReceived.push_back(WM_QUIT);
                break;
            }
            DispatchMessageW(&message);
        }
        return sReceived;
    }

private:
    static LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_CLOSE) {
            sReceived.push_back(WM_CLOSE);
            // Returning 0 instead of calling DefWindowProcW keeps the window from being destroyed,
            // so a later request can close it again.
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // Static because Record is a plain window procedure with no object to hold it; Pump clears it
    // on each call.
    static inline std::vector<UINT> sReceived;
};

TEST(ApplicationBaseWin, ExitRequestClosesTheMainWindowAndEndsTheLoopOnceAllowed)
{
    ExitRequestShell shell;
    RCPtr<ExitingApplication> const app(new ExitingApplication);
    // Start-up registers the main window class under the unique instance name, which is checked
    // next.
    ASSERT_EQ(app->RunApplicationStartup(), Result::OK);
    EXPECT_EQ(GetMainWindowClassName(), GetUniqueInstanceName());
    auto const requestExit = [&app] {
        app->GetDefaultNotificationCenter()->PostForBroadcast(LApplicationBaseWin::kExitRequestID,
                                                             RCPtr<LRefCountedObject>());
        // Delivers the posted request at once rather than waiting for a periodic tick.
        app->DeliverPendingNotificationsAllCenters(false);
        return ExitRequestShell::Pump();
    };
    app->allowExit = false;  // an update runs
    // Refused, so no message reaches the window and the pump returns an empty list.
    EXPECT_EQ(requestExit(), std::vector<UINT>());
    app->allowExit = true;
    // Allowed, so the main window gets WM_CLOSE and then WM_QUIT ends the loop.
    EXPECT_EQ(requestExit(), (std::vector<UINT>{WM_CLOSE, WM_QUIT}));
    EXPECT_EQ(app->RunApplicationTerminate(), Result::OK);
}

}  // namespace
}  // namespace TQ
