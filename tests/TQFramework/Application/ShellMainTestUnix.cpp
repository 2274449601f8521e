// The Linux shell's run of an application object: start-up order, quiet results, the exit
// request (accepted or refused, from the loop or a quit signal) and failed start-up steps.
#include <csignal>
#include <cstdlib>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "TQFramework/Application/ShellMainUnix.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "tests/support/DialogDriverUnix.h"
#include "tests/support/TempFolder.h"

namespace {

using TQ::TQResult;

// Every step the shell asks of the application, in order. The loop tests compare it from index 7
// onward: the seven start-up entries ("PreStartup" to "ShowWindow 5") come first, so index 7 is
// "RunApplication".
std::vector<std::string> gCalls;

// The main window the application hands to the shell. It only records the root control's name and
// the show command, and SetRootControl answers whatever CreateMainWindow copied into it from the
// script.
class FakeMainWindow {
public:
    // Set by ShellApp::CreateMainWindow from gScript.setRootControl before the shell calls
    // SetRootControl, so the "root control" case fails at that call.
    TQResult setRootControlResult = TQ::Result::OK;
    TQResult SetRootControl(TQ::StringT<> const& name)
    {
        gCalls.push_back("SetRootControl " + name.Narrow());
        return setRootControlResult;
    }
    void ShowWindow(int command) { gCalls.push_back("ShowWindow " + std::to_string(command)); }
};

// Declared ahead because Script's onTick takes a ShellApp& before the class is defined.
class ShellApp;

// What the application answers, set by each test.
struct Script {
    // Only a failing value changes the outcome. OK lets the base class's own start-up result
    // through (see RunApplicationStartup).
    TQResult startup = TQ::Result::OK;
    TQResult createMainWindow = TQ::Result::OK;
    // When true, CreateMainWindow throws before it copies setRootControl or returns
    // createMainWindow.
    bool createMainWindowThrows = false;
    TQResult setRootControl = TQ::Result::OK;
    // AllowApplicationExit's answer. Tests change it from inside onTick so that a later request is
    // let through.
    bool allowExit = true;
    // Called at each tick of the main loop with its count, from 1.
    std::function<void(ShellApp&, int)> onTick;
};
// Global because the shell makes the application itself through Create, so a test can only reach
// it here. SetUp and TearDown reset it.
Script gScript;

// An application class as the program writes one, with what it answers set by the test.
class ShellApp : public TQ::LApplicationBase<ShellApp> {
public:
    // The shell calls this with its resources and the command line it was given.
    static TQ::RCPtr<ShellApp> Create(TQ::RCPtr<TQ::LControlFactory> const& factory,
                                      TQ::RCPtr<TQ::LStringTable> const& strings, TQ::StringT<> const& commandLine)
    {
        return TQ::RCPtr<ShellApp>(new ShellApp(factory, strings, commandLine));
    }

