// A plain window over the whole display, put above every other while it lives: it covers the
// program's window, so that a test sees whether the program brings its window to the front.
// Without a window manager the stacking order is the X server's own.
#pragma once

#include <memory>
#include <sys/types.h>

// Xlib's display, declared here so that Xlib's macros stay out of the tests that use this.
struct _XDisplay;

namespace e2e {

class CoveringWindow {
public:
    // On the display of $DISPLAY.
    CoveringWindow();
    ~CoveringWindow();
    CoveringWindow(CoveringWindow const&) = delete;
    CoveringWindow& operator=(CoveringWindow const&) = delete;

    // Whether a shown top-level window of `pid` lies above this one.
    bool IsUnderAWindowOf(pid_t pid) const;

private:
    std::unique_ptr<_XDisplay, int (*)(_XDisplay*)> mDisplay;
    unsigned long mWindow = 0;  // an Xlib Window
};

}  // namespace e2e
