// The shell's GTK windows on a display of the test's own: geometry, the active window, and
// real clicks, keys and text from xdotool reaching the active window's client.
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "TQFramework/Application/ShellEventLoopUnix.h"
#include "TQFramework/Application/ShellWindowUnix.h"
#include "tests/support/DialogDriverUnix.h"
#include "tests/support/PrivateDisplayUnix.h"

namespace {

using TQ::KeyCode;
using TQ::PointT;
using TQ::RectT;
using TQ::ShellWindowUnix;

// Logs buttons, wheel turns and activation changes as text, keeps keys as KeyCodes, and counts
// paints, resizes and close requests.
class RecordingClient : public ShellWindowUnix::Client {
public:
    std::vector<std::string> calls;
    std::vector<KeyCode> keys;
    int paints = 0;
    int resizes = 0;
    int closeRequests = 0;

    void OnShellKey(KeyCode const& key) override { keys.push_back(key); }
    void OnShellMouseButton(TQ::MouseType type, TQ::MouseButton button, TQ::KeyboardModifiers,
                            PointT<long> const& point) override
    {
        // The throw comes before the entry is logged, so a thrown click leaves no trace in calls.
        if (throwOnButton)
            throw std::runtime_error("a control failed");
        calls.push_back("button " + std::to_string(type) + " " + std::to_string(button) + " " +
                        std::to_string(point.x) + "," + std::to_string(point.y));
    }
    // Moves are not logged, so xdotool's "mousemove" adds nothing to the exact lists compared
    // below.
    void OnShellMouseMove(PointT<long> const&, TQ::KeyboardModifiers) override {}
    void OnShellMouseWheel(PointT<long> const& point, TQ::KeyboardModifiers, TQ::MouseWheelDirection direction) override
    {
        calls.push_back("wheel " + std::to_string(direction) + " " + std::to_string(point.x) + "," +
                        std::to_string(point.y));
    }
    void OnShellPaint() override { ++paints; }
    // Thrown from the next button event, when set.
    bool throwOnButton = false;
    void OnShellResized() override { ++resizes; }
    void OnShellCloseRequest() override { ++closeRequests; }
    void OnShellActivated() override { calls.push_back("activated"); }
    void OnShellDeactivated() override { calls.push_back("deactivated"); }
    void OnShellGrabBroken() override { calls.push_back("grab broken"); }
};

class ShellWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test needs both the private X server and a GTK connection to it; without them it is
        // skipped.
        if (!PrivateDisplay::Start() || !DialogDriver::OpenDisplay())
            GTEST_SKIP() << "no X server";
    }

    // Placement on X happens after Show returns, so events are pumped until the client rectangle
    // matches, or PumpUntil gives up.
    static bool ShownAt(ShellWindowUnix const& window, RectT<long> const& client)
    {
        return PrivateDisplay::PumpUntil([&] { return window.GetClientRect() == client; });
    }
};

// Every window here uses the default Style.
ShellWindowUnix::Style Fixed()
{
    return ShellWindowUnix::Style();
}

// Two windows side by side, shown left first.
struct TwoShownWindows {
    // The rectangles are x, y, width and height. The windows cover 10 to 110 and 300 to 400
    // across, so a click at (50,50) hits one and a click at (350,50) hits two.
    static inline RectT<long> const kLeft{10, 10, 100, 100};
    static inline RectT<long> const kRight{300, 10, 100, 100};

    // two is shown after one, so two ends up active, as the click test checks.
    TwoShownWindows()
    {
        one.Show();
        two.Show();
    }

    // The clients are declared before the windows that hold them, so they are made first and
    // destroyed last.
    RecordingClient first;
    RecordingClient second;
    ShellWindowUnix one{first, Fixed(), "One", kLeft};
    ShellWindowUnix two{second, Fixed(), "Two", kRight};
};

TEST_F(ShellWindowTest, ClientAreaStandsWhereAsked)
{
    RecordingClient client;
    RectT<long> const wanted(100, 120, 300, 200);
    ShellWindowUnix window(client, Fixed(), "Geometry", wanted);
    // Before Show, the window already reports the rectangle it was given.
    EXPECT_EQ(window.GetClientRect(), wanted);
    window.Show();
    ASSERT_TRUE(ShownAt(window, wanted)) << window.GetClientRect().x << "," << window.GetClientRect().y;
    // No window manager: the frame is the window itself.
    EXPECT_EQ(window.GetFrameRect(), wanted);

    RectT<long> const moved(50, 60, 320, 210);
    // Moving and resizing together must reach the client as at least one resize.
    window.SetClientRect(moved);
    EXPECT_TRUE(ShownAt(window, moved));
    EXPECT_GT(client.resizes, 0);
}

