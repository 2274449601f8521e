// RavikUpdater as a user runs it, a separate process on a display of the test's own, with the
// simulated device preloaded in place of libhidapi-hidraw and every report it writes in the
// transcript. Screens are checked by screenshots against the reference images in the tree
// (reference/linux). When the screen changes on purpose, the failed run leaves its screenshot
// in <build>/tests/e2e/failed-screens: look at it, then copy it over the reference; a screen
// without a reference fails with a candidate there, taken two seconds after it was awaited.
#include <gtest/gtest.h>

#include <csignal>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "TQFramework/Application/SingleInstanceUnix.h"
#include "tests/e2e/ChildProcessUnix.h"
#include "tests/e2e/CoveringWindowUnix.h"
#include "tests/e2e/PreloadedDevice.h"
#include "tests/e2e/ProcessWindowsUnix.h"
#include "tests/e2e/ScreenUnix.h"
#include "tests/e2e/UpdaterScreen.h"
#include "tests/support/PrivateDisplayUnix.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using namespace e2e;

// In the bar: the time-remaining text at the right, which the fill reaches only past
// kBarBelowTimeText.
constexpr e2e::Rect kTimeText{kProgressBar.x + 240, kProgressBar.y, kProgressBar.width - 240, kProgressBar.height};
constexpr double kBarBelowTimeText = 0.45;
// The menus as the system's menu bar (above the client area) shows them: the titles' places
// in the bar and the items' below it.
constexpr int kFileTitleX = 19, kOptionsTitleX = 72;
constexpr int kFirstItemY = 12, kExitItemY = 38;
constexpr int kMenuAreaWidth = 300, kMenuAreaHeight = 60;  // below the bar

constexpr std::size_t kSmallImage = 29 * 40;     // 40 blocks: done at once
constexpr std::size_t kProgressImage = 29 * 3000;  // 3000 blocks at one a millisecond
constexpr std::size_t kLongProgressImage = 29 * 7500;  // some seconds: to go through the menus, or see the estimate count
// How a second start ends, as its exit status reads.
constexpr int kSecondStartStatus = static_cast<unsigned char>(TQ::SingleInstanceUnix::kSecondInstanceStatus);

// Reports of the upload: select (command 0x40 message type 0) and data blocks.
std::size_t UploadReports(e2e::Transcript const& transcript)
{
    return static_cast<std::size_t>(std::count_if(transcript.reports.begin(), transcript.reports.end(),
                                                  [](std::vector<std::uint8_t> const& r) { return r.size() > 3 && r[3] == 0x40; }));
}

class UpdaterRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(PrivateDisplay::Start()); }

    fs::path WriteFirmware(std::string const& name, std::size_t size = kSmallImage, std::uint16_t version = kFileVersion,
                           std::uint16_t productId = e2e::kProductId)
    {
        mFile = sim::MakeFirmwareFile(Image(size), e2e::kModelName, e2e::kVendorId, productId, version);
        fs::path const path = mFolder.Path() / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<char const*>(mFile.data()), mFile.size());
        return path;
    }

    struct Options {
        std::string device;
        bool display = true;
        // The file the preloaded device writes its transcript to, in the test's folder.
        std::string transcript = "transcript";
    };

    // `extra`: variables set after the usual ones (an empty value unsets one).
    std::unique_ptr<ChildProcess> Start(std::vector<std::string> const& arguments, Options const& options,
                                        ChildProcess::Environment const& extra = {})
    {
        std::string const home = mFolder.Path().string();
        fs::remove(mFolder.Path() / options.transcript);
        fs::remove(mFolder.Path() / "swaps");
        ChildProcess::Environment environment{
            {"LD_PRELOAD", std::string(E2E_PRELOADED_DEVICE) + ":" + E2E_FRAME_PROBE},
            {e2e::kDeviceVariable, options.device},
            {e2e::kTranscriptVariable, (mFolder.Path() / options.transcript).string()},
            {"E2E_FRAME_PROBE", (mFolder.Path() / "swaps").string()},
            // The home folder of the program's password entry, where the one-instance lock lies:
            // runs of other tests are no second starts.
            {e2e::kUserHomeVariable, home},
            {"HOME", home},
            {"XDG_CONFIG_HOME", home + "/config"},
            {"XDG_DATA_HOME", home + "/data"},
            {"XDG_RUNTIME_DIR", home + "/runtime"},
            {"GSETTINGS_BACKEND", "memory"},
            {"DISPLAY", options.display ? std::getenv("DISPLAY") : ""}};
        environment.insert(environment.end(), extra.begin(), extra.end());
        // Closed to others, as a home folder must be for the lock, whatever the umask made it.
        fs::permissions(mFolder.Path(), fs::perms::owner_all);
        return std::make_unique<ChildProcess>(E2E_UPDATER_PROGRAM, arguments, environment, mFolder.Path());
    }

    e2e::Transcript Transcript(std::string const& name = "transcript") const
    {
        return e2e::ParseTranscript(ReadTextFile(mFolder.Path() / name));
    }
    // Frames the program has drawn (glXSwapBuffers calls): none means no window was shown.
    std::size_t Frames() const
    {
        std::string const swaps = ReadTextFile(mFolder.Path() / "swaps");
        return static_cast<std::size_t>(std::count(swaps.begin(), swaps.end(), '\n'));
    }

    // Waits until `program` has sent its device 100 reports of the upload, at most 20 s: an update
    // under way.
    bool UploadUnderWay(ChildProcess& program) const
    {
        for (auto end = std::chrono::steady_clock::now() + 20s;
             UploadReports(Transcript()) < 100 && std::chrono::steady_clock::now() < end && program.Running();
             std::this_thread::sleep_for(20ms)) {
        }
        return UploadReports(Transcript()) >= 100;
    }

    e2e::Rect WaitForWindow(ChildProcess& program)
    {
        for (auto end = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < end && program.Running();
             std::this_thread::sleep_for(50ms))
            if (auto const client = e2e::FindClientArea(program.Pid(), kScreenWidth, kScreenHeight))
                return *client;
        ADD_FAILURE() << "no window; errors: " << program.Errors();
        return {};
    }

    // The window moved to the screen's top-left corner, wholly on the screen with its menu bar
    // above the client area, whatever place it was given; the client area's new place.
    e2e::Rect ShowWholeWindow(ChildProcess& program)
    {
        EXPECT_TRUE(e2e::MoveTopLevel(program.Pid(), 0, 0));
        for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;
             std::this_thread::sleep_for(50ms))
            if (auto const client = e2e::FindClientArea(program.Pid(), kScreenWidth, kScreenHeight); client && client->y > 0)
                return *client;
        ADD_FAILURE() << "the window did not move";
        return {};
    }

    // Opens the menu of the title at `titleX` of the menu bar above `client`.
    static void OpenMenu(e2e::Rect const& client, int titleX) { e2e::ClickAt(client, titleX, -client.y / 2); }
    // The menu bar and an open menu below it, in client coordinates.
    static e2e::Rect MenuArea(e2e::Rect const& client) { return {0, -client.y, kMenuAreaWidth, client.y + kMenuAreaHeight}; }

    // Closes the open menu and waits until `region` of the screen looks like the reference `name`
    // again: a click sent while the menu still holds the pointer goes to the menu.
    bool CloseMenu(e2e::Rect const& client, std::string const& name, e2e::Rect const& region = kWholeScreen) const
    {
        e2e::Xdotool("key Escape");
        return ShowsScreen(client, name, region);
    }

    // Opens the window's own File menu and waits until it looks like the reference `name`. The
    // menu is a window of its own: a click sent to one of its rows before it shows lands on the
    // main window.
    bool OpenWindowFileMenu(e2e::Rect const& client, std::string const& name) const
    {
        e2e::ClickAt(client, kWindowFileTitleX, kWindowTitleY);
        return ShowsScreen(client, name, kWindowMenuArea);
    }

    // Waits until `region` of the screen looks like the reference `name` (the first that does
    // within `limit`). On failure the last screenshot and its diff go to the failure folder.
    bool ShowsScreen(e2e::Rect const& client, std::string const& name, e2e::Rect const& region = kWholeScreen,
                     std::chrono::seconds limit = 15s) const
    {
        e2e::Rect const area{client.x + region.x, client.y + region.y, region.width, region.height};
        return e2e::ShowsScreen({E2E_REFERENCE_FOLDER, mFolder.Path(), E2E_FAILURE_FOLDER}, area, name, limit);
    }

    // Waits until the progress bar's screenshot differs from the one in `from`; the new one is
    // kept as `name`.
    bool BarMovesOn(e2e::Rect const& bar, fs::path const& from, std::string const& name) const
    {
        return e2e::MovesOn(bar, from, mFolder.Path() / name);
    }

    // The device received the file: every byte, the last block padded with zeros, checked and
    // executed.
    void ExpectFileFlashed(e2e::Transcript const& transcript) const
    {
        ASSERT_TRUE(transcript.device) << "the program did not end normally";
        std::vector<std::uint8_t> const& image = transcript.device->image;
        ASSERT_GE(image.size(), mFile.size());
        EXPECT_TRUE(std::equal(mFile.begin(), mFile.end(), image.begin()));
        EXPECT_TRUE(std::all_of(image.begin() + mFile.size(), image.end(), [](std::uint8_t b) { return b == 0; }));
        EXPECT_TRUE(transcript.device->verified);
        EXPECT_TRUE(transcript.device->executed);
    }

    // Waits for the window's complete screen, leaves by its Exit button and checks that the
    // program ended normally.
    void ExitAtTheCompleteScreen(ChildProcess& program, e2e::Rect const& client)
    {
        EXPECT_TRUE(ShowsScreen(client, "complete", kWholeScreen, 60s));
        e2e::ClickAt(client, kExitX, kExitY);
        EXPECT_EQ(program.Wait(10s), 0) << program.Errors();
    }

    TempFolder mFolder;
    std::vector<std::uint8_t> mFile;
};

std::string FileSwitch(fs::path const& path) { return "-ABSOLUTE_FIRMWARE_FILE_PATH=" + path.string(); }

// --- Without a window ---

TEST_F(UpdaterRun, SilentWithAGoodFileUploadsItByteForByteAndEndsWithoutAWindow)
{
    for (bool const display : {true, false}) {
        SCOPED_TRACE(display ? "with a display" : "without a display");
        auto program = Start({"-SILENT", FileSwitch(WriteFirmware("Firmware.bin"))}, {e2e::DescribeDevice(kOlderVersion), display});
        EXPECT_EQ(program->Wait(30s), 0) << program->Errors();
        ExpectFileFlashed(Transcript());
        EXPECT_EQ(Frames(), 0u);
        // A good silent update says nothing to the program that started it.
        EXPECT_EQ(program->Output(), "");
        EXPECT_EQ(program->Errors(), "");
    }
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
        auto const started = std::chrono::steady_clock::now();
        auto program = Start({"-SILENT", FileSwitch(file)}, {e2e::DescribeDevice(kOlderVersion)});
        EXPECT_TRUE(program->Wait(30s).has_value());
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
        EXPECT_TRUE(Transcript().reports.empty());
        EXPECT_EQ(Frames(), 0u);
    }
}

