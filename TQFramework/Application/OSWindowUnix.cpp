/*
 * Hosts one root window in a desktop shell window. Shell events such as input, paint, resize,
 * close and focus become root-window calls, with screen points turned into client coordinates. The
 * root window's IWindowOSServices calls become shell-window operations. Every constructed window
 * is kept in a process-wide list until it is destroyed, which is how Of finds a host and
 * DestroyAll ends them all. Close, Paint and OS_RunModal share the modal fields: a close during a
 * modal loop only quits the loop, and OS_RunModal deletes the window after the loop returns.
 */
#include "TQFramework/Application/OSWindowUnix.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Application/ShellEventLoopUnix.h"
#include "TQFramework/Application/ThemeCursorsUnix.h"
#include "TQFramework/Application/WindowPlacementUnix.h"
#include "TQFramework/System/KeyParams.h"

namespace TQ {

namespace {

// The registry lives in a function-local static, so it exists before the first window is
// constructed. It holds raw pointers that the constructor adds and the destructor removes.
std::vector<OSWindow*>& LiveWindows()
{
    static std::vector<OSWindow*> windows;
    return windows;
}

// The theme cursor shown last, by any window.
unsigned long gLastCursor = 0;

}  // namespace

OSWindow::OSWindow(ShellWindowUnix::Style const& style, StringT<> const& title, RectT<long> const& clientRect)
    : mShell(*this, style, title, clientRect)
{
    // Registration happens after mShell is built. A window is listed from construction, even
    // before it has a root window.
    LiveWindows().push_back(this);
}

OSWindow::~OSWindow()
{
    // Unlisting comes first, so Of no longer finds this window during teardown and DestroyAll sees
    // the list shrink.
    LiveWindows().erase(std::remove(LiveWindows().begin(), LiveWindows().end(), this), LiveWindows().end());
    if (!mRootWindow)
        return;
    // mRootWindow is cleared before the notifications. During teardown IsMainWindow is false and
    // Of cannot match this window, while the local reference keeps the tree alive until the end.
    RCPtr<LRootWindow> const root = std::exchange(mRootWindow, RCPtr<LRootWindow>());
    root->DetachOSServices();
    if (LFrameworkApp* const app = GetTheApp())
        app->OnRootWindowDestroyed(root);
    mRenderContext.SetNull();
    mRenderer.SetNull();
    // The tree and the window hold each other: the window breaks the cycle as it goes.
    root->RemoveContainedReferences();
}

TQResult OSWindow::CreateRootWindow(LRenderer::RendererType type)
{
    // Takes the client size only. The renderer and the overload below get the same rectangle.
    RectT<long> client;
    OS_GetHostClientRect(client);
    return CreateRootWindow(LRenderer::Create(type, client, mShell.GetDrawingArea()));
}

TQResult OSWindow::CreateRootWindow(RCPtr<LRenderer> const& renderer)
{
    // The renderer may be null. The render context is then left uninitialised, a root window is
    // still created, and Paint does nothing.
    mRenderer = renderer;
    RectT<long> client;
    OS_GetHostClientRect(client);
    if (!!mRenderer)
        mRenderer->InitRenderContextInfo(client, mShell.GetDrawingArea(), false, mRenderContext);
    mRootWindow = LRootWindow::Create(mRenderer, this);
    if (LFrameworkApp* const app = GetTheApp(); app && !!mRootWindow)
        app->OnRootWindowCreated(mRootWindow);
    // Returns OK even when LRootWindow::Create yields null. Callers check GetRootWindow instead.
    return Result::OK;
}

bool OSWindow::IsMainWindow() const
{
    LFrameworkApp* const app = GetTheApp();
    // Compares object identity with the application's main window, not equality.
    return app && !!mRootWindow && app->GetMainWindow().Get() == mRootWindow.Get();
}

LTRB_Rect OSWindow::GetWindowRect() const
{
    return mShell.GetFrameRect().GetLTRB_Rect();
}

void OSWindow::SetWindowRect(LTRB_Rect const& bounds)
{
    mShell.SetFrameRect(RectT<long>(bounds));
}

void OSWindow::ValidateSize(LTRB_Rect& bounds) const
{
    if (!mRootWindow)
        return;
    RectT<long> const frame = mShell.GetFrameRect();
    RectT<long> const client = mShell.GetClientRect();
    // Frame minus client gives the decoration size. With a frame of 820x640 and a client of
    // 800x600, the decoration is 20x40, and bounds of 1000x700 propose a client of 980x660.
    long const frameWidth = frame.width - client.width;
    long const frameHeight = frame.height - client.height;
    SizeT<long> size(bounds.Width() - frameWidth, bounds.Height() - frameHeight);
    // Only a result of 1 rewrites the bounds; any other result leaves them as proposed. If the
    // control changes 980x660 to 900x660, right becomes left + 20 + 900.
    if (mRootWindow->CheckNewRootControlSize(size) != 1)
        return;
    bounds.right = static_cast<std::int32_t>(bounds.left + frameWidth + size.width);
    bounds.bottom = static_cast<std::int32_t>(bounds.top + frameHeight + size.height);
}

void OSWindow::SaveWindowPlacement() const
{
    // A frame off the screen would come back there, where the user cannot reach it.
    if (!mShell.IsFrameOnScreen()) {
        std::fputs("The window placement was not saved: the window is not on the screen\n", stderr);
        return;
    }
    std::string reason;
    // The reason text is filled by Save only when it fails, and then it goes to stderr.
    if (!WindowPlacement::Save(WindowPlacement::PreferencesPath(), GetWindowRect(), reason))
        std::fprintf(stderr, "The window placement was not saved: %s\n", reason.c_str());
}

OSWindow* OSWindow::Of(ConstRCPtr<LRootWindow> const& rootWindow)
{
    for (OSWindow* window : LiveWindows()) {
        // A null root window matches nothing, so the search returns null. The search is linear
        // over the live windows.
        if (!!rootWindow && window->mRootWindow.Get() == rootWindow.Get())
            return window;
    }
    return nullptr;
}

void OSWindow::DestroyAll()
{
    // Each delete removes that window from the list in its destructor. That is what ends this
    // loop.
    while (!LiveWindows().empty())
        delete LiveWindows().back();
}

// ---- IWindowOSServices ----

TQResult OSWindow::OS_SetWindowText(StringT<> const& text)
{
    mShell.SetTitle(text);
    return Result::OK;
}

TQResult OSWindow::OS_Invalidate()
{
    RectT<long> client;
    OS_GetHostClientRect(client);
    return OS_InvalidateRect(client);
}

TQResult OSWindow::OS_InvalidateRect(RectT<long> const& rect)
{
    mShell.Invalidate(rect);
    return Result::OK;
}

TQResult OSWindow::OS_GetHostClientRect(RectT<long>& rect)
{
    // Keeps the client size and drops the screen position, so the host rectangle always starts at
    // the client origin.
    rect = RectT<long>(mShell.GetClientRect().GetSize());
    return Result::OK;
}

PointT<long> OSWindow::OS_ScreenToWindow(PointT<long> const& point) const
{
    // With the client area at (100,50), screen point (130,70) becomes (30,20). OS_WindowToScreen
    // adds the same offset back.
    return point - mShell.GetClientRect().GetLocation();
}

PointT<long> OSWindow::OS_WindowToScreen(PointT<long> const& point) const
{
    return point + mShell.GetClientRect().GetLocation();
}

TQResult OSWindow::OS_SetWindowRect(RectT<long> const& rect)
{
    mShell.SetClientRect(rect);
    return Result::OK;
}

TQResult OSWindow::OS_ShowWindow(int command)
{
    // Any nonzero command shows the window, and zero hides it.
    if (command != 0)
        mShell.Show();
    else
        mShell.Hide();
    return Result::OK;
}

TQResult OSWindow::OS_RedrawWindow()
{
    mShell.PaintNow();
    return Result::OK;
}

TQResult OSWindow::OS_BringToTop()
{
    mShell.BringToTop();
    return Result::OK;
}

TQResult OSWindow::OS_SetWindowToTopMost(bool)
{
    return Result::NotImplemented;
}

TQResult OSWindow::OS_CloseWindow(int result)
{
    mModalResult = result;
    // Close may delete this window, so nothing after it may touch members.
    Close();
    return Result::OK;
}

TQResult OSWindow::OS_RunModal()
{
    LFrameworkApp* const app = GetTheApp();
    // While the application quits, the modal tick still carries out this window's own close
    // (the exit request asks every window but the main one to close), or the loop would never
    // end.
    auto const tick = [this, app](bool idleStart) {
        if (!app)
            return false;
        // While quitting, only this window's root window ticks. The application-wide tick would
        // keep re-asking windows to close.
        if (app->IsQuitting())
            return !!mRootWindow && mRootWindow->PerformPeriodicOperations(idleStart);
        return app->PerformPeriodicOperations(idleStart);
    };
    ShellEventLoopUnix loop(tick, [] { return false; }, nullptr);
    // The result and close flag are reset before the loop, so a stale close from an earlier modal
    // run cannot leak in.
    mModalResult = 0;
    mClosedInModalLoop = false;
    mShell.Show();
    mShell.SetModal(true);
    mModalLoop = &loop;
    // The guard clears mModalLoop and the modal state even if Run throws. After that, Close
    // deletes directly instead of flagging.
    struct ModalEnd {
        OSWindow& window;
        ~ModalEnd()
        {
            window.mModalLoop = nullptr;
            window.mShell.SetModal(false);
        }
    };
    {
        ModalEnd const end{*this};
        loop.Run();
    }
    // The result is read before the possible delete this. The window's members are gone after
    // that.
    int const result = mModalResult;
    // A window that was not closed during the loop stays alive and keeps its root window.
    if (mClosedInModalLoop)
        delete this;
    return result;
}

TQResult OSWindow::OS_SetFocus()
{
    mShell.Focus();
    return Result::OK;
}

unsigned long OSWindow::OS_SetMouseCursor(unsigned long cursor)
{
    mShell.SetCursor(ThemeCursors::CssNameOfId(cursor));
    // Returns the cursor last set by any window, because gLastCursor is shared, not this window's
    // own.
    return std::exchange(gLastCursor, cursor);
}

PointT<long> OSWindow::OS_GetMousePosition() const
{
    // The last pointer position is held by the shell's shared input state, in screen coordinates,
    // and converted here into this window's client coordinates.
    return OS_ScreenToWindow(ShellWindowUnix::Input().GetLastMousePosition());
}

MouseButton OSWindow::OS_GetMouseButtonsState() const
{
    return ShellWindowUnix::Input().GetHeldButtons();
}

std::uintptr_t OSWindow::OS_GetWindowHandle()
{
    return reinterpret_cast<std::uintptr_t>(mShell.GetToplevel());
}

TQResult OSWindow::OS_SetIsTextInputRequired(bool, bool)
{
    // Both flags are ignored, and the call reports success.
    return Result::OK;
}

// ---- Events of the shell window ----

void OSWindow::OnShellKey(KeyCode const& key)
{
    if (!!mRootWindow)
        mRootWindow->OnKey(LKeyParam::Create(key, true));
}

void OSWindow::OnShellMouseButton(MouseType type, MouseButton button, KeyboardModifiers modifiers,
                                  PointT<long> const& screenPoint)
{
    if (!!mRootWindow)
        mRootWindow->OnMouseButton(type, button, modifiers, OS_ScreenToWindow(screenPoint));
}

void OSWindow::OnShellMouseMove(PointT<long> const& screenPoint, KeyboardModifiers modifiers)
{
    if (!!mRootWindow)
        mRootWindow->OnMouseMove(OS_ScreenToWindow(screenPoint), modifiers);
}

void OSWindow::OnShellMouseWheel(PointT<long> const& screenPoint, KeyboardModifiers modifiers,
                                 MouseWheelDirection direction)
{
    if (!!mRootWindow)
        mRootWindow->OnMouseWheel(OS_ScreenToWindow(screenPoint), modifiers, direction);
}

void OSWindow::OnShellPaint()
{
    Paint();
}

void OSWindow::Paint()
{
    // All three are needed. If any is missing, the paint is skipped and the root window's dirty
    // region stays uncleared.
    if (!mRootWindow || !mRenderer || !mRenderContext)
        return;
    CRgnLight dirty;
    // Taking the dirty region also clears it, so each region is drawn once.
    mRootWindow->GetAndClearDirtyRegion(dirty);
    mRenderContext->GetDirtyRegion().Copy(dirty);
    mRenderer->RenderStart(mRenderContext);
    try {
        CRgnLight const& context = mRenderContext->GetDirtyRegion();
        LTRB_Rect box;
        // When the context's region is a single rectangle exactly covering the viewport, the
        // whole-area region is drawn. Otherwise the region taken from the root window is drawn.
        bool const whole = context.GetRectsCount() == 1 && context.GetBox(box) &&
                           RectT<long>(box) == mRenderContext->GetViewportRect();
        mRootWindow->Draw(whole ? context : dirty);
    } catch (...) {
        // RenderFinish must pair with RenderStart even when drawing throws. The exception is
        // rethrown afterwards.
        mRenderer->RenderFinish(mRenderContext);
        throw;
    }
    mRenderer->RenderFinish(mRenderContext);
}

void OSWindow::OnShellResized()
{
    RectT<long> client;
    OS_GetHostClientRect(client);
    // The viewport follows the client size even before a root window exists.
    if (!!mRenderContext)
        mRenderContext->SetViewportRect(client);
    if (!mRootWindow)
        return;
    mRootWindow->OnSizeChanged(client.GetSize());
    // The root window is marked to repaint fully on its next periodic pass after the resize.
    mRootWindow->SetDirtyNextPeriod();
}

void OSWindow::OnShellCloseRequest()
{
    if (IsMainWindow())
        Close();
    else if (!!mRootWindow)
        mRootWindow->OnSysClose();
}

void OSWindow::OnShellActivated()
{
    if (!!mRootWindow)
        mRootWindow->OnSetFocus();
}

void OSWindow::OnShellDeactivated()
{
    if (!!mRootWindow)
        mRootWindow->OnKillFocus();
}

void OSWindow::OnShellGrabBroken()
{
    if (!!mRootWindow)
        mRootWindow->OnCaptureLost();
}

void OSWindow::Close()
{
    LFrameworkApp* const app = GetTheApp();
    if (IsMainWindow()) {
        SaveWindowPlacement();
        // While not quitting, the main window only posts the exit request and stays open. The quit
        // sequence calls Close again later.
        if (app && !app->IsQuitting()) {
            app->GetDefaultNotificationCenter()->PostForBroadcast(LFrameworkApp::kExitRequestID,
                                                                  RCPtr<LRefCountedObject>());
            return;
        }
    }
    mShell.Hide();
    // A window in its modal loop is not deleted here. OS_RunModal sees the flag after Run returns
    // and deletes it.
    if (mModalLoop) {
        mClosedInModalLoop = true;
        mModalLoop->Quit();
        return;
    }
    // The caller must not use the window after Close, since it may be gone.
    delete this;
}

}  // namespace TQ
