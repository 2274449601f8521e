/*
 * Drives the X display through Xlib for window lookups and through shell commands for everything
 * else: xdotool for focus, keys and clicks, and ImageMagick's import, convert and compare for
 * screenshots, pixel rows and diffs. Each Xlib function opens its own display connection, which
 * the handle's deleter closes on return. A command helper succeeds when its command exits with
 * status zero; output is either discarded or read back through a pipe.
 */
#include "tests/e2e/ScreenUnix.h"

#include "tests/e2e/ProcessWindowsUnix.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace e2e {

namespace {

using DisplayHandle = std::unique_ptr<Display, int (*)(Display*)>;

// The first mapped window of that size in the tree under `window`.
std::optional<Window> FindSized(Display* display, Window window, int width, int height)
{
    // A window that is not viewable has no viewable descendants either, so its whole subtree is
    // pruned here.
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    // InputOutput excludes InputOnly windows, which can have the same size but draw nothing.
    if (attributes.width == width && attributes.height == height && attributes.c_class == InputOutput)
        return window;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    // The search is depth-first and stops at the first hit, so the match is the earliest in
    // stacking order, bottom first.
    if (XQueryTree(display, window, &root, &parent, &children, &count))
        for (unsigned i = 0; i < count && !found; ++i)
            found = FindSized(display, children[i], width, height);
    if (children)
        XFree(children);
    return found;
}

}  // namespace

std::optional<Rect> FindClientArea(pid_t pid, int width, int height)
{
    DisplayHandle display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return std::nullopt;
    // Xlib's default handler ends the process on a protocol error, such as a window destroyed
    // between the tree query and the attribute call; this handler ignores such errors and stays
    // installed for the whole process.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // windows come and go meanwhile
    std::optional<Window> found;
    for (Window const window : TopLevelWindowsOf(display.get(), pid))
        if (!found)
            found = FindSized(display.get(), window, width, height);
    if (!found)
        return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display.get(), *found, DefaultRootWindow(display.get()), 0, 0, &x, &y, &child);
    // The size is the requested one, which FindSized matched exactly.
    return Rect{x, y, width, height};
}

bool RequestClose(pid_t pid)
{
    DisplayHandle display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return false;
    Atom const protocols = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    Atom const deleteWindow = XInternAtom(display.get(), "WM_DELETE_WINDOW", False);
    std::vector<Window> const windows = TopLevelWindowsOf(display.get(), pid);
    for (Window const window : windows) {
        XEvent event{};
        // Builds the standard WM_PROTOCOLS client message, with the protocol atom in the first
        // data word and the timestamp in the second.
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        // With an empty event mask, the X server delivers the event to the client that created the
        // window, which is the program itself.
        XSendEvent(display.get(), window, False, NoEventMask, &event);
    }
    // Waits until the server has processed the sends before the connection closes; the result
    // reflects windows found, not whether they closed.
    XSync(display.get(), False);
    return !windows.empty();
}

bool MoveTopLevel(pid_t pid, int x, int y)
{
    DisplayHandle display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return false;
    bool moved = false;
    for (Window const window : TopLevelWindowsOf(display.get(), pid)) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display.get(), window, &attributes) || attributes.map_state != IsViewable)
            continue;
        // Moves the window directly instead of going through a window manager; only viewable
        // windows are counted as moved.
        XMoveWindow(display.get(), window, x, y);
        moved = true;
    }
    XSync(display.get(), False);
    return moved;
}

namespace {
// The anchored pattern makes the name match the whole title, and --onlyvisible leaves out unmapped
// windows.
std::string TitleSearch(std::string const& title) { return "search --onlyvisible --name '^" + title + "$'"; }
}  // namespace

bool AwaitWindowTitled(std::string const& title, bool shown, std::chrono::milliseconds limit)
{
    for (auto end = std::chrono::steady_clock::now() + limit;; std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
        // xdotool search fails when nothing matches, so the command's success tells whether a
        // window is shown; the check runs once even with a zero limit.
        if (Xdotool(TitleSearch(title)) == shown)
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
    }
}

// %1 stands for the first window found by the search, and --sync waits until the focus has
// actually moved.
bool FocusWindowTitled(std::string const& title) { return Xdotool(TitleSearch(title) + " windowfocus --sync %1"); }

bool KeyInWindowTitled(std::string const& title, std::string const& key)
{
    // --window sends the key to that window itself instead of to whichever window has the focus.
    return Xdotool(TitleSearch(title) + " key --window %1 " + key);
}

bool Xdotool(std::string const& arguments) { return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0; }

void ClickAt(Rect const& client, int x, int y)
{
    // Click coordinates are relative to the client area; the result of xdotool is not checked.
    Xdotool("mousemove " + std::to_string(client.x + x) + " " + std::to_string(client.y + y) + " click 1");
}

bool Screenshot(Rect const& area, std::filesystem::path const& file)
{
    std::string const geometry =
        std::to_string(area.width) + "x" + std::to_string(area.height) + "+" + std::to_string(area.x) + "+" + std::to_string(area.y);
    // import grabs the whole root window and crops it; +repage drops the crop offset, so the PNG
    // has no page offset.
    return std::system(("import -window root -crop " + geometry + " +repage '" + file.string() + "' 2>/dev/null").c_str()) == 0;
}

std::vector<Colour> PixelRow(std::filesystem::path const& file, int y)
{
    // Converts the single row y into raw 8-bit RGB on stdout, three bytes per pixel.
    std::string const command = "convert '" + file.string() + "' -crop 100000x1+0+" + std::to_string(y) + " -depth 8 rgb:- 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<Colour> row;
    unsigned char rgb[3];
    // Reading stops at the first short read, so a missing pipe or a failed conversion gives an
    // empty row.
    while (pipe && std::fread(rgb, 1, 3, pipe.get()) == 3)
        row.push_back({rgb[0], rgb[1], rgb[2]});
    return row;
}

long DifferingPixels(std::filesystem::path const& reference, std::filesystem::path const& shot,
                     std::filesystem::path const& diff)
{
    // compare prints the count of differing pixels on stderr.
    std::string const command = "compare -metric AE -fuzz 12% '" + reference.string() + "' '" + shot.string() + "' '" +
                                diff.string() + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return -1;
    char text[128] = {};
    if (!std::fgets(text, sizeof text, pipe.get()))
        return -1;
    char* end = nullptr;
    double const count = std::strtod(text, &end);
    // Output of "37" gives 37; text with no leading number gives -1. compare's exit status is
    // ignored.
    return end == text ? -1 : static_cast<long>(count);
}

}  // namespace e2e
