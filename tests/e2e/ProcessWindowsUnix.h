// The top-level X windows a process shows, found by the process id its toolkit writes on each
// (_NET_WM_PID).
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <vector>

namespace e2e {

// The children of the screen's root window that name `pid` as their process.
std::vector<Window> TopLevelWindowsOf(Display* display, pid_t pid);

// Where a shown top-level window lies on the screen, its whole frame.
struct WindowFrame {
    int x, y, width, height;
};
// The frames of the shown top-level windows of `pid`, on the display of $DISPLAY.
std::vector<WindowFrame> ShownTopLevelFramesOf(pid_t pid);

// The icons the first shown top-level window of `pid` names for itself (_NET_WM_ICON: width,
// height, then that many ARGB pixels, for each icon); empty without one.
std::vector<unsigned long> ShownTopLevelIconOf(pid_t pid);

}  // namespace e2e
