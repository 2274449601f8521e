#include "tests/e2e/ProcessWindowsUnix.h"

#include <X11/Xatom.h>

namespace e2e {

namespace {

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

}  // namespace

std::vector<Window> TopLevelWindowsOf(Display* display, pid_t pid)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> windows;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return windows;
    for (unsigned i = 0; i < count; ++i)
        if (WindowPid(display, children[i]) == pid)
            windows.push_back(children[i]);
    if (children)
        XFree(children);
    return windows;
}

}  // namespace e2e
