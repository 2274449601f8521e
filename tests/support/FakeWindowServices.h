// A platform window for tests: it implements every window service by recording the call (as
// text such as "OS_InvalidateRect(0,0,10,10)") and answering from state the test sets.
//
// Like the platform windows, it makes its root window at construction and reports it to the
// running application; OS_CloseWindow detaches the root window, reports its destruction and
// lets go of it at once. Destroying the fake closes the window the same way when it is open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/RootWindow.h"

namespace TQTest {

class FakeWindowServices final : public TQ::IWindowOSServices {
public:
    // The window's client area on the screen; the renderer its root window draws with (none
    // for tests that do not draw).
    explicit FakeWindowServices(TQ::RectT<long> const& clientOnScreen = TQ::RectT<long>(0, 0, 640, 480),
                                TQ::RCPtr<TQ::LRenderer> const& renderer = TQ::RCPtr<TQ::LRenderer>());
    ~FakeWindowServices();
    FakeWindowServices(FakeWindowServices const&) = delete;
    FakeWindowServices& operator=(FakeWindowServices const&) = delete;

    // Null once the window was closed.
    TQ::RCPtr<TQ::LRootWindow> const& GetRootWindow() const { return mRootWindow; }

    // Every call in order.
    mutable std::vector<std::string> calls;
    // The calls whose text begins with the prefix.
    std::vector<std::string> CallsStartingWith(std::string const& prefix) const;
    unsigned CountOf(std::string const& prefix) const
    {
        return static_cast<unsigned>(CallsStartingWith(prefix).size());
    }

    // The client area on the screen.
    TQ::RectT<long> GetScreenRect() const { return TQ::RectT<long>(screenOrigin, clientSize); }
    // The titles OS_SetWindowText was given, in order.
    std::vector<std::string> titles;

    // Settable state.
    bool active = true;
    bool focused = true;
    bool modal = false;
    TQ::SizeT<long> clientSize;
    TQ::PointT<long> screenOrigin;
    // Client coordinates.
    TQ::PointT<long> mouse;
    TQ::MouseButton buttons = 0;
    std::uintptr_t windowHandle = 0x5150;
    // What OS_RunModal returns, and what OS_SetWindowToTopMost answers.
    TQ::TQResult runModalResult = 0;
    TQ::TQResult topMostResult = 0;
    // Set by OS_ShowWindow; the cursor OS_SetMouseCursor shows.
    bool shown = false;
    unsigned long cursor = 0;
    // The results OS_CloseWindow received.
    std::vector<int> closeResults;

    TQ::TQResult OS_SetWindowText(TQ::StringT<> const& text) override;
    TQ::TQResult OS_Invalidate() override;
    TQ::TQResult OS_InvalidateRect(TQ::RectT<long> const& rect) override;
    TQ::TQResult OS_GetHostClientRect(TQ::RectT<long>& rect) override;
    TQ::PointT<long> OS_ScreenToWindow(TQ::PointT<long> const& point) const override;
    TQ::PointT<long> OS_WindowToScreen(TQ::PointT<long> const& point) const override;
    TQ::TQResult OS_SetWindowRect(TQ::RectT<long> const& rect) override;
    TQ::TQResult OS_ShowWindow(int command) override;
    TQ::TQResult OS_RedrawWindow() override;
    TQ::TQResult OS_BringToTop() override;
    TQ::TQResult OS_SetWindowToTopMost(bool topMost) override;
    TQ::TQResult OS_CloseWindow(int result) override;
    TQ::TQResult OS_RunModal() override;
    bool OS_IsModal() const override;
    bool OS_IsActive() const override;
    bool OS_IsFocused() const override;
    TQ::TQResult OS_SetFocus() override;
    unsigned long OS_SetMouseCursor(unsigned long newCursor) override;
    TQ::PointT<long> OS_GetMousePosition() const override;
    TQ::MouseButton OS_GetMouseButtonsState() const override;
    std::uintptr_t OS_GetWindowHandle() override;
    TQ::TQResult OS_SetIsTextInputRequired(bool required, bool flag) override;

private:
    void Record(std::string call) const { calls.push_back(std::move(call)); }
    // Detaches the root window, reports it gone and lets go of it.
    void ReleaseRootWindow();

    TQ::RCPtr<TQ::LRootWindow> mRootWindow;
};

}  // namespace TQTest