TEST_F(UpdaterRun, SilentIfUpdateNotNeededEndsWithoutAWindowForAnUpToDateDevice)
{
    auto program = Start({"-SILENT_IF_UPDATE_NOT_NEEDED", FileSwitch(WriteFirmware("Firmware.bin"))},
                         {e2e::DescribeDevice(kFileVersion)});
    EXPECT_EQ(program->Wait(30s), 0) << program->Errors();
    e2e::Transcript const transcript = Transcript();
    EXPECT_FALSE(transcript.reports.empty());  // the capability poll
    EXPECT_EQ(UploadReports(transcript), 0u);
    EXPECT_EQ(Frames(), 0u);
}

TEST_F(UpdaterRun, WithoutADisplayOneLineOnStandardErrorAndTheDeviceUntouched)
{
    auto program = Start({FileSwitch(WriteFirmware("Firmware.bin"))}, {e2e::DescribeDevice(kOlderVersion), false});
    std::optional<int> const status = program->Wait(30s);
    ASSERT_TRUE(status);
    EXPECT_NE(*status, 0);
    std::istringstream errors(program->Errors());
    std::vector<std::string> lines;
    for (std::string line; std::getline(errors, line);)
        if (!line.empty())
            lines.push_back(line);
    EXPECT_EQ(lines.size(), 1u) << program->Errors();
    EXPECT_TRUE(Transcript().reports.empty());
}

// --- Two starts ---

// A second start while an update runs ends at once, as a second instance, without a report to
// its device; the first update goes on and completes. The first runs silent (no window, and no
// main loop to take the command line) and in its window.
TEST_F(UpdaterRun, ASecondStartDuringAnUpdateLeavesTheDeviceAloneAndTheFirstCompletes)
{
    for (char const* firstSwitch : {"-SILENT", "-START_UPDATE_AUTOMATICALLY"}) {
        SCOPED_TRACE(firstSwitch);
        fs::path const file = WriteFirmware("Firmware.bin", kLongProgressImage);
        auto first = Start({firstSwitch, FileSwitch(file)}, {e2e::DescribeDevice(kOlderVersion, "frame-us=1000")});
        ASSERT_TRUE(UploadUnderWay(*first)) << "the first update did not start; " << first->Errors();

        for (char const* secondSwitch : {"-SILENT", "-START_UPDATE_AUTOMATICALLY"}) {
            auto second = Start({secondSwitch, FileSwitch(file)},
                                {e2e::DescribeDevice(kOlderVersion), true, "transcript-second"});
            EXPECT_EQ(second->Wait(10s), kSecondStartStatus) << second->Errors();
            EXPECT_TRUE(Transcript("transcript-second").reports.empty()) << secondSwitch;
        }
        EXPECT_TRUE(first->Running()) << "the first ended during its update";
        if (std::string(firstSwitch) == "-SILENT") {
            EXPECT_EQ(first->Wait(60s), 0) << first->Errors();
        } else {
            e2e::Rect const client = WaitForWindow(*first);
            ExitAtTheCompleteScreen(*first, client);
        }
        ExpectFileFlashed(Transcript());
    }
}

// --- In the window ---

TEST_F(UpdaterRun, SilentIfUpdateNotNeededShowsTheReadyScreenForAnOlderDevice)
{
    auto program = Start({"-SILENT_IF_UPDATE_NOT_NEEDED", FileSwitch(WriteFirmware("Firmware.bin"))},
                         {e2e::DescribeDevice(kOlderVersion)});
    e2e::Rect const client = WaitForWindow(*program);
    EXPECT_TRUE(ShowsScreen(client, "ready"));
    EXPECT_EQ(UploadReports(Transcript()), 0u);
}

// The number stored under `key` in the preferences the program wrote; nothing without one.
std::optional<long> SavedPreference(fs::path const& configFolder, std::string const& key)
{
    for (auto const& entry : fs::recursive_directory_iterator(configFolder)) {
        if (entry.path().filename() != "Preferences.plist")
            continue;
        std::string const text = ReadTextFile(entry.path());
        std::string const opening = "<key>" + key + "</key>";
        std::size_t const at = text.find(opening);
        std::size_t const number = text.find("<integer>", at);
        if (at != std::string::npos && number != std::string::npos)
            return std::stol(text.substr(number + std::string("<integer>").size()));
    }
    return std::nullopt;
}

// Without a window manager nothing moves the window: the program places it, menu bar
// included, wholly on the screen, and the place it saves on exit is that one.
TEST_F(UpdaterRun, WithoutAWindowManagerTheWholeWindowIsOnTheScreenAndSoIsItsSavedPlace)
{
    auto program = Start({FileSwitch(WriteFirmware("Firmware.bin"))}, {e2e::DescribeDevice(kOlderVersion)});
    e2e::Rect const client = WaitForWindow(*program);
    std::vector<e2e::WindowFrame> const frames = e2e::ShownTopLevelFramesOf(program->Pid());
    ASSERT_EQ(frames.size(), 1u);
    e2e::WindowFrame const frame = frames.front();
    EXPECT_GE(frame.x, 0);
    EXPECT_GE(frame.y, 0);
    EXPECT_LT(frame.y, client.y) << "no menu bar above the client area";
    EXPECT_EQ(frame.y + frame.height, client.y + client.height);
    EXPECT_TRUE(ShowsScreen(client, "ready"));

    EXPECT_TRUE(e2e::RequestClose(program->Pid()));
    EXPECT_EQ(program->Wait(10s), 0) << program->Errors();
    EXPECT_EQ(SavedPreference(mFolder.Path() / "config", "Main Window Top"), frame.y);
    EXPECT_EQ(SavedPreference(mFolder.Path() / "config", "Main Window Left"), frame.x);
}

