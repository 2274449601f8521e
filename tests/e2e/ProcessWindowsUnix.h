// The top-level X windows a process shows, found by the process id its toolkit writes on each
// (_NET_WM_PID).
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <vector>

namespace e2e {

// The children of the screen's root window that name `pid` as their process.
std::vector<Window> TopLevelWindowsOf(Display* display, pid_t pid);

}  // namespace e2e
