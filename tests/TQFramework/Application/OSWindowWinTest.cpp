// The shell's windows on the test's display: the main window as the program makes it, its
// services, the messages it turns into calls on its root window and the application, modal
// runs and dialogs, and what it paints.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "TQFramework/ControlBase/Dialog.h"
#include "TQFramework/Notification/Notification.h"
#include "TQFramework/Notification/NotificationCenter.h"
#include "tests/TQFramework/Application/WindowFixtureWin.h"
#include "tests/TQFramework/Utilities/Graphics/TestPNG.h"

namespace TQTest {
namespace {

using TQ::OSWindow;
using TQ::RCPtr;

// The updater's screen: minimum = maximum, every spec relative to the control itself.
constexpr char kFixed[] =
    R"(XPositionToControl="Screen" XPositionAbs="40" YPositionToControl="Screen" YPositionAbs="30"
       XSizeToControl="Self" XSizeAbs="432" YSizeToControl="Self" YSizeAbs="295"
       XMinSizeToControl="Self" XMinSizeAbs="432" YMinSizeToControl="Self" YMinSizeAbs="295"
       XMaxSizeToControl="Self" XMaxSizeAbs="432" YMaxSizeToControl="Self" YMaxSizeAbs="295")";
constexpr char kFree[] =
    R"(XPositionToControl="Screen" XPositionAbs="40" YPositionToControl="Screen" YPositionAbs="30"
       XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="300"
       XMinSizeToControl="Self" XMinSizeAbs="0" YMinSizeToControl="Self" YMinSizeAbs="0"
       XMaxSizeToControl="Self" XMaxSizeAbs="0" YMaxSizeToControl="Self" YMaxSizeAbs="0")";
constexpr char kBounded[] =
    R"(XPositionToControl="Screen" XPositionAbs="40" YPositionToControl="Screen" YPositionAbs="30"
       XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="300"
       XMinSizeToControl="Self" XMinSizeAbs="0" YMinSizeToControl="Self" YMinSizeAbs="0"
       XMaxSizeToControl="Self" XMaxSizeAbs="800" YMaxSizeToControl="Self" YMaxSizeAbs="0")";
constexpr char kPopup[] =
    R"(XPositionToControl="Screen" XPositionAbs="20" YPositionToControl="Screen" YPositionAbs="10"
       XSizeToControl="Self" XSizeAbs="200" YSizeToControl="Self" YSizeAbs="120")";

constexpr char kTile[] =
    R"(XPositionToControl="Client" XPositionAbs="100" YPositionToControl="Client" YPositionAbs="50"
       XSizeToControl="Self" XSizeAbs="120" YSizeToControl="Self" YSizeAbs="80")";

// Inherits LDialog's constructors unchanged; SetUp registers it under "Test.Dialog" so that the
// skin's "dialog" element builds one, which the veto test checks with a downcast.
class TestDialog : public TQ::LDialog {
public:
    using LDialog::LDialog;
};

// Vetoes the closing of the dialogs it listens to while asked to; counts the closed ones.
class DialogListener : public TQ::LNotificationClient {
public:
    // While true, every notification whose data is an LCancelArgs gets its cancel flag set,
    // whatever the notification's name.
    bool veto = false;
    // Counts only notifications named kDialogClosed; a vetoed close sends none, so a dialog that
    // is vetoed once and then closed leaves this at 1.
    int closed = 0;

    // Always answers kNotificationHandled, whether or not it cancelled or counted anything.
    TQ::NotificationHandlerResultCode HandleNotification(RCPtr<TQ::LNotificationDistributor> const&,
                                                         TQ::ConstRCPtr<TQ::LNotification> const& notification) override
    {
        // dynamic_cast yields null for data of any other type, so only cancelable notifications
        // are touched, and only while veto is set.
        if (auto* const args = dynamic_cast<TQ::LCancelArgs*>(notification->GetData().Get()); args && veto)
            args->SetCancel(true);
        if (notification->GetName().Narrow() == TQ::kDialogClosed)
            ++closed;
        return TQ::kNotificationHandled;
    }
};