// The window names the shipped icon as its own, pixel for pixel.
TEST_F(UpdaterRun, TheWindowShowsTheShippedIcon)
{
    auto program = Start({FileSwitch(WriteFirmware("Firmware.bin"))}, {e2e::DescribeDevice(kOlderVersion)});
    WaitForWindow(*program);
    std::vector<unsigned long> const icon = e2e::ShownTopLevelIconOf(program->Pid());
    fs::path const shipped = fs::path(E2E_UPDATER_PROGRAM).parent_path() / ".." / "Resources" / "updater.ico";
    GdkPixbuf* const expected = gdk_pixbuf_new_from_file(shipped.c_str(), nullptr);
    ASSERT_NE(expected, nullptr) << shipped;
    int const width = gdk_pixbuf_get_width(expected), height = gdk_pixbuf_get_height(expected);
    ASSERT_GE(icon.size(), 2u + static_cast<std::size_t>(width * height)) << "no icon";
    EXPECT_EQ(icon[0], static_cast<unsigned long>(width));
    EXPECT_EQ(icon[1], static_cast<unsigned long>(height));
    std::size_t differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            guchar const* const p =
                gdk_pixbuf_get_pixels(expected) + y * gdk_pixbuf_get_rowstride(expected) + x * gdk_pixbuf_get_n_channels(expected);
            unsigned long const argb = (static_cast<unsigned long>(p[3]) << 24) | (p[0] << 16) | (p[1] << 8) | p[2];
            differing += (icon[2 + static_cast<std::size_t>(y * width + x)] & 0xFFFFFFFF) != argb;
        }
    }
    EXPECT_EQ(differing, 0u);
    g_object_unref(expected);
}

// After the update every way out ends the program: Exit, the window's close request, SIGTERM.
TEST_F(UpdaterRun, StartUpdateAutomaticallyOpensInTheUpdateCompletesAndThenEnds)
{
    struct WayOut {
        char const* name;
        std::function<void(ChildProcess&, e2e::Rect const&)> take;
    };
    WayOut const waysOut[] = {
        {"Exit", [](ChildProcess&, e2e::Rect const& client) { e2e::ClickAt(client, kExitX, kExitY); }},
        {"close request", [](ChildProcess& program, e2e::Rect const&) { e2e::RequestClose(program.Pid()); }},
        {"SIGTERM", [](ChildProcess& program, e2e::Rect const&) { program.Signal(SIGTERM); }},
    };
    for (WayOut const& wayOut : waysOut) {
        SCOPED_TRACE(wayOut.name);
        auto program = Start({"-START_UPDATE_AUTOMATICALLY", FileSwitch(WriteFirmware("Firmware.bin"))},
                             {e2e::DescribeDevice(kOlderVersion)});
        e2e::Rect const client = WaitForWindow(*program);
        EXPECT_TRUE(ShowsScreen(client, "complete"));
        wayOut.take(*program, client);
        EXPECT_EQ(program->Wait(10s), 0) << program->Errors();
        ExpectFileFlashed(Transcript());
    }
}

// The progress run: one report a millisecond, so that the bar is seen advancing while every way
// out is refused; afterwards Exit ends the program.
TEST_F(UpdaterRun, UpdateShowsItsProgressRefusesToEndMeanwhileAndCompletes)
{
    auto program = Start({FileSwitch(WriteFirmware("Firmware.bin", kProgressImage))},
                         {e2e::DescribeDevice(kOlderVersion, "frame-us=1000")});
    e2e::Rect const client = WaitForWindow(*program);
    ASSERT_TRUE(ShowsScreen(client, "ready"));
    e2e::ClickAt(client, kUpdateX, kUpdateY);
    ASSERT_TRUE(ShowsScreen(client, "in-process", kAboveProgressBar));

    // The bar moves on while every way out is tried: Exit's place (the button is hidden), the
    // window's close request, SIGTERM.
    e2e::Rect const bar{client.x + kProgressBar.x, client.y + kProgressBar.y, kProgressBar.width, kProgressBar.height};
    fs::path const first = mFolder.Path() / "bar-0.png";
    ASSERT_TRUE(e2e::Screenshot(bar, first));
    ASSERT_TRUE(BarMovesOn(bar, first, "bar-1.png"));
    e2e::ClickAt(client, kExitX, kExitY);
    EXPECT_TRUE(e2e::RequestClose(program->Pid()));
    program->Signal(SIGTERM);
    EXPECT_TRUE(BarMovesOn(bar, mFolder.Path() / "bar-1.png", "bar-2.png"));
    EXPECT_TRUE(program->Running()) << "ended during the update";

    EXPECT_TRUE(ShowsScreen(client, "complete", kWholeScreen, 30s));
    EXPECT_TRUE(program->Running());
    e2e::ClickAt(client, kExitX, kExitY);
    EXPECT_EQ(program->Wait(10s), 0);
    ExpectFileFlashed(Transcript());
}

TEST_F(UpdaterRun, DeviceFaultsEndInTheFailedScreenNeverTheCompleteOne)
{
    for (char const* fault : {"fault=nak-last-block", "gone-after=10", "fault=no-execute-reply"}) {
        SCOPED_TRACE(fault);
        auto program = Start({"-START_UPDATE_AUTOMATICALLY", FileSwitch(WriteFirmware("Firmware.bin"))},
                             {e2e::DescribeDevice(kOlderVersion, fault)});
        e2e::Rect const client = WaitForWindow(*program);
        EXPECT_TRUE(ShowsScreen(client, "failed", kWholeScreen, 30s));
        e2e::ClickAt(client, kExitX, kExitY);
        EXPECT_EQ(program->Wait(10s), 0);
        EXPECT_TRUE(Transcript().device) << "the program did not end normally";
    }
}

