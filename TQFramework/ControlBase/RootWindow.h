// The content of one platform window: the top control of a tree (the root control), the areas
// waiting to be repainted, the drawing of the tree through the window's renderer, the routing
// of the window's input to controls (the control under the mouse, the focused control, the
// control holding the mouse capture, the tool tip shown) and a requested close carried out at
// the next periodic step.
//
// The window is a notification distributor and a notification queue at once: what is posted
// to it, and what its own hot-key table sends, is delivered by PerformPeriodicOperations.
//
// It reaches its platform window only through IWindowOSServices, a plain pointer it never
// frees. The platform window detaches itself (DetachOSServices) before it goes; from then on
// every operation acts as it does without OS services, and the window counts as closed.
//
// Ownership: the window holds its root control (counted as one contained reference, so the
// tree's link back to its window cannot keep either alive); RemoveContainedReferences breaks
// the cycles. User-interface thread only; other threads only post to the window's queue.
//
// The bodies are spread by concern: RootWindow.cpp (creation, tree, window services, closing,
// resizing), RootWindowPainting.cpp (invalidation and drawing), RootWindowKeyboard.cpp (keys
// and focus) and RootWindowMouse.cpp (mouse input, hit testing, the capture and the control
// under the mouse).
#pragma once

#include <cstdint>

#include "TQFramework/ControlBase/WindowOSServices.h"
#include "TQFramework/Notification/NotificationDistributor.h"
#include "TQFramework/Notification/NotificationQueue.h"
#include "TQFramework/Renderer/Renderer.h"
#include "TQFramework/Renderer/RgnLight.h"
#include "TQFramework/System/GlobalHotKeyManager.h"
#include "TQFramework/System/InputTypes.h"
#include "TQFramework/System/KeyCode.h"
#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Computation/RectT.h"
#include "TQFramework/Utilities/Computation/SizeT.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LControl;
class LKeyParam;

class LRootWindow : public LNotificationDistributor, public LNotificationQueue {
public:
    // The sort record of DrawControl: the index in the list of unclipped controls and the
    // control's Z order.
    struct SortControl {
        int index;
        int zOrder;
    };
    static bool controlSortCriterion(SortControl const& a, SortControl const& b) { return a.zOrder < b.zOrder; }

    // A window for a platform window; `services` may be null (a window without a platform
    // window answers from its cached rectangle and does nothing else).
    static RCPtr<LRootWindow> Create(RCPtr<LRenderer> const& renderer, IWindowOSServices* services);

    // ---- Virtual operations, in slot order ----

    ~LRootWindow() override;
    // The control under a window point, with the point local to it; updates the control under
    // the mouse when asked. Null without a root control.
    virtual RCPtr<LControl> GetControlFromPoint(PointT<long> const& point, PointT<long>& localPoint,
                                                bool updateMouseIn);
    // Unregisters every client, forgets the OS services, drops the root control and the queue's
    // distributor.
    TQResult RemoveContainedReferences() override;

    // ---- Tree ----

    // An empty name installs none; otherwise the application's control factory creates the
    // named control for this window. 0.
    TQResult SetRootControl(StringT<> const& name);
    // Clears the routing state, lets go of the old root control (and its window hot keys),
    // reads the new control's "GHK" hot keys, makes it fill the window and gives it the focus
    // when the window has none. A control that another tree holds is taken out of it first:
    // a control answers to one window. 0; 1, with nothing changed, for the root control it has.
    TQResult SetRootControl(RCPtr<LControl> const& control);
    // The control stops being the top of this window's tree (it joined a tree, or another
    // window): when it is the root control, the window lets go of it as when it is replaced,
    // without detaching it, and shows nothing.
    void LetGoOfRootControl(LControl& control);
    RCPtr<LControl> const& GetRootControl() { return mRootControl; }
    ConstRCPtr<LControl> GetRootControl() const;
    RCPtr<LRenderer> const& GetRenderer() const { return mRenderer; }
    RCPtr<LControl> const& GetFocusedControl() const { return mFocusedControl; }
    RCPtr<LControl> const& GetPreviouslyFocusedControl() const { return mPreviouslyFocusedControl; }
    RCPtr<LControl> const& GetMouseInControl() const { return mMouseInControl; }
    RCPtr<LControl> const& GetCaptureControl() const { return mCaptureControl; }
    RCPtr<LGlobalHotKeyManager> const& GetTheGlobalHotKeyManager() const { return mHotKeys; }

