// The platform window of one root window in the Linux build: a shell window (ShellWindowUnix)
// whose drawing area is the root window's client area. It owns the root window, the renderer
// and the render context, turns the shell window's paint, size, close, activation and input
// into calls on the root window, and answers the root window's IWindowOSServices.
//
//  - Input reaches the root window of the active window only (ShellWindowUnix), in client
//    coordinates; a broken pointer grab ends the root window's mouse capture.
//  - Painting takes the root window's dirty region and draws it between RenderStart and
//    RenderFinish; OS_RedrawWindow paints what is due before it returns.
//  - Closing: the main window saves its placement; while the application is not quitting it
//    only posts the exit request. Any other window is hidden and destroyed, a modal one after
//    its loop has returned. The close box of a window other than the main window is the root
//    window's system close (a dialog's veto decides).
//  - OS_RunModal runs a nested main loop with its own periodic tick (the loop around it ticks
//    no more meanwhile) and returns the result the window was closed with.
//  - OS_IsActive is the shell's active window (the application's front-most shown window), not
//    X input focus; OS_IsFocused is X input focus.
//
// A window destroys itself when it closes; the application destroys those left at its end.
// User-interface thread only.
#pragma once

#include <memory>

#include "TQFramework/Application/ShellWindowUnix.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Renderer/RenderContextInfo.h"
#include "TQFramework/Renderer/Renderer.h"
#include "TQFramework/Utilities/Computation/LTRBRect.h"

namespace TQ {

class ShellEventLoopUnix;

class OSWindow final : public IWindowOSServices, private ShellWindowUnix::Client {
public:
    // A hidden window whose client area covers `clientRect` (screen coordinates); it has no
    // root window until CreateRootWindow.
    OSWindow(ShellWindowUnix::Style const& style, StringT<> const& title, RectT<long> const& clientRect);
    // Tells the application that the root window goes, then lets go of it, its context and
    // its renderer.
    ~OSWindow();
    OSWindow(OSWindow const&) = delete;
    OSWindow& operator=(OSWindow const&) = delete;

    // A renderer of that type for the drawing area, then the overload below; its result (a
    // renderer that cannot be made throws).
    TQResult CreateRootWindow(LRenderer::RendererType type);
    // The render context of the drawing area through `renderer`, the root window over this
    // window's services, reported to the application (OnRootWindowCreated). 0.
    TQResult CreateRootWindow(RCPtr<LRenderer> const& renderer);
    RCPtr<LRootWindow> const& GetRootWindow() const { return mRootWindow; }
    // The root window is the application's root window 0.
    bool IsMainWindow() const;
    ShellWindowUnix& GetShellWindow() { return mShell; }

    // The frame bounds in screen coordinates, and setting them.
    LTRB_Rect GetWindowRect() const;
    void SetWindowRect(LTRB_Rect const& bounds);
    // Adjusts proposed frame bounds to the size the root window's control accepts (the right
    // and bottom edges move); unchanged without a root window.
    void ValidateSize(LTRB_Rect& bounds) const;
    // Writes the frame bounds to the placement preferences (the main window's, on close);
    // a frame whose top-left corner is off the screen is not written.
    void SaveWindowPlacement() const;

    // The live window hosting that root window; null when none does.
    static OSWindow* Of(ConstRCPtr<LRootWindow> const& rootWindow);
    // Destroys every live window (the application's shutdown).
    static void DestroyAll();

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
    bool OS_IsModal() const override { return mModalLoop != nullptr; }
    bool OS_IsActive() const override { return mShell.IsActive(); }
    bool OS_IsFocused() const override { return mShell.IsFocused(); }
    TQResult OS_SetFocus() override;
    unsigned long OS_SetMouseCursor(unsigned long cursor) override;
    PointT<long> OS_GetMousePosition() const override;
    MouseButton OS_GetMouseButtonsState() const override;
    std::uintptr_t OS_GetWindowHandle() override;
    TQResult OS_SetIsTextInputRequired(bool required, bool flag) override;

private:
    // ---- ShellWindowUnix::Client ----
    void OnShellKey(KeyCode const& key) override;
    void OnShellMouseButton(MouseType type, MouseButton button, KeyboardModifiers modifiers,
                            PointT<long> const& screenPoint) override;
    void OnShellMouseMove(PointT<long> const& screenPoint, KeyboardModifiers modifiers) override;
    void OnShellMouseWheel(PointT<long> const& screenPoint, KeyboardModifiers modifiers,
                           MouseWheelDirection direction) override;
    void OnShellPaint() override;
    void OnShellResized() override;
    void OnShellCloseRequest() override;
    void OnShellActivated() override;
    void OnShellDeactivated() override;
    void OnShellGrabBroken() override;

    // The close of the window (see the header's comment).
    void Close();
    void Paint();

    ShellWindowUnix mShell;
    RCPtr<LRootWindow> mRootWindow;
    RCPtr<LRenderer> mRenderer;
    RCPtr<LRenderContextInfo> mRenderContext;
    // The nested loop while OS_RunModal runs.
    ShellEventLoopUnix* mModalLoop = nullptr;
    // The window closed while its modal loop ran: OS_RunModal destroys it on its way out.
    bool mClosedInModalLoop = false;
    int mModalResult = 0;
};

}  // namespace TQ