TEST_F(UpdaterRun, ADamagedFileGivesTheFileScreen)
{
    fs::path const file = mFolder.Path() / "Damaged.bin";
    std::ofstream(file, std::ios::binary) << "not a firmware file";
    auto program = Start({FileSwitch(file)}, {e2e::DescribeDevice(kOlderVersion)});
    e2e::Rect const client = WaitForWindow(*program);
    EXPECT_TRUE(ShowsScreen(client, "file-missing-or-corrupt"));
    EXPECT_TRUE(Transcript().reports.empty());
}

// The runs that wait out the device search: no device at all, and a device whose ids are not
// those the file names.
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
                             {c.device});
        e2e::Rect const client = WaitForWindow(*program);
        EXPECT_TRUE(ShowsScreen(client, "device-not-found", kWholeScreen, 30s));
        EXPECT_TRUE(Transcript().reports.empty());
    }
}

// The menus during the update, in the menu bar above the window and in the window's own:
// Select Firmware File... and Allow Downgrade disabled, File > Exit refused; afterwards they
// are as before and File > Exit ends the program.
TEST_F(UpdaterRun, MenusRefuseTheirCommandsDuringTheUpdateAndFileExitEndsItAfter)
{
    auto program = Start({FileSwitch(WriteFirmware("Firmware.bin", kLongProgressImage))},
                         {e2e::DescribeDevice(kOlderVersion, "frame-us=1000")});
    WaitForWindow(*program);
    e2e::Rect const client = ShowWholeWindow(*program);
    ASSERT_TRUE(ShowsScreen(client, "ready"));
    OpenMenu(client, kOptionsTitleX);
    EXPECT_TRUE(ShowsScreen(client, "options-menu", MenuArea(client)));
    EXPECT_TRUE(CloseMenu(client, "ready"));
    OpenMenu(client, kFileTitleX);
    EXPECT_TRUE(ShowsScreen(client, "file-menu", MenuArea(client)));
    ASSERT_TRUE(CloseMenu(client, "ready"));

    e2e::ClickAt(client, kUpdateX, kUpdateY);
    ASSERT_TRUE(ShowsScreen(client, "in-process", kAboveProgressBar));
    OpenMenu(client, kFileTitleX);
    EXPECT_TRUE(ShowsScreen(client, "file-menu-during-update", MenuArea(client)));
    e2e::ClickAt(client, kFileTitleX, kFirstItemY);
    EXPECT_FALSE(e2e::AwaitWindowTitled(kSelectDialogTitle, true, 1s)) << "the file dialog opened during the update";
    EXPECT_TRUE(CloseMenu(client, "in-process", kAboveProgressBar));
    OpenMenu(client, kOptionsTitleX);
    EXPECT_TRUE(ShowsScreen(client, "options-menu-during-update", MenuArea(client)));
    ASSERT_TRUE(CloseMenu(client, "in-process", kAboveProgressBar));

    // The window's own File menu shows the same, and the bar moves on after File > Exit in
    // both menu bars.
    EXPECT_TRUE(OpenWindowFileMenu(client, "window-file-menu-during-update"));
    e2e::ClickAt(client, kWindowFileTitleX, kWindowExitItemY);
    ASSERT_TRUE(ShowsScreen(client, "in-process", kAboveProgressBar)) << "the window's File menu stayed open";
    OpenMenu(client, kFileTitleX);
    ASSERT_TRUE(ShowsScreen(client, "file-menu-during-update", MenuArea(client)));
    e2e::ClickAt(client, kFileTitleX, kExitItemY);
    e2e::Rect const bar{client.x + kProgressBar.x, client.y + kProgressBar.y, kProgressBar.width, kProgressBar.height};
    fs::path const afterExit = mFolder.Path() / "bar-after-exit.png";
    ASSERT_TRUE(e2e::Screenshot(bar, afterExit));
    EXPECT_TRUE(BarMovesOn(bar, afterExit, "bar-later.png"));
    EXPECT_TRUE(program->Running()) << "File > Exit ended the update";

    ASSERT_TRUE(ShowsScreen(client, "complete", kWholeScreen, 30s));
    OpenMenu(client, kFileTitleX);
    EXPECT_TRUE(ShowsScreen(client, "file-menu", MenuArea(client)));
    EXPECT_TRUE(CloseMenu(client, "complete"));
    ASSERT_TRUE(OpenWindowFileMenu(client, "window-file-menu"));
    e2e::ClickAt(client, kWindowFileTitleX, kWindowExitItemY);
    EXPECT_EQ(program->Wait(10s), 0) << program->Errors();
    ExpectFileFlashed(Transcript());
}