TEST_F(ShellWindowTest, MenuBarLiesOutsideTheClientArea)
{
    RecordingClient client;
    RectT<long> const wanted(100, 120, 300, 200);
    ShellWindowUnix window(client, Fixed(), "Menu", wanted);
    GtkWidget* const bar = gtk_menu_bar_new();
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), gtk_menu_item_new_with_label("File"));
    window.SetMenuBar(bar);
    window.Show();
    // Only the size is awaited, because the bar pushes the client area below the y that was asked
    // for.
    ASSERT_TRUE(PrivateDisplay::PumpUntil([&] { return window.GetClientRect().GetSize() == wanted.GetSize(); }));
    RectT<long> const frame = window.GetFrameRect();
    RectT<long> const area = window.GetClientRect();
    EXPECT_GT(area.y, frame.y);
    EXPECT_EQ(frame.GetBottom(), area.GetBottom());
    // With a bar h pixels high, area.y is frame.y + h and frame.height is area.height + h.
    EXPECT_EQ(frame.height - area.height, area.y - frame.y);
    DialogDriver::ScreenshotIfAsked("shell-window-menu-bar");
}

// A bar put in after the window was placed at the screen's top edge, before or after it is
// shown: the frame stays on the screen and grows by the bar; the client area keeps its size.
TEST_F(ShellWindowTest, AMenuBarAddedLaterKeepsTheFrameInItsPlace)
{
    for (bool const shownFirst : {false, true}) {
        SCOPED_TRACE(shownFirst ? "shown first" : "hidden");
        RecordingClient client;
        RectT<long> const placed(0, 0, 300, 200);
        ShellWindowUnix window(client, Fixed(), "Menu", placed);
        if (shownFirst) {
            window.Show();
            ASSERT_TRUE(ShownAt(window, placed));
        }
        GtkWidget* const bar = gtk_menu_bar_new();
        gtk_menu_shell_append(GTK_MENU_SHELL(bar), gtk_menu_item_new_with_label("File"));
        window.SetMenuBar(bar);
        window.Show();
        ASSERT_TRUE(PrivateDisplay::PumpUntil([&] {
            RectT<long> const area = window.GetClientRect();
            // A client y above 0 shows that the bar has been placed above the client area.
            return area.GetSize() == placed.GetSize() && area.y > 0;
        })) << window.GetClientRect().y;
        RectT<long> const frame = window.GetFrameRect();
        EXPECT_EQ(frame.GetLocation(), placed.GetLocation());
        // The frame stays at (0,0), so the client's y is the bar's height and the frame is 200
        // plus that high.
        EXPECT_EQ(frame.height, placed.height + window.GetClientRect().y);
        EXPECT_TRUE(window.IsFrameOnScreen());
    }
}

TEST_F(ShellWindowTest, AFrameIsOnTheScreenWhileItsTopLeftCornerIs)
{
    struct Case {
        RectT<long> client;
        bool onScreen;
    };
    // Only the top left corner counts: (1200,900) sticks out past the edges and is still on the
    // screen, while a corner at y -25 or x -10 is not. With no window manager, the frame is the
    // client rectangle.
    Case const cases[] = {
        {{0, 0, 100, 100}, true},
        {{1200, 900, 100, 100}, true},  // partly past the right and bottom edges
        {{0, -25, 100, 100}, false},
        {{-10, 10, 100, 100}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.client.x) + "," + std::to_string(c.client.y));
        RecordingClient client;
        ShellWindowUnix window(client, Fixed(), "Place", c.client);
        window.Show();
        ASSERT_TRUE(ShownAt(window, c.client));
        EXPECT_EQ(window.IsFrameOnScreen(), c.onScreen);
    }
}