class OSWindowTest : public WindowFixture {
protected:
    // The base fixture is set up before its factory and LoadSkin are used here.
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Registered before the skin is loaded, because the skin's "dialog" element names the
        // class "Test.Dialog".
        mFactory->RegisterControlClass("Test.Dialog", &TQ::LControl::Create<TestDialog>);
        LoadSkin({{"fixed", kFixed},
                  {"free", kFree},
                  {"bounded", kBounded},
                  {"popup", kPopup},
                  {"dialog", kPopup, "Test.Dialog"},
                  // The grey screen with an orange tile at (100, 50), 120 x 80 pixels.
                  {"tiled", kFixed, "Test.Screen", "grey", Element({"tile", kTile, "Test.Screen", "orange"})}});
    }

    // GetClientRect gives (0, 0, width, height); MapWindowPoints with a null target treats the
    // RECT as two POINTs and moves both to screen coordinates. A 300 x 200 client area at screen
    // (100, 100) comes back as {100, 100, 400, 300}.
    static RECT ClientOnScreen(HWND window)
    {
        RECT client = {};
        GetClientRect(window, &client);
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
        return client;
    }
};

TEST_F(OSWindowTest, MainWindowStyleClassAndTitleFollowTheSkinAndTheProgram)
{
    struct Case {
        char const* control;
        DWORD style;
    } const cases[] = {{"fixed", 0xCA0000}, {"free", 0xCF0000}, {"bounded", 0xCE0000}};
    for (Case const& c : cases) {
        // Picks which skin element becomes the root control; it must be set before
        // CreateMainWindow reads it.
        mApp->mainControlName = c.control;
        ASSERT_EQ(mApp->CreateMainWindow(TQ::LRenderer::GDIPlus), 0) << c.control;
        // Maps the shell's main window handle back to the OSWindow that wraps it.
        OSWindow* const window = OSWindow::FromHandle(mShell.m_pMainWnd);
        ASSERT_NE(window, nullptr) << c.control;
        HWND const handle = window->GetSafeHwnd();
        auto const style = static_cast<DWORD>(GetWindowLongW(handle, GWL_STYLE));
        // Only WS_POPUP and the bits of 0xCF0000 are compared. "fixed", "free" and "bounded"
        // expect three different values, and "free" and "bounded" differ only in XMaxSizeAbs (0
        // against 800), which accounts for their one differing bit, 0x10000.
        EXPECT_EQ(style & (WS_POPUP | 0xCF0000), c.style) << c.control;
        // 0x6000000 is WS_CLIPSIBLINGS | WS_CLIPCHILDREN, so both clip styles must be set.
        EXPECT_EQ(style & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN), 0x6000000u) << c.control;
        wchar_t text[64] = {};
        GetClassNameW(handle, text, 64);
        EXPECT_STREQ(text, kMainClass);
        EXPECT_EQ(GetClassLongW(handle, GCL_STYLE), 43) << c.control;
        // Titled with the vendor until the root control gives it its own text.
        GetWindowTextW(handle, text, 64);
        EXPECT_STREQ(text, L"Telso:Shell Test");
        EXPECT_EQ(mApp->GetRootWindowCount(), 1u);
        // Deleting the OSWindow removes its root window from the application, so each case starts
        // again from zero root windows.
        delete window;
        EXPECT_EQ(mApp->GetRootWindowCount(), 0u);
    }
}