    // ---- Window services ----

    // The client rectangle, location in screen coordinates; the last one known without OS
    // services (at first (0, 0, 1024, 768)).
    RectT<long> GetRect() const;
    SizeT<long> GetSize() const { return GetRect().GetSize(); }
    // Moves and sizes the client area (screen coordinates) when it differs; the root control
    // is invalidated. 0.
    TQResult SetRect(RectT<long> const& rect);
    // Unchanged without OS services.
    PointT<long> ScreenToWindow(PointT<long> const& point) const;
    PointT<long> WindowToScreen(PointT<long> const& point) const;
    TQResult ShowWindow(int command);
    TQResult RunModal();
    // 0 without OS services.
    std::uintptr_t GetWindowHandle() const;
    // False without OS services.
    bool IsActive() const { return mOSServices && mOSServices->OS_IsActive(); }
    // `alsoRootControl` first gives the text to the root control.
    TQResult SetWindowText(StringT<> const& text, bool alsoRootControl);
    // 0 stands for the default cursor; the cursor shown before (0 without OS services).
    unsigned long SetMouseCursor(unsigned long cursor);
    // The cursor of that name (the names of Cursors); the cursor shown before.
    unsigned long SetMouseCursor(StringT<> const& name);
    // A request for a control without focus is ignored (0).
    TQResult SetIsTextInputRequired(bool required, RCPtr<LControl> const& control, bool flag);
    // 1 when already active; Result::Fail without OS services.
    TQResult Activate();

    // ---- Closing and the periodic step ----

    // Records the request; the next PerformPeriodicOperations closes the platform window with
    // the last result recorded. Result::Fail without OS services.
    TQResult CloseWindow(DialogResult result);
    // Delivers the window's queued notifications, then carries out a requested close. The
    // window holds itself until the step ends, so a platform window that lets go of it while
    // closing does not free it under the caller. True while notifications remain queued.
    bool PerformPeriodicOperations(bool idle);
    // The platform window is going: the window forgets it and counts as closed.
    void DetachOSServices();
    // The platform window was closed or detached; loops over the application's windows skip it.
    bool IsClosed() const { return mClosed; }

    // ---- Invalidation and drawing ----

    // The part of the rectangle (window coordinates) inside the window joins the dirty region
    // and is passed to the platform window.
    void InvalidateRect(RectT<long> const& rect) const;
    void Invalidate() const;
    // Invalidates the whole window and has the platform window repaint at once. 0.
    TQResult RedrawWindow();
    // The platform window calls it after a resize: the whole window is dirty at the next
    // GetAndClearDirtyRegion.
    void SetDirtyNextPeriod() { mDirtyNextPeriod = true; }
    void GetAndClearDirtyRegion(CRgnLight& out);
    // Draws the tree where the region needs it. Inside a running drawing pass it only asks the
    // platform window for a later repaint. 0.
    TQResult Draw(CRgnLight const& region);
    // Draws a control with its clipped children, then the unclipped ones in Z order (equal Z
    // orders in list order), each clipped to its own rectangle. 0.
    TQResult DrawControl(RCPtr<LControl> const& control, CRgnLight const& region, bool child);

    // ---- Resizing (called by the platform window) ----

    // 1 without a root control.
    TQResult OnSizeChanged(SizeT<long> const& size);
    // Adjusts a proposed client size to the root control's rules: 1 when adjusted, 0 when the
    // size is fine as it is, Result::Fail without a root control.
    TQResult CheckNewRootControlSize(SizeT<long>& size);

    // ---- Input routing ----