// After an update a newer file is chosen through File > Select Firmware File... and the file
// dialog (its path typed); Update then uploads it, the bar starting again from 0 and the time
// estimate made afresh, counting down.
TEST_F(UpdaterRun, ANewerFileChosenAfterAnUpdateUpdatesAgainFromTheStart)
{
    auto program = Start({FileSwitch(WriteFirmware("Firmware.bin"))}, {e2e::DescribeDevice(kOlderVersion, "frame-us=1000")});
    WaitForWindow(*program);
    e2e::Rect const client = ShowWholeWindow(*program);
    ASSERT_TRUE(ShowsScreen(client, "ready"));
    e2e::ClickAt(client, kUpdateX, kUpdateY);
    ASSERT_TRUE(ShowsScreen(client, "complete"));

    fs::path const newer = WriteFirmware("Newer.bin", kLongProgressImage, kNewerFileVersion);
    OpenMenu(client, kFileTitleX);
    ASSERT_TRUE(ShowsScreen(client, "file-menu", MenuArea(client)));
    e2e::ClickAt(client, kFileTitleX, kFirstItemY);
    ASSERT_TRUE(e2e::AwaitWindowTitled(kSelectDialogTitle, true, 10s));
    ASSERT_TRUE(e2e::FocusWindowTitled(kSelectDialogTitle));
    e2e::Xdotool("key ctrl+l");
    e2e::Xdotool("type --delay 5 '" + newer.string() + "'");
    // The chooser may take a Return for its completion of the typed path: Return is pressed
    // in the dialog until the dialog closes.
    for (int tries = 0; tries < 5 && e2e::KeyInWindowTitled(kSelectDialogTitle, "Return"); ++tries)
        if (e2e::AwaitWindowTitled(kSelectDialogTitle, false, 1s))
            break;
    ASSERT_TRUE(e2e::AwaitWindowTitled(kSelectDialogTitle, false, 0ms)) << "the file dialog did not take the path";
    ASSERT_TRUE(ShowsScreen(client, "ready-newer-file", kAboveProgressBar));

    e2e::ClickAt(client, kUpdateX, kUpdateY);
    e2e::Rect const bar{client.x + kProgressBar.x, client.y + kProgressBar.y, kProgressBar.width, kProgressBar.height};
    e2e::Rect const timeText{client.x + kTimeText.x, client.y + kTimeText.y, kTimeText.width, kTimeText.height};
    fs::path const barShot = mFolder.Path() / "bar.png", firstTime = mFolder.Path() / "time-first.png",
                   time = mFolder.Path() / "time.png";
    double firstFill = 0, fill = 0;
    bool counted = false;
    for (auto end = std::chrono::steady_clock::now() + 20s; fill < kBarBelowTimeText && std::chrono::steady_clock::now() < end;) {
        ASSERT_TRUE(e2e::Screenshot(bar, barShot));
        fill = e2e::BarFill(e2e::PixelRow(barShot, kBarFillRow));
        if (fill <= 0)
            continue;
        if (firstFill == 0) {
            firstFill = fill;
            ASSERT_TRUE(e2e::Screenshot(timeText, firstTime));
        } else if (fill < kBarBelowTimeText && e2e::Screenshot(timeText, time) &&
                   e2e::DifferingPixels(firstTime, time, mFolder.Path() / "time-diff.png") > kPixelTolerance) {
            counted = true;
        }
    }
    EXPECT_GT(firstFill, 0) << "no progress shown";
    EXPECT_LT(firstFill, 0.2) << "the bar did not start from 0";
    EXPECT_TRUE(counted) << "the time estimate did not change";

    EXPECT_TRUE(ShowsScreen(client, "complete-newer-file", kWholeScreen, 30s));
    e2e::ClickAt(client, kExitX, kExitY);
    EXPECT_EQ(program->Wait(10s), 0) << program->Errors();
    ExpectFileFlashed(Transcript());
}

// A device that never answers the capability poll is not up to date: the quiet switch still
// shows the window, and it asks the user to check the device (whose version the poll left 0.0.0).
TEST_F(UpdaterRun, SilentIfUpdateNotNeededShowsDeviceNotFoundForADeviceSilentToThePoll)
{
    auto program = Start({"-SILENT_IF_UPDATE_NOT_NEEDED", FileSwitch(WriteFirmware("Firmware.bin"))},
                         {e2e::DescribeDevice(kFileVersion, "fault=no-poll-reply")});
    e2e::Rect const client = WaitForWindow(*program);
    EXPECT_TRUE(ShowsScreen(client, "device-not-found-silent-poll"));
    EXPECT_EQ(UploadReports(Transcript()), 0u);
}

// --- Switches are whole words ---

// A firmware path that holds a switch's name, inside a file or folder name, is no switch: the
// program neither updates silently nor allows a downgrade the user did not ask for.
TEST_F(UpdaterRun, ASwitchNameInTheFirmwarePathIsNoSwitch)
{
    fs::create_directories(mFolder.Path() / "x -SILENT y");
    fs::create_directories(mFolder.Path() / "x -always_update y");
    for (char const* name : {"Ravik-silent", "x -SILENT y/Firmware.bin"}) {
        SCOPED_TRACE(name);
        auto program = Start({FileSwitch(WriteFirmware(name))}, {e2e::DescribeDevice(kOlderVersion)});
        e2e::Rect const client = WaitForWindow(*program);
        EXPECT_TRUE(ShowsScreen(client, "ready"));
        EXPECT_EQ(UploadReports(Transcript()), 0u);
    }
    for (char const* name : {"Ravik-always_update", "x -always_update y/Firmware.bin"}) {
        SCOPED_TRACE(name);
        auto program = Start({"-SILENT", FileSwitch(WriteFirmware(name))}, {e2e::DescribeDevice(kNewerFileVersion)});
        EXPECT_EQ(program->Wait(30s), 0) << program->Errors();
        e2e::Transcript const transcript = Transcript();
        EXPECT_FALSE(transcript.reports.empty());  // the capability poll
        EXPECT_EQ(UploadReports(transcript), 0u) << "the device was downgraded";
    }
}

// "-SILENT" after its longer sibling is a switch of its own for the shell and the updater alike:
// the update runs to its end without a window, with a display or without one.
TEST_F(UpdaterRun, SilentAfterItsLongerSiblingUpdatesWithoutAWindow)
{
    for (bool const display : {false, true}) {
        SCOPED_TRACE(display ? "with a display" : "without a display");
        auto program = Start({"-SILENT_IF_UPDATE_NOT_NEEDED", "-SILENT", FileSwitch(WriteFirmware("Firmware.bin"))},
                             {e2e::DescribeDevice(kOlderVersion), display});
        EXPECT_EQ(program->Wait(30s), 0) << program->Errors();
        ExpectFileFlashed(Transcript());
        EXPECT_EQ(Frames(), 0u);
    }
}

// --- The one-instance lock against others ---

// The folder of the one-instance lock in the run's home folder, named by the vendor and product.
fs::path LockFolder(fs::path const& home) { return home / ".cache" / E2E_INSTANCE_NAME; }

