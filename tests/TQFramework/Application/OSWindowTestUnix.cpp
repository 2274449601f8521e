// The Linux shell's windows run as the program runs them: an application on the shell's own
// main loop, a small skin read from files, OpenGL drawing into the windows, on a display of
// the test's own without a window manager. The test acts from inside the loop's ticks.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "TQFramework/Application/FileDialog.h"
#include "TQFramework/Application/OSWindowUnix.h"
#include "TQFramework/Application/ShellMainUnix.h"
#include "TQFramework/Application/WindowPlacementUnix.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/System/MouseParams.h"
#include "tests/support/DialogDriverUnix.h"
#include "tests/support/PrivateDisplayUnix.h"
#include "tests/support/ScopedEnvironmentUnix.h"
#include "tests/support/TempFolder.h"

namespace {

using TQ::LTRB_Rect;
using TQ::RCPtr;
using TQ::RectT;
using TQ::TQResult;

// The main control: a blue pad of 320 by 200 at (200, 150) with an orange square at (20, 20)
// of its client area, both recording their input; a dialog of 160 by 100, orange.
char const kSkins[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Zelvo_Skin_Definitions>
  <Application Name="WindowTest">
    <Colorizers>
      <Colorizer Name="blue" ColorType="SolidFill" Color="0xFF2040C0"/>
      <Colorizer Name="orange" ColorType="SolidFill" Color="0xFFF08020"/>
    </Colorizers>
    <Parts>
      <Part Name="Blue" Width="1" Height="1" ResizeType="Stretch" ColorizerName="blue"/>
      <Part Name="Orange" Width="1" Height="1" ResizeType="Stretch" ColorizerName="orange"/>
    </Parts>
    <Looks>
      <Look Name="Pad"><ClientPart Name="Blue" OffsetLeft="0" OffsetTop="0" OffsetRight="0" OffsetBottom="0"/></Look>
      <Look Name="Square"><ClientPart Name="Orange" OffsetLeft="0" OffsetTop="0" OffsetRight="0" OffsetBottom="0"/></Look>
    </Looks>
    <LookLists>
      <LookList Name="Pad" NumLooks="1"><Look Name="Pad" Index="0"/></LookList>
      <LookList Name="Square" NumLooks="1"><Look Name="Square" Index="0"/></LookList>
    </LookLists>
    <Skins>
      <Skin Name="Default" FontName="DejaVu Sans" FontSize="9" FontStyle="0">
        <SubControl Class="Test.Recorder" Name="mainControl" XPositionToControl="Screen" XPositionAbs="200" YPositionToControl="Screen" YPositionAbs="150" XSizeToControl="Self" XSizeAbs="320" YSizeToControl="Self" YSizeAbs="200" XMinSizeToControl="Self" XMinSizeAbs="320" YMinSizeToControl="Self" YMinSizeAbs="200" XMaxSizeToControl="Self" XMaxSizeAbs="320" YMaxSizeToControl="Self" YMaxSizeAbs="200">
          <Skin Name="mainControl" LookList="Pad"/>
          <SubControl Class="Test.Recorder" Name="square" XPositionToControl="Client" XPositionAbs="20" YPositionToControl="Client" YPositionAbs="20" XSizeToControl="Self" XSizeAbs="60" YSizeToControl="Self" YSizeAbs="40">
            <Skin Name="square" LookList="Square"/>
          </SubControl>
        </SubControl>
        <SubControl Class="Framework.Panel" Name="dialog" XPositionToControl="Screen" XPositionAbs="40" YPositionToControl="Screen" YPositionAbs="30" XSizeToControl="Self" XSizeAbs="160" YSizeToControl="Self" YSizeAbs="100">
          <Skin Name="dialog" LookList="Square"/>
        </SubControl>
      </Skin>
    </Skins>
  </Application>
</Zelvo_Skin_Definitions>
)";

char const kFrameworkStrings[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Zelvo_StringTable_Definitions>
  <StringTable ID="Framework">
    <String ID="STARTUP_ERROR"><Locale LCID="0x0009">The window test could not start.</Locale></String>
  </StringTable>
</Zelvo_StringTable_Definitions>
)";

char const kAppStrings[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Zelvo_StringTable_Definitions>
  <StringTable ID="|WindowTest">
    <String ID="TITLE"><Locale LCID="0x0009">Window test</Locale></String>
  </StringTable>
</Zelvo_StringTable_Definitions>
)";

// A control that logs the mouse buttons and keys it gets, by its name, and handles the keys.
class Recorder : public TQ::LControl {
public:
    Recorder(RCPtr<TQ::LControl> const& parent, TQ::StringT<> const& name) : LControl(parent, name) {}

    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }

    TQResult OnMouseDown(RCPtr<TQ::LMouseButtonParam> const& record) override
    {
        Button("down", *record);
        return LControl::OnMouseDown(record);
    }
    TQResult OnMouseUp(RCPtr<TQ::LMouseButtonParam> const& record) override
    {
        Button("up", *record);
        return LControl::OnMouseUp(record);
    }
    TQResult OnKey(RCPtr<TQ::LKeyParam> const& key) override
    {
        TQ::KeyCode const& code = key->GetKey();
        if (code.IsUnicodeKey())
            Log().push_back("text " + std::string(1, static_cast<char>(code.GetUnicodeKey())));
        else
            Log().push_back(std::string(code.IsVirtualKeyDown() ? "key down " : "key up ") +
                            std::to_string(code.GetVirtualKey()));
        return TQ::Result::OK;
    }

private:
    void Button(char const* what, TQ::LMouseButtonParam const& record)
    {
        Log().push_back(GetName().Narrow() + " " + what + " " + std::to_string(record.GetEventButton()) +
                        (record.IsDoubleClick() ? " double" : ""));
    }
};

std::vector<std::uint8_t> Bytes(char const* text)
{
    return std::vector<std::uint8_t>(text, text + std::char_traits<char>::length(text));
}

class WindowApp;

// What the application does, set by each test.
struct Script {
    TQ::StringT<> mainControl = "mainControl";
    bool allowExit = true;
    // Called at each tick of any loop with the tick's count, from 1.
    std::function<void(WindowApp&, int)> onTick;
    // The command lines later starts handed over, as the application got them.
    std::vector<std::string> secondCommandLines;
};
Script gScript;

class WindowApp : public TQ::LApplicationBase<WindowApp> {
public:
    static RCPtr<WindowApp> Create(RCPtr<TQ::LControlFactory> const& factory,
                                   RCPtr<TQ::LStringTable> const& strings, TQ::StringT<> const& commandLine)
    {
        return RCPtr<WindowApp>(new WindowApp(factory, strings, commandLine));
    }

    TQ::StringT<> GetIniFileVersion() const override { return "1"; }
    TQ::StringT<> GetMainControlName() const override { return gScript.mainControl; }
    TQ::LRenderer::RendererType GetRendererType() const { return TQ::LRenderer::OpenGL; }
    bool AllowApplicationExit() override { return gScript.allowExit; }
    TQ::TQResult ProcessSecondInstanceCommandLine(TQ::StringT<> const& commandLine) override
    {
        gScript.secondCommandLines.push_back(commandLine.Narrow());
        return TQ::Result::OK;
    }

    bool PerformPeriodicOperations(bool idle) override
    {
        ++ticks;
        ++depth;
        deepest = std::max(deepest, depth);
        if (gScript.onTick)
            gScript.onTick(*this, ticks);
        bool const more = LApplicationBase::PerformPeriodicOperations(idle);
        --depth;
        return more;
    }

    int ticks = 0;
    // Ticks running now, and the most that ever ran at once.
    int depth = 0;
    int deepest = 0;

private:
    using LApplicationBase::LApplicationBase;
};

unsigned Pixel(long x, long y)
{
    return DialogDriver::ScreenPixel(x, y);
}

constexpr unsigned kBlue = 0x2040C0;
constexpr unsigned kOrange = 0xF08020;
RectT<long> const kMainClient(200, 150, 320, 200);

class OSWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!PrivateDisplay::Start() || !DialogDriver::OpenDisplay())
            GTEST_SKIP() << "no X server";
        gScript = Script();
        mEnvironment.Set("XDG_CONFIG_HOME", TempFolder::ToString(mConfig.Path()).CStr());
        mResources.Write("Skins.xml", Bytes(kSkins));
        mResources.Write("FrameworkStrings.xml", Bytes(kFrameworkStrings));
        mResources.Write("StringTables.xml", Bytes(kAppStrings));
        mLoaded.factory = TQ::LControlFactory::Create("WindowTest");
        mLoaded.factory->RegisterControlClass("Test.Recorder", &TQ::LControl::Create<Recorder>);
        Recorder::Log().clear();
        ASSERT_EQ(mLoaded.factory->LoadResources(TempFolder::ToString(mResources.Path()), 9), 0);
        mLoaded.frameworkStrings = mLoaded.factory->GetFrameworkStringTable();
    }
    void TearDown() override { gScript = Script(); }

    int Run() { return TQ::ShellMainUnix<WindowApp>::RunApplication(mLoaded, "prog"); }

    // The main window's client area once the X server shows it where asked.
    static bool MainWindowShownAt(WindowApp& app, RectT<long> const& client)
    {
        TQ::OSWindow* const window = TQ::OSWindow::Of(app.GetMainWindow());
        return window && window->GetShellWindow().IsVisible() &&
               window->GetShellWindow().GetClientRect() == client && Pixel(client.x + 2, client.y + 2) == kBlue;
    }

    ScopedEnvironment mEnvironment;
    TempFolder mConfig;
    TempFolder mResources;
    TQ::ShellStartup::Resources mLoaded;
};

// Waits, from tick to tick, until `ready` holds, then acts once.
std::function<void(WindowApp&, int)> When(std::function<bool(WindowApp&)> ready, std::function<void(WindowApp&)> act)
{
    auto done = std::make_shared<bool>(false);
    return [=](WindowApp& app, int tick) {
        if (*done)
            return;
        if (ready(app) || tick > 600) {
            *done = true;
            act(app);
        }
    };
}

TEST_F(OSWindowTest, MainWindowShowsTheSkinWhereItsLayoutPlacesItAndSavesItsPlacementOnExit)
{
    bool shown = false;
    unsigned pad = 0, square = 0;
    gScript.onTick = When([](WindowApp& app) { return MainWindowShownAt(app, kMainClient); },
                          [&](WindowApp& app) {
                              shown = MainWindowShownAt(app, kMainClient);
                              pad = Pixel(kMainClient.x + 300, kMainClient.y + 180);
                              square = Pixel(kMainClient.x + 50, kMainClient.y + 40);
                              DialogDriver::ScreenshotIfAsked("os-window-main");
                              app.PostExitRequest();
                          });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(pad, kBlue);
    EXPECT_EQ(square, kOrange);
    LTRB_Rect saved{};
    ASSERT_TRUE(TQ::WindowPlacement::Restore(TQ::WindowPlacement::PreferencesPath(), saved));
    EXPECT_EQ(RectT<long>(saved), kMainClient);
}

// The close box of the main window saves the placement and asks to exit; a refused exit (an
// update running) leaves the window open.
TEST_F(OSWindowTest, CloseBoxOfTheMainWindowIsAnExitRequest)
{
    for (bool allowExit : {false, true}) {
        gScript = Script();
        gScript.allowExit = allowExit;
        std::remove(TQ::WindowPlacement::PreferencesPath().c_str());
        int closedAt = 0;
        bool stillOpen = false;
        gScript.onTick = [&](WindowApp& app, int tick) {
            if (closedAt == 0 && MainWindowShownAt(app, kMainClient)) {
                closedAt = tick;
                gtk_window_close(GTK_WINDOW(TQ::OSWindow::Of(app.GetMainWindow())->GetShellWindow().GetToplevel()));
            } else if (closedAt != 0 && tick == closedAt + 10) {
                stillOpen = !app.GetMainWindow()->IsClosed();
                gScript.allowExit = true;
                app.PostExitRequest();
            }
        };
        EXPECT_EQ(Run(), 0);
        EXPECT_NE(closedAt, 0);
        EXPECT_EQ(stillOpen, !allowExit) << allowExit;
        LTRB_Rect saved{};
        EXPECT_TRUE(TQ::WindowPlacement::Restore(TQ::WindowPlacement::PreferencesPath(), saved));
    }
}