// Painted at once while the loop is held (a blocking step follows): a window that lay over it
// a moment ago leaves nothing behind in the menu bar, and the client is asked to paint.
TEST_F(ShellWindowTest, PaintNowPaintsTheWholeWindowAClosedWindowUncovered)
{
    constexpr unsigned kRed = 0xFF0000;
    RecordingClient client;
    RectT<long> const placed(0, 0, 300, 200);
    ShellWindowUnix window(client, Fixed(), "Painted", placed);
    GtkWidget* const bar = gtk_menu_bar_new();
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), gtk_menu_item_new_with_label("File"));
    window.SetMenuBar(bar);
    window.Show();
    ASSERT_TRUE(PrivateDisplay::PumpUntil([&] { return window.GetClientRect().y > 0; }));
    RectT<long> const frame = window.GetFrameRect();
    // A point in the menu bar, 5 pixels below the frame's top edge.
    PointT<long> const inBar(frame.x + 200, frame.y + 5);

    // A red popup over the whole frame, drawn by its own handler. Waiting for red at inBar shows
    // that it really covered the bar.
    GtkWidget* const cover = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_move(GTK_WINDOW(cover), static_cast<gint>(frame.x), static_cast<gint>(frame.y));
    gtk_window_resize(GTK_WINDOW(cover), static_cast<gint>(frame.width), static_cast<gint>(frame.height));
    g_signal_connect(cover, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t* cairo, gpointer) {
                         cairo_set_source_rgb(cairo, 1, 0, 0);
                         cairo_paint(cairo);
                         return TRUE;
                     }),
                     nullptr);
    gtk_widget_show_all(cover);
    ASSERT_TRUE(PrivateDisplay::PumpUntil([&] { return DialogDriver::ScreenPixel(inBar.x, inBar.y) == kRed; }));
    // No events are pumped between destroying the cover and PaintNow, so only PaintNow itself can
    // have cleared the red from the bar.
    gtk_widget_destroy(cover);
    int const paints = client.paints;
    window.PaintNow();
    EXPECT_NE(DialogDriver::ScreenPixel(inBar.x, inBar.y), kRed);
    EXPECT_GT(client.paints, paints);
}

TEST_F(ShellWindowTest, ClicksGoToTheActiveWindowAsPressReleaseAndDoubleClick)
{
    RecordingClient client;
    ShellWindowUnix window(client, Fixed(), "Clicks", RectT<long>(100, 100, 200, 150));
    window.Show();
    ASSERT_TRUE(ShownAt(window, RectT<long>(100, 100, 200, 150)));
    // Clears the activation entries left by Show.
    client.calls.clear();
    ASSERT_TRUE(PrivateDisplay::Xdotool("mousemove 150 160 click --repeat 2 --delay 40 1 click 3 click 2"));
    // Eight entries: four from the repeated click of button 1 and two from each single click.
    ASSERT_TRUE(PrivateDisplay::PumpUntil([&] { return client.calls.size() >= 8; }));
    // The second press of the repeated click arrives with type 2 instead of 0. xdotool's button 3
    // is logged as button 4 and its button 2 as button 2.
    std::vector<std::string> const expected{"button 0 1 150,160", "button 1 1 150,160", "button 2 1 150,160",
                                            "button 1 1 150,160", "button 0 4 150,160", "button 1 4 150,160",
                                            "button 0 2 150,160", "button 1 2 150,160"};
    EXPECT_EQ(client.calls, expected);
    // After the last release no button is held, and the last position is where xdotool moved the
    // pointer.
    EXPECT_EQ(ShellWindowUnix::Input().GetHeldButtons(), TQ::MouseButtons::None);
    EXPECT_EQ(ShellWindowUnix::Input().GetLastMousePosition(), PointT<long>(150, 160));

    client.calls.clear();
    ASSERT_TRUE(PrivateDisplay::Xdotool("click 4 click 5"));
    ASSERT_TRUE(PrivateDisplay::PumpUntil([&] { return client.calls.size() >= 2; }));
    // Buttons 4 and 5 arrive as wheel directions 1 and 0, at the pointer's position.
    EXPECT_EQ(client.calls, (std::vector<std::string>{"wheel 1 150,160", "wheel 0 150,160"}));
}

TEST_F(ShellWindowTest, KeysAndTextReachTheActiveWindow)
{
    RecordingClient client;
    ShellWindowUnix window(client, Fixed(), "Keys", RectT<long>(100, 100, 200, 150));
    window.Show();
    ASSERT_TRUE(ShownAt(window, RectT<long>(100, 100, 200, 150)));
    // Keys go to the focused window, so typing waits until this one has focus.
    ASSERT_TRUE(PrivateDisplay::PumpUntil([&] { return window.IsFocused(); }));
    // xdotool lets Shift go before B; Return commits no text (text comes from the input method).
    ASSERT_TRUE(PrivateDisplay::Xdotool("key a shift+b Return"));
    // A key with text gives a down entry, a character entry and an up entry. Return gives only
    // down and up.
    std::vector<KeyCode> const expected{KeyCode(0x41, true, false, 0),
                                        KeyCode(static_cast<unsigned short>('a'), 0),
                                        KeyCode(0x41, false, false, 0),
                                        KeyCode(0x10, true, false, TQ::Modifier::Shift),
                                        KeyCode(0x42, true, false, TQ::Modifier::Shift),
                                        KeyCode(static_cast<unsigned short>('B'), TQ::Modifier::Shift),
                                        KeyCode(0x10, false, true, 0),
                                        KeyCode(0x42, false, false, 0),
                                        KeyCode(0x0D, true, false, 0),
                                        KeyCode(0x0D, false, false, 0)};
    ASSERT_TRUE(PrivateDisplay::PumpUntil([&] { return client.keys.size() >= expected.size(); }));
    EXPECT_EQ(client.keys, expected);
}

