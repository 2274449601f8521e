/*
 * Finds the top-level X windows of a process by reading each root child's _NET_WM_PID property and
 * comparing it with the process id; the frame and icon queries build on that list.
 * TopLevelWindowsOf works on a connection the caller gives, while each other query opens its own
 * connection to the display of $DISPLAY, closed when it returns. A window counts as shown only
 * when its map state is viewable.
 */
#include "tests/e2e/ProcessWindowsUnix.h"

#include <X11/Xatom.h>

#include <memory>

namespace e2e {

namespace {

long WindowPid(Display* display, Window window)
{
    // Passing True asks for an existing atom only: when no client has interned it, no window can
    // carry it, so the answer is -1 without creating it.
    Atom const pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return -1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    // Asks for one 32-bit CARDINAL item; a missing, empty or differently typed property leaves
    // count at 0 and pid at -1. Xlib returns format-32 data as an array of long, hence the
    // unsigned long read.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    // The property buffer is freed whether or not it was used.
    if (data)
        XFree(data);
    return pid;
}

}  // namespace

std::vector<Window> TopLevelWindowsOf(Display* display, pid_t pid)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> windows;
    // Only direct children of the root are searched, so a window reparented under another window
    // is not found; on failure the list is empty.
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return windows;
    for (unsigned i = 0; i < count; ++i)
        if (WindowPid(display, children[i]) == pid)
            windows.push_back(children[i]);
    // XQueryTree may leave children null when the root has none, hence the check before XFree.
    if (children)
        XFree(children);
    return windows;
}

std::vector<WindowFrame> ShownTopLevelFramesOf(pid_t pid)
{
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    std::vector<WindowFrame> frames;
    if (!display)
        return frames;
    for (Window const window : TopLevelWindowsOf(display.get(), pid)) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display.get(), window, &attributes) || attributes.map_state != IsViewable)
            continue;
        int x = 0, y = 0;
        Window child = 0;
        // The attributes' x and y are relative to the parent, so the origin is translated to root
        // coordinates to get the screen position.
        XTranslateCoordinates(display.get(), window, DefaultRootWindow(display.get()), 0, 0, &x, &y, &child);
        frames.push_back({x, y, attributes.width, attributes.height});
    }
    return frames;
}

std::vector<unsigned long> ShownTopLevelIconOf(pid_t pid)
{
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    std::vector<unsigned long> icon;
    if (!display)
        return icon;
    // With no such atom, every window is skipped and the icon stays empty.
    Atom const iconAtom = XInternAtom(display.get(), "_NET_WM_ICON", True);
    for (Window const window : TopLevelWindowsOf(display.get(), pid)) {
        XWindowAttributes attributes{};
        if (iconAtom == None || !XGetWindowAttributes(display.get(), window, &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display.get(), window, iconAtom, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data) == Success &&
            data) {
            // Xlib hands 32-bit properties over as longs.
            auto const* const values = reinterpret_cast<unsigned long const*>(data);
            icon.assign(values, values + count);
        }
        if (data)
            XFree(data);
        // Stops after the first viewable window whether or not it carried an icon, so another
        // window's icon is never returned.
        break;
    }
    return icon;
}

}  // namespace e2e