// A control run modally gets a window of its own and a loop with its own tick; the main loop
// ticks no more meanwhile, and no tick ever runs inside another. The window is the active one
// while it runs and goes when closed, with the result it was closed with.
TEST_F(OSWindowTest, RunModalTicksInItsOwnLoopAndReturnsTheCloseResult)
{
    long result = 0;
    bool modalActive = false, mainActive = true, transient = false;
    RectT<long> modalClient;
    unsigned modalPixel = 0;
    int deepest = 0;
    unsigned long windowsInModal = 0;
    int modalTicks = 0;
    RCPtr<TQ::LRootWindow> modal;
    bool opened = false;
    gScript.onTick = [&](WindowApp& app, int) {
        if (!opened) {
            if (!MainWindowShownAt(app, kMainClient))
                return;
            opened = true;
            result = app.RunModal(app.CreateRootControl("dialog"), true);
            deepest = app.deepest;
            app.PostExitRequest();
            return;
        }
        if (!!modal || !app.GetRootWindow(1) || ++modalTicks < 20)
            return;
        modal = app.GetRootWindow(1);
        modalActive = modal->IsActive();
        mainActive = app.GetMainWindow()->IsActive();
        windowsInModal = app.GetRootWindowCount();
        transient = gtk_window_get_transient_for(GTK_WINDOW(modal->GetWindowHandle())) != nullptr;
        modalClient = TQ::OSWindow::Of(modal)->GetShellWindow().GetClientRect();
        modalPixel = Pixel(modalClient.x + 80, modalClient.y + 50);
        DialogDriver::ScreenshotIfAsked("os-window-modal");
        modal->CloseWindow(7);
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(result, 7);
    EXPECT_GE(modalTicks, 20);
    // The dialog's layout places it on the screen; its skin paints it.
    EXPECT_EQ(modalClient, RectT<long>(40, 30, 160, 100));
    EXPECT_EQ(modalPixel, kOrange);
    // The modal loop's ticks ran from inside the main loop's tick, one level deeper, and no
    // deeper: the main loop ticked no more meanwhile.
    EXPECT_EQ(deepest, 2);
    EXPECT_TRUE(modalActive);
    EXPECT_FALSE(mainActive);
    EXPECT_TRUE(transient);
    EXPECT_EQ(windowsInModal, 2u);
    ASSERT_TRUE(!!modal);
    EXPECT_TRUE(modal->IsClosed());
    EXPECT_EQ(TQ::OSWindow::Of(modal), nullptr);
}

// A later start's command line: the main window comes to the front, over a window that covered
// it, and the line reaches the application; while a modal window runs, that window stays the
// active one and the line goes nowhere.
TEST_F(OSWindowTest, ASecondStartsCommandLineRaisesTheWindowAndReachesTheApplication)
{
    constexpr unsigned kGreen = 0x00FF00;
    GtkWidget* const cover = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_move(GTK_WINDOW(cover), static_cast<gint>(kMainClient.x), static_cast<gint>(kMainClient.y));
    gtk_window_resize(GTK_WINDOW(cover), static_cast<gint>(kMainClient.width), static_cast<gint>(kMainClient.height));
    g_signal_connect(cover, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t* cairo, gpointer) {
                         cairo_set_source_rgb(cairo, 0, 1, 0);
                         cairo_paint(cairo);
                         return TRUE;
                     }),
                     nullptr);
    TQ::PointT<long> const probe(kMainClient.x + 2, kMainClient.y + 2);
    enum Step { kShowing, kCovering, kRaising, kInModal, kDone };
    Step step = kShowing;
    int handedOverAt = 0;
    bool raised = false, modalStayedActive = false;
    gScript.onTick = [&](WindowApp& app, int tick) {
        switch (step) {
        case kShowing:
            if (MainWindowShownAt(app, kMainClient)) {
                gtk_widget_show_all(cover);
                step = kCovering;
            }
            return;
        case kCovering:
            if (Pixel(probe.x, probe.y) == kGreen) {
                app.TakeSecondInstanceCommandLine("prog -FIRST");
                handedOverAt = tick;
                step = kRaising;
            }
            return;
        case kRaising:
            raised = Pixel(probe.x, probe.y) == kBlue;
            if (!raised && tick < handedOverAt + 300)
                return;
            step = kInModal;
            app.RunModal(app.CreateRootControl("dialog"), true);
            app.PostExitRequest();
            return;
        case kInModal:
            if (!app.GetRootWindow(1))
                return;
            app.TakeSecondInstanceCommandLine("prog -SECOND");
            modalStayedActive = app.GetRootWindow(1)->IsActive() && !app.GetMainWindow()->IsActive();
            step = kDone;
            app.GetRootWindow(1)->CloseWindow(1);
            return;
        case kDone: return;
        }
    };
    EXPECT_EQ(Run(), 0);
    gtk_widget_destroy(cover);
    EXPECT_TRUE(raised);
    EXPECT_TRUE(modalStayedActive);
    EXPECT_EQ(gScript.secondCommandLines, std::vector<std::string>{"prog -FIRST"});
}

