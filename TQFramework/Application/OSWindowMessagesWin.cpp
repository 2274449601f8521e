// The messages of a shell window: one table of the 36 messages the window handles and their
// handlers. A handler that returns nothing ends with the default processing (DefWindowProc);
// the key handlers, the close command of WM_SYSCOMMAND and WM_MOUSEHWHEEL return a value and
// so keep the system from acting on them (Alt+F4 reaches the root window as keys and does not
// close the window). Messages without an entry get the default processing.
#include <windowsx.h>

#include "TQFramework/Application/ApplicationBaseWin.h"
#include "TQFramework/Application/OSWindowWin.h"
#include "TQFramework/Application/SingleInstanceWin.h"
#include "TQFramework/Application/WinAppWin.h"
#include "TQFramework/Application/WindowGeometryWin.h"
#include "TQFramework/Notification/NotificationCenter.h"
#include "TQFramework/System/KeyParams.h"

namespace TQ {

// One row of the dispatch table. The handler's Handled result either holds the value to return
// from the window procedure, or is empty to ask for DefWindowProc.
struct OSWindow::MessageEntry {
    UINT message;
    Handled (OSWindow::*handler)(WPARAM, LPARAM);
};

// Order does not matter: FindEntry takes the first row with the message. Rows that share a
// handler, such as the three non-client button-down messages, pass the same parameters to it.
OSWindow::MessageEntry const OSWindow::kMessageMap[] = {
    {WM_PAINT, &OSWindow::OnPaint},
    {WM_KEYDOWN, &OSWindow::OnKeyDown},
    {WM_KEYUP, &OSWindow::OnKeyUp},
    {WM_SYSKEYDOWN, &OSWindow::OnSysKeyDown},
    {WM_SYSKEYUP, &OSWindow::OnSysKeyUp},
    {WM_CHAR, &OSWindow::OnChar},
    {WM_LBUTTONDOWN, &OSWindow::OnLButtonDown},
    {WM_LBUTTONUP, &OSWindow::OnLButtonUp},
    {WM_LBUTTONDBLCLK, &OSWindow::OnLButtonDblClk},
    {WM_MBUTTONDOWN, &OSWindow::OnMButtonDown},
    {WM_MBUTTONUP, &OSWindow::OnMButtonUp},
    {WM_MBUTTONDBLCLK, &OSWindow::OnMButtonDblClk},
    {WM_RBUTTONDOWN, &OSWindow::OnRButtonDown},
    {WM_RBUTTONUP, &OSWindow::OnRButtonUp},
    {WM_RBUTTONDBLCLK, &OSWindow::OnRButtonDblClk},
    {WM_NCLBUTTONDOWN, &OSWindow::OnNcButtonDown},
    {WM_NCMBUTTONDOWN, &OSWindow::OnNcButtonDown},
    {WM_NCRBUTTONDOWN, &OSWindow::OnNcButtonDown},
    {WM_SIZING, &OSWindow::OnSizing},
    {WM_SIZE, &OSWindow::OnSize},
    {WM_MOVE, &OSWindow::OnMove},
    {WM_CLOSE, &OSWindow::OnClose},
    {WM_MOUSEMOVE, &OSWindow::OnMouseMove},
    {WM_MOUSEWHEEL, &OSWindow::OnMouseWheel},
    {WM_MOUSEHWHEEL, &OSWindow::OnMouseHWheel},
    {WM_CAPTURECHANGED, &OSWindow::OnCaptureChanged},
    {WM_KICKIDLE, &OSWindow::OnKickIdle},
    {WM_SETFOCUS, &OSWindow::OnSetFocus},
    {WM_KILLFOCUS, &OSWindow::OnKillFocus},
    {WM_SYSCOMMAND, &OSWindow::OnSysCommand},
    {WM_COPYDATA, &OSWindow::OnCopyData},
    {WM_DESTROYCLIPBOARD, &OSWindow::OnDestroyClipboard},
    {WM_RENDERFORMAT, &OSWindow::OnRenderFormat},
    {WM_RENDERALLFORMATS, &OSWindow::OnRenderFormat},
    {WM_DISPLAYCHANGE, &OSWindow::OnDisplayChange},
    {WM_POWERBROADCAST, &OSWindow::OnPowerBroadcast},
};

// A linear search over the table; null for a message that has no row.
OSWindow::MessageEntry const* OSWindow::FindEntry(UINT message)
{
    for (MessageEntry const& entry : kMessageMap) {
        if (entry.message == message)
            return &entry;
    }
    return nullptr;
}

LRESULT CALLBACK OSWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The object pointer is read from GWLP_USERDATA. Messages that arrive before it is set, such
    // as those sent while the window is being created, get only the default processing.
    auto* const self = reinterpret_cast<OSWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    // WM_NCDESTROY is the window's last message, so the object is told of it before the table is
    // consulted.
    if (message == WM_NCDESTROY) {
        self->OnNcDestroy();
        return DefWindowProcW(window, message, wParam, lParam);
    }
    MessageEntry const* const entry = FindEntry(message);
    if (!entry)
        return DefWindowProcW(window, message, wParam, lParam);
    // A closing handler deletes the object: only the handle is used after the call.
    Handled const result = (self->*entry->handler)(wParam, lParam);
    return result ? *result : DefWindowProcW(window, message, wParam, lParam);
}

