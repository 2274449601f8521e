// What a root window asks of the platform window that hosts it. Each platform's window
// implements these operations for the one root window it creates; the root window holds the
// interface as a plain pointer and never frees it.
//
// Coordinates: "window" points are client-area coordinates, "screen" points the desktop's.
// User-interface thread only.
#pragma once

#include <cstdint>

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/System/InputTypes.h"
#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Computation/RectT.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

// The result a window is closed with (a dialog's answer); 32 bits in every build.
using DialogResult = std::int32_t;

class IWindowOSServices {
public:
    // The window title; 0.
    virtual TQResult OS_SetWindowText(StringT<> const& text) = 0;
    // The whole client area is to be repainted; the platform's status (0 on success).
    virtual TQResult OS_Invalidate() = 0;
    // That client-coordinate rectangle is to be repainted; 0.
    virtual TQResult OS_InvalidateRect(RectT<long> const& rect) = 0;
    // Writes (0, 0, client width, client height); the platform's status (0 on success).
    virtual TQResult OS_GetHostClientRect(RectT<long>& rect) = 0;
    // Minus / plus the screen position of the client area's top-left corner.
    virtual PointT<long> OS_ScreenToWindow(PointT<long> const& point) const = 0;
    virtual PointT<long> OS_WindowToScreen(PointT<long> const& point) const = 0;
    // Moves and sizes the window so that its client area covers that screen rectangle; 0.
    virtual TQResult OS_SetWindowRect(RectT<long> const& rect) = 0;
    // 0 hides the window, any other value shows it; 0.
    virtual TQResult OS_ShowWindow(int command) = 0;
    // A pending repaint happens now instead of at the next paint event; 0.
    virtual TQResult OS_RedrawWindow() = 0;
    virtual TQResult OS_BringToTop() = 0;
    // Result::NotImplemented where the platform has no such window level.
    virtual TQResult OS_SetWindowToTopMost(bool topMost) = 0;
    // Closes the platform window, which first detaches itself from its root window (after that
    // the root window acts as one without OS services) and then reports the root window's
    // destruction to the application. A modal window ends its loop with the result. 0.
    virtual TQResult OS_CloseWindow(int result) = 0;
    // Shows the window and runs a modal loop for it until the window ends it; the loop's result.
    virtual TQResult OS_RunModal() = 0;
    // True while the window's modal loop runs.
    virtual bool OS_IsModal() const = 0;
    // The front-most window of the application.
    virtual bool OS_IsActive() const = 0;
    // The window holds the keyboard focus.
    virtual bool OS_IsFocused() const = 0;
    // Moves the keyboard focus into the window; the platform's status.
    virtual TQResult OS_SetFocus() = 0;
    // Shows the platform cursor; the handle shown before.
    virtual unsigned long OS_SetMouseCursor(unsigned long cursor) = 0;
    // In client coordinates.
    virtual PointT<long> OS_GetMousePosition() const = 0;
    // The held buttons as MouseButtons bits (1 left, 2 middle, 4 right).
    virtual MouseButton OS_GetMouseButtonsState() const = 0;
    // The native window handle as an integer.
    virtual std::uintptr_t OS_GetWindowHandle() = 0;
    // Whether a text field needs the platform's text input; 0.
    virtual TQResult OS_SetIsTextInputRequired(bool required, bool flag) = 0;

protected:
    ~IWindowOSServices() = default;
};

}  // namespace TQ
