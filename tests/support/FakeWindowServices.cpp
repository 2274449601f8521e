/*
 * Implements each window service by appending a text form of the call to calls and answering from
 * public fields the test sets. The calls change only the window rectangle, the shown flag, the
 * cursor and the close results. The constructor builds the root window with this object as its
 * services and reports it to the running application, if there is one. Closing and destruction
 * both go through ReleaseRootWindow, which acts only once because it clears the root pointer.
 */
#include "tests/support/FakeWindowServices.h"

#include <sstream>

#include "TQFramework/Application/FrameworkApp.h"

namespace TQTest {

namespace {
// Formats a rectangle as x,y,width,height, the form used in recorded calls such as
// OS_InvalidateRect(0,0,10,10).
template <class T>
std::string Text(TQ::RectT<T> const& rect)
{
    std::ostringstream out;
    out << rect.x << ',' << rect.y << ',' << rect.width << ',' << rect.height;
    return out.str();
}

template <class T>
std::string Text(TQ::PointT<T> const& point)
{
    std::ostringstream out;
    out << point.x << ',' << point.y;
    return out.str();
}
}  // namespace

// Declaration order sets clientSize and screenOrigin before the root window is created, so they
// already hold the given rectangle during its creation.
FakeWindowServices::FakeWindowServices(TQ::RectT<long> const& clientOnScreen, TQ::RCPtr<TQ::LRenderer> const& renderer)
    : clientSize(clientOnScreen.GetSize()), screenOrigin(clientOnScreen.GetLocation()),
      mRootWindow(TQ::LRootWindow::Create(renderer, this))
{
    // With no running application, the window is created but reported to nobody; ReleaseRootWindow
    // checks the same way.
    if (TQ::LFrameworkApp* const app = TQ::GetTheApp())
        app->OnRootWindowCreated(mRootWindow);
}

FakeWindowServices::~FakeWindowServices()
{
    // Does nothing if OS_CloseWindow has already released the window.
    ReleaseRootWindow();
}

void FakeWindowServices::ReleaseRootWindow()
{
    if (!mRootWindow)
        return;
    // This local reference keeps the window alive until the function returns, even after
    // mRootWindow is cleared; the order is detach, report, then clear.
    TQ::RCPtr<TQ::LRootWindow> const window = mRootWindow;
    window->DetachOSServices();
    if (TQ::LFrameworkApp* const app = TQ::GetTheApp())
        app->OnRootWindowDestroyed(window);
    mRootWindow.SetNull();
}

std::vector<std::string> FakeWindowServices::CallsStartingWith(std::string const& prefix) const
{
    std::vector<std::string> found;
    for (std::string const& call : calls) {
        // compare stops at the end of a shorter call, so a prefix longer than the call never
        // matches, and an empty prefix matches every call.
        if (call.compare(0, prefix.size(), prefix) == 0)
            found.push_back(call);
    }
    return found;
}

TQ::TQResult FakeWindowServices::OS_SetWindowText(TQ::StringT<> const& text)
{
    Record("OS_SetWindowText(" + text.Narrow() + ")");
    titles.push_back(text.Narrow());
    return TQ::Result::OK;
}

TQ::TQResult FakeWindowServices::OS_Invalidate()
{
    Record("OS_Invalidate()");
    return TQ::Result::OK;
}

TQ::TQResult FakeWindowServices::OS_InvalidateRect(TQ::RectT<long> const& rect)
{
    Record("OS_InvalidateRect(" + Text(rect) + ")");
    return TQ::Result::OK;
}

TQ::TQResult FakeWindowServices::OS_GetHostClientRect(TQ::RectT<long>& rect)
{
    Record("OS_GetHostClientRect()");
    // Built from clientSize alone; the screen position plays no part.
    rect = TQ::RectT<long>(clientSize);
    return TQ::Result::OK;
}

TQ::PointT<long> FakeWindowServices::OS_ScreenToWindow(TQ::PointT<long> const& point) const
{
    Record("OS_ScreenToWindow(" + Text(point) + ")");
    // With the client at screen (100,50), the screen point (130,70) becomes (30,20);
    // OS_WindowToScreen adds the origin back.
    return point - screenOrigin;
}

TQ::PointT<long> FakeWindowServices::OS_WindowToScreen(TQ::PointT<long> const& point) const
{
    Record("OS_WindowToScreen(" + Text(point) + ")");
    return point + screenOrigin;
}

TQ::TQResult FakeWindowServices::OS_SetWindowRect(TQ::RectT<long> const& rect)
{
    Record("OS_SetWindowRect(" + Text(rect) + ")");
    // Later conversions and GetScreenRect use the new position and size.
    screenOrigin = rect.GetLocation();
    clientSize = rect.GetSize();
    return TQ::Result::OK;
}

TQ::TQResult FakeWindowServices::OS_ShowWindow(int command)
{
    Record("OS_ShowWindow(" + std::to_string(command) + ")");
    // Any nonzero command counts as shown.
    shown = command != 0;
    return TQ::Result::OK;
}

TQ::TQResult FakeWindowServices::OS_RedrawWindow()
{
    Record("OS_RedrawWindow()");
    return TQ::Result::OK;
}

TQ::TQResult FakeWindowServices::OS_BringToTop()
{
    Record("OS_BringToTop()");
    return TQ::Result::OK;
}

TQ::TQResult FakeWindowServices::OS_SetWindowToTopMost(bool topMost)
{
    Record(std::string("OS_SetWindowToTopMost(") + (topMost ? "true" : "false") + ")");
    return topMostResult;
}

TQ::TQResult FakeWindowServices::OS_CloseWindow(int result)
{
    Record("OS_CloseWindow(" + std::to_string(result) + ")");
    closeResults.push_back(result);
    // Released after recording, so GetRootWindow returns null once this returns.
    ReleaseRootWindow();
    return TQ::Result::OK;
}

TQ::TQResult FakeWindowServices::OS_RunModal()
{
    Record("OS_RunModal()");
    return runModalResult;
}

bool FakeWindowServices::OS_IsModal() const
{
    // Const queries record too, because calls is mutable.
    Record("OS_IsModal()");
    return modal;
}

bool FakeWindowServices::OS_IsActive() const
{
    Record("OS_IsActive()");
    return active;
}

bool FakeWindowServices::OS_IsFocused() const
{
    Record("OS_IsFocused()");
    return focused;
}

TQ::TQResult FakeWindowServices::OS_SetFocus()
{
    Record("OS_SetFocus()");
    return TQ::Result::OK;
}

unsigned long FakeWindowServices::OS_SetMouseCursor(unsigned long newCursor)
{
    Record("OS_SetMouseCursor(" + std::to_string(newCursor) + ")");
    // Returns the cursor shown before this call.
    unsigned long const previous = cursor;
    cursor = newCursor;
    return previous;
}

TQ::PointT<long> FakeWindowServices::OS_GetMousePosition() const
{
    Record("OS_GetMousePosition()");
    return mouse;
}

TQ::MouseButton FakeWindowServices::OS_GetMouseButtonsState() const
{
    Record("OS_GetMouseButtonsState()");
    return buttons;
}

std::uintptr_t FakeWindowServices::OS_GetWindowHandle()
{
    Record("OS_GetWindowHandle()");
    return windowHandle;
}

TQ::TQResult FakeWindowServices::OS_SetIsTextInputRequired(bool required, bool flag)
{
    Record(std::string("OS_SetIsTextInputRequired(") + (required ? "true" : "false") + "," + (flag ? "true" : "false") +
           ")");
    return TQ::Result::OK;
}

}  // namespace TQTest
