/*
 * Opens its own X connection, maps a window the size of the screen on top of the stacking order,
 * and later walks the root's children to see whether a viewable top-level window of a process lies
 * above it. Without a display no window is made, and every query answers false.
 */
#include "tests/e2e/CoveringWindowUnix.h"

#include <X11/Xlib.h>
#include <algorithm>
#include <vector>

#include "tests/e2e/ProcessWindowsUnix.h"

namespace e2e {

CoveringWindow::CoveringWindow() : mDisplay(XOpenDisplay(nullptr), XCloseDisplay)
{
    if (!mDisplay)
        return;
    Display* const display = mDisplay.get();
    int const screen = DefaultScreen(display);
    mWindow = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, DisplayWidth(display, screen),
                                  DisplayHeight(display, screen), 0, 0, 0);
    XMapRaised(display, mWindow);
    // XSync waits until the server has handled the map, so the window is on top before the test
    // goes on.
    XSync(display, False);
}

CoveringWindow::~CoveringWindow()
{
    if (mWindow)
        XDestroyWindow(mDisplay.get(), mWindow);
}

bool CoveringWindow::IsUnderAWindowOf(pid_t pid) const
{
    Display* const display = mDisplay.get();
    if (!mWindow)
        return false;
    std::vector<Window> const windowsOfPid = TopLevelWindowsOf(display, pid);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    // From the top of the stack down: whichever comes first, this window or one of `pid`.
    bool under = false;
    // XQueryTree lists the children from bottom to top, so the walk starts at the end; reaching
    // this window first means nothing of pid lies above it.
    for (unsigned i = count; i-- > 0;) {
        if (children[i] == mWindow)
            break;
        XWindowAttributes attributes{};
        if (std::find(windowsOfPid.begin(), windowsOfPid.end(), children[i]) != windowsOfPid.end() &&
            XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable) {
            under = true;
            break;
        }
    }
    if (children)
        XFree(children);
    return under;
}

}  // namespace e2e