TEST_F(OSWindowTest, ClosingTheMainWindowSavesItsPlacementAndTheNextOneIsKeptOnTheScreen)
{
    OSWindow* const window = MakeMainWindow("fixed");
    ASSERT_NE(window, nullptr);
    HWND const handle = window->GetSafeHwnd();
    // Partly beyond the right edge of the 1280-pixel screen.
    SetWindowPos(handle, nullptr, 1100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT before = {};
    GetWindowRect(handle, &before);
    // One WM_CLOSE destroys the window, clears the shell's main window and posts WM_QUIT; each of
    // these is checked below.
    SendMessageW(handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(mShell.m_pMainWnd, nullptr);
    EXPECT_EQ(mApp->GetRootWindowCount(), 0u);
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));

    std::vector<BYTE> placement;
    // The placement is stored under the instance's name with the key "WP" and must be exactly one
    // WINDOWPLACEMENT of 44 bytes, whose own length field also says 44.
    ASSERT_TRUE(mShell.GetProfileBinary(TQ::GetUniqueInstanceName(), L"WP", placement));
    ASSERT_EQ(placement.size(), 44u);
    EXPECT_EQ(reinterpret_cast<WINDOWPLACEMENT const*>(placement.data())->length, 44u);
    // The saved position is kept as it was, still reaching past the screen's right edge.
    EXPECT_EQ(reinterpret_cast<WINDOWPLACEMENT const*>(placement.data())->rcNormalPosition.left, 1100);

    OSWindow* const next = MakeMainWindow("fixed");
    ASSERT_NE(next, nullptr);
    RECT after = {};
    GetWindowRect(next->GetSafeHwnd(), &after);
    // The restored window is moved left until its right edge meets the screen edge, keeping its
    // width and top. A 450-pixel window saved at x = 1100 would reach 1550, so it returns at 830
    // to 1280.
    EXPECT_EQ(after.right, 1280);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.top, before.top);
}