// Starts whose environments differ find one lock, also where another user made folders first
// where the environment used to put it (a shared cache folder without a run-time folder): a
// second start during an update ends as a second instance and its device sees nothing.
TEST_F(UpdaterRun, NeitherFoldersOthersMadeNorTheEnvironmentLetASecondStartReachTheDevice)
{
    // Shared cache folders as /tmp is shared, each with what another user put where the lock was.
    fs::path const attackers = mFolder.Path() / "attackers";
    fs::create_directory(attackers);
    fs::permissions(attackers, fs::perms::all);
    auto const shared = [&](std::string const& name) {
        fs::path const folder = mFolder.Path() / name;
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
        return folder;
    };
    fs::path const openToAll = shared("open-to-all"), linked = shared("linked"), foreign = shared("foreign");
    fs::create_directory(openToAll / E2E_INSTANCE_NAME);
    fs::permissions(openToAll / E2E_INSTANCE_NAME, fs::perms::all);
    fs::create_directory_symlink(attackers, linked / E2E_INSTANCE_NAME);
    fs::create_directory(foreign / E2E_INSTANCE_NAME);
    if (getuid() == 0) {
        ASSERT_EQ(chown((foreign / E2E_INSTANCE_NAME).c_str(), 65534, 65534), 0);
    }
    auto const withoutRunTime = [](fs::path const& cache) {
        return ChildProcess::Environment{{"XDG_RUNTIME_DIR", ""}, {"XDG_CACHE_HOME", cache.string()}};
    };

    fs::path const file = WriteFirmware("Firmware.bin", kLongProgressImage);
    auto first = Start({"-START_UPDATE_AUTOMATICALLY", FileSwitch(file)},
                       {e2e::DescribeDevice(kOlderVersion, "frame-us=1000")}, withoutRunTime(foreign));
    ASSERT_TRUE(UploadUnderWay(*first)) << "the first update did not start; " << first->Errors();

    struct Second {
        char const* name;
        ChildProcess::Environment environment;
    };
    Second const seconds[] = {
        {"the same folder of another user", withoutRunTime(foreign)},
        {"a folder open to all", withoutRunTime(openToAll)},
        {"a symbolic link to another user's folder", withoutRunTime(linked)},
        {"another run-time folder", {{"XDG_RUNTIME_DIR", (mFolder.Path() / "runtime-2").string()}}},
        {"another $HOME", {{"HOME", (mFolder.Path() / "elsewhere").string()}}},
    };
    for (Second const& second : seconds) {
        SCOPED_TRACE(second.name);
        auto program = Start({"-SILENT", FileSwitch(file)},
                             {e2e::DescribeDevice(kOlderVersion), true, "transcript-second"}, second.environment);
        EXPECT_EQ(program->Wait(10s), kSecondStartStatus) << program->Errors();
        EXPECT_TRUE(Transcript("transcript-second").reports.empty());
    }
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(LockFolder(mFolder.Path()))));
    e2e::Rect const client = WaitForWindow(*first);
    ExitAtTheCompleteScreen(*first, client);
    ExpectFileFlashed(Transcript());
}

// A client of the hand-over socket that sends a byte now and then, never ending its line, holds
// neither the window, which goes on drawing the update's progress, nor its connection, which the
// program cuts off.
TEST_F(UpdaterRun, ATricklingHandOverClientDoesNotHoldTheWindow)
{
    fs::path const file = WriteFirmware("Firmware.bin", kLongProgressImage);
    auto program = Start({"-START_UPDATE_AUTOMATICALLY", FileSwitch(file)}, {e2e::DescribeDevice(kOlderVersion, "frame-us=1000")});
    e2e::Rect const client = WaitForWindow(*program);
    ASSERT_TRUE(UploadUnderWay(*program)) << "the update did not start; " << program->Errors();

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    (LockFolder(mFolder.Path()) / "socket").string().copy(address.sun_path, sizeof(address.sun_path) - 1);
    int const trickler = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(connect(trickler, reinterpret_cast<sockaddr const*>(&address), sizeof(address)), 0) << strerror(errno);
    std::size_t const framesBefore = Frames();
    bool cutOff = false;
    for (auto end = std::chrono::steady_clock::now() + 4s; !cutOff && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(100ms))
        cutOff = send(trickler, "x", 1, MSG_NOSIGNAL) != 1;
    std::size_t const framesDuring = Frames() - framesBefore;
    close(trickler);
    EXPECT_TRUE(cutOff) << "the program read the trickling client to the end";
    // The bar moves on at the tick, 30 times a second, for the two seconds of the hand-over time.
    EXPECT_GE(framesDuring, 10u) << "the window stopped drawing";

    ExitAtTheCompleteScreen(*program, client);
    ExpectFileFlashed(Transcript());
}

// A preferences file the program cannot read is not written over when the window's place is
// saved at exit: whatever else it holds stays, and the reason goes to standard error.
TEST_F(UpdaterRun, ADamagedPreferencesFileIsTheSameAfterARunThatEndsNormally)
{
    // The vendor's and the product's folders, as the build names them.
    fs::path const preferences = mFolder.Path() / "config" / "Telso" / "Cindrel" / "Preferences.plist";
    fs::create_directories(preferences.parent_path());
    std::string const damaged = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<plist version=\"1.0\"><dict><key>Someone Else's</key><string>kept";
    std::ofstream(preferences, std::ios::binary) << damaged;

    auto program = Start({"-START_UPDATE_AUTOMATICALLY", FileSwitch(WriteFirmware("Firmware.bin"))},
                         {e2e::DescribeDevice(kOlderVersion)});
    e2e::Rect const client = WaitForWindow(*program);
    ExitAtTheCompleteScreen(*program, client);
    ExpectFileFlashed(Transcript());
    EXPECT_EQ(ReadTextFile(preferences), damaged);
    EXPECT_NE(program->Errors().find("The window placement was not saved: " + preferences.string()), std::string::npos)
        << program->Errors();
}

