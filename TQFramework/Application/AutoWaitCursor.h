// The busy indicator of a long operation on the user-interface thread: for the scope of the
// object the wait cursor and a status text are shown, then both are restored.
//
// The cursor goes to the active root window, else to the main window, and the restore to that
// same window even if another one becomes active meanwhile. Wait cursors nest. The constructor
// runs one periodic pass so that cursor and text appear before the operation starts: queued
// notifications are delivered there, so handlers may run (and windows close) inside it. A
// window that closed meanwhile restores nothing; without any root window no cursor is shown.
#pragma once

#include "TQFramework/ControlBase/RootWindow.h"

namespace TQ::Cursors {

class AutoWaitCursor {
public:
    explicit AutoWaitCursor(char const* statusText);
    ~AutoWaitCursor();
    AutoWaitCursor(AutoWaitCursor const&) = delete;
    AutoWaitCursor& operator=(AutoWaitCursor const&) = delete;

private:
    unsigned long mPreviousCursor = 0;
    RCPtr<LRootWindow> mWindow;
};

}  // namespace TQ::Cursors