namespace {
POINT PointOf(LPARAM lParam)
{
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

PointT<long> ToPoint(POINT point)
{
    return PointT<long>(point.x, point.y);
}

bool AnyMouseButtonDown()
{
    return SystemKeyIsDown(VK_LBUTTON) || SystemKeyIsDown(VK_MBUTTON) || SystemKeyIsDown(VK_RBUTTON);
}
}  // namespace

// ---- Painting ----

OSWindow::Handled OSWindow::OnPaint(WPARAM, LPARAM)
{
    if (!mRootWindow || !mRenderContext || !mRenderer)
        return std::nullopt;
    RECT update = {};
    // The update rectangle must be read before ValidateRect, which empties it. Validating keeps
    // WM_PAINT from being sent again.
    GetUpdateRect(mWindow, &update, FALSE);
    ValidateRect(mWindow, nullptr);
    CRgnLight rootDirty;
    mRootWindow->GetAndClearDirtyRegion(rootDirty);
    CRgnLight& contextDirty = mRenderContext->GetDirtyRegion();
    contextDirty.Clear();
    // The region drawn this frame combines the root window's own dirty region and the rectangle
    // the system asked to repaint.
    contextDirty.Union(rootDirty);
    contextDirty.AddRect(update.left, update.top, update.right, update.bottom);
    mRenderer->RenderStart(mRenderContext);
    // Areas the system asked for that are not dirty come from the renderer's back surface.
    bool const wholeWindow = contextDirty == mRenderContext->GetViewportRect();
    mRootWindow->Draw(wholeWindow ? CRgnLight(contextDirty) : rootDirty);
    mRenderer->RenderFinish(mRenderContext);
    // Returning 0 marks the message handled, so DefWindowProc does not validate or paint over what
    // was rendered.
    return 0;
}

// ---- Keys and characters ----

void OSWindow::OnKey(UINT virtualKey, UINT keyFlags, bool down, bool system)
{
    if (!mRootWindow)
        return;
    // The modifiers come from the live key state together with the message's key flags.
    KeyboardModifiers const mask = KeyMessageModifiers(SystemKeyIsDown, keyFlags);
    if (virtualKey != 0) {
        // Set for an auto-repeated press, and always for a release.
        bool const second = down ? (keyFlags & KF_REPEAT) != 0 : true;
        mRootWindow->OnKey(LKeyParam::Create(KeyCode(virtualKey, down, second, mask), true));
        return;
    }
    // A message without a virtual key goes on as key code 0 with only its modifiers, and only for
    // a system key message or while Ctrl and Alt are both down.
    bool const ctrlAlt = (mask & Modifier::Ctrl) && (mask & Modifier::Alt);
    if (system || ctrlAlt)
        mRootWindow->OnKey(LKeyParam::Create(KeyCode(static_cast<unsigned short>(0), mask), true));
}

OSWindow::Handled OSWindow::OnKeyDown(WPARAM key, LPARAM flags)
{
    // HIWORD(flags) is the high word of lParam; its KF_REPEAT bit marks a key that was already
    // down, which OnKey uses to detect a repeat.
    OnKey(static_cast<UINT>(key), HIWORD(flags), true, false);
    return 0;
}

OSWindow::Handled OSWindow::OnKeyUp(WPARAM key, LPARAM flags)
{
    OnKey(static_cast<UINT>(key), HIWORD(flags), false, false);
    return 0;
}

OSWindow::Handled OSWindow::OnSysKeyDown(WPARAM key, LPARAM flags)
{
    OnKey(static_cast<UINT>(key), HIWORD(flags), true, true);
    return 0;
}

OSWindow::Handled OSWindow::OnSysKeyUp(WPARAM key, LPARAM flags)
{
    OnKey(static_cast<UINT>(key), HIWORD(flags), false, true);
    return 0;
}

OSWindow::Handled OSWindow::OnChar(WPARAM character, LPARAM flags)
{
    // Characters typed while a Windows key is held do not reach the root window. The default
    // processing still runs for every character.
    bool const windowsKey = SystemKeyIsDown(VK_LWIN) || SystemKeyIsDown(VK_RWIN);
    if (!!mRootWindow && !windowsKey) {
        KeyboardModifiers const mask = CharacterModifiers(SystemKeyIsDown, HIWORD(flags));
        mRootWindow->OnKey(LKeyParam::Create(KeyCode(static_cast<unsigned short>(character), mask), true));
    }
    return std::nullopt;
}

// ---- Mouse buttons ----

KeyboardModifiers OSWindow::GetMouseModifiers(UINT flags) const
{
    return MouseModifiers(SystemKeyIsDown, flags);
}

void OSWindow::OnButtonDown(MouseButton button, MouseType type, UINT flags, POINT point)
{
    mMousePosition = ToPoint(point);
    // A click takes keyboard focus for the window unless a control in the root window already has
    // focus.
    if (!mRootWindow || !mRootWindow->GetFocusedControl())
        SetFocus(mWindow);
    // The held-button set is updated even when there is no root window.
    mHeldButtons |= button;
    if (!mRootWindow)
        return;
    // Only the first counted press takes the capture. The counter is reset only by a release
    // outside the window and by a loss of capture, not by an ordinary release.
    if (mPressCount++ == 0 && !mCaptured) {
        SetCapture(mWindow);
        mCaptured = true;
    }
    mRootWindow->OnMouseButton(type, button, GetMouseModifiers(flags), mMousePosition);
}

void OSWindow::OnButtonUp(MouseButton button, UINT flags, POINT point)
{
    mHeldButtons &= ~button;
    mMousePosition = ToPoint(point);
    if (!mRootWindow)
        return;
    KeyboardModifiers const mask = GetMouseModifiers(flags);
    // This case needs all three conditions: another window lies under the release point, no mouse
    // button is still held, and a press was counted.
    if (!IsUnderPointer(point) && !AnyMouseButtonDown() && mPressCount != 0) {
        // Released outside after a drag: the capture ends with this release.
        mPressCount = 0;
        mCaptured = false;
        mRootWindow->OnMouseButton(MouseTypeRelease, button, mask, mMousePosition);
        // The release event is delivered before ReleaseCapture, whose WM_CAPTURECHANGED then
        // reaches OnCaptureChanged and reports the lost capture to the root window.
        ReleaseCapture();
        return;
    }
    mRootWindow->OnMouseButton(MouseTypeRelease, button, mask, mMousePosition);
}

OSWindow::Handled OSWindow::OnLButtonDown(WPARAM flags, LPARAM point)
{
    OnButtonDown(MouseButtons::Left, MouseTypePress, static_cast<UINT>(flags), PointOf(point));
    return std::nullopt;
}

OSWindow::Handled OSWindow::OnLButtonUp(WPARAM flags, LPARAM point)
{
    OnButtonUp(MouseButtons::Left, static_cast<UINT>(flags), PointOf(point));
    return std::nullopt;
}

OSWindow::Handled OSWindow::OnLButtonDblClk(WPARAM flags, LPARAM point)
{
    OnButtonDown(MouseButtons::Left, MouseTypeDoubleClickPress, static_cast<UINT>(flags), PointOf(point));
    return std::nullopt;
}

OSWindow::Handled OSWindow::OnMButtonDown(WPARAM flags, LPARAM point)
{
    OnButtonDown(MouseButtons::Middle, MouseTypePress, static_cast<UINT>(flags), PointOf(point));
    return std::nullopt;
}

OSWindow::Handled OSWindow::OnMButtonUp(WPARAM flags, LPARAM point)
{
    OnButtonUp(MouseButtons::Middle, static_cast<UINT>(flags), PointOf(point));
    return std::nullopt;
}

OSWindow::Handled OSWindow::OnMButtonDblClk(WPARAM flags, LPARAM point)
{
    OnButtonDown(MouseButtons::Middle, MouseTypeDoubleClickPress, static_cast<UINT>(flags), PointOf(point));
    return std::nullopt;
}

OSWindow::Handled OSWindow::OnRButtonDown(WPARAM flags, LPARAM point)
{
    OnButtonDown(MouseButtons::Right, MouseTypePress, static_cast<UINT>(flags), PointOf(point));
    return std::nullopt;
}

OSWindow::Handled OSWindow::OnRButtonUp(WPARAM flags, LPARAM point)
{
    OnButtonUp(MouseButtons::Right, static_cast<UINT>(flags), PointOf(point));
    return std::nullopt;
}

OSWindow::Handled OSWindow::OnRButtonDblClk(WPARAM flags, LPARAM point)
{
    OnButtonDown(MouseButtons::Right, MouseTypeDoubleClickPress, static_cast<UINT>(flags), PointOf(point));
    return std::nullopt;
}

OSWindow::Handled OSWindow::OnNcButtonDown(WPARAM, LPARAM)
{
    // The frame keeps working; the root window refocuses its previously focused control.
    if (!!mRootWindow)
        mRootWindow->OnSetFocus();
    return std::nullopt;
}

// ---- Mouse movement, capture and wheels ----

bool OSWindow::IsPointInNonClientArea(int x, int y) const
{
    RECT client = {};
    GetClientRect(mWindow, &client);
    // The point is in client coordinates. A point inside the client rectangle is never in the
    // non-client area; for example, (-3, 10) lies left of the client area and is then tested
    // against the window rectangle in screen coordinates.
    if (x >= 0 && x < client.right && y >= 0 && y < client.bottom)
        return false;
    POINT screen = {x, y};
    ClientToScreen(mWindow, &screen);
    RECT window = {};
    GetWindowRect(mWindow, &window);
    return PtInRect(&window, screen) != FALSE;
}

bool OSWindow::IsUnderPointer(POINT clientPoint) const
{
    ClientToScreen(mWindow, &clientPoint);
    // WindowFromPoint gives the topmost window at that screen point, so this is false when another
    // window, or a child window, covers the point.
    return WindowFromPoint(clientPoint) == mWindow;
}

OSWindow::Handled OSWindow::OnMouseMove(WPARAM flags, LPARAM lParam)
{
    POINT const point = PointOf(lParam);
    if (mCaptured) {
        // While captured, the capture ends once no button is held and the pointer has left the
        // window or lies on its frame.
        if (!AnyMouseButtonDown() && (!IsUnderPointer(point) || IsPointInNonClientArea(point.x, point.y))) {
            ReleaseCapture();
            mCaptured = false;
        }
    } else {
        HWND const foreground = GetForegroundWindow();
        // Without a parent frame, "the frame is in front" is the moment no window is.
        if (!foreground || (foreground == mWindow && !IsPointInNonClientArea(point.x, point.y))) {
            // Holding the capture lets the window keep receiving moves after the pointer leaves
            // it, which the branch above uses to notice the exit.
            SetCapture(mWindow);
            mCaptured = true;
        }
    }
    mMousePosition = ToPoint(point);
    if (!!mRootWindow)
        mRootWindow->OnMouseMove(mMousePosition, GetMouseModifiers(static_cast<UINT>(flags)));
    return std::nullopt;
}

OSWindow::Handled OSWindow::OnCaptureChanged(WPARAM, LPARAM newCapture)
{
    // lParam names the window gaining the capture. When it is another window or null, the press
    // count and flag are reset and the root window is told.
    if (reinterpret_cast<HWND>(newCapture) != mWindow) {
        mPressCount = 0;
        mCaptured = false;
        if (!!mRootWindow)
            mRootWindow->OnCaptureLost();
    }
    return std::nullopt;
}

void OSWindow::HandleMouseWheel(UINT flags, short delta, int screenX, int screenY, bool horizontal)
{
    // mWheel accumulates deltas; when it yields no direction, nothing is delivered and the pointer
    // position is left unchanged.
    std::optional<MouseWheelDirection> const direction = mWheel.Add(delta, horizontal);
    if (!direction)
        return;
    POINT point = {screenX, screenY};
    // Wheel messages carry screen coordinates, unlike button and move messages.
    ScreenToClient(mWindow, &point);
    mMousePosition = ToPoint(point);
    if (!!mRootWindow)
        mRootWindow->OnMouseWheel(mMousePosition, GetMouseModifiers(flags), *direction);
}

OSWindow::Handled OSWindow::OnMouseWheel(WPARAM flagsAndDelta, LPARAM screenPoint)
{
    HandleMouseWheel(GET_KEYSTATE_WPARAM(flagsAndDelta), GET_WHEEL_DELTA_WPARAM(flagsAndDelta),
                     GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint), false);
    // Left to DefWindowProc, which passes WM_MOUSEWHEEL on to a parent window.
    return std::nullopt;
}