    TQ::StringT<> GetIniFileVersion() const override { return "1"; }
    TQ::StringT<> GetMainControlName() const override { return "mainControl"; }
    // Gets the whole command line passed to ShellMainUnix::RunApplication, hence "PreStartup prog
    // -X" in every expected list.
    TQResult ProcessCommandLinePreStartup(TQ::StringT<> const& line) override
    {
        gCalls.push_back("PreStartup " + line.Narrow());
        return TQ::Result::OK;
    }
    TQResult ProcessCommandLinePostStartup(TQ::StringT<> const&) override
    {
        gCalls.push_back("PostStartup");
        return TQ::Result::OK;
    }
    // Records the step, runs the base class's start-up (which registers the control classes with
    // the factory), then lets a failing scripted result override it.
    TQResult RunApplicationStartup()
    {
        gCalls.push_back("Startup");
        TQResult const registered = LApplicationBase::RunApplicationStartup();
        // The quiet results must count as failed here. Otherwise the base result would be returned
        // and the quiet test would see "PostStartup" instead of ending after "Startup".
        return TQ::Result::Failed(gScript.startup) ? gScript.startup : registered;
    }
    // The value the shell passes on to CreateMainWindow, which is why the lists expect
    // "CreateMainWindow 0".
    int GetRendererType() const { return 0; }
    // Throws when scripted; the "main window throws" case expects this text in the report.
    // Otherwise it gives the window its scripted SetRootControl result before returning its own
    // scripted result.
    TQResult CreateMainWindow(int rendererType)
    {
        gCalls.push_back("CreateMainWindow " + std::to_string(rendererType));
        if (gScript.createMainWindowThrows)
            TQ_THROW(RuntimeError, "Invalid Control Name");
        mWindow.setRootControlResult = gScript.setRootControl;
        return gScript.createMainWindow;
    }
    // "Placed" shows the size and position being fixed after the root control is set and before
    // the window is shown.
    void FixupWindowSizeAndPosition() { gCalls.push_back("Placed"); }
    FakeMainWindow* GetMainWindow() { return &mWindow; }
    // "loop ended" is logged only when the event loop returns normally, so the throwing-tick test
    // sees "Terminate" without it.
    void RunApplication()
    {
        gCalls.push_back("RunApplication");
        RunApplicationEventLoop();
        gCalls.push_back("loop ended");
    }
    // Answers OK every time. The tests check that it is reached after every kind of end, failed or
    // not.
    TQResult RunApplicationTerminate()
    {
        gCalls.push_back("Terminate");
        return TQ::Result::OK;
    }
    // Each exit request passes through here, whether from PostExitRequest or a quit signal. The
    // entry shows which answer was given.
    bool AllowApplicationExit() override
    {
        gCalls.push_back(gScript.allowExit ? "exit allowed" : "exit refused");
        return gScript.allowExit;
    }

protected:
    // Counts the tick and lets the script act before the base tick runs, so the script's actions
    // are tied to a known tick count.
    bool PerformPeriodicTick(bool idleStart) override
    {
        ++mTicks;
        if (gScript.onTick)
            gScript.onTick(*this, mTicks);
        return LApplicationBase::PerformPeriodicTick(idleStart);
    }

private:
    using LApplicationBase::LApplicationBase;

    FakeMainWindow mWindow;
    // Starts at 0 and is increased before onTick runs, so the first call sees 1.
    int mTicks = 0;
};

class ShellMainTest : public testing::Test {
protected:
    // Clearing both here keeps one test's calls or onTick from leaking into the next test's run.
    void SetUp() override
    {
        gCalls.clear();
        gScript = Script();
    }
    // Reset again on the way out so no onTick lingers for later suites that do not use this
    // fixture.
    void TearDown() override { gScript = Script(); }

