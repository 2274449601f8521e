// The root window over a recording platform window: its window services, the close carried
// out at the next periodic step, the window's own queue, invalidation and the resize check.
#include <memory>

#include "TQFramework/Application/Cursors.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "tests/TQFramework/ControlBase/ControlFixture.h"
#include "tests/support/SpyNotificationClient.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LRootWindow;
using TQ::PointT;
using TQ::RCPtr;
using TQ::RectT;
using TQ::SizeT;
using TQ::StringT;
namespace Result = TQ::Result;

char const* const kHotKeyClass = "Test.HotKeyControl";

// A control whose string table holds window hot keys, as a skin's table does.
class HotKeyControl : public TestControl {
public:
    using TestControl::TestControl;
    static inline TQ::LStringTable::StringMap sEntries;

    TQ::ConstRCPtr<TQ::LStringTable> GetStringTable() const override
    {
        return TQ::ConstRCPtr<TQ::LStringTable>(TQ::LStringTable::Create(sEntries));
    }
};

// Closes its window from a handler of the window's own queue.
class ClosingClient : public TQ::LNotificationClient {
public:
    TQ::NotificationHandlerResultCode HandleNotification(RCPtr<TQ::LNotificationDistributor> const&,
                                                         TQ::ConstRCPtr<TQ::LNotification> const&) override
    {
        if (host)
            host->OS_CloseWindow(7);  // the platform window goes while the window delivers
        return TQ::kNotificationHandled;
    }
    FakeWindowServices* host = nullptr;
};

class RootWindow : public ControlFixture {
protected:
    // The platform window is made once the application exists, so that it reports its window.
    void SetUp() override
    {
        ControlFixture::SetUp();
        mHost = std::make_unique<FakeWindowServices>(RectT<long>(200, 100, 640, 480));
        mWindow = mHost->GetRootWindow();
    }

    std::unique_ptr<FakeWindowServices> mHost;
    RCPtr<LRootWindow> mWindow;
};

TEST_F(RootWindow, PlatformWindowsReportTheirRootWindowsToTheApplication)
{
    ASSERT_EQ(mApp->GetRootWindowCount(), 1u);
    EXPECT_EQ(mApp->GetMainWindow().Get(), mWindow.Get());
    {
        FakeWindowServices second(RectT<long>(0, 0, 10, 10));
        EXPECT_EQ(mApp->GetRootWindowIndex(TQ::ConstRCPtr<LRootWindow>(second.GetRootWindow())), 1);
        mApp->OnRootWindowCreated(second.GetRootWindow());  // reported twice: listed once
        EXPECT_EQ(mApp->GetRootWindowCount(), 2u);

        // The last active window in the list is the active one.
        EXPECT_EQ(mApp->GetActiveRootWindow().Get(), second.GetRootWindow().Get());
        second.active = false;
        EXPECT_EQ(mApp->GetActiveRootWindow().Get(), mWindow.Get());
        mHost->active = false;
        EXPECT_TRUE(!mApp->GetActiveRootWindow());
    }
    EXPECT_EQ(mApp->GetRootWindowCount(), 1u);
    EXPECT_TRUE(!mApp->GetRootWindow(1));
    EXPECT_EQ(mApp->GetRootWindowIndex(TQ::ConstRCPtr<LRootWindow>()), -1);
}

TEST_F(RootWindow, TheRectangleComesFromThePlatformWindow)
{
    EXPECT_EQ(mWindow->GetRect(), RectT<long>(200, 100, 640, 480));
    mHost->clientSize = SizeT<long>(300, 200);
    EXPECT_EQ(mWindow->GetSize(), SizeT<long>(300, 200));

    mHost->calls.clear();
    EXPECT_EQ(mWindow->SetRect(RectT<long>(200, 100, 300, 200)), Result::OK);  // the same: nothing asked
    EXPECT_EQ(mHost->CountOf("OS_SetWindowRect"), 0u);
    mWindow->SetRect(RectT<long>(10, 20, 30, 40));
    EXPECT_EQ(mHost->CallsStartingWith("OS_SetWindowRect"), std::vector<std::string>{"OS_SetWindowRect(10,20,30,40)"});
    EXPECT_EQ(mWindow->ScreenToWindow(PointT<long>(15, 25)), PointT<long>(5, 5));
    EXPECT_EQ(mWindow->WindowToScreen(PointT<long>(5, 5)), PointT<long>(15, 25));
}

