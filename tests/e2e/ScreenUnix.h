// The X display of an end-to-end run as a user would see it: the program's window found by
// its process, clicks and keys by xdotool, screenshots by ImageMagick's import, compared with
// reference images kept in the tree by region, with a small tolerance. A failed comparison
// keeps the screenshot and a diff image in the failure folder.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/ScreenComparison.h"

namespace e2e {

// The client area (the drawing area of `width` x `height`) of a window of process `pid`, in
// screen coordinates; nothing when the process shows no such window.
std::optional<Rect> FindClientArea(pid_t pid, int width, int height);

// Asks every top-level window of process `pid` to close, as a window manager does when the
// user closes it (WM_DELETE_WINDOW); false when the process has no window.
bool RequestClose(pid_t pid);

// Moves the shown top-level windows of process `pid` so that their top-left corner is at
// `x`,`y` of the screen, as a window manager places a window wholly on the screen; false when
// the process shows none.
bool MoveTopLevel(pid_t pid, int x, int y);

// Waits up to `limit` until a window of that title (exactly) is shown, or with `shown` false
// until none is; whether that came.
bool AwaitWindowTitled(std::string const& title, bool shown, std::chrono::milliseconds limit);
// Gives the keyboard focus to the shown window of that title; false when there is none.
bool FocusWindowTitled(std::string const& title);
// Sends `key` (an xdotool key name) to the shown window of that title, never to another window
// that has the focus; false when there is no such window.
bool KeyInWindowTitled(std::string const& title, std::string const& key);

// Runs xdotool with these arguments; false when it failed.
bool Xdotool(std::string const& arguments);
void ClickAt(Rect const& client, int x, int y);

// The colours of row `y` of a PNG file, left to right; empty when it cannot be read.
std::vector<Colour> PixelRow(std::filesystem::path const& file, int y);

}  // namespace e2e