    // The framework's start-up registers its control classes with the factory: one without
    // resources serves.
    static int Run()
    {
        // Only the factory is filled in; the rest of Resources keeps its defaults.
        TQ::ShellStartup::Resources resources;
        resources.factory = TQ::LControlFactory::Create("ShellTest");
        return TQ::ShellMainUnix<ShellApp>::RunApplication(resources, "prog -X");
    }
};

TEST_F(ShellMainTest, StartsShowsRunsUntilTheExitRequestAndShutsDown)
{
    // The one request, at tick 3, is allowed, so "exit allowed" falls between "RunApplication" and
    // "loop ended", and "Terminate" comes last.
    gScript.onTick = [](ShellApp& app, int tick) {
        if (tick == 3)
            app.PostExitRequest();
    };
    EXPECT_EQ(Run(), 0);
    std::vector<std::string> const expected = {
        "PreStartup prog -X", "Startup",        "PostStartup",  "CreateMainWindow 0", "SetRootControl mainControl",
        "Placed",             "ShowWindow 5",   "RunApplication", "exit allowed",     "loop ended",
        "Terminate"};
    EXPECT_EQ(gCalls, expected);
    // The application object has been released by the end of the run.
    EXPECT_TRUE(!ShellApp::GetTheApp());
}

TEST_F(ShellMainTest, ARefusedExitRequestKeepsTheLoopRunning)
{
    gScript.allowExit = false;
    // Only one "exit refused" entry is expected: the request refused at tick 2 is not asked again
    // during ticks 3 to 9. The loop goes on until tick 10 allows the exit and posts a new request.
    gScript.onTick = [](ShellApp& app, int tick) {
        if (tick == 2)
            app.PostExitRequest();
        if (tick == 10) {
            gScript.allowExit = true;
            app.PostExitRequest();
        }
    };
    EXPECT_EQ(Run(), 0);
    std::vector<std::string> const loop(gCalls.begin() + 7, gCalls.end());
    std::vector<std::string> const expected = {"RunApplication", "exit refused", "exit allowed", "loop ended",
                                               "Terminate"};
    EXPECT_EQ(loop, expected);
}

// The parameter is the signal raised inside the loop.
class QuitSignal : public ShellMainTest, public testing::WithParamInterface<int> {};

// The system's quit request goes through the same exit request, so it is refused during an
// update and the process lives on.
TEST_P(QuitSignal, IsAnExitRequest)
{
    // The course of the refused-request test, with signals in place of PostExitRequest. Under the
    // default action SIGTERM, SIGINT and SIGHUP would end the process at tick 2, so reaching
    // "Terminate" shows the shell handles them.
    gScript.allowExit = false;
    gScript.onTick = [](ShellApp&, int tick) {
        if (tick == 2)
            std::raise(GetParam());
        if (tick == 8)
            gScript.allowExit = true;
        if (tick == 9)
            std::raise(GetParam());
    };
    EXPECT_EQ(Run(), 0);
    std::vector<std::string> const loop(gCalls.begin() + 7, gCalls.end());
    std::vector<std::string> const expected = {"RunApplication", "exit refused", "exit allowed", "loop ended",
                                               "Terminate"};
    EXPECT_EQ(loop, expected);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal, testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST_F(ShellMainTest, QuietStartupResultsEndTheRunWithoutAWindow)
{
    // Each quiet result ends the run with status 0, writes nothing to stderr, and never reaches
    // "PostStartup" or the main window.
    for (TQResult quiet : {TQ::Result::QuietExitA000, TQ::Result::QuietExitA001, TQ::Result::QuietExitA002,
                           TQ::Result::QuietExitA003, TQ::Result::QuietExitA010, TQ::Result::QuietExitA020}) {
        // SetUp runs once per test, so the log is cleared for each value by hand.
        gCalls.clear();
        gScript.startup = quiet;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        std::vector<std::string> const expected = {"PreStartup prog -X", "Startup", "Terminate"};
        // Printing the value in hex names the failing result.
        EXPECT_EQ(gCalls, expected) << std::hex << quiet;
    }
}

// One failed start-up step: the scripted results, the calls expected up to "Terminate", and the
// text the report must contain.
struct FailedStep {
    char const* label;
    TQResult startup, createMainWindow, setRootControl;
    bool createThrows;
    std::vector<std::string> calls;
    char const* reason;
};

// Google Test prints the parameter through this, so a failure names the step by its label.
void PrintTo(FailedStep const& step, std::ostream* os)
{
    *os << step.label;
}

class FailedStart : public ShellMainTest, public testing::WithParamInterface<FailedStep> {};

// A failed step is reported, and the shutdown still runs: releasing the application object is
// what makes a running update finish before the process ends.
TEST_P(FailedStart, IsReportedAndShutsDown)
{
    FailedStep const& step = GetParam();
    gScript.startup = step.startup;
    gScript.createMainWindow = step.createMainWindow;
    gScript.setRootControl = step.setRootControl;
    gScript.createMainWindowThrows = step.createThrows;
    testing::internal::CaptureStderr();
    // Every failed step gives kFailedStartStatus. The report carries both the fixed heading and
    // the step's own reason.
    EXPECT_EQ(Run(), TQ::ShellStartup::kFailedStartStatus);
    std::string const report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("The application could not start"), std::string::npos) << report;
    EXPECT_NE(report.find(step.reason), std::string::npos) << report;
    EXPECT_EQ(gCalls, step.calls);
    EXPECT_TRUE(!ShellApp::GetTheApp());
}

// The "80000008" reasons show that a failing result appears in the report as these hexadecimal
// digits.
constexpr TQResult kFail = static_cast<TQResult>(0x80000008);

// In each case the failing step is the last entry before "Terminate". A throwing CreateMainWindow
// stops at the same place as a failing one, and its message becomes the reason.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailedStart,
    testing::Values(
        FailedStep{"startup", kFail, 0, 0, false, {"PreStartup prog -X", "Startup", "Terminate"}, "80000008"},
        FailedStep{"main window",
                   0,
                   kFail,
                   0,
                   false,
                   {"PreStartup prog -X", "Startup", "PostStartup", "CreateMainWindow 0", "Terminate"},
                   "80000008"},
        FailedStep{"main window throws",
                   0,
                   0,
                   0,
                   true,
                   {"PreStartup prog -X", "Startup", "PostStartup", "CreateMainWindow 0", "Terminate"},
                   "Invalid Control Name"},
        FailedStep{"root control",
                   0,
                   0,
                   static_cast<TQResult>(0x80000003),
                   false,
                   {"PreStartup prog -X", "Startup", "PostStartup", "CreateMainWindow 0", "SetRootControl mainControl",
                    "Terminate"},
                   "80000003"}));

