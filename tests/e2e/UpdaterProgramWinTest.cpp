// RavikUpdaterWin.exe as a user runs it under wine, a separate process beside our setupapi.dll
// and hid.dll, which list one interface path: the named pipe on which this test serves the
// simulated device. Screens are checked by screenshots against the reference images in the
// tree (reference/windows). When the screen changes on purpose, the failed run leaves its
// screenshot in <build>/tests/e2e/failed-screens-windows: look at it, then copy it over the
// reference; a screen without a reference fails with a candidate there, taken two seconds
// after it was awaited.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <thread>

#include "tests/e2e/ChildProcessWin.h"
#include "tests/e2e/ScreenWin.h"
#include "tests/e2e/ServedDeviceWin.h"
#include "tests/e2e/StandInDeviceWin.h"
#include "tests/e2e/UpdaterScreen.h"
#include "tests/support/GdiplusEnvironmentWin.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using namespace e2e;

// A place beside the device picture where a click only closes a menu.
constexpr int kBesideMenusX = 415, kBesideMenusY = 100;

// The program's status when it ends normally, quietly or by the user's hand.
constexpr int kNormalEnd = 1;

// Through wine's pipes a report takes about a millisecond: some five seconds of upload.
constexpr std::size_t kProgressImage = 29 * 5000;
constexpr std::size_t kLongProgressImage = 29 * 25000;  // long enough to go through the menus

// The stand-ins chosen over the system's libraries for the program alone, while this lives.
// Wine reads WINEDLLOVERRIDES from the host's environment, which a Windows program cannot hand
// its child; the program's own DllOverrides key in the prefix does the same.
class StandInOverrides {
public:
    explicit StandInOverrides(std::wstring const& program) : mKey(L"Software\\Wine\\AppDefaults\\" + program)
    {
        for (wchar_t const* library : {L"setupapi", L"hid"})
            RegSetKeyValueW(HKEY_CURRENT_USER, (mKey + L"\\DllOverrides").c_str(), library, REG_SZ, kNativeFirst,
                            sizeof kNativeFirst);
    }
    ~StandInOverrides() { RegDeleteTreeW(HKEY_CURRENT_USER, mKey.c_str()); }
    StandInOverrides(StandInOverrides const&) = delete;
    StandInOverrides& operator=(StandInOverrides const&) = delete;

private:
    static constexpr wchar_t kNativeFirst[] = L"native,builtin";
    std::wstring mKey;
};

// How a program run ended.
struct Ending {
    std::optional<int> status;  // nothing when it still ran at the limit
    bool windowShown = false;
    std::chrono::steady_clock::duration took{};
};

class UpdaterRun : public ::testing::Test {
protected:
    // A copy of the program with the stand-ins and the settings library beside it.
    static void SetUpTestSuite()
    {
        sProgramFolder = new TempFolder;
        for (char const* file : {E2E_UPDATER_PROGRAM, E2E_SETTINGS_LIBRARY, E2E_STAND_IN_SETUPAPI, E2E_STAND_IN_HID})
            fs::copy_file(HostPath(file), sProgramFolder->Path() / fs::path(file).filename());
        sOverrides = new StandInOverrides(fs::path(E2E_UPDATER_PROGRAM).filename().wstring());
    }
    static void TearDownTestSuite()
    {
        delete sOverrides;
        delete sProgramFolder;
        sOverrides = nullptr;
        sProgramFolder = nullptr;
    }