OSWindow::Handled OSWindow::OnMouseHWheel(WPARAM flagsAndDelta, LPARAM screenPoint)
{
    HandleMouseWheel(GET_KEYSTATE_WPARAM(flagsAndDelta), GET_WHEEL_DELTA_WPARAM(flagsAndDelta),
                     GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint), true);
    return 0;
}

// ---- Size, move and work area ----

OSWindow::Handled OSWindow::OnSizing(WPARAM, LPARAM rect)
{
    // lParam points to the drag rectangle in screen coordinates; ValidateSize may adjust it in
    // place.
    ValidateSize(reinterpret_cast<RECT*>(rect));
    return std::nullopt;
}

OSWindow::Handled OSWindow::OnSize(WPARAM type, LPARAM size)
{
    if (!mRootWindow)
        return std::nullopt;
    long const width = LOWORD(size), height = HIWORD(size);
    // Only restored and maximized sizes reach the root window. Minimizing reports 0 by 0, which
    // would otherwise shrink the layout.
    if (type == SIZE_RESTORED || type == SIZE_MAXIMIZED) {
        mRootWindow->OnSizeChanged(SizeT<long>(width, height));
        mRootWindow->SetDirtyNextPeriod();
    }
    // The viewport follows every size type, so a minimized window's viewport becomes 0,0,0,0.
    if (!!mRenderContext)
        mRenderContext->SetViewportRect(RectT<long>(0, 0, width, height));
    return std::nullopt;
}