// A linked ~/.cache (caches moved to another disk or a tmpfs; here a folder of the user's own in
// the shared temporary folder) is followed: the lock lies where the link leads, a second start
// during an update ends as a second instance without a report to its device, and the first,
// which said nothing of a lock it could not keep, completes.
TEST_F(UpdaterRun, WithALinkedCacheASecondStartDuringAnUpdateLeavesTheDeviceAlone)
{
    TempFolder movedCache;
    fs::permissions(movedCache.Path(), fs::perms::owner_all);
    fs::create_directory_symlink(movedCache.Path(), mFolder.Path() / ".cache");

    fs::path const file = WriteFirmware("Firmware.bin", kLongProgressImage);
    auto first = Start({"-SILENT", FileSwitch(file)}, {e2e::DescribeDevice(kOlderVersion, "frame-us=1000")});
    ASSERT_TRUE(UploadUnderWay(*first)) << "the first update did not start; " << first->Errors();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(movedCache.Path() / E2E_INSTANCE_NAME / "lock")));

    for (char const* secondSwitch : {"-SILENT", "-START_UPDATE_AUTOMATICALLY"}) {
        SCOPED_TRACE(secondSwitch);
        auto second =
            Start({secondSwitch, FileSwitch(file)}, {e2e::DescribeDevice(kOlderVersion), true, "transcript-second"});
        EXPECT_EQ(second->Wait(10s), kSecondStartStatus) << second->Errors();
        EXPECT_TRUE(Transcript("transcript-second").reports.empty());
    }
    EXPECT_TRUE(first->Running()) << "the first ended during its update";
    EXPECT_EQ(first->Wait(60s), 0) << first->Errors();
    EXPECT_EQ(first->Errors(), "");
    ExpectFileFlashed(Transcript());
}

// A home folder whose path is longer than a socket's address holds, as some users have: a second
// start still hands over its command line, ends as a second instance with its device untouched,
// and the first brings its covered window to the front.
TEST_F(UpdaterRun, WithALongHomeFolderASecondStartBringsTheCoveredFirstWindowToTheFront)
{
    fs::path const home = mFolder.Path() / std::string(118, 'h');
    fs::create_directory(home);
    fs::permissions(home, fs::perms::owner_all);
    ChildProcess::Environment const longHome{{e2e::kUserHomeVariable, home.string()}, {"HOME", home.string()}};
    ASSERT_GT((LockFolder(home) / "socket").string().size(), sizeof(sockaddr_un::sun_path) - 1);

    fs::path const file = WriteFirmware("Firmware.bin");
    auto first = Start({FileSwitch(file)}, {e2e::DescribeDevice(kOlderVersion)}, longHome);
    WaitForWindow(*first);
    EXPECT_TRUE(fs::is_socket(LockFolder(home) / "socket")) << first->Errors();
    e2e::CoveringWindow const cover;
    ASSERT_FALSE(cover.IsUnderAWindowOf(first->Pid())) << "the first window is not covered";

    auto second = Start({FileSwitch(file)}, {e2e::DescribeDevice(kOlderVersion), true, "transcript-second"}, longHome);
    EXPECT_EQ(second->Wait(10s), kSecondStartStatus) << second->Errors();
    EXPECT_TRUE(Transcript("transcript-second").reports.empty());
    bool front = false;
    for (auto end = std::chrono::steady_clock::now() + 10s; !front && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(50ms))
        front = cover.IsUnderAWindowOf(first->Pid());
    EXPECT_TRUE(front) << "the first window stayed covered";

    EXPECT_TRUE(e2e::RequestClose(first->Pid()));
    EXPECT_EQ(first->Wait(10s), 0) << first->Errors();
}

// Double quotes in a firmware folder's name stay part of the path: the text after them is never
// read as switches, so the program neither flashes silently nor starts an update with a version
// of the name's own, and the file the path would be cut to at its first quote stays unread.
TEST_F(UpdaterRun, QuotesInTheFirmwarePathMakeNoSwitches)
{
    WriteFirmware("old", kSmallImage, kOlderVersion);
    for (std::string const folder : {"old\" -SILENT -ALWAYS_UPDATE \"x",
                                     "old\" -START_UPDATE_AUTOMATICALLY -FIRMWARE_UPDATE_VERSION=99.0.0 \"y"}) {
        SCOPED_TRACE(folder);
        fs::create_directories(mFolder.Path() / folder);
        auto program = Start({FileSwitch(WriteFirmware(folder + "/Firmware.bin"))}, {e2e::DescribeDevice(kOlderVersion)});
        e2e::Rect const client = WaitForWindow(*program);
        EXPECT_TRUE(ShowsScreen(client, "ready"));
        EXPECT_EQ(UploadReports(Transcript()), 0u);
    }
}

// A firmware path holding double quotes is taken whole: the update started by the switch flashes
// that file byte for byte.
TEST_F(UpdaterRun, AFirmwarePathWithQuotesIsFlashedWhole)
{
    fs::create_directories(mFolder.Path() / "My \"Best\" Firmware");
    auto program = Start({"-START_UPDATE_AUTOMATICALLY", FileSwitch(WriteFirmware("My \"Best\" Firmware/Firmware.bin"))},
                         {e2e::DescribeDevice(kOlderVersion)});
    e2e::Rect const client = WaitForWindow(*program);
    ExitAtTheCompleteScreen(*program, client);
    ExpectFileFlashed(Transcript());
}

}  // namespace