    TQResult OnMouseButton(MouseType type, MouseButton button, KeyboardModifiers modifiers, PointT<long> const& point);
    TQResult OnMouseMove(PointT<long> const& point, KeyboardModifiers modifiers);
    TQResult OnMouseWheel(PointT<long> const& point, KeyboardModifiers modifiers, MouseWheelDirection direction);
    // Hides a shown tool tip; the focused control's answer (0 handled, 1 not), 1 without one.
    TQResult OnKey(RCPtr<LKeyParam> const& key);
    // The platform window became active: the control that had the focus before takes it
    // again, else the root control. 1 without a root control.
    TQResult OnSetFocus();
    // The platform window became inactive: the focus leaves the tree (and is remembered). 1
    // without a root control.
    TQResult OnKillFocus();
    // The system close command of a window other than the main window: a dialog root control
    // ends with result 2 (through its veto), any other window closes with result 0 at its next
    // periodic step (Dialog.cpp).
    void OnSysClose();
    // Controls report every focus change: the focused control, and on its loss the one that
    // had it (the argument of OnControlUnfocused is not used).
    void OnControlFocused(RCPtr<LControl> const& control);
    void OnControlUnfocused(RCPtr<LControl> const& control);
    TQResult OnMouseCaptureAquired(RCPtr<LControl> const& control);
    TQResult OnMouseCaptureReleased(RCPtr<LControl> const& control);
    // `top` and its descendants are leaving this window's tree (called before their links go,
    // where that can be; a subtree already cut off is let go all the same): a capture held
    // there is released, the control under the mouse there gets its mouse-out (and its tool
    // tip goes), and a focus held there is removed.
    void OnControlsLeaving(LControl& top);
    // The capture, when `top` or one of its descendants holds it, is released.
    void ReleaseMouseCaptureWithin(LControl& top);
    // The platform window lost the mouse (another window took it, a grab broke): the control
    // holding the capture releases it. 1 when none holds it.
    TQResult OnCaptureLost();
    // A Tab key left the root control: with one window the focus wraps to the first (Shift:
    // last) control, with several the next (previous) window is activated. False while the
    // window is inactive; a modal window keeps the focus.
    bool OnChildTabKey(RCPtr<LKeyParam> const& key);
    // Whether the focused control lets the focus go.
    bool CanChangeFocus();
    bool IsMouseButtonDown(MouseButton button) const;
    // In window coordinates.
    PointT<long> GetMousePosition() const;
    MouseButton GetMouseButtonsState() const;
    // Ctrl, Shift and Alt as the application's key states report them.
    KeyboardModifiers GetKeyboardModifiers() const;
    TQResult UpdateMouseInControl(RCPtr<LControl> control);

protected:
    LRootWindow(RCPtr<LRenderer> const& renderer, IWindowOSServices* services);

private:
    void FillWindowWith(LControl& control);
    // Clears the routing state and lets go of the root control, its link back to the window
    // and its window hot keys; the control that was the root control, which the caller
    // detaches.
    RCPtr<LControl> DropRootControl();
    // The capture control let go of, and told to release its capture.
    void DropCapture();
    // Whether the control's tree is the one this window holds.
    bool IsInTree(LControl& control) const;
    // Controls that left the tree without the window hearing of it (a subtree taken apart)
    // are let go before input is routed: none of them gets another event from the window.
    void ForgetControlsOutsideTree();

    RCPtr<LRenderer> mRenderer;
    IWindowOSServices* mOSServices;
    mutable RectT<long> mWindowRect{0, 0, 1024, 768};
    RCPtr<LControl> mRootControl;
    // Whether the root control's link back holds this window (one contained reference).
    bool mRootControlHoldsWindow = false;
    mutable CRgnLight mDirtyRegion;
    bool mDirtyNextPeriod = false;
    std::uint8_t mDoubleClickButtons = 0;
    RCPtr<LGlobalHotKeyManager> mHotKeys;
    RCPtr<LControl> mFocusedControl;
    RCPtr<LControl> mPreviouslyFocusedControl;
    RCPtr<LControl> mMouseInControl;
    RCPtr<LControl> mToolTipControl;
    RCPtr<LControl> mCaptureControl;
    bool mCloseRequested = false;
    DialogResult mCloseResult = 0;
    bool mClosed = false;
};

}  // namespace TQ