void OSWindow::Moved()
{
    LFrameworkApp* const app = GetTheApp();
    if (!mRootWindow || !app)
        return;
    // The flag records the previous move. A window that had been off the work area is redrawn on
    // the next move, and the flag is then recomputed from the window's new rectangle.
    if (mOffWorkArea) {
        mRootWindow->SetDirtyNextPeriod();
        mOffWorkArea = false;
    }
    RECT window = {};
    GetWindowRect(mWindow, &window);
    mOffWorkArea = !IsInsideWorkArea(window, app->GetDesktopRect());
}

OSWindow::Handled OSWindow::OnMove(WPARAM, LPARAM)
{
    Moved();
    return std::nullopt;
}

// ---- Closing ----

OSWindow::Handled OSWindow::OnClose(WPARAM, LPARAM)
{
    // What DefWindowProc does for WM_CLOSE, with the main window's placement saved first.
    DestroyWindow();
    // DeleteSelf frees this object, so no member may be touched after it.
    DeleteSelf();
    // Returning 0 keeps DefWindowProc from destroying the window a second time.
    return 0;
}

OSWindow::Handled OSWindow::OnSysCommand(WPARAM command, LPARAM)
{
    // The low four bits of the command are used by the system, so they are masked off before the
    // comparison.
    if ((command & 0xFFF0) != SC_CLOSE)
        return std::nullopt;
    // The window never closes by itself: the application decides at its next tick.
    if (HostsMainRootWindow()) {
        // The main window asks the whole application to exit, by a broadcast; any other shell
        // window passes the close to its own root window.
        GetTheApp()->GetDefaultNotificationCenter()->PostForBroadcast(LFrameworkApp::kExitRequestID,
                                                                      RCPtr<LRefCountedObject>());
    } else if (!!mRootWindow) {
        mRootWindow->OnSysClose();
    }
    return 0;
}