TEST_F(RootWindow, TwoClosesBeforeATickCloseOnceWithTheSecondResult)
{
    EXPECT_EQ(mWindow->CloseWindow(1), Result::OK);
    EXPECT_EQ(mWindow->CloseWindow(2), Result::OK);
    EXPECT_TRUE(mHost->closeResults.empty());  // only at the next tick

    LRootWindow* const window = mWindow.Get();
    mWindow.SetNull();
    window->PerformPeriodicOperations(true);  // the platform window lets go of it inside the step
    EXPECT_EQ(mHost->closeResults, std::vector<int>{2});
    EXPECT_TRUE(!mHost->GetRootWindow());
    EXPECT_EQ(mApp->GetRootWindowCount(), 0u);
}

TEST_F(RootWindow, AClosedWindowActsAsOneWithoutPlatformWindow)
{
    mWindow->GetRect();
    mWindow->CloseWindow(0);
    mWindow->PerformPeriodicOperations(false);
    EXPECT_TRUE(mWindow->IsClosed());
    mHost->calls.clear();

    EXPECT_EQ(mWindow->CloseWindow(0), Result::Fail);
    EXPECT_EQ(mWindow->Activate(), Result::Fail);
    EXPECT_FALSE(mWindow->IsActive());
    EXPECT_EQ(mWindow->GetWindowHandle(), 0u);
    EXPECT_EQ(mWindow->SetMouseCursor(3), 0u);
    EXPECT_EQ(mWindow->GetRect(), RectT<long>(200, 100, 640, 480));  // the last one known
    mWindow->Invalidate();
    mWindow->PerformPeriodicOperations(false);
    EXPECT_TRUE(mHost->calls.empty());
}

TEST_F(RootWindow, NotificationsPostedToTheWindowArriveAtItsNextTick)
{
    RCPtr<TQ::Testing::SpyNotificationClient> const spy = TQ::Testing::SpyNotificationClient::Create();
    spy->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(mWindow.Get()), "NID_TEST_MENU_COMMAND");
    EXPECT_EQ(mWindow->PostForBroadcast("NID_TEST_MENU_COMMAND", RCPtr<TQ::LRefCountedObject>()), Result::OK);
    EXPECT_TRUE(spy->received.empty());
    mWindow->PerformPeriodicOperations(false);
    ASSERT_EQ(spy->received.size(), 1u);
    EXPECT_EQ(spy->received[0].distributor.Get(), static_cast<TQ::LNotificationDistributor*>(mWindow.Get()));
    spy->UnregisterAllNotifications();
}

TEST_F(RootWindow, InvalidationIsClippedToTheWindow)
{
    mHost->calls.clear();
    mWindow->InvalidateRect(RectT<long>(-50, -50, 40, 40));  // wholly outside
    EXPECT_TRUE(mHost->calls.empty() || mHost->CountOf("OS_InvalidateRect") == 0);
    TQ::CRgnLight dirty;
    mWindow->GetAndClearDirtyRegion(dirty);
    EXPECT_TRUE(dirty.IsEmpty());

    mWindow->InvalidateRect(RectT<long>(600, 470, 100, 100));
    EXPECT_EQ(mHost->CallsStartingWith("OS_InvalidateRect"),
              std::vector<std::string>{"OS_InvalidateRect(600,470,40,10)"});
    mWindow->GetAndClearDirtyRegion(dirty);
    EXPECT_TRUE(dirty == RectT<long>(600, 470, 40, 10));
    mWindow->GetAndClearDirtyRegion(dirty);
    EXPECT_TRUE(dirty.IsEmpty());

    mWindow->SetDirtyNextPeriod();  // after a resize: the whole window at the next request
    mWindow->GetAndClearDirtyRegion(dirty);
    EXPECT_TRUE(dirty == RectT<long>(0, 0, 640, 480));
}

TEST_F(RootWindow, RedrawWindowRepaintsAtOnce)
{
    mHost->calls.clear();
    EXPECT_EQ(mWindow->RedrawWindow(), Result::OK);
    ASSERT_GE(mHost->calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(mHost->calls.end() - 2, mHost->calls.end()),
              (std::vector<std::string>{"OS_InvalidateRect(0,0,640,480)", "OS_RedrawWindow()"}));
}