TEST_F(OSWindowTest, OtherWindowsSaveNoPlacement)
{
    ASSERT_NE(MakeMainWindow("fixed"), nullptr);
    // Index 1 because the main window holds index 0. The arguments after the control are passed
    // exactly as in the later cases.
    ASSERT_EQ(mApp->CreateRootWindow(mApp->CreateRootControl("popup"), true, false, false), 1);
    HWND const popup = reinterpret_cast<HWND>(mApp->GetRootWindow(1)->GetWindowHandle());
    SendMessageW(popup, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(mApp->GetRootWindowCount(), 1u);
    std::vector<BYTE> placement;
    // Closing the popup must not write "WP"; only the main window's close stores a placement.
    EXPECT_FALSE(mShell.GetProfileBinary(TQ::GetUniqueInstanceName(), L"WP", placement));
}

TEST_F(OSWindowTest, AFurtherWindowsClientAreaLiesAtItsControlsRectangleInsideTheWorkArea)
{
    OSWindow* const main = MakeMainWindow("fixed");
    ASSERT_NE(main, nullptr);
    POINT origin = {0, 0};
    // The screen position of the main window's client origin, against which the popup's control
    // rectangle is measured.
    ClientToScreen(main->GetSafeHwnd(), &origin);
    RECT const workArea = {0, 0, 1280, 1024};
    struct Case {
        char const* name;
        long x, y;
    } const cases[] = {{"inside", 20, 10}, {"reaching below the work area", 20, 950}};
    for (Case const& c : cases) {
        RCPtr<TQ::LControl> const popup = mApp->CreateRootControl("popup");
        ASSERT_TRUE(!!popup);
        // The control's rectangle is relative to the main client area, so a control at (20, 10)
        // expects its client area at origin + (20, 10).
        popup->SetRectInternal(TQ::PointT<double>(c.x, c.y), TQ::SizeT<double>(200, 120));
        ASSERT_EQ(mApp->CreateRootWindow(popup, true, false, false), 1) << c.name;
        HWND const handle = reinterpret_cast<HWND>(mApp->GetRootWindow(1)->GetWindowHandle());
        // The masked style must include WS_POPUP, which no main window case above expects.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(handle, GWL_STYLE)) & (WS_POPUP | 0xCF0000), 0x80CC0000u) << c.name;
        // The popup is top-level with no parent window, yet it is still placed relative to the
        // main window's client area.
        EXPECT_EQ(GetParent(handle), nullptr) << c.name;
        RECT const client = ClientOnScreen(handle);
        EXPECT_EQ(client.right - client.left, 200) << c.name;
        EXPECT_EQ(client.bottom - client.top, 120) << c.name;
        EXPECT_EQ(client.left, origin.x + c.x) << c.name;
        RECT window = {};
        GetWindowRect(handle, &window);
        // When the client area would cross the work area's bottom, only the window's bottom edge
        // is checked: it is pulled up to 1024, so the client top no longer equals origin.y + c.y.
        if (origin.y + c.y + 120 < workArea.bottom) {
            EXPECT_EQ(client.top, origin.y + c.y) << c.name;
        } else {
            EXPECT_EQ(window.bottom, workArea.bottom) << c.name;
        }
        // Deleting the popup returns the count to 1, so the next case gets index 1 again.
        delete TQ::OSWindow::FromHandle(handle);
        EXPECT_EQ(mApp->GetRootWindowCount(), 1u);
    }
}

TEST_F(OSWindowTest, TheClientAreaIsPlacedAndInvalidatedWhereTheRootWindowAsks)
{
    OSWindow* const window = MakeMainWindow("free");
    ASSERT_NE(window, nullptr);
    HWND const handle = window->GetSafeHwnd();
    TQ::IWindowOSServices& services = window->Services();
    RECT outer = {};
    GetWindowRect(handle, &outer);
    RECT const oldClient = ClientOnScreen(handle);
    // The frame's extra width and height are measured before the resize, so the new outer size can
    // be predicted as client size plus frame.
    long const frameWidth = (outer.right - outer.left) - (oldClient.right - oldClient.left);
    long const frameHeight = (outer.bottom - outer.top) - (oldClient.bottom - oldClient.top);

    // The RectT is (x, y, width, height) in screen coordinates and sets the client area, not the
    // outer window, as the following checks show.
    EXPECT_EQ(services.OS_SetWindowRect(TQ::RectT<long>(100, 100, 300, 200)), 0);
    RECT const client = ClientOnScreen(handle);
    EXPECT_EQ(client.left, 100);
    EXPECT_EQ(client.top, 100);
    EXPECT_EQ(client.right - client.left, 300);
    EXPECT_EQ(client.bottom - client.top, 200);
    GetWindowRect(handle, &outer);
    EXPECT_EQ(outer.right - outer.left, 300 + frameWidth);
    EXPECT_EQ(outer.bottom - outer.top, 200 + frameHeight);
    TQ::RectT<long> host(-1, -1, -1, -1);
    EXPECT_EQ(services.OS_GetHostClientRect(host), 0);
    // The host's client rectangle always starts at (0, 0) and carries only the size.
    EXPECT_EQ(host, TQ::RectT<long>(0, 0, 300, 200));
    // Window-to-screen adds the client origin (100, 100): (5, 6) becomes (105, 106), and the
    // inverse call subtracts it again.
    EXPECT_EQ(services.OS_WindowToScreen(TQ::PointT<long>(5, 6)), TQ::PointT<long>(105, 106));
    EXPECT_EQ(services.OS_ScreenToWindow(TQ::PointT<long>(105, 106)), TQ::PointT<long>(5, 6));

    ShowWindow(handle, SW_SHOW);
    UpdateWindow(handle);
    // Paints and then validates everything, so the only pending update is the one
    // OS_InvalidateRect adds.
    ValidateRect(handle, nullptr);
    EXPECT_EQ(services.OS_InvalidateRect(TQ::RectT<long>(10, 20, 30, 40)), 0);
    RECT update = {};
    ASSERT_TRUE(GetUpdateRect(handle, &update, FALSE));
    EXPECT_EQ(update.left, 10);
    EXPECT_EQ(update.top, 20);
    // The right and bottom edges are x + width and y + height: 10 + 30 = 40 and 20 + 40 = 60.
    EXPECT_EQ(update.right, 40);
    EXPECT_EQ(update.bottom, 60);
}

TEST_F(OSWindowTest, TheSameCursorTwiceChangesTheClassCursorOnce)
{
    OSWindow* const window = MakeMainWindow("fixed");
    ASSERT_NE(window, nullptr);
    auto const cross =
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(LoadCursorW(nullptr, MAKEINTRESOURCEW(32515))));
    auto const arrow =
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512))));
    // Sets a known starting cursor; the next call returns the previous one.
    window->Services().OS_SetMouseCursor(arrow);
    EXPECT_EQ(window->Services().OS_SetMouseCursor(cross), arrow);
    EXPECT_EQ(GetClassLongPtrW(window->GetSafeHwnd(), GCLP_HCURSOR), static_cast<LONG_PTR>(cross));
    // Changed elsewhere: the second request for the same cursor leaves the class alone.
    SetClassLongPtrW(window->GetSafeHwnd(), GCLP_HCURSOR, static_cast<LONG_PTR>(arrow));
    // Returns cross, the cursor last set through this service, not the arrow now on the class.
    // Because the request repeats the remembered cursor, the class cursor is not written.
    EXPECT_EQ(window->Services().OS_SetMouseCursor(cross), cross);
    EXPECT_EQ(GetClassLongPtrW(window->GetSafeHwnd(), GCLP_HCURSOR), static_cast<LONG_PTR>(arrow));
}