// RedrawWindow paints before it returns: the screen shows the change without the loop running.
TEST_F(OSWindowTest, RedrawWindowPaintsBeforeItReturns)
{
    unsigned before = 0, after = 0;
    gScript.onTick = When([](WindowApp& app) { return MainWindowShownAt(app, kMainClient); },
                          [&](WindowApp& app) {
                              TQ::PointT<long> const point(kMainClient.x + 50, kMainClient.y + 40);
                              before = Pixel(point.x, point.y);
                              app.GetMainWindow()->GetRootControl()->GetChild("square")->SetVisible(false);
                              app.GetMainWindow()->RedrawWindow();
                              after = Pixel(point.x, point.y);
                              app.PostExitRequest();
                          });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(before, kOrange);
    EXPECT_EQ(after, kBlue);
}

// Real clicks and keys (xdotool) reach the controls of the skinned window: the square under the
// pointer gets press, release, double-click press and release, then a right and a middle
// click; the focused control gets the keys and the text, with no window manager to focus the
// window.
TEST_F(OSWindowTest, ClicksAndKeysReachTheSkinnedWindowsControls)
{
    std::vector<std::string> log;
    TQ::PointT<long> mouse;
    unsigned long buttons = 99;
    int sentAt = 0;
    gScript.onTick = [&](WindowApp& app, int tick) {
        if (sentAt == 0) {
            if (!MainWindowShownAt(app, kMainClient))
                return;
            sentAt = tick;
            Recorder::Log().clear();
            PrivateDisplay::Xdotool("mousemove 250 185 click --repeat 2 --delay 40 1 click 3 click 2 key a Return");
        } else if (sentAt > 0 && (Recorder::Log().size() >= 13 || tick > sentAt + 300)) {
            log = Recorder::Log();
            mouse = app.GetMousePosition();
            buttons = app.GetMouseButtonsState();
            app.PostExitRequest();
            sentAt = -1;
        }
    };
    EXPECT_EQ(Run(), 0);
    std::vector<std::string> const clicks{"square down 1",        "square up 1",   "square down 1 double",
                                          "square up 1 double", "square down 4", "square up 4",
                                          "square down 2",        "square up 2"};
    std::vector<std::string> const keys{"key down 65", "text a", "key up 65", "key down 13", "key up 13"};
    std::vector<std::string> seenClicks, seenKeys;
    for (std::string const& entry : log)
        (entry.rfind("key", 0) == 0 || entry.rfind("text", 0) == 0 ? seenKeys : seenClicks).push_back(entry);
    EXPECT_EQ(seenClicks, clicks);
    EXPECT_EQ(seenKeys, keys);
    // The application answers from the events: no button held after the last release.
    EXPECT_EQ(mouse, TQ::PointT<long>(250, 185));
    EXPECT_EQ(buttons, 0u);
}

