// The Windows window of one root window: it owns the root window, the renderer and the render
// context of its window, implements the root window's IWindowOSServices over USER32, keeps the
// main window's placement in the application profile and runs modal loops.
//
// The object stands in for MFC's CWnd: it is attached to its window when the window is made
// (CreateEx) and handles the window's messages through the message table of
// OSWindowMessagesWin.cpp. It deletes itself when it is closed (WM_CLOSE, OS_CloseWindow, the
// end of a modal run); a window destroyed otherwise leaves the object alive without a window.
// When the shell's main window is destroyed, the shell's loop is asked to end (WM_QUIT).
//
// Window classes: the main window's class carries the unique instance name, so that a second
// instance finds it; every other window uses one class of the shell's own. Both have the
// styles CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC (43), the arrow and no background.
//
// Mouse capture: the window holds the capture while the pointer is over its client area and it
// is the foreground window, or from a press until the buttons are released elsewhere; the
// press count counts the presses in between.
//
// User-interface thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <windows.h>

#include "TQFramework/Application/WindowInputWin.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/ControlBase/WindowOSServices.h"
#include "TQFramework/Renderer/RenderContextInfo.h"
#include "TQFramework/Renderer/Renderer.h"

namespace TQ {

// The class styles of every shell window.
inline constexpr UINT kShellWindowClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
// The class name further windows ask for; the shell's own class replaces it.
inline constexpr wchar_t kFurtherWindowClassName[] = L"TQFrameworkWindow";
// The profile entry of the main window's placement (a 44-byte WINDOWPLACEMENT), in the section
// of the unique instance name.
inline constexpr wchar_t kPlacementEntry[] = L"WP";
inline constexpr UINT kPlacementSize = 44;
// The timer that wakes the message loop about 30 times a second.
inline constexpr UINT_PTR kTickTimerID = 1;
inline constexpr UINT kTickMilliseconds = 33;

class OSWindow : private IWindowOSServices {
public:
    OSWindow() = default;
    // Tells the application that the root window goes, then releases the render context, the
    // renderer and the root window.
    virtual ~OSWindow();
    OSWindow(OSWindow const&) = delete;
    OSWindow& operator=(OSWindow const&) = delete;

    // The object of a shell window; null for any other window.
    static OSWindow* FromHandle(HWND window);

    // Makes the window (classes as above: PreCreateWindow) and attaches this object; false
    // when the system refuses. Throws when the main window's class cannot be registered.
    bool CreateEx(DWORD extendedStyle, wchar_t const* className, wchar_t const* title, DWORD style, int x, int y,
                  int width, int height, HWND parent);
    HWND GetSafeHwnd() const { return mWindow; }

    // The render context and root window for this window with that renderer; 0.
    TQResult CreateRootWindow(RCPtr<LRenderer> const& renderer);
    // A renderer of that type for this window, the 33 ms timer, then the overload above.
    TQResult CreateRootWindow(LRenderer::RendererType type);
    RCPtr<LRootWindow> const& GetRootWindow() const { return mRootWindow; }
    RCPtr<LRenderer> const& GetRenderer() const { return mRenderer; }
    RCPtr<LRenderContextInfo> const& GetRenderContext() const { return mRenderContext; }
    // The services the root window reaches this window through.
    IWindowOSServices& Services() { return *this; }

    // Saves the main window's placement, then destroys the window; whether it was destroyed.
    virtual BOOL DestroyWindow();
    // Lets the root control correct a proposed window rectangle (screen coordinates); the left
    // and top edges stay.
    void ValidateSize(RECT* rect);
    void SetWindowVisible(bool visible) { ::ShowWindow(mWindow, visible ? SW_SHOW : SW_HIDE); }
    // Whether this window hosts the application's first root window.
    bool HostsMainRootWindow() const;

    // What the mouse handlers keep, for the tests of the message handling.
    unsigned long GetPressCount() const { return mPressCount; }
    bool IsCaptured() const { return mCaptured; }
    long GetWheelRemainder(bool horizontal) const { return mWheel.Remainder(horizontal); }

private:
    // ---- IWindowOSServices ----
    TQResult OS_SetWindowText(StringT<> const& text) override;
    TQResult OS_Invalidate() override;
    TQResult OS_InvalidateRect(RectT<long> const& rect) override;
    TQResult OS_GetHostClientRect(RectT<long>& rect) override;
    PointT<long> OS_ScreenToWindow(PointT<long> const& point) const override;
    PointT<long> OS_WindowToScreen(PointT<long> const& point) const override;
    TQResult OS_SetWindowRect(RectT<long> const& rect) override;
    TQResult OS_ShowWindow(int command) override;
    TQResult OS_RedrawWindow() override;
    TQResult OS_BringToTop() override;
    TQResult OS_SetWindowToTopMost(bool topMost) override;
    TQResult OS_CloseWindow(int result) override;
    TQResult OS_RunModal() override;
    bool OS_IsModal() const override { return mModal; }
    bool OS_IsActive() const override;
    bool OS_IsFocused() const override;
    TQResult OS_SetFocus() override;
    unsigned long OS_SetMouseCursor(unsigned long cursor) override;
    PointT<long> OS_GetMousePosition() const override;
    MouseButton OS_GetMouseButtonsState() const override;
    std::uintptr_t OS_GetWindowHandle() override { return reinterpret_cast<std::uintptr_t>(GetSafeHwnd()); }
    TQResult OS_SetIsTextInputRequired(bool, bool) override { return Result::OK; }