    fs::path WriteFirmware(std::string const& name, std::size_t size = kSmallImage, std::uint16_t version = kFileVersion,
                           std::uint16_t productId = e2e::kProductId)
    {
        mFile = sim::MakeFirmwareFile(Image(size), e2e::kModelName, e2e::kVendorId, productId, version);
        fs::path const path = mFolder.Path() / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<char const*>(mFile.data()), mFile.size());
        return path;
    }

    // Serves the device `device` describes (none for an empty text) and starts the program.
    std::unique_ptr<ChildProcess> Start(std::vector<std::wstring> const& arguments, std::string const& device)
    {
        std::string reason;
        mDevice.reset();
        mDevice = e2e::ServeDevice(device, reason);
        EXPECT_TRUE(mDevice || (device.empty() && reason.empty())) << reason;
        return StartAgain(arguments);
    }

    // Starts the program once more, reaching the device served already.
    std::unique_ptr<ChildProcess> StartAgain(std::vector<std::wstring> const& arguments) const
    {
        ChildProcess::Environment const environment{{e2e::kDevicePipeVariable, mDevice ? mDevice->server.Path() : L""}};
        auto program = std::make_unique<ChildProcess>(sProgramFolder->Path() / fs::path(E2E_UPDATER_PROGRAM).filename(),
                                                      arguments, environment);
        EXPECT_TRUE(program->Started());
        return program;
    }

    // Waits for the program to end, watching for a window meanwhile.
    static Ending RunToEnd(ChildProcess& program, std::chrono::milliseconds limit = 30s)
    {
        Ending ending;
        auto const started = std::chrono::steady_clock::now();
        while (program.Running() && std::chrono::steady_clock::now() - started < limit) {
            ending.windowShown = ending.windowShown || !e2e::VisibleWindows(program.Id()).empty();
            std::this_thread::sleep_for(10ms);
        }
        ending.status = program.Wait(0ms);
        ending.took = std::chrono::steady_clock::now() - started;
        return ending;
    }

    // Every report the program wrote, report id first.
    std::vector<std::vector<std::uint8_t>> Reports() const
    {
        if (!mDevice)
            return {};
        mDevice->server.Settle();
        return mDevice->server.Messages();
    }

    // The program's window, its client area in screen coordinates.
    static e2e::ProgramWindow WaitForWindow(ChildProcess& program)
    {
        for (auto end = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < end && program.Running();
             std::this_thread::sleep_for(50ms))
            if (auto const window = e2e::FindProgramWindow(program.Id(), kScreenWidth, kScreenHeight))
                return *window;
        ADD_FAILURE() << "no window";
        return {};
    }

    // Waits until `region` of the screen looks like the reference `name` (the first that does
    // within `limit`). On failure the last screenshot and its diff go to the failure folder.
    bool ShowsScreen(e2e::Rect const& screen, std::string const& name, e2e::Rect const& region = kWholeScreen,
                     std::chrono::seconds limit = 15s) const
    {
        e2e::Rect const area{screen.x + region.x, screen.y + region.y, region.width, region.height};
        return e2e::ShowsScreen({HostPath(E2E_REFERENCE_FOLDER), mFolder.Path(), HostPath(E2E_FAILURE_FOLDER)}, area, name, limit);
    }

    // Opens the window's File menu and waits until it looks like the reference `name`. The menu
    // is a window of its own: a click sent to one of its rows before it shows lands on the main window.
    bool OpenFileMenu(e2e::Rect const& client, std::string const& name) const
    {
        e2e::ClickAt(client, kWindowFileTitleX, kWindowTitleY);
        return ShowsScreen(client, name, kWindowMenuArea);
    }

    // Waits until the progress bar's screenshot differs from the one in `from`; the new one is
    // kept as `name`.
    bool BarMovesOn(e2e::Rect const& bar, fs::path const& from, std::string const& name) const
    {
        return e2e::MovesOn(bar, from, mFolder.Path() / name);
    }

    // The device received the file: every byte, the last block padded with zeros, checked and
    // executed.
    void ExpectFileFlashed() const
    {
        ASSERT_TRUE(mDevice);
        mDevice->server.Settle();
        std::vector<std::uint8_t> const image = mDevice->device->ReceivedImage();
        ASSERT_GE(image.size(), mFile.size());
        EXPECT_TRUE(std::equal(mFile.begin(), mFile.end(), image.begin()));
        EXPECT_TRUE(std::all_of(image.begin() + mFile.size(), image.end(), [](std::uint8_t b) { return b == 0; }));
        EXPECT_TRUE(mDevice->device->ImageVerified());
        EXPECT_TRUE(mDevice->device->Executed());
    }

    static TempFolder* sProgramFolder;
    static StandInOverrides* sOverrides;
    TempFolder mFolder;
    std::vector<std::uint8_t> mFile;
    std::unique_ptr<e2e::ServedDevice> mDevice;
};

TempFolder* UpdaterRun::sProgramFolder = nullptr;
StandInOverrides* UpdaterRun::sOverrides = nullptr;

// A window of the test's own laid over the program's.
class CoveringWindow {
public:
    explicit CoveringWindow(e2e::Rect const& area)
        : mWindow(CreateWindowExW(0, L"STATIC", L"cover", WS_POPUP | WS_VISIBLE, area.x, area.y, area.width, area.height,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr))
    {
        Pump();
    }
    ~CoveringWindow() { DestroyWindow(mWindow); }
    CoveringWindow(CoveringWindow const&) = delete;
    CoveringWindow& operator=(CoveringWindow const&) = delete;