TEST_F(ShellMainTest, ATickThatThrowsEndsTheLoopAndIsReported)
{
    // The exception leaves the loop, so "loop ended" is never logged. The run still ends with
    // "Terminate" and the failed-start status, and the message appears on stderr.
    gScript.onTick = [](ShellApp&, int tick) {
        if (tick == 2)
            throw std::runtime_error("tick broke");
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(), TQ::ShellStartup::kFailedStartStatus);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("tick broke"), std::string::npos);
    EXPECT_EQ(gCalls.back(), "Terminate");
}

// argv as the process would receive it, and whether that command line needs a display.
struct DisplayCase {
    std::vector<char const*> argv;
    bool needsDisplay;
};

// Each argument is bracketed, so empty arguments and arguments with spaces stay visible in test
// names.
void PrintTo(DisplayCase const& c, std::ostream* os)
{
    for (char const* argument : c.argv)
        *os << '[' << argument << ']';
}

class DisplayNeed : public testing::TestWithParam<DisplayCase> {};

// The cases show that only "-SILENT" as an argument of its own, in any case ("-silent" counts),
// removes the need for a display. It counts even when it stands first. A longer switch, or the
// text inside another argument, does not count, whatever quotes or backslashes come before it.
TEST_P(DisplayNeed, OnlyASilentRunWorksHeadless)
{
    std::vector<char const*> const& argv = GetParam().argv;
    // Joined the way the shell joins argv, so NeedsDisplay parses exactly what a real run would
    // give it.
    TQ::StringT<> const commandLine = TQ::ShellCommandLine::Join(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(TQ::ShellStartup::NeedsDisplay(commandLine), GetParam().needsDisplay);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Arguments, DisplayNeed, testing::Values(
    DisplayCase{{"prog"}, true},
    DisplayCase{{"prog", "-SILENT"}, false},
    DisplayCase{{"prog", "-silent", "-FILE:x.bin"}, false},
    DisplayCase{{"prog", "-SILENT_IF_UPDATE_NOT_NEEDED"}, true},
    DisplayCase{{"prog", "-SILENTLY"}, true},
    DisplayCase{{"/opt/a b/prog", "-SILENT"}, false},
    DisplayCase{{"-SILENT"}, false},
    // read as the update processor reads it: an argument of its own
    DisplayCase{{"prog", "-SILENT_IF_UPDATE_NOT_NEEDED", "-SILENT"}, false},
    DisplayCase{{"prog", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/x -SILENT y/fw.bin"}, true},
    DisplayCase{{"prog", "-FIRMWARE_IMAGE_NAME=x -silent y.bin"}, true},
    // quotes and backslashes inside arguments open no way for their text to become a switch
    DisplayCase{{"prog", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/old\" -SILENT -ALWAYS_UPDATE \"x/fw.bin"}, true},
    DisplayCase{{"prog", "-FIRMWARE_UPDATE_VERSION=\"1.3", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/x -SILENT y/fw.bin"}, true},
    DisplayCase{{"/opt/old\" -SILENT \"x/prog"}, true},
    DisplayCase{{"prog", "\"-SILENT\""}, true},
    DisplayCase{{"prog", "-SILENT\""}, true},
    DisplayCase{{"prog", "x\\\" -SILENT"}, true},
    DisplayCase{{"prog", "x\tb -SILENT\n-SILENT"}, true},
    DisplayCase{{"prog", "x\\", "-SILENT"}, false},
    DisplayCase{{"prog", "a\"", "-SILENT"}, false},
    DisplayCase{{"prog", "", "-SILENT"}, false}));
// clang-format on

// The test program has no resource folder beside it: the stop alert with the built-in texts.
TEST(ShellStartup, MissingResourcesShowTheStopAlert)
{
    if (!DialogDriver::OpenDisplay())
        GTEST_SKIP() << "no display";
    std::string primary, secondary;
    // Reads both texts of the message dialog when it appears, then answers it so that
    // LoadResources can return.
    DialogDriver::WhenShown(GTK_TYPE_MESSAGE_DIALOG, [&](GtkWidget* dialog) {
        primary = DialogDriver::StringProperty(dialog, "text");
        secondary = DialogDriver::StringProperty(dialog, "secondary-text");
        DialogDriver::ScreenshotIfAsked("startup-alert");
        gtk_dialog_response(GTK_DIALOG(dialog), 1);
    });
    TQ::ShellStartup::Resources resources;
    testing::internal::CaptureStderr();
    // With no resources, loading fails and the factory is left empty.
    EXPECT_FALSE(TQ::ShellStartup::LoadResources("RavikUpdater", resources));
    // Read only to throw away what loading wrote, keeping the test output quiet.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(primary, "Error");
    EXPECT_EQ(secondary, "The application encountered problems during startup and will now close.");
    EXPECT_TRUE(!resources.factory);
}

// The icon every window shows: read from its file, or, when that cannot be read, reported with
// the reason and the icon left as it was.
TEST(ShellStartup, TheProgramIconComesFromItsFile)
{
    if (!DialogDriver::OpenDisplay())
        GTEST_SKIP() << "no display";
    TempFolder const folder;
    // gdk_pixbuf_fill takes 0xRRGGBBAA, so every pixel's third byte is 0xC0, the 192 that icon()
    // reads back.
    GdkPixbuf* const image = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 32, 32);
    gdk_pixbuf_fill(image, 0x2040C0FF);
    std::string const path = (folder.Path() / "icon.png").string();
    ASSERT_TRUE(gdk_pixbuf_save(image, path.c_str(), "png", nullptr, nullptr));
    // Dropped once saved: SetProgramIcon reads the file itself.
    g_object_unref(image);

    ASSERT_TRUE(TQ::ShellStartup::SetProgramIcon(path.c_str()));
    // Gives the width and the third byte of the first default icon's first pixel, or "none". GTK
    // returns a new list without new references to the icons, so only the list is freed.
    auto const icon = [] {
        GList* const icons = gtk_window_get_default_icon_list();
        std::string shown = "none";
        if (icons) {
            auto* const first = GDK_PIXBUF(icons->data);
            guchar const* const pixel = gdk_pixbuf_get_pixels(first);
            shown = std::to_string(gdk_pixbuf_get_width(first)) + " " + std::to_string(pixel[2]);
        }
        g_list_free(icons);
        return shown;
    };
    EXPECT_EQ(icon(), "32 192");

    testing::internal::CaptureStderr();
    // An unreadable file returns false and names the file on stderr. The icon set before stays in
    // place.
    EXPECT_FALSE(TQ::ShellStartup::SetProgramIcon((folder.Path() / "missing.ico").string().c_str()));
    std::string const report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("missing.ico"), std::string::npos) << report;
    EXPECT_EQ(icon(), "32 192");
}

// Run in a fresh child process without a display, as a user starting the program on a text
// console would.
int OpenWithoutDisplay(char const* commandLine)
{
    // With both variables gone, GTK has no display to connect to. std::exit turns the result into
    // the exit status the death tests check.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::exit(TQ::ShellStartup::OpenDisplayIfNeeded(commandLine) ? 0 : TQ::ShellStartup::kFailedStartStatus);
}

TEST(ShellStartupWithoutDisplay, AWindowedRunSaysSoAndFails)
{
    // The threadsafe style starts the child by running the test program again, so it does not
    // inherit the display that earlier tests opened in this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OpenWithoutDisplay("prog"), testing::ExitedWithCode(TQ::ShellStartup::kFailedStartStatus),
                "No display to show the application on");
}

TEST(ShellStartupWithoutDisplay, ASilentRunGoesOn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OpenWithoutDisplay("prog -SILENT"), testing::ExitedWithCode(0),
                testing::Not(testing::HasSubstr("No display")));
}

}  // namespace