TEST_F(OSWindowTest, APressTakesTheCaptureAndAReleaseOutsideEndsIt)
{
    OSWindow* const window = MakeMainWindow("fixed");
    ASSERT_NE(window, nullptr);
    HWND const handle = window->GetSafeHwnd();
    ShowWindow(handle, SW_SHOW);
    // A press inside the window takes the mouse capture and counts as one held press.
    SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 12));
    EXPECT_TRUE(window->IsCaptured());
    EXPECT_EQ(GetCapture(), handle);
    EXPECT_EQ(window->GetPressCount(), 1u);
    // While the window holds the capture, the position is the last message's.
    SetCursorPos(1000, 900);
    // The cursor was moved to (1000, 900), but the service still reports the press message's (10,
    // 12).
    EXPECT_EQ(window->Services().OS_GetMousePosition(), TQ::PointT<long>(10, 12));
    EXPECT_EQ(window->Services().OS_GetMouseButtonsState(), TQ::MouseButtons::Left);
    // A second button adds a second press while the capture is held.
    SendMessageW(handle, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(11, 12));
    EXPECT_EQ(window->GetPressCount(), 2u);

    // Released far outside the window, with no button held any more.
    SendMessageW(handle, WM_LBUTTONUP, 0, MAKELPARAM(-300, -300));
    EXPECT_FALSE(window->IsCaptured());
    EXPECT_NE(GetCapture(), handle);
    EXPECT_EQ(window->GetPressCount(), 0u);
}

TEST_F(OSWindowTest, AltF4ReachesTheRootWindowAndTheWindowStaysOpen)
{
    OSWindow* const window = MakeMainWindow("fixed");
    ASSERT_NE(window, nullptr);
    HWND const handle = window->GetSafeHwnd();
    // The application listens for exit requests, so one triggered by Alt+F4 would reach it during
    // the ticks below.
    mApp->RegisterForNotification(mApp->GetDefaultNotificationCenter(), TQ::LFrameworkApp::kExitRequestID);
    // KF_ALTDOWN moved into the high word marks Alt as held; the low word is a repeat count of 1.
    LPARAM const altDown = static_cast<LPARAM>(KF_ALTDOWN) << 16 | 1;
    // Both key messages return 0, meaning the window handled them itself.
    EXPECT_EQ(SendMessageW(handle, WM_SYSKEYDOWN, VK_F4, altDown), 0);
    EXPECT_EQ(SendMessageW(handle, WM_SYSKEYUP, VK_F4, altDown | static_cast<LPARAM>(KF_REPEAT | KF_UP) << 16), 0);
    Pump();
    // Pumps the message queue, runs a tick and pumps again, so anything posted by the keys has a
    // chance to run before the checks.
    mApp->PerformPeriodicOperations(true);
    Pump();
    EXPECT_TRUE(IsWindow(handle));
    EXPECT_FALSE(mApp->IsQuitting());
}

class ExitRefusingApplication : public WindowTestApplication {
public:
    using WindowTestApplication::WindowTestApplication;
    // Decides whether the posted exit request may end the program; the test sets it per case.
    bool AllowApplicationExit() override { return allow; }
    bool allow = true;
};