// ---- Second instance, idle, clipboard, display and power ----

OSWindow::Handled OSWindow::OnCopyData(WPARAM, LPARAM data)
{
    LFrameworkApp* const app = GetTheApp();
    // A command line from a second instance is ignored while the window is disabled or the
    // application object is gone.
    if (data && app && IsWindowEnabled(mWindow)) {
        if (auto const text = ReadSecondInstanceCommandLine(*reinterpret_cast<COPYDATASTRUCT const*>(data)))
            app->ProcessSecondInstanceCommandLine(*text);
    }
    return std::nullopt;
}

OSWindow::Handled OSWindow::OnKickIdle(WPARAM, LPARAM count)
{
    LFrameworkApp* const app = GetTheApp();
    bool const busy = app && app->PerformPeriodicOperations(count == 0);
    // Count 0 starts a round of ticks. While the application stays busy, counts 0 and 1 return 1
    // and ask for another tick, and count 2 returns 0; so there are at most two more ticks. Unlike
    // OnIdle, there is no quitting check here.
    return busy && count < 2 ? 1 : 0;
}

OSWindow::Handled OSWindow::OnDestroyClipboard(WPARAM, LPARAM)
{
    // The system clipboard no longer holds what this program placed there.
    if (LFrameworkApp* const app = GetTheApp(); app && !!app->GetTheClipboard())
        app->GetTheClipboard()->SetObject(RCPtr<LRefCountedObject>());
    return 0;
}

