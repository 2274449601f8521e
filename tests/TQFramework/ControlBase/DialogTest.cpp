// Ending a dialog through its listeners' veto, and the system close command of a window.
#include <memory>

#include "TQFramework/ControlBase/Dialog.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Notification/Notification.h"
#include "tests/TQFramework/ControlBase/ControlFixture.h"

namespace TQTest {
namespace {

using namespace TQ;

class TestDialog : public LDialog {
public:
    using LDialog::LDialog;
    int closedCalls = 0;

protected:
    // Only counts calls, so the tests can tell whether the closing went through.
    void OnDialogClosed() override { ++closedCalls; }
};

// Records the dialog notifications it gets and vetoes the closing when asked to.
class DialogListener : public LNotificationClient {
public:
    // When set, the listener cancels any notification that carries LCancelArgs.
    bool veto = false;
    std::vector<std::string> received;

    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const&,
                                                     ConstRCPtr<LNotification> const& notification) override
    {
        received.push_back(notification->GetName().Narrow());
        // Notifications with other data, or with veto off, are recorded but never cancelled.
        if (auto* const args = dynamic_cast<LCancelArgs*>(notification->GetData().Get()); args && veto)
            args->SetCancel(true);
        return kNotificationHandled;
    }
};

class Dialog : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        // The host is created after ControlFixture::SetUp, with a 300 by 200 root window.
        mHost = std::make_unique<FakeWindowServices>(RectT<long>(0, 0, 300, 200));
        mDialog = RCPtr<TestDialog>(new TestDialog(RCPtr<LControl>(), "dialog"));
        // The dialog becomes the window's root control, which OnSysClose checks in the tests
        // below.
        mHost->GetRootWindow()->SetRootControl(RCPtr<LControl>(mDialog));
        mListener = RCPtr<DialogListener>(new DialogListener);
        for (char const* id : {kDialogClosing, kDialogClosed})
            mListener->RegisterForNotification(RCPtr<LNotificationDistributor>(mDialog), id);
    }
    // Drops the listener's registrations before the fixture's members are destroyed.
    void TearDown() override { mListener->UnregisterAllNotifications(); }

    std::unique_ptr<FakeWindowServices> mHost;
    RCPtr<TestDialog> mDialog;
    RCPtr<DialogListener> mListener;
};

TEST_F(Dialog, ACancelledClosingKeepsTheDialogOpen)
{
    mListener->veto = true;
    // With the veto, only the closing notification is sent, and OnDialogClosed never runs.
    mDialog->EndDialog(5);
    EXPECT_EQ(mDialog->GetDialogResult(), 5);  // stored all the same
    EXPECT_EQ(mListener->received, std::vector<std::string>{kDialogClosing});
    EXPECT_EQ(mDialog->closedCalls, 0);
    // Even after a periodic step, the window asks the host for no close.
    RCPtr<LRootWindow>(mHost->GetRootWindow())->PerformPeriodicOperations(false);
    EXPECT_TRUE(mHost->closeResults.empty());
}

TEST_F(Dialog, TheCloseButtonEndsADialogWithResultTwo)
{
    RCPtr<LRootWindow> const window = mHost->GetRootWindow();
    // With a dialog as root, the close command ends the dialog with result 2 right away.
    window->OnSysClose();
    EXPECT_EQ(mListener->received, (std::vector<std::string>{kDialogClosing, kDialogClosed}));
    EXPECT_EQ(mDialog->closedCalls, 1);
    EXPECT_TRUE(mHost->closeResults.empty());  // at the window's next periodic step
    // The host's close comes only from this periodic step.
    window->PerformPeriodicOperations(false);
    EXPECT_EQ(mHost->closeResults, std::vector<int>{2});
}

TEST_F(Dialog, TheCloseButtonClosesAnyOtherWindowWithResultZero)
{
    RCPtr<LRootWindow> const window = mHost->GetRootWindow();
    // The dialog is no longer the root, so the listener hears nothing and the close result is 0.
    window->SetRootControl(RCPtr<LControl>(new TestControl(RCPtr<LControl>(), "plain")));
    window->OnSysClose();
    window->PerformPeriodicOperations(false);
    EXPECT_EQ(mHost->closeResults, std::vector<int>{0});
    EXPECT_TRUE(mListener->received.empty());
}

}  // namespace
}  // namespace TQTest