// A file chosen in the open dialog, opened from a tick as a menu command opens it: the dialog's
// nested loop runs no tick.
TEST_F(OSWindowTest, FileChosenFromATickWithoutATickInsideTheDialog)
{
    TempFolder files;
    TQ::StringT<> const firmware = files.Write("Firmware.bin", {1, 2, 3});
    TQ::StringT<> chosen;
    int ticksInDialog = -1;
    gScript.onTick = When([](WindowApp& app) { return MainWindowShownAt(app, kMainClient); },
                          [&](WindowApp& app) {
                              DialogDriver::WhenShown(GTK_TYPE_FILE_CHOOSER_DIALOG, [&](GtkWidget* dialog) {
                                  gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(dialog), firmware.CStr());
                                  DialogDriver::WhenTrue(
                                      [dialog, &firmware] {
                                          gchar* const selected = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
                                          bool const ready = selected && firmware == selected;
                                          g_free(selected);
                                          return ready;
                                      },
                                      [dialog] { gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT); });
                              });
                              int const ticksBefore = app.ticks;
                              RCPtr<TQ::LFileDialog> const dialog = TQ::LFileDialog::Create(TempFolder::ToString(files.Path()));
                              if (dialog->FileOpenDoModal("Firmware Files (*.bin)|*.bin", "*.bin", "Open", false) == 0)
                                  chosen = dialog->GetFileName();
                              ticksInDialog = app.ticks - ticksBefore;
                              app.PostExitRequest();
                          });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(chosen, firmware);
    EXPECT_EQ(ticksInDialog, 0);
}

// A main control the skin lacks: the failure is reported, the shutdown runs and the status
// says the run failed, without a window left behind.
TEST_F(OSWindowTest, AMissingMainControlIsReportedAndShutsDown)
{
    gScript.mainControl = "noSuchControl";
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(), TQ::ShellStartup::kFailedStartStatus);
    std::string const report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("Invalid Control Name"), std::string::npos) << report;
    EXPECT_TRUE(!WindowApp::GetTheApp());
}

struct PlacementCase {
    char const* label;
    // Top, bottom, left, right; a key below -30000 is left out.
    long top, bottom, left, right;
    RectT<long> frame;
};

void PrintTo(PlacementCase const& c, std::ostream* out)
{
    *out << c.label;
}

class Placement : public OSWindowTest, public testing::WithParamInterface<PlacementCase> {};

// The saved placement is restored, then kept on the work area (the whole screen here).
TEST_P(Placement, IsRestoredOntoTheWorkArea)
{
    PlacementCase const& c = GetParam();
    std::string const path = TQ::WindowPlacement::PreferencesPath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string entries;
    for (auto const& [key, value] : {std::pair<char const*, long>{"Main Window Top", c.top},
                                     {"Main Window Bottom", c.bottom}, {"Main Window Left", c.left},
                                     {"Main Window Right", c.right}}) {
        if (value >= -30000)
            entries += std::string("<key>") + key + "</key><integer>" + std::to_string(value) + "</integer>";
    }
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << entries
                        << "</dict></plist>\n";
    RCPtr<WindowApp> app = WindowApp::Create(mLoaded.factory, mLoaded.frameworkStrings, "prog");
    ASSERT_EQ(app->CreateMainWindow(TQ::LRenderer::OpenGL), 0);
    app->FixupWindowSizeAndPosition();
    TQ::OSWindow* const window = TQ::OSWindow::Of(app->GetMainWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(RectT<long>(window->GetWindowRect()), c.frame);
    app->RunApplicationTerminate();
    EXPECT_EQ(TQ::OSWindow::Of(app->GetMainWindow()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    testing::Values(PlacementCase{"all keys", 100, 300, 50, 370, RectT<long>(50, 100, 320, 200)},
                    PlacementCase{"one missing", -30001, 300, 50, 370, kMainClient},
                    PlacementCase{"partly off screen", 900, 1100, 1100, 1420, RectT<long>(960, 824, 320, 200)},
                    PlacementCase{"larger than the work area", -10, 1500, -20, 2000, RectT<long>(0, 0, 1280, 1024)}));

}  // namespace