    HWND Handle() const { return mWindow; }
    // Handles what came for the window, as its thread would.
    static void Pump()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }

private:
    HWND mWindow;
};

std::wstring FileSwitch(fs::path const& path) { return L"-ABSOLUTE_FIRMWARE_FILE_PATH=" + path.wstring(); }

// Reports of the upload: select (command 0x40 message type 0) and data blocks.
std::size_t UploadReports(std::vector<std::vector<std::uint8_t>> const& reports)
{
    return static_cast<std::size_t>(std::count_if(reports.begin(), reports.end(),
                                                  [](std::vector<std::uint8_t> const& r) { return r.size() > 3 && r[3] == 0x40; }));
}

// --- Without a window ---

TEST_F(UpdaterRun, SilentWithAGoodFileUploadsItByteForByteAndEndsQuietlyWithoutAWindow)
{
    auto program = Start({L"-SILENT", FileSwitch(WriteFirmware("Firmware.bin"))}, e2e::DescribeDevice(kOlderVersion));
    Ending const ending = RunToEnd(*program);
    EXPECT_EQ(ending.status, kNormalEnd);
    EXPECT_FALSE(ending.windowShown);
    ExpectFileFlashed();
}

TEST_F(UpdaterRun, SilentWithAMissingOrDamagedFileEndsAtOnceAndTheDeviceSeesNoReport)
{
    fs::path const damaged = WriteFirmware("Damaged.bin");
    {
        std::fstream file(damaged, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(100);
        file.put('\x7F');  // the CRC no longer matches
    }
    for (fs::path const& file : {mFolder.Path() / "Missing.bin", damaged}) {
        SCOPED_TRACE(file.filename().string());
        auto program = Start({L"-SILENT", FileSwitch(file)}, e2e::DescribeDevice(kOlderVersion));
        Ending const ending = RunToEnd(*program);
        EXPECT_TRUE(ending.status.has_value());
        EXPECT_LT(ending.took, 3s);
        EXPECT_FALSE(ending.windowShown);
        EXPECT_TRUE(Reports().empty());
    }
}

TEST_F(UpdaterRun, SilentIfUpdateNotNeededEndsWithoutAWindowForAnUpToDateDevice)
{
    auto program = Start({L"-SILENT_IF_UPDATE_NOT_NEEDED", FileSwitch(WriteFirmware("Firmware.bin"))},
                         e2e::DescribeDevice(kFileVersion));
    Ending const ending = RunToEnd(*program);
    EXPECT_EQ(ending.status, kNormalEnd);
    EXPECT_FALSE(ending.windowShown);
    auto const reports = Reports();
    EXPECT_FALSE(reports.empty());  // the capability poll
    EXPECT_EQ(UploadReports(reports), 0u);
}

// --- In the window ---

TEST_F(UpdaterRun, SilentIfUpdateNotNeededShowsTheReadyScreenForAnOlderDevice)
{
    auto program = Start({L"-SILENT_IF_UPDATE_NOT_NEEDED", FileSwitch(WriteFirmware("Firmware.bin"))},
                         e2e::DescribeDevice(kOlderVersion));
    e2e::ProgramWindow const window = WaitForWindow(*program);
    EXPECT_TRUE(ShowsScreen(window.client, "ready"));
    EXPECT_EQ(UploadReports(Reports()), 0u);
}

// After the update every way out ends the program: Exit and the window's close request.
TEST_F(UpdaterRun, StartUpdateAutomaticallyOpensInTheUpdateCompletesAndThenEnds)
{
    struct WayOut {
        char const* name;
        std::function<void(e2e::ProgramWindow const&)> take;
    };
    WayOut const waysOut[] = {
        {"Exit", [](e2e::ProgramWindow const& window) { e2e::ClickAt(window.client, kExitX, kExitY); }},
        {"close request", [](e2e::ProgramWindow const& window) { e2e::RequestClose(window.window); }},
    };
    for (WayOut const& wayOut : waysOut) {
        SCOPED_TRACE(wayOut.name);
        auto program = Start({L"-START_UPDATE_AUTOMATICALLY", FileSwitch(WriteFirmware("Firmware.bin"))},
                             e2e::DescribeDevice(kOlderVersion));
        e2e::ProgramWindow const window = WaitForWindow(*program);
        EXPECT_TRUE(ShowsScreen(window.client, "complete"));
        wayOut.take(window);
        EXPECT_EQ(program->Wait(10s), kNormalEnd);
        ExpectFileFlashed();
    }
}

// The progress run: an image large enough that the bar is seen advancing while every way out
// is refused; afterwards Exit ends the program.
TEST_F(UpdaterRun, UpdateShowsItsProgressRefusesToEndMeanwhileAndCompletes)
{
    auto program = Start({FileSwitch(WriteFirmware("Firmware.bin", kProgressImage))}, e2e::DescribeDevice(kOlderVersion));
    e2e::ProgramWindow const window = WaitForWindow(*program);
    ASSERT_TRUE(ShowsScreen(window.client, "ready"));
    e2e::ClickAt(window.client, kUpdateX, kUpdateY);
    ASSERT_TRUE(ShowsScreen(window.client, "in-process", kAboveProgressBar));

    // The bar moves on while every way out is tried: Exit's place (the button is hidden) and
    // the window's close request.
    e2e::Rect const bar{window.client.x + kProgressBar.x, window.client.y + kProgressBar.y, kProgressBar.width,
                        kProgressBar.height};
    fs::path const first = mFolder.Path() / "bar-0.png";
    ASSERT_TRUE(e2e::Screenshot(bar, first));
    ASSERT_TRUE(BarMovesOn(bar, first, "bar-1.png"));
    e2e::ClickAt(window.client, kExitX, kExitY);
    e2e::RequestClose(window.window);
    EXPECT_TRUE(BarMovesOn(bar, mFolder.Path() / "bar-1.png", "bar-2.png"));
    EXPECT_TRUE(program->Running()) << "ended during the update";
    EXPECT_FALSE(mDevice->device->Executed()) << "the upload was over before the ways out were tried";

    EXPECT_TRUE(ShowsScreen(window.client, "complete", kWholeScreen, 60s));
    EXPECT_TRUE(program->Running());
    e2e::ClickAt(window.client, kExitX, kExitY);
    EXPECT_EQ(program->Wait(10s), kNormalEnd);
    ExpectFileFlashed();
}

// The menus during the update: Select Firmware File... and Allow Downgrade disabled, a click
// on Select Firmware File... opens no dialog and File > Exit is refused; afterwards File > Exit
// ends the program.
TEST_F(UpdaterRun, MenusRefuseTheirCommandsDuringTheUpdateAndFileExitEndsItAfter)
{
    auto program =
        Start({FileSwitch(WriteFirmware("Firmware.bin", kLongProgressImage))}, e2e::DescribeDevice(kOlderVersion));
    e2e::ProgramWindow const window = WaitForWindow(*program);
    e2e::Rect const& client = window.client;
    // Waits until the menu is gone: a click sent while it is still open goes to the menu.
    auto const closeMenus = [&] {
        e2e::ClickAt(client, kBesideMenusX, kBesideMenusY);
        EXPECT_TRUE(e2e::AwaitOnlyVisibleWindow(program->Id(), window.window, 10s)) << "the menu stayed open";
    };
    ASSERT_TRUE(ShowsScreen(client, "ready"));
    EXPECT_TRUE(OpenFileMenu(client, "file-menu"));
    closeMenus();

    e2e::ClickAt(client, kUpdateX, kUpdateY);
    ASSERT_TRUE(ShowsScreen(client, "in-process", kAboveProgressBar));
    EXPECT_TRUE(OpenFileMenu(client, "file-menu-during-update"));
    e2e::ClickAt(client, kWindowFileTitleX, kWindowFirstItemY);
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(e2e::VisibleWindows(program->Id()), std::vector<HWND>{window.window}) << "a dialog opened";
    closeMenus();
    e2e::ClickAt(client, kWindowOptionsTitleX, kWindowTitleY);
    EXPECT_TRUE(ShowsScreen(client, "options-menu-during-update", kWindowMenuArea));
    closeMenus();

    e2e::Rect const bar{client.x + kProgressBar.x, client.y + kProgressBar.y, kProgressBar.width, kProgressBar.height};
    ASSERT_TRUE(OpenFileMenu(client, "file-menu-during-update"));
    e2e::ClickAt(client, kWindowFileTitleX, kWindowExitItemY);
    fs::path const afterExit = mFolder.Path() / "bar-after-exit.png";
    ASSERT_TRUE(e2e::Screenshot(bar, afterExit));
    EXPECT_TRUE(BarMovesOn(bar, afterExit, "bar-later.png"));
    EXPECT_TRUE(program->Running()) << "File > Exit ended the update";
    EXPECT_FALSE(mDevice->device->Executed()) << "the upload was over before File > Exit was tried";

    // After the clicks on the menus the Exit button may show a focused look: the screen above
    // the progress bar is compared.
    ASSERT_TRUE(ShowsScreen(client, "complete-above-progress-bar", kAboveProgressBar, 90s));
    EXPECT_TRUE(OpenFileMenu(client, "file-menu"));
    e2e::ClickAt(client, kWindowFileTitleX, kWindowExitItemY);
    EXPECT_EQ(program->Wait(10s), kNormalEnd);
    ExpectFileFlashed();
}

// After an update a newer file is chosen through File > Select Firmware File... and the
// system's open dialog (its path typed into the file name); the ready screen shows its version
// and Update uploads it, the bar starting again from 0.
TEST_F(UpdaterRun, ANewerFileChosenAfterAnUpdateUpdatesAgainFromTheStart)
{
    auto program = Start({FileSwitch(WriteFirmware("Firmware.bin"))}, e2e::DescribeDevice(kOlderVersion));
    e2e::ProgramWindow const window = WaitForWindow(*program);
    e2e::Rect const& client = window.client;
    ASSERT_TRUE(ShowsScreen(client, "ready"));
    e2e::ClickAt(client, kUpdateX, kUpdateY);
    ASSERT_TRUE(ShowsScreen(client, "complete"));

    fs::path const newer = WriteFirmware("Newer.bin", kProgressImage, kNewerFileVersion);
    ASSERT_TRUE(OpenFileMenu(client, "file-menu"));
    e2e::ClickAt(client, kWindowFileTitleX, kWindowFirstItemY);
    HWND const dialog = e2e::AwaitWindowTitled(kSelectDialogTitle, 10s);
    ASSERT_TRUE(dialog) << "no file dialog";
    ASSERT_TRUE(e2e::ChooseInOpenDialog(dialog, newer)) << "the file dialog has no file name field";
    ASSERT_TRUE(e2e::AwaitWindowGone(dialog, 10s)) << "the file dialog did not take the path";
    ASSERT_TRUE(ShowsScreen(client, "ready-newer-file", kAboveProgressBar));

    e2e::ClickAt(client, kUpdateX, kUpdateY);
    e2e::Rect const bar{client.x + kProgressBar.x, client.y + kProgressBar.y, kProgressBar.width, kProgressBar.height};
    fs::path const barShot = mFolder.Path() / "bar.png";
    double firstFill = 0;
    for (auto end = std::chrono::steady_clock::now() + 10s; firstFill <= 0 && std::chrono::steady_clock::now() < end;)
        if (e2e::Screenshot(bar, barShot))
            firstFill = e2e::BarFill(e2e::PixelRow(barShot, kBarFillRow));
    EXPECT_GT(firstFill, 0) << "no progress shown";
    EXPECT_LT(firstFill, 0.2) << "the bar did not start from 0";

    EXPECT_TRUE(ShowsScreen(client, "complete-newer-file", kWholeScreen, 30s));
    e2e::ClickAt(client, kExitX, kExitY);
    EXPECT_EQ(program->Wait(10s), kNormalEnd);
    ExpectFileFlashed();
}

TEST_F(UpdaterRun, DeviceFaultsEndInTheFailedScreenNeverTheCompleteOne)
{
    for (char const* fault : {"fault=nak-last-block", "gone-after=10", "fault=no-execute-reply"}) {
        SCOPED_TRACE(fault);
        auto program = Start({L"-START_UPDATE_AUTOMATICALLY", FileSwitch(WriteFirmware("Firmware.bin"))},
                             e2e::DescribeDevice(kOlderVersion, fault));
        e2e::ProgramWindow const window = WaitForWindow(*program);
        EXPECT_TRUE(ShowsScreen(window.client, "failed", kWholeScreen, 30s));
        e2e::ClickAt(window.client, kExitX, kExitY);
        EXPECT_EQ(program->Wait(10s), kNormalEnd);
    }
}

TEST_F(UpdaterRun, ADamagedFileGivesTheFileScreenAndTheDeviceSeesNoReport)
{
    fs::path const file = mFolder.Path() / "Damaged.bin";
    std::ofstream(file, std::ios::binary) << "not a firmware file";
    auto program = Start({FileSwitch(file)}, e2e::DescribeDevice(kOlderVersion));
    e2e::ProgramWindow const window = WaitForWindow(*program);
    EXPECT_TRUE(ShowsScreen(window.client, "file-missing-or-corrupt"));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(UpdaterRun, NoDeviceOrAFileForAnotherDeviceGivesDeviceNotFoundAfterTheSearch)
{
    struct Case {
        char const* name;
        std::string device;
        std::uint16_t fileProductId;
    };
    Case const cases[] = {
        {"no device", "", e2e::kProductId},
        {"a file for another device", e2e::DescribeDevice(kOlderVersion), e2e::kProductId + 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto program = Start({FileSwitch(WriteFirmware("Firmware.bin", kSmallImage, kFileVersion, c.fileProductId))},
                             c.device);
        e2e::ProgramWindow const window = WaitForWindow(*program);
        EXPECT_TRUE(ShowsScreen(window.client, "device-not-found", kWholeScreen, 30s));
        EXPECT_TRUE(Reports().empty());
    }
}

// --- A second start ---

TEST_F(UpdaterRun, ASecondStartEndsWithMinusOneAndBringsTheFirstWindowToTheFront)
{
    std::vector<std::wstring> const arguments{FileSwitch(WriteFirmware("Firmware.bin"))};
    auto first = Start(arguments, e2e::DescribeDevice(kOlderVersion));
    e2e::ProgramWindow const window = WaitForWindow(*first);
    ASSERT_TRUE(ShowsScreen(window.client, "ready"));
    CoveringWindow const cover(window.client);
    ASSERT_TRUE(e2e::IsAbove(cover.Handle(), window.window));

    auto second = StartAgain(arguments);
    EXPECT_EQ(second->Wait(20s), -1);
    bool front = false;
    for (auto end = std::chrono::steady_clock::now() + 5s; !front && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(50ms)) {
        CoveringWindow::Pump();
        front = e2e::IsAbove(window.window, cover.Handle());
    }
    EXPECT_TRUE(front) << "the first window stayed behind";
    EXPECT_TRUE(first->Running());
    EXPECT_EQ(e2e::VisibleWindows(first->Id()), std::vector<HWND>{window.window});
}

// --- The file dialog ---

// The open dialog belongs to the main window: while it is open, clicks on Update and Exit do
// nothing, then and after the dialog closes.
TEST_F(UpdaterRun, TheMainWindowTakesNoClickWhileTheFileDialogIsOpen)
{
    auto program = Start({FileSwitch(WriteFirmware("Firmware.bin"))}, e2e::DescribeDevice(kOlderVersion));
    e2e::ProgramWindow const window = WaitForWindow(*program);
    e2e::Rect const& client = window.client;
    ASSERT_TRUE(ShowsScreen(client, "ready"));
    ASSERT_TRUE(OpenFileMenu(client, "file-menu"));
    e2e::ClickAt(client, kWindowFileTitleX, kWindowFirstItemY);
    HWND const dialog = e2e::AwaitWindowTitled(kSelectDialogTitle, 10s);
    ASSERT_TRUE(dialog) << "no file dialog";
    // Into the screen's far corner, so that the clicks land on the main window, not on the dialog.
    RECT placed = {};
    GetWindowRect(dialog, &placed);
    SetWindowPos(dialog, nullptr, GetSystemMetrics(SM_CXSCREEN) - (placed.right - placed.left),
                 GetSystemMetrics(SM_CYSCREEN) - (placed.bottom - placed.top), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    GetWindowRect(dialog, &placed);
    for (POINT const at : {POINT{client.x + kUpdateX, client.y + kUpdateY}, POINT{client.x + kExitX, client.y + kExitY}})
        ASSERT_FALSE(PtInRect(&placed, at)) << "the dialog still covers the buttons";

    EXPECT_FALSE(IsWindowEnabled(window.window));
    e2e::ClickAt(client, kUpdateX, kUpdateY);
    e2e::ClickAt(client, kExitX, kExitY);
    // Past the update's opening pause, after which its first report would go out.
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(UploadReports(Reports()), 0u);
    EXPECT_TRUE(program->Running());

    e2e::RequestClose(dialog);
    ASSERT_TRUE(e2e::AwaitWindowGone(dialog, 10s));
    EXPECT_TRUE(IsWindowEnabled(window.window));
    EXPECT_TRUE(ShowsScreen(client, "ready"));
    EXPECT_FALSE(program->Wait(2s).has_value()) << "a click made while the dialog was open ended the program";
    EXPECT_EQ(UploadReports(Reports()), 0u);
    e2e::ClickAt(client, kExitX, kExitY);
    EXPECT_EQ(program->Wait(10s), kNormalEnd);
}

}  // namespace
