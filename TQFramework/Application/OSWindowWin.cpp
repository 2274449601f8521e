/*
 * Hosts one root window in a Win32 window on Windows. It registers the window class, subclasses
 * the created window so its procedure can find this object through GWLP_USERDATA, and answers the
 * root window's IWindowOSServices with Win32 calls. Placement is saved to the profile when the
 * main top-level window is destroyed. OS_RunModal pumps its own messages with idle processing
 * until OS_CloseWindow clears mContinueModal, then destroys the window and deletes the object.
 * OnNcDestroy undoes the subclassing and ends the application's message loop when the shell's main
 * window goes.
 */
#include "TQFramework/Application/OSWindowWin.h"

#include <string>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Application/StartupTextsWin.h"
#include "TQFramework/Application/WinAppWin.h"
#include "TQFramework/Application/WindowGeometryWin.h"
#include "TQFramework/Defs/Exceptions/TQException.h"

namespace TQ {

namespace {
// The class that replaces kFurtherWindowClassName.
constexpr wchar_t kShellWindowClass[] = L"TQShellWindow";

// Registration is idempotent: a class already known to this module counts as success. False is
// returned only when RegisterClassW fails.
bool RegisterShellClass(wchar_t const* name)
{
    HINSTANCE const instance = GetModuleHandleW(nullptr);
    WNDCLASSW found = {};
    if (GetClassInfoW(instance, name, &found))
        return true;
    WNDCLASSW windowClass = {};
    windowClass.style = kShellWindowClassStyle;
    // The window's own procedure is attached when the window is made.
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.lpszClassName = name;
    return RegisterClassW(&windowClass) != 0;
}

POINT ClientOrigin(HWND window)
{
    // Starting from (0,0), ClientToScreen yields the screen position of the client area's top-left
    // corner.
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    return origin;
}

LFrameworkApp* App()
{
    return GetTheApp();
}
}  // namespace

OSWindow::~OSWindow()
{
    // Destroying the HWND here runs its destruction messages before the root window is released
    // below.
    if (mWindow)
        ::DestroyWindow(mWindow);
    if (!!mRootWindow) {
        RCPtr<LRootWindow> const window = mRootWindow;
        window->DetachOSServices();
        if (LFrameworkApp* const app = App())
            app->OnRootWindowDestroyed(window);
    }
    mRenderContext.SetNull();
    mRenderer.SetNull();
    mRootWindow.SetNull();
}

OSWindow* OSWindow::FromHandle(HWND window)
{
    // The window's current procedure is checked first, so any window not subclassed by CreateEx
    // yields null instead of an unrelated USERDATA value.
    if (!window || GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&OSWindow::WindowProc))
        return nullptr;
    return reinterpret_cast<OSWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

wchar_t const* OSWindow::PreCreateWindow(wchar_t const* className)
{
    wchar_t const* const mainClass = GetMainWindowClassName();
    // This is pointer identity, not string comparison: only the exact main class name pointer
    // selects the main class.
    if (mainClass && className == mainClass) {
        if (!RegisterShellClass(mainClass))
            TQ_THROW(RuntimeError, "The main window's class cannot be registered.");
        return mainClass;
    }
    return RegisterShellClass(kShellWindowClass) ? kShellWindowClass : nullptr;
}

bool OSWindow::CreateEx(DWORD extendedStyle, wchar_t const* className, wchar_t const* title, DWORD style, int x, int y,
                        int width, int height, HWND parent)
{
    wchar_t const* const windowClass = PreCreateWindow(className);
    if (!windowClass)
        return false;
    // Clipping styles are added to every window so painting cannot overdraw siblings or children.
    style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    mWindow = CreateWindowExW(extendedStyle, windowClass, title, style, x, y, width, height, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (!mWindow)
        return false;
    // USERDATA is set before the procedure is swapped. When WindowProc first runs, FromHandle
    // already finds this object, and messages sent during CreateWindowExW go to DefWindowProcW.
    SetWindowLongPtrW(mWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(mWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OSWindow::WindowProc));
    return true;
}

void OSWindow::OnNcDestroy()
{
    HWND const window = mWindow;
    // The subclassing is undone so any later messages to the dying handle cannot reach this
    // object.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
    // mWindow is cleared so the destructor and DestroyWindow do not destroy the handle a second
    // time.
    mWindow = nullptr;
    if (!!mRootWindow)
        mRootWindow->DetachOSServices();
    CWinApp* const shell = CWinApp::GetApp();
    if (shell && shell->m_pMainWnd == window) {
        shell->m_pMainWnd = nullptr;
        // When the shell's main window goes, the quit message ends the application's message loop.
        PostQuitMessage(0);
    }
}

// ---- Root window ----

TQResult OSWindow::CreateRootWindow(RCPtr<LRenderer> const& renderer)
{
    mRenderer = renderer;
    RectT<long> rect(0, 0, 0, 0);
    // The rectangle stays all zero if OS_GetHostClientRect leaves it untouched.
    OS_GetHostClientRect(rect);
    if (!!mRenderer)
        mRenderer->InitRenderContextInfo(rect, mWindow, false, mRenderContext);
    mRootWindow = LRootWindow::Create(mRenderer, this);
    if (!!mRootWindow) {
        if (LFrameworkApp* const app = App())
            app->OnRootWindowCreated(mRootWindow);
    }
    return Result::OK;
}

TQResult OSWindow::CreateRootWindow(LRenderer::RendererType type)
{
    RectT<long> rect(0, 0, 0, 0);
    OS_GetHostClientRect(rect);
    RCPtr<LRenderer> const renderer = LRenderer::Create(type, rect, mWindow);
    // The periodic tick timer is started only by this overload. Passing a renderer directly to the
    // other overload starts no timer.
    SetTimer(mWindow, kTickTimerID, kTickMilliseconds, nullptr);
    return CreateRootWindow(renderer);
}

bool OSWindow::HostsMainRootWindow() const
{
    LFrameworkApp* const app = App();
    // The main root window is the application's root window at index 0, compared by identity.
    return app && !!mRootWindow && app->GetRootWindow(0).Get() == mRootWindow.Get();
}

// ---- Closing and placement ----

void OSWindow::SavePlacement() const
{
    CWinApp const* const shell = CWinApp::GetApp();
    // Placement is saved only for the top-level window hosting the main root window, and only when
    // a shell application exists.
    if (!shell || !HostsMainRootWindow() || GetParent(mWindow))
        return;
    WINDOWPLACEMENT placement = {};
    // The length must be set before GetWindowPlacement fills the structure. The bytes are then
    // stored under the instance name's profile entry.
    placement.length = kPlacementSize;
    if (GetWindowPlacement(mWindow, &placement))
        shell->WriteProfileBinary(GetUniqueInstanceName(), kPlacementEntry, &placement, kPlacementSize);
}

BOOL OSWindow::DestroyWindow()
{
    if (!mWindow)
        return FALSE;
    // Placement is saved before the handle is destroyed, while the window still exists to query.
    SavePlacement();
    return ::DestroyWindow(mWindow);
}

void OSWindow::ValidateSize(RECT* rect)
{
    if (!mRootWindow || !rect)
        return;
    RECT window = {}, client = {};
    GetWindowRect(mWindow, &window);
    GetClientRect(mWindow, &client);
    // Border size is window size minus client size, computed the same way as the Unix build's
    // ValidateSize. The rectangle changes only when CheckNewRootControlSize returns 1.
    long const borderWidth = (window.right - window.left) - (client.right - client.left);
    long const borderHeight = (window.bottom - window.top) - (client.bottom - client.top);
    SizeT<long> size(rect->right - rect->left - borderWidth, rect->bottom - rect->top - borderHeight);
    if (mRootWindow->CheckNewRootControlSize(size) == 1) {
        rect->right = rect->left + size.width + borderWidth;
        rect->bottom = rect->top + size.height + borderHeight;
    }
}

// ---- Services ----

TQResult OSWindow::OS_SetWindowText(StringT<> const& text)
{
    if (!mWindow)
        return Result::Fail;
    SetWindowTextW(mWindow, text.CStr());
    return Result::OK;
}

TQResult OSWindow::OS_Invalidate()
{
    // Invalidates the whole client area with background erase. OS_InvalidateRect below does not
    // erase.
    InvalidateRect(mWindow, nullptr, TRUE);
    return Result::OK;
}

TQResult OSWindow::OS_InvalidateRect(RectT<long> const& rect)
{
    // Converts x, y, width, height to edges: (10,20,30,40) becomes {10,20,40,60}.
    RECT const area = {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    InvalidateRect(mWindow, &area, FALSE);
    return Result::OK;
}

TQResult OSWindow::OS_GetHostClientRect(RectT<long>& rect)
{
    RECT client = {};
    GetClientRect(mWindow, &client);
    // An inverted client rectangle leaves the caller's rectangle as it was, which is why callers
    // pass it pre-zeroed.
    if (client.right >= client.left && client.bottom >= client.top)
        rect = RectT<long>(client.left, client.top, client.right - client.left, client.bottom - client.top);
    return Result::OK;
}

PointT<long> OSWindow::OS_ScreenToWindow(PointT<long> const& point) const
{
    POINT converted = {point.x, point.y};
    ScreenToClient(mWindow, &converted);
    return PointT<long>(converted.x, converted.y);
}

PointT<long> OSWindow::OS_WindowToScreen(PointT<long> const& point) const
{
    POINT converted = {point.x, point.y};
    ClientToScreen(mWindow, &converted);
    return PointT<long>(converted.x, converted.y);
}

TQResult OSWindow::OS_SetWindowRect(RectT<long> const& rect)
{
    RECT window = {}, client = {};
    GetWindowRect(mWindow, &window);
    GetClientRect(mWindow, &client);
    POINT origin = ClientOrigin(mWindow);
    // The child-window branch moves both the window rectangle and the client origin into the
    // parent's window coordinates.
    if (GetWindowLongW(mWindow, GWL_STYLE) & WS_CHILD) {
        // A child window is placed in its parent's window coordinates.
        RECT parent = {};
        GetWindowRect(GetAncestor(mWindow, GA_PARENT), &parent);
        OffsetRect(&window, -parent.left, -parent.top);
        origin.x -= parent.left;
        origin.y -= parent.top;
    }
    // The requested client rectangle is turned into window bounds from the current window
    // rectangle, client origin and client size, and then applied without changing Z order.
    RECT const placed = WindowRectForClient(rect, window, origin, SIZE{client.right, client.bottom});
    SetWindowPos(mWindow, nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
                 SWP_NOZORDER);
    return Result::OK;
}

TQResult OSWindow::OS_ShowWindow(int command)
{
    // Returns 1 when ShowWindow reports the window was visible before, and 0 otherwise. It does
    // not report success or failure.
    return ::ShowWindow(mWindow, command) ? 1 : 0;
}

TQResult OSWindow::OS_RedrawWindow()
{
    return RedrawWindow(mWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW) ? Result::OK
                                                                                               : Result::Fail;
}

TQResult OSWindow::OS_BringToTop()
{
    if (!mWindow)
        return Result::Fail;
    BringWindowToTop(mWindow);
    return Result::OK;
}

TQResult OSWindow::OS_SetWindowToTopMost(bool topMost)
{
    if (!mWindow)
        return Result::Fail;
    SetWindowPos(mWindow, topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    return Result::OK;
}

TQResult OSWindow::OS_CloseWindow(int result)
{
    // A modal window is only flagged here. The modal loop exits, and OS_RunModal destroys and
    // deletes the window.
    if (mModal) {
        mModalResult = result;
        mContinueModal = false;
        mModal = false;
        return Result::OK;
    }
    DestroyWindow();
    // After DeleteSelf, this object must not be touched.
    DeleteSelf();
    return Result::OK;
}

bool OSWindow::OS_IsActive() const
{
    HWND const active = GetActiveWindow();
    if (active == mWindow)
        return true;
    // The main window counts as active while another program is in front, and while a window
    // it owns is.
    return HostsMainRootWindow() && active == GetParent(mWindow);
}

bool OSWindow::OS_IsFocused() const
{
    return mWindow && GetFocus() == mWindow;
}

TQResult OSWindow::OS_SetFocus()
{
    if (!mWindow)
        return Result::Fail;
    SetFocus(mWindow);
    return Result::OK;
}

unsigned long OSWindow::OS_SetMouseCursor(unsigned long cursor)
{
    // The cursor value carries an HCURSOR handle. Setting the same handle again returns it without
    // any call.
    auto const handle = reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(cursor));
    HCURSOR const previous = sLastCursor;
    if (handle == previous)
        return cursor;
    // The class cursor is set as well as the current one, so default WM_SETCURSOR handling keeps
    // showing it.
    SetClassLongPtrW(mWindow, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(handle));
    SetCursor(handle);
    sLastCursor = handle;
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(previous));
}

PointT<long> OSWindow::OS_GetMousePosition() const
{
    // While the mouse is captured, the cached position and buttons are returned unchanged instead
    // of being polled.
    if (!mCaptured) {
        POINT cursor = {};
        GetCursorPos(&cursor);
        ScreenToClient(mWindow, &cursor);
        mMousePosition = PointT<long>(cursor.x, cursor.y);
    }
    return mMousePosition;
}

MouseButton OSWindow::OS_GetMouseButtonsState() const
{
    if (!mCaptured) {
        mHeldButtons = (SystemKeyIsDown(VK_LBUTTON) ? MouseButtons::Left : 0) |
                       (SystemKeyIsDown(VK_MBUTTON) ? MouseButtons::Middle : 0) |
                       (SystemKeyIsDown(VK_RBUTTON) ? MouseButtons::Right : 0);
    }
    return mHeldButtons;
}

// ---- Modal loop ----

void OSWindow::ShowPending(bool& showPending)
{
    // Shows the window at most once per modal run. The flag is cleared after the first call.
    if (!showPending)
        return;
    ::ShowWindow(mWindow, SW_SHOWNORMAL);
    UpdateWindow(mWindow);
    showPending = false;
}

TQResult OSWindow::OS_RunModal()
{
    mModal = true;
    mContinueModal = true;
    mModalResult = 0;
    HWND const window = mWindow;
    HWND const parent = GetParent(window);
    // The parent is disabled only if it was enabled, and never when it is the desktop. It is
    // re-enabled when the loop ends.
    if (parent && parent != GetDesktopWindow() && IsWindowEnabled(parent))
        EnableWindow(parent, FALSE);
    EnableWindow(window, TRUE);
    // A hidden window is shown lazily: on the first idle pass, or after a WM_SYSTIMER or
    // WM_SYSKEYDOWN.
    bool showPending = (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) == 0;
    bool idle = true;
    LONG idleCount = 0;
    IdleMessageFilter filter;
    bool quit = false;
    MSG message;
    while (mContinueModal && !quit) {
        while (idle && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            ShowPending(showPending);
            // WM_ENTERIDLE goes to the parent once per idle phase. WM_KICKIDLE repeats with a
            // rising count until the window returns zero.
            if (parent && idleCount == 0)
                SendMessageW(parent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(window));
            if (!SendMessageW(window, WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++))
                idle = false;
        }
        // Checking mContinueModal here lets OS_CloseWindow, called during dispatch, end both loops
        // at once.
        while (mContinueModal && PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
                // The quit stays pending for the loop outside.
                PostQuitMessage(static_cast<int>(message.wParam));
                quit = true;
                break;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
            if (message.message == WM_SYSTIMER || message.message == WM_SYSKEYDOWN)
                ShowPending(showPending);
            // An idle-triggering message starts a new idle phase with the count reset to zero.
            if (filter.IsIdleMessage(message)) {
                idle = true;
                idleCount = 0;
            }
        }
    }
    mModal = false;
    mContinueModal = false;
    if (parent) {
        EnableWindow(parent, TRUE);
        if (GetActiveWindow() == window)
            SetActiveWindow(parent);
    }
    // On a quit message, -1 is returned and the window is neither destroyed nor deleted.
    if (quit)
        return -1;
    int const result = mModalResult;
    // The result is read first, then the window is destroyed and the object deleted, so the caller
    // must not use it afterwards.
    DestroyWindow();
    DeleteSelf();
    return result;
}

}  // namespace TQ