TEST_F(OSWindowTest, TheMainWindowsCloseButtonPostsTheExitRequest)
{
    for (bool const updateRunning : {true, false}) {
        // Releases the previous application before the next one is created for the new iteration.
        mApp = RCPtr<WindowTestApplication>();
        RCPtr<ExitRefusingApplication> const app(new ExitRefusingApplication(mFactory));
        // Refuses the exit while an update is "running", so the window must survive in that case.
        app->allow = !updateRunning;
        mApp = app;
        OSWindow* const window = MakeMainWindow("fixed");
        ASSERT_NE(window, nullptr);
        HWND const handle = window->GetSafeHwnd();
        app->RegisterForNotification(app->GetDefaultNotificationCenter(), TQ::LFrameworkApp::kExitRequestID);
        // SC_CLOSE only posts the exit request and returns 0; the window is closed, or kept, on
        // the next tick.
        EXPECT_EQ(SendMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
        // Nothing happens before the next tick.
        EXPECT_TRUE(IsWindow(handle));
        app->PerformPeriodicOperations(true);
        Pump();
        EXPECT_EQ(IsWindow(handle) != FALSE, updateRunning);
        // When the exit was refused, the test deletes the window itself, so the next iteration
        // starts without it.
        if (updateRunning)
            delete window;
        app->UnregisterAllNotifications();
    }
}

TEST_F(OSWindowTest, ASecondInstancesCommandLineIsReadWithinItsData)
{
    OSWindow* const window = MakeMainWindow("fixed");
    ASSERT_NE(window, nullptr);
    HWND const handle = window->GetSafeHwnd();
    // Every message is sent with the same wParam; dwData carries the kind, and only kind 0x465
    // with data is recorded, as the final expectation shows.
    auto send = [handle](ULONG_PTR kind, void const* bytes, DWORD size) {
        COPYDATASTRUCT data = {kind, size, const_cast<void*>(bytes)};
        SendMessageW(handle, WM_COPYDATA, 0x465, reinterpret_cast<LPARAM>(&data));
    };
    // 26 bytes is the 25 characters plus their NUL, yet the recorded string carries no trailing
    // NUL.
    send(0x465, "\"Updater.exe\" -FILE a.bin", 26);
    // Another kind is ignored and adds nothing to commandLines.
    send(0x466, "other", 6);
    // An empty payload with a null pointer adds nothing either.
    send(0x465, nullptr, 0);
    // The bytes end where the readable memory ends, without a NUL.
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    auto* const pages =
        static_cast<char*>(VirtualAlloc(nullptr, 2 * system.dwPageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    DWORD old = 0;
    // The second page is made inaccessible, so reading even one byte past the four sent would
    // fault.
    ASSERT_TRUE(VirtualProtect(pages + system.dwPageSize, system.dwPageSize, PAGE_NOACCESS, &old));
    char* const tail = pages + system.dwPageSize - 4;
    std::memcpy(tail,
                "ab\xFF"
                "c",
                4);
    // Exactly cbData bytes are read. The byte 0xFF is not kept as it is and comes back as the
    // three bytes in the expectation below.
    send(0x465, tail, 4);
    // A disabled window (a modal run on it) takes none.
    EnableWindow(handle, FALSE);
    // Sent while the window is disabled, so it must not appear in the result.
    send(0x465, "ignored", 8);
    EnableWindow(handle, TRUE);
    // Freed only after the last send, because the message handler reads the data synchronously
    // inside SendMessageW.
    VirtualFree(pages, 0, MEM_RELEASE);
    EXPECT_EQ(mApp->commandLines, (std::vector<std::string>{"\"Updater.exe\" -FILE a.bin", "ab\xEF\xBF\xBD"
                                                                                           "c"}));
}

// The modal tests act from the application's ticks, which the modal loop runs.
RCPtr<WindowTestApplication> gModalApp;
std::vector<std::string> gModalSteps;

TEST_F(OSWindowTest, AModalRunShowsItsWindowDisablesTheOwnerAndEndsWithTheCloseResult)
{
    OSWindow* const main = MakeMainWindow("fixed");
    ASSERT_NE(main, nullptr);
    ShowWindow(main->GetSafeHwnd(), SW_SHOW);
    gModalApp = mApp;
    gModalSteps.clear();
    // Runs inside RunModal's loop. At tick 1 the popup is root window 1 and the main window is
    // root window 0.
    mApp->onTick = [](int tick) {
        RCPtr<TQ::LRootWindow> const& modal = gModalApp->GetRootWindow(1);
        HWND const window = reinterpret_cast<HWND>(modal->GetWindowHandle());
        HWND const owner = reinterpret_cast<HWND>(gModalApp->GetRootWindow(0)->GetWindowHandle());
        if (tick == 1) {
            gModalSteps.push_back(std::string(IsWindowVisible(window) ? "visible" : "hidden") +
                                  (IsWindowEnabled(owner) ? ", owner enabled" : ", owner disabled"));
            // Only these frame bits of the style and WS_EX_DLGMODALFRAME of the extended style are
            // recorded, so other bits cannot change the text.
            DWORD const frame = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
            char text[64];
            std::snprintf(text, sizeof text, "style %lX, extended %lX",
                          static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE) & frame),
                          static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME));
            gModalSteps.push_back(text);
            // The value passed to CloseWindow becomes RunModal's result.
            modal->CloseWindow(2);
        }
    };
    RCPtr<TQ::LControl> const popup = mApp->CreateRootControl("popup");
    ASSERT_TRUE(!!popup);
    EXPECT_EQ(mApp->RunModal(popup, false), 2);
    EXPECT_EQ(gModalSteps, (std::vector<std::string>{"visible, owner disabled", "style 80C00000, extended 1"}));
    // The owner is enabled again once the run ends, and the modal window is gone.
    EXPECT_TRUE(IsWindowEnabled(main->GetSafeHwnd()));
    EXPECT_EQ(mApp->GetRootWindowCount(), 1u);
    mApp->onTick = nullptr;
    gModalApp = RCPtr<WindowTestApplication>();
}