TEST_F(ShellWindowTest, ClickActivatesAnotherWindowUnlessAModalOneIsActive)
{
    TwoShownWindows windows;
    auto& [first, second, one, two] = windows;
    ASSERT_TRUE(ShownAt(two, TwoShownWindows::kRight));
    ASSERT_TRUE(ShownAt(one, TwoShownWindows::kLeft));
    // Shown first and then passed over for two, one saw "activated" and then "deactivated".
    EXPECT_TRUE(two.IsActive());
    EXPECT_EQ(first.calls, (std::vector<std::string>{"activated", "deactivated"}));

    first.calls.clear();
    second.calls.clear();
    ASSERT_TRUE(PrivateDisplay::Xdotool("mousemove 50 50 click 1"));
    ASSERT_TRUE(PrivateDisplay::PumpUntil([&] { return first.calls.size() >= 3; }));
    EXPECT_TRUE(one.IsActive());
    EXPECT_EQ(second.calls, (std::vector<std::string>{"deactivated"}));
    // The click first activates one, then delivers its press and release.
    EXPECT_EQ(first.calls, (std::vector<std::string>{"activated", "button 0 1 50,50", "button 1 1 50,50"}));

    // A modal window keeps the clicks of the others away.
    two.BringToTop();
    two.SetModal(true);
    first.calls.clear();
    second.calls.clear();
    // The release of the dropped press still reaches the active window: X sends it to the
    // window that had the press, and the shell routes it to the active one.
    ASSERT_TRUE(PrivateDisplay::Xdotool("mousemove 60 60 click 1 mousemove 350 50 click 1"));
    ASSERT_TRUE(PrivateDisplay::PumpUntil([&] { return second.calls.size() >= 3; }));
    EXPECT_TRUE(two.IsActive());
    EXPECT_TRUE(first.calls.empty());
    // one's press is dropped. Its release reaches two with the coordinates of one's click (60,60),
    // followed by the click on two.
    EXPECT_EQ(second.calls, (std::vector<std::string>{"button 1 1 60,60", "button 0 1 350,50", "button 1 1 350,50"}));
}

TEST_F(ShellWindowTest, HidingTheActiveWindowActivatesTheNextAndCloseBoxAsks)
{
    TwoShownWindows windows;
    auto& [first, second, one, two] = windows;
    // Hiding the active window hands activation to the other shown one. Hiding that too leaves no
    // active window.
    two.Hide();
    EXPECT_TRUE(one.IsActive());
    EXPECT_EQ(first.calls.back(), "activated");
    one.Hide();
    EXPECT_EQ(ShellWindowUnix::GetActive(), nullptr);

    // A delete-event sent by hand to the hidden window. Returning TRUE keeps GTK from destroying
    // the window, and the close box reaches the client as one close request.
    GdkEvent* const event = gdk_event_new(GDK_DELETE);
    gboolean handled = FALSE;
    g_signal_emit_by_name(one.GetToplevel(), "delete-event", event, &handled);
    gdk_event_free(event);
    EXPECT_TRUE(handled);
    EXPECT_EQ(first.closeRequests, 1);
}

TEST_F(ShellWindowTest, WhatAnEventThrowsEndsTheLoopAndIsThrownByIt)
{
    RecordingClient client;
    ShellWindowUnix window(client, Fixed(), "Throws", RectT<long>(100, 100, 200, 150));
    window.Show();
    ASSERT_TRUE(ShownAt(window, RectT<long>(100, 100, 200, 150)));
    client.throwOnButton = true;
    // Only the thrown exception ends this loop; Run passes on the one thrown in
    // OnShellMouseButton.
    TQ::ShellEventLoopUnix loop([](bool) { return false; }, [] { return false; }, {});
    // Sent from an idle callback, so the click goes out only once loop.Run is dispatching.
    g_idle_add_once([](gpointer) { PrivateDisplay::Xdotool("mousemove 150 150 click 1"); }, nullptr);
    EXPECT_THROW(loop.Run(), std::runtime_error);
}

}  // namespace