TEST_F(RootWindow, WindowServicesForwardToThePlatformWindow)
{
    mHost->active = false;
    EXPECT_EQ(mWindow->Activate(), Result::OK);
    EXPECT_EQ(mHost->CountOf("OS_SetFocus"), 1u);
    mHost->active = true;
    EXPECT_EQ(mWindow->Activate(), 1);

    mHost->runModalResult = 2;
    EXPECT_EQ(mWindow->RunModal(), 2);
    EXPECT_EQ(mWindow->ShowWindow(1), Result::OK);
    EXPECT_TRUE(mHost->shown);
    EXPECT_EQ(mWindow->GetWindowHandle(), mHost->windowHandle);
    mWindow->SetWindowText("Updater", false);
    EXPECT_EQ(mHost->titles, std::vector<std::string>{"Updater"});

    mApp->cursorHandles["UI_CURSOR_ARROW"] = 7;
    EXPECT_EQ(mWindow->SetMouseCursor(4), 0u);
    EXPECT_EQ(mWindow->SetMouseCursor(0), 4u);  // 0: the default cursor
    EXPECT_EQ(mHost->cursor, 7u);
    mApp->cursorHandles["UI_CURSOR_WAIT"] = 9;
    EXPECT_EQ(mWindow->SetMouseCursor(TQ::Cursors::WAIT), 7u);
    EXPECT_EQ(mHost->cursor, 9u);
    EXPECT_EQ(mWindow->SetMouseCursor(TQ::StringT<>("UI_CURSOR_UNKNOWN")), 9u);
    EXPECT_EQ(mHost->cursor, 7u) << "a name without a cursor: the default one";

    // Text input is asked for a focused control only.
    RCPtr<LControl> const control = Create(Descriptor("field"));
    control->SetRectInternal(PointT<double>(0, 0), SizeT<double>(16, 40));  // a control without size takes no focus
    EXPECT_EQ(mWindow->SetIsTextInputRequired(true, control, false), Result::OK);
    EXPECT_EQ(mHost->CountOf("OS_SetIsTextInputRequired"), 0u);
    control->SetFocus(true);
    mWindow->SetIsTextInputRequired(true, control, false);
    EXPECT_EQ(mHost->CountOf("OS_SetIsTextInputRequired(true,false)"), 1u);
}

TEST_F(RootWindow, TheRootControlFillsTheWindowAndTakesTheFocus)
{
    RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("a")}));
    mHost->calls.clear();
    EXPECT_EQ(mWindow->SetRootControl(root), Result::OK);
    EXPECT_EQ(root->GetRootWindow().Get(), mWindow.Get());
    EXPECT_EQ(root->GetRect(), RectT<double>(0, 0, 640, 480));
    EXPECT_TRUE(root->GetChild("a")->HasFocus());  // the platform window has the keyboard focus

    // Without it the platform window is asked for the focus instead.
    RCPtr<LControl> const other = Create(Descriptor("other"));
    mHost->focused = false;
    mHost->calls.clear();
    mWindow->SetRootControl(other);
    EXPECT_FALSE(other->HasFocus());
    EXPECT_EQ(mHost->CountOf("OS_SetFocus"), 1u);
    EXPECT_FALSE(root->HasRootWindow());  // the old root control left the window

    mWindow->SetRootControl(RCPtr<LControl>());
    EXPECT_TRUE(!mWindow->GetRootControl());
}

TEST_F(RootWindow, TheSizeCheckNeedsARootControlAndTreatsSizesBelowOneAsOne)
{
    SizeT<long> size(0, -3);
    EXPECT_EQ(mWindow->CheckNewRootControlSize(size), Result::Fail);
    EXPECT_EQ(size, SizeT<long>(0, -3));

    mWindow->SetRootControl(Create(Descriptor("root")));
    EXPECT_EQ(mWindow->CheckNewRootControlSize(size), 1);
    EXPECT_EQ(size, SizeT<long>(1, 1));
    EXPECT_EQ(mWindow->CheckNewRootControlSize(size), 0);
}