    // ---- Window life (OSWindowWin.cpp) ----
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The class name the window is made with; registers the shell's classes on first use.
    static wchar_t const* PreCreateWindow(wchar_t const* className);
    void SavePlacement() const;
    // The window is gone: forget the handle; for the shell's main window, end the loop.
    void OnNcDestroy();
    // Closing ends here: the object goes.
    void DeleteSelf() { delete this; }
    // The modal loop's idle and message phases; false once the loop is to end.
    bool RunModalIdle(HWND parent, bool& showPending, LONG& idleCount);
    void ShowPending(bool& showPending);

    // ---- Message handling (OSWindowMessagesWin.cpp) ----
    // Each handler returns its result, or nothing for the default processing of the message.
    using Handled = std::optional<LRESULT>;
    struct MessageEntry;
    static MessageEntry const kMessageMap[];
    static MessageEntry const* FindEntry(UINT message);

    Handled OnPaint(WPARAM, LPARAM);
    Handled OnKeyDown(WPARAM key, LPARAM flags);
    Handled OnKeyUp(WPARAM key, LPARAM flags);
    Handled OnSysKeyDown(WPARAM key, LPARAM flags);
    Handled OnSysKeyUp(WPARAM key, LPARAM flags);
    Handled OnChar(WPARAM character, LPARAM flags);
    Handled OnLButtonDown(WPARAM flags, LPARAM point);
    Handled OnLButtonUp(WPARAM flags, LPARAM point);
    Handled OnLButtonDblClk(WPARAM flags, LPARAM point);
    Handled OnMButtonDown(WPARAM flags, LPARAM point);
    Handled OnMButtonUp(WPARAM flags, LPARAM point);
    Handled OnMButtonDblClk(WPARAM flags, LPARAM point);
    Handled OnRButtonDown(WPARAM flags, LPARAM point);
    Handled OnRButtonUp(WPARAM flags, LPARAM point);
    Handled OnRButtonDblClk(WPARAM flags, LPARAM point);
    Handled OnNcButtonDown(WPARAM, LPARAM);
    Handled OnSizing(WPARAM edge, LPARAM rect);
    Handled OnSize(WPARAM type, LPARAM size);
    Handled OnMove(WPARAM, LPARAM);
    Handled OnClose(WPARAM, LPARAM);
    Handled OnMouseMove(WPARAM flags, LPARAM point);
    Handled OnMouseWheel(WPARAM flagsAndDelta, LPARAM screenPoint);
    Handled OnMouseHWheel(WPARAM flagsAndDelta, LPARAM screenPoint);
    Handled OnCaptureChanged(WPARAM, LPARAM newCapture);
    Handled OnKickIdle(WPARAM, LPARAM count);
    Handled OnSetFocus(WPARAM, LPARAM);
    Handled OnKillFocus(WPARAM, LPARAM);
    Handled OnSysCommand(WPARAM command, LPARAM);
    Handled OnCopyData(WPARAM, LPARAM data);
    Handled OnDestroyClipboard(WPARAM, LPARAM);
    Handled OnRenderFormat(WPARAM, LPARAM);
    Handled OnDisplayChange(WPARAM, LPARAM);
    Handled OnPowerBroadcast(WPARAM event, LPARAM data);

    // Keys of WM_KEY* (system false) and WM_SYSKEY* (system true).
    void OnKey(UINT virtualKey, UINT keyFlags, bool down, bool system);
    void OnButtonDown(MouseButton button, MouseType type, UINT flags, POINT point);
    void OnButtonUp(MouseButton button, UINT flags, POINT point);
    void HandleMouseWheel(UINT flags, short delta, int screenX, int screenY, bool horizontal);
    KeyboardModifiers GetMouseModifiers(UINT flags) const;
    bool IsPointInNonClientArea(int x, int y) const;
    bool IsUnderPointer(POINT clientPoint) const;
    void EndCapture();
    void Moved();
    // The root window's whole area is to be repainted.
    void InvalidateWholeRootWindow();

    HWND mWindow = nullptr;
    RCPtr<LRootWindow> mRootWindow;
    RCPtr<LRenderer> mRenderer;
    RCPtr<LRenderContextInfo> mRenderContext;
    mutable PointT<long> mMousePosition;
    mutable MouseButton mHeldButtons = 0;
    unsigned long mPressCount = 0;
    WheelRemainders mWheel;
    bool mCaptured = false;
    bool mModal = false;
    bool mContinueModal = false;
    int mModalResult = 0;
    bool mOffWorkArea = false;

    // The cursor set last by any shell window.
    static inline HCURSOR sLastCursor = nullptr;
};

}  // namespace TQ