TEST_F(OSWindowTest, ADialogsCloseButtonGoesThroughItsVeto)
{
    ASSERT_NE(MakeMainWindow("fixed"), nullptr);
    RCPtr<TQ::LControl> const asDialog = mApp->CreateRootControl("dialog");
    ASSERT_TRUE(!!RCPtr<TestDialog>::Downcast(asDialog));
    // Static so that the captureless tick callback can reach it; it is reset at the end so it does
    // not outlive the test.
    static RCPtr<DialogListener> listener;
    listener = RCPtr<DialogListener>(new DialogListener);
    // Listens on the dialog itself for both the closing and the closed notification.
    for (char const* id : {TQ::kDialogClosing, TQ::kDialogClosed})
        listener->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(asDialog), id);
    listener->veto = true;
    gModalApp = mApp;
    mApp->onTick = [](int tick) {
        HWND const window = reinterpret_cast<HWND>(gModalApp->GetRootWindow(1)->GetWindowHandle());
        // Tick 1 is vetoed. Tick 2 records that the dialog is still open and lifts the veto, so
        // the close at tick 3 goes through.
        if (tick == 1 || tick == 3)
            SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        if (tick == 2) {
            gModalSteps.push_back(IsWindow(window) ? "open after the veto" : "closed");
            listener->veto = false;
        }
    };
    gModalSteps.clear();
    EXPECT_EQ(mApp->RunModal(asDialog, true), 2);
    EXPECT_EQ(gModalSteps, (std::vector<std::string>{"open after the veto"}));
    // The vetoed attempt sent no closed notification, so only one close is counted.
    EXPECT_EQ(listener->closed, 1);
    listener->UnregisterAllNotifications();
    listener = RCPtr<DialogListener>();
    mApp->onTick = nullptr;
    gModalApp = RCPtr<WindowTestApplication>();
}