TEST_F(RootWindow, ARootControlOfFixedSizeHoldsItsWindowAtThatSize)
{
    RCPtr<TQ::LControlDescriptor> const descriptor = Descriptor("updater");
    TQ::LayoutMinMaxSize fixed[2];
    fixed[0].absolute = 432;
    fixed[1].absolute = 295;
    for (int dimension = 0; dimension < 2; ++dimension)
        descriptor->GetLayoutDescriptor()->SetMinMaxSize(dimension, fixed[dimension], fixed[dimension]);
    RCPtr<LControl> const root = Create(descriptor);
    mWindow->SetRootControl(root);
    EXPECT_EQ(mHost->GetScreenRect(), RectT<long>(200, 100, 432, 295));
    EXPECT_EQ(root->GetRect(), RectT<double>(0, 0, 432, 295));

    for (SizeT<long> proposed : {SizeT<long>(800, 600), SizeT<long>(100, 50), SizeT<long>(432, 295)}) {
        SizeT<long> size = proposed;
        EXPECT_EQ(mWindow->CheckNewRootControlSize(size), proposed == SizeT<long>(432, 295) ? 0 : 1);
        EXPECT_EQ(size, SizeT<long>(432, 295));
    }
}

TEST_F(RootWindow, TheRootControlsWindowHotKeysReplaceTheOldOnes)
{
    mFactory->RegisterControlClass(TQ::StringT<>(kHotKeyClass), &LControl::Create<HotKeyControl>);
    auto const withHotKeys = [&](TQ::LStringTable::StringMap const& entries) {
        HotKeyControl::sEntries = entries;
        RCPtr<TQ::LControlDescriptor> const descriptor = Descriptor("root");
        RCPtr<TQ::LControlDescriptor> const made =
            TQ::LControlDescriptor::Create(kHotKeyClass, "root", RCPtr<TQ::LControlDescriptor>());
        made->SetLayout(descriptor->GetLayoutDescriptor());
        return Create(made);
    };
    RCPtr<TQ::LGlobalHotKeyManager> const hotKeys = mWindow->GetTheGlobalHotKeyManager();
    mWindow->SetRootControl(withHotKeys({{"GHK.NID_TEST_SAVE", "Ctrl+S"}, {"LHK.NID_TEST_LOCAL", "L"}}));
    EXPECT_TRUE(hotKeys->HasHotKeys("NID_TEST_SAVE"));
    EXPECT_FALSE(hotKeys->HasHotKeys("NID_TEST_LOCAL"));

    // The old control's keys go before the new control's are read: Ctrl+S is free again.
    mWindow->SetRootControl(withHotKeys({{"GHK.NID_TEST_STORE", "Ctrl+S"}}));
    EXPECT_FALSE(hotKeys->HasHotKeys("NID_TEST_SAVE"));
    EXPECT_TRUE(hotKeys->HasHotKeys("NID_TEST_STORE"));

    // A window hot key is posted to the window and delivered at its next tick.
    RCPtr<TQ::Testing::SpyNotificationClient> const spy = TQ::Testing::SpyNotificationClient::Create();
    spy->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(mWindow.Get()), "NID_TEST_STORE");
    EXPECT_EQ(hotKeys->ProcessHotKey(hotKeys->GetHotKeyFor("NID_TEST_STORE")), Result::OK);
    EXPECT_TRUE(spy->received.empty());
    mWindow->PerformPeriodicOperations(false);
    EXPECT_EQ(spy->received.size(), 1u);
    spy->UnregisterAllNotifications();
}

// The platform window may go while the window delivers its queue: the window lives until its
// step ends and acts as closed from then on.
TEST_F(RootWindow, APlatformWindowClosedInsideTheWindowsStepLeavesItAlive)
{
    mWindow->SetRootControl(Create(Descriptor("root")));
    RCPtr<ClosingClient> const closer(new ClosingClient);
    closer->host = mHost.get();
    closer->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(mWindow.Get()), "NID_TEST_CLOSE");
    mWindow->PostForBroadcast("NID_TEST_CLOSE", RCPtr<TQ::LRefCountedObject>());
    mWindow->CloseWindow(1);  // a close requested before: not carried out on a window that went

    LRootWindow* const window = mWindow.Get();
    mWindow.SetNull();
    EXPECT_FALSE(window->PerformPeriodicOperations(false));
    EXPECT_EQ(mHost->closeResults, std::vector<int>{7});
    EXPECT_TRUE(!mHost->GetRootWindow());
    EXPECT_EQ(mApp->GetRootWindowCount(), 0u);
    closer->UnregisterAllNotifications();
}

}  // namespace
}  // namespace TQTest
