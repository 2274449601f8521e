#include "tests/e2e/ScreenUnix.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace e2e {

namespace {

using DisplayHandle = std::unique_ptr<Display, int (*)(Display*)>;

long WindowPid(Display* display, Window window)
{
    Atom const pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return -1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

// The first mapped window of that size in the tree under `window`.
std::optional<Window> FindSized(Display* display, Window window, int width, int height)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    if (attributes.width == width && attributes.height == height && attributes.c_class == InputOutput)
        return window;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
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
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // windows come and go meanwhile
    Window const screenRoot = DefaultRootWindow(display.get());
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    if (XQueryTree(display.get(), screenRoot, &root, &parent, &children, &count))
        for (unsigned i = 0; i < count && !found; ++i)
            if (WindowPid(display.get(), children[i]) == pid)
                found = FindSized(display.get(), children[i], width, height);
    if (children)
        XFree(children);
    if (!found)
        return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display.get(), *found, screenRoot, 0, 0, &x, &y, &child);
    return Rect{x, y, width, height};
}

bool RequestClose(pid_t pid)
{
    DisplayHandle display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    bool asked = false;
    Atom const protocols = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    Atom const deleteWindow = XInternAtom(display.get(), "WM_DELETE_WINDOW", False);
    if (XQueryTree(display.get(), DefaultRootWindow(display.get()), &root, &parent, &children, &count))
        for (unsigned i = 0; i < count; ++i) {
            if (WindowPid(display.get(), children[i]) != pid)
                continue;
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = children[i];
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(deleteWindow);
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display.get(), children[i], False, NoEventMask, &event);
            asked = true;
        }
    if (children)
        XFree(children);
    XSync(display.get(), False);
    return asked;
}

bool Xdotool(std::string const& arguments) { return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0; }

void ClickAt(Rect const& client, int x, int y)
{
    Xdotool("mousemove " + std::to_string(client.x + x) + " " + std::to_string(client.y + y) + " click 1");
}

bool Screenshot(Rect const& area, std::filesystem::path const& file)
{
    std::string const geometry =
        std::to_string(area.width) + "x" + std::to_string(area.height) + "+" + std::to_string(area.x) + "+" + std::to_string(area.y);
    return std::system(("import -window root -crop " + geometry + " +repage '" + file.string() + "' 2>/dev/null").c_str()) == 0;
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
    return end == text ? -1 : static_cast<long>(count);
}

}  // namespace e2e
