// The windows of the application object: the main window at start-up, further windows for
// pop-ups and modal runs, and the main window's restored placement.
#include <vector>

#include "TQFramework/Application/ApplicationBaseWin.h"
#include "TQFramework/Application/OSWindowWin.h"
#include "TQFramework/Application/StartupTextsWin.h"
#include "TQFramework/Application/WinAppWin.h"
#include "TQFramework/Application/WindowGeometryWin.h"
#include "TQFramework/ControlBase/ControlDescriptor.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/Defs/Exceptions/TQException.h"

namespace TQ {

namespace {
// The layout's position and size, each truncated to whole pixels.
RECT LayoutRect(LLayoutDescriptor const& layout)
{
    // Dimension 0 gives x and width, dimension 1 gives y and height, and only the absolute parts
    // are used. Example: x 10.7 and width 300.9 give left 10 and right 310.
    LayoutPosition x, y;
    LayoutSize width, height;
    layout.GetLayout(0, x, width);
    layout.GetLayout(1, y, height);
    auto const left = static_cast<LONG>(x.absolute), top = static_cast<LONG>(y.absolute);
    return RECT{left, top, left + static_cast<LONG>(width.absolute), top + static_cast<LONG>(height.absolute)};
}

void SetIcons(HWND window, HICON icon)
{
    // The same icon fills both the small and the big icon slot.
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

// The rectangle grown by the borders and caption of the window's style: the client area then
// lies where the rectangle was.
RECT GrowByFrame(HWND window, RECT rect)
{
    // The style is read from the window itself, so the window must already exist. FALSE means no
    // menu bar is counted.
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
    return rect;
}

void MoveTo(HWND window, RECT const& rect)
{
    MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}
}  // namespace

// Looks up the main control's layout and throws when it is missing. Creates the window at the
// layout's rectangle, which is used as the outer rectangle without frame growth. On creation
// failure the window is freed and Fail returned. The handle is stored in m_pMainWnd before
// FixupWindowSizeAndPosition, which reads it back and does nothing without it.
TQResult LApplicationBaseWin::CreateMainWindow(LRenderer::RendererType type)
{
    auto* const window = new OSWindow;
    StringT<> const title = GetVendorString();
    RCPtr<LControlDescriptor> const& descriptor = GetControlFactory()->GetControlDescriptor(GetMainControlName());
    if (!descriptor || !descriptor->GetLayoutDescriptor()) {
        delete window;
        TQ_THROW(RuntimeError, "Null Pointer : Invalid Control Name");
    }
    LLayoutDescriptor const& layout = *descriptor->GetLayoutDescriptor();
    RECT const rect = LayoutRect(layout);
    if (!window->CreateEx(0, GetMainWindowClassName(), title.CStr(), MainWindowStyle(layout), rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, nullptr)) {
        delete window;
        return Result::Fail;
    }
    SetIcons(window->GetSafeHwnd(), GetAppIcon());
    if (CWinApp* const shell = CWinApp::GetApp())
        shell->m_pMainWnd = window->GetSafeHwnd();
    // Fix-up runs whatever this returns, and this result is the one passed back.
    TQResult const result = window->CreateRootWindow(type);
    FixupWindowSizeAndPosition();
    return result;
}

// Applies the placement saved in the profile, under the unique instance name's section, only when
// its byte count matches kPlacementSize. The window is then restored, fitted to the screen and
// validated. Example on a 1920x1080 screen: (-50,100,2050,600) is cut to (-50,100,1870,600) and
// then moved to (0,100,1920,600), unless ValidateSize changes it.
void LApplicationBaseWin::FixupWindowSizeAndPosition()
{
    CWinApp const* const shell = CWinApp::GetApp();
    OSWindow* const window = shell ? OSWindow::FromHandle(shell->m_pMainWnd) : nullptr;
    if (!window)
        return;
    HWND const handle = window->GetSafeHwnd();
    std::vector<BYTE> placement;
    if (shell->GetProfileBinary(GetUniqueInstanceName(), kPlacementEntry, placement) &&
        placement.size() == kPlacementSize) {
        // The system refuses a record whose length field is not 44.
        SetWindowPlacement(handle, reinterpret_cast<WINDOWPLACEMENT const*>(placement.data()));
    }
    // Restoring first makes the rectangle read below the restored window's, not the minimised
    // one's.
    if (IsIconic(handle))
        ShowWindow(handle, SW_RESTORE);
    RECT rect = {}, desk = {};
    GetWindowRect(handle, &rect);
    // The desktop window's client area starts at (0, 0); it is the screen measure that CutToScreen
    // and KeepOnScreen expect.
    GetClientRect(GetDesktopWindow(), &desk);
    rect = CutToScreen(rect, desk);
    window->ValidateSize(&rect);
    MoveTo(handle, KeepOnScreen(rect, desk));
}

RCPtr<LControl> LApplicationBaseWin::CreateRootControl(StringT<> const& name)
{
    // The control is made with an empty root window pointer.
    return GetControlFactory()->CreateControl(name, RCPtr<LRootWindow>());
}

// Without a parent, it makes a window for an existing control, placed at the control's rectangle
// on the screen and owned by the active root window, or else root window 0. With a parent, it
// builds the named control's window, owned by that parent, makes it the shell's main window and
// shows it. Returns the new root window's index.
TQResult LApplicationBaseWin::CreateRootWindow(RCPtr<LControl> const& control, bool independent, bool closeBox,
                                               bool minimizeBox, bool maximizeBox, HWND parent, StringT<> const& name)
{
    auto* const window = new OSWindow;
    // The new root window is expected at index count; the check after CreateRootWindow relies on
    // this.
    unsigned long const count = GetRootWindowCount();
    bool resizable = false;
    if (parent || independent) {
        ConstRCPtr<LControlDescriptor> const descriptor =
            !!control ? control->GetControlDescriptor()
                      : ConstRCPtr<LControlDescriptor>(GetControlFactory()->GetControlDescriptor(name));
        if (!descriptor || !descriptor->GetLayoutDescriptor()) {
            delete window;
            TQ_THROW(RuntimeError, "Null Pointer : Control descriptor is null");
        }
        // The layout is only consulted for a parent or independent window; otherwise the window is
        // never resizable.
        resizable = !IsFixedSizeLayout(*descriptor->GetLayoutDescriptor());
    }
    DWORD const style = FurtherWindowStyle(closeBox, minimizeBox, maximizeBox, resizable);

    StringT<> title;
    RECT rect = {};
    HWND owner = nullptr;
    RCPtr<LRootWindow> const& active = GetActiveRootWindow();
    RCPtr<LRootWindow> const& root = !!active ? active : GetRootWindow(0);
    if (!parent) {
        if (!control) {
            delete window;
            return Result::Fail;
        }
        title = control->GetControlText();
        RectT<double> const& area = control->GetRect();
        // The control's rectangle is in its root window's coordinates and is truncated. It becomes
        // screen coordinates only when a root window exists.
        PointT<long> origin(static_cast<long>(area.x), static_cast<long>(area.y));
        if (!!root) {
            origin = root->WindowToScreen(origin);
            owner = reinterpret_cast<HWND>(root->GetWindowHandle());
        }
        rect = RECT{origin.x, origin.y, origin.x + static_cast<LONG>(area.width),
                    origin.y + static_cast<LONG>(area.height)};
    } else {
        RCPtr<LControlDescriptor> const& descriptor = GetControlFactory()->GetControlDescriptor(name);
        if (!descriptor || !descriptor->GetLayoutDescriptor()) {
            delete window;
            TQ_THROW(RuntimeError, "Null Pointer : Invalid Control Name");
        }
        // The title stays empty when the control has no string table.
        if (RCPtr<LStringTable> const table = GetControlFactory()->GetStringTable(RCPtr<LControl>(), name); !!table)
            table->GetString("LABEL", title);
        rect = LayoutRect(*descriptor->GetLayoutDescriptor());
        owner = parent;
    }

    // Independent windows get neither the modal frame nor an owner.
    if (!window->CreateEx(independent ? 0 : WS_EX_DLGMODALFRAME, kFurtherWindowClassName, title.CStr(), style,
                          rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                          independent ? nullptr : owner)) {
        delete window;
        return Result::Fail;
    }
    HWND const handle = window->GetSafeHwnd();
    // The requested rectangle is the client area; the frame lies around it.
    RECT placed = {};
    GetWindowRect(handle, &placed);
    // After growing, the client area lies where the requested rectangle was. The window is then
    // shifted into the work area without resizing.
    MoveTo(handle, MoveIntoWorkArea(GrowByFrame(handle, placed), GetDesktopRect()));
    SetIcons(handle, GetAppIcon());

    // A pop-up takes its root window's renderer so that the two match; a window with a parent
    // always uses the application's renderer type.
    if (!parent) {
        if (!!root)
            window->CreateRootWindow(root->GetRenderer());
        else
            window->CreateRootWindow(static_cast<LRenderer::RendererType>(GetRendererType()));
    } else {
        window->CreateRootWindow(static_cast<LRenderer::RendererType>(GetRendererType()));
    }
    // Anything but exactly one new root window counts as failure.
    if (GetRootWindowCount() != count + 1) {
        delete window;
        return Result::Fail;
    }
    // A pop-up gets the control object and is not shown here; a window with a parent gets its
    // control by name, becomes m_pMainWnd and is shown at once.
    if (!parent) {
        GetRootWindow(count)->SetRootControl(control);
    } else {
        if (CWinApp* const shell = CWinApp::GetApp())
            shell->m_pMainWnd = handle;
        GetRootWindow(count)->SetRootControl(name);
        ShowWindow(handle, SW_SHOW);
        UpdateWindow(handle);
    }
    return static_cast<TQResult>(count);
}

TQResult LApplicationBaseWin::RunModal(RCPtr<LControl> const& control, bool closeBox)
{
    // A modal window is owned, has no parent, and never has minimise or maximise boxes; only the
    // close box is optional.
    TQResult const index = CreateRootWindow(control, false, closeBox, false, false, nullptr, StringT<>());
    if (Result::Failed(index))
        return Result::Fail;
    // The index returned above selects the root window whose own modal run gives the result.
    return GetRootWindow(static_cast<unsigned long>(index))->RunModal();
}

}  // namespace TQ