// The client area as the window shows it, as RGBA rows; saved as a PNG under the name.
std::vector<std::uint8_t> ClientPixels(HWND window, char const* pngName)
{
    // The client rectangle's right and bottom are its width and height, because GetClientRect
    // starts at (0, 0).
    RECT client = {};
    GetClientRect(window, &client);
    HDC const screen = GetDC(window);
    HDC const memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = client.right;
    // A negative height makes a top-down DIB, so row 0 is the top row and pixel (x, y) sits at y *
    // width + x.
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP const bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ const old = SelectObject(memory, bitmap);
    // Copies what the window's DC currently shows, so only painted results are compared.
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    // The bitmap is deselected before DeleteObject is called further down.
    SelectObject(memory, old);
    std::vector<std::uint8_t> rgba;
    auto const* const pixels = static_cast<std::uint8_t const*>(bits);
    for (long i = 0; i < client.right * client.bottom; ++i)
        rgba.insert(rgba.end(), {pixels[4 * i + 2], pixels[4 * i + 1], pixels[4 * i], 255});
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    std::vector<std::uint8_t> const png = TestPNG::FromRGBA(client.right, client.bottom, rgba).Encode();
    // Written to the working directory under the given name.
    std::ofstream(pngName, std::ios::binary)
        .write(reinterpret_cast<char const*>(png.data()), static_cast<std::streamsize>(png.size()));
    return rgba;
}

TEST_F(OSWindowTest, TheMainWindowPaintsItsControlsWhereTheyLie)
{
    OSWindow* const window = MakeMainWindow("tiled");
    ASSERT_NE(window, nullptr);
    HWND const handle = window->GetSafeHwnd();
    ShowWindow(handle, SW_SHOW);
    UpdateWindow(handle);
    // Pumps the queue so any pending paint has run before the pixels are read.
    Pump();
    RECT client = {};
    GetClientRect(handle, &client);
    // 432 x 295 is the size that kFixed gives the "tiled" screen.
    ASSERT_EQ(client.right, 432);
    ASSERT_EQ(client.bottom, 295);
    std::vector<std::uint8_t> const rgba = ClientPixels(handle, "OSWindowPaint.png");

    // Every pixel of each region, counted by the colour it should have.
    RECT const tile = {100, 50, 220, 130};
    // Expected colours of the grey screen and the orange tile, as red, green, blue.
    std::uint8_t const grey[3] = {0x80, 0x80, 0x80}, orange[3] = {0xE0, 0x70, 0x20};
    long wrongInTile = 0, wrongAround = 0;
    for (long y = 0; y < client.bottom; ++y) {
        for (long x = 0; x < client.right; ++x) {
            // PtInRect excludes the right and bottom edges, so the tile covers x 100 to 219 and y
            // 50 to 129, which is 120 x 80 as in kTile.
            bool const inTile = PtInRect(&tile, POINT{x, y}) != FALSE;
            std::uint8_t const* const expected = inTile ? orange : grey;
            // Indexed top-down, matching the DIB's row order.
            std::uint8_t const* const pixel = &rgba[4 * (static_cast<std::size_t>(y) * client.right + x)];
            if (!std::equal(expected, expected + 3, pixel))
                ++(inTile ? wrongInTile : wrongAround);
        }
    }
    EXPECT_EQ(wrongInTile, 0);
    EXPECT_EQ(wrongAround, 0);
}

TEST_F(OSWindowTest, AWindowPaintedThroughThePlaceholderRendererShowsNoControlAndCloses)
{
    // The same skin painted with the Direct3D9 renderer must show neither colour anywhere.
    OSWindow* const window = MakeMainWindow("tiled", TQ::LRenderer::Direct3D9);
    ASSERT_NE(window, nullptr);
    HWND const handle = window->GetSafeHwnd();
    ShowWindow(handle, SW_SHOW);
    UpdateWindow(handle);
    Pump();
    std::vector<std::uint8_t> const rgba = ClientPixels(handle, "OSWindowPlaceholderPaint.png");
    std::uint8_t const grey[3] = {0x80, 0x80, 0x80}, orange[3] = {0xE0, 0x70, 0x20};
    long painted = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        painted += std::equal(grey, grey + 3, &rgba[i]) || std::equal(orange, orange + 3, &rgba[i]);
    EXPECT_EQ(painted, 0);
    // The window still closes and leaves the application with no root window.
    SendMessageW(handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(mApp->GetRootWindowCount(), 0u);
}

}  // namespace
}  // namespace TQTest
