// The desktop of an end-to-end run under wine as a user would see it: the program's windows
// found by its process, clicks by the system's input, the window's close request as its close
// box sends it, screenshots of the screen compared with reference images kept in the tree by
// region, with a small tolerance, a diff image written for the comparison.
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include "tests/e2e/ScreenComparison.h"

namespace e2e {

// The visible top-level windows of process `processId`.
std::vector<HWND> VisibleWindows(DWORD processId);

struct ProgramWindow {
    HWND window = nullptr;
    Rect client;  // in screen coordinates
};

// The process's visible top-level window with a client area of at least `width` x `height`.
std::optional<ProgramWindow> FindProgramWindow(DWORD processId, int width, int height);

// Whether `window` lies above `other` in the desktop's order of windows.
bool IsAbove(HWND window, HWND other);

// Asks the window to close as its close box does.
void RequestClose(HWND window);
// Clicks the left button at (x, y) of `area`.
void ClickAt(Rect const& area, int x, int y);

// The top-level window titled `title` once one shows, within `limit`; null when none did.
HWND AwaitWindowTitled(char const* title, std::chrono::milliseconds limit);
// Whether `window` is gone within `limit`.
bool AwaitWindowGone(HWND window, std::chrono::milliseconds limit);
// Whether `window` is the only visible top-level window of process `processId` within `limit`:
// its menus, which are windows of their own, closed.
bool AwaitOnlyVisibleWindow(DWORD processId, HWND window, std::chrono::milliseconds limit);
// Types `path` into the file-name field of the open-file dialog `dialog` and presses Open;
// false when the dialog has no such field.
bool ChooseInOpenDialog(HWND dialog, std::filesystem::path const& path);

// The colours of row `y` of a PNG file, left to right; empty when it cannot be read.
std::vector<Colour> PixelRow(std::filesystem::path const& file, int y);

}  // namespace e2e