OSWindow::Handled OSWindow::OnRenderFormat(WPARAM, LPARAM)
{
    // The clipboard places its data at once; nothing is rendered late.
    return 0;
}

void OSWindow::InvalidateWholeRootWindow()
{
    // Callers check mRootWindow first; it is dereferenced here without a test.
    SizeT<long> const size = mRootWindow->GetSize();
    mRootWindow->InvalidateRect(RectT<long>(0, 0, size.width, size.height));
}

OSWindow::Handled OSWindow::OnDisplayChange(WPARAM, LPARAM)
{
    if (!!mRootWindow)
        InvalidateWholeRootWindow();
    return 1;
}

OSWindow::Handled OSWindow::OnPowerBroadcast(WPARAM event, LPARAM data)
{
    // 1 is returned unless the application object handles the event; only the window hosting the
    // main root window forwards it.
    LRESULT result = 1;
    if (HostsMainRootWindow()) {
        if (auto* const app = dynamic_cast<LApplicationBaseWin*>(GetTheApp()))
            result = app->OnPowerBroadcast(event, data);
    }
    // Every power event, whether the application was asked or not, redraws the whole root window.
    if (!!mRootWindow)
        InvalidateWholeRootWindow();
    return result;
}

// ---- Focus ----

OSWindow::Handled OSWindow::OnSetFocus(WPARAM, LPARAM)
{
    if (!!mRootWindow)
        mRootWindow->OnSetFocus();
    return std::nullopt;
}

OSWindow::Handled OSWindow::OnKillFocus(WPARAM, LPARAM)
{
    if (mCaptured) {
        // The flag is cleared before ReleaseCapture, so the WM_CAPTURECHANGED it causes finds the
        // window already uncaptured. OnCaptureChanged still resets the press count and reports the
        // lost capture.
        mCaptured = false;
        ReleaseCapture();
    }
    if (!!mRootWindow)
        mRootWindow->OnKillFocus();
    return std::nullopt;
}

}  // namespace TQ
