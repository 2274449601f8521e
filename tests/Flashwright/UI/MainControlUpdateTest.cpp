// The screen during an update: progress records, the Update button, exit requests, and the time
// remaining of a second update in the same run.
#include <string>

#include "Flashwright/Engine/LFirmwareUpdateProgressNotificationData.h"
#include "tests/Flashwright/UI/ScreenFixture.h"
#include "tests/support/GateClock.h"
#include "tests/support/SpyNotificationClient.h"

namespace TQTest {
namespace {

using Names = std::set<std::string>;
using TQ::RCPtr;

Names const kInProcess = {"labelUpdateInProcess", "progressBar"};
Names const kReady = {"buttonNext", "buttonExit", "labelDeviceReady"};

class MainControlUpdate : public ScreenFixture {
protected:
    void SendProgress(double value, bool automatic = true)
    {
        Send(application->GetDefaultNotificationCenter(), NID_FIRMWARE_UPDATE_PROGRESS,
             LFirmwareUpdateProgressNotificationData::Create(value, 0, false, automatic));
    }
    std::string TimeRemaining() const
    {
        RCPtr<TQ::LControl> const label = ProgressBar()->GetChild("timeRemainingLabel");
        return label->IsVisible(TQ::LControl::kScopeSelf) ? label->GetControlText().Narrow() : std::string();
    }
    // Select requests the device received: one per upload.
    static int Uploads(sim::SimulatedDevice const& device)
    {
        int selects = 0;
        for (auto const& request : device.Requests())
            selects += request[1] == 0xF8 && request[2] == 0x40;
        return selects;
    }
    // Counts the exit requests posted on the default centre.
    RCPtr<TQ::Testing::SpyNotificationClient> ListenForExitRequests()
    {
        RCPtr<TQ::Testing::SpyNotificationClient> const spy = TQ::Testing::SpyNotificationClient::Create();
        spy->RegisterForNotification(application->GetDefaultNotificationCenter(), TQ::LFrameworkApp::kExitRequestID, 0);
        return spy;
    }
};

TEST_F(MainControlUpdate, AProgressRecordOfHalfWithTheAutomaticFlagPutsTheBarAtHalf)
{
    Start(CommandLineFor(WriteFirmware(0x1003)));
    SendProgress(0.5);
    EXPECT_EQ(VisibleStateControls(), kInProcess);
    EXPECT_DOUBLE_EQ(ProgressBar()->GetValue(), 0.5);
    EXPECT_TRUE(ProgressBar()->IsUsingAutoSecondsRemaining());
    // The time remaining is the bar's own estimate, which needs a second record.
    EXPECT_EQ(TimeRemaining(), "");
}

TEST_F(MainControlUpdate, AProgressNotificationWithoutItsRecordOnlySwitchesTheState)
{
    Start(CommandLineFor(WriteFirmware(0x1003)));
    Send(application->GetDefaultNotificationCenter(), NID_FIRMWARE_UPDATE_PROGRESS);
    EXPECT_EQ(VisibleStateControls(), kInProcess);
    EXPECT_DOUBLE_EQ(ProgressBar()->GetValue(), 0.0);
}

TEST_F(MainControlUpdate, UpdateClickedTwiceQuicklyUploadsOnceAndEndsComplete)
{
    auto device = Plug(0x1002);
    RCPtr<GateClock> const gate(new GateClock);
    Start(CommandLineFor(WriteFirmware(0x1003)), RCPtr<LWaitClock>(gate.Get()));
    ClickButton("buttonNext");
    ClickButton("buttonNext");
    gate->WaitUntilPaused();
    // Until the first record arrives the screen stays ready.
    Tick();
    EXPECT_EQ(VisibleStateControls(), kReady);
    gate->Open();
    ASSERT_TRUE(TickUntilUpdateEnded());
    EXPECT_EQ(Uploads(*device), 1);
    EXPECT_TRUE(device->Executed());
    EXPECT_EQ(VisibleStateControls(), (Names{"buttonExit", "labelFirmwareUpdateSucceed"}));
    EXPECT_DOUBLE_EQ(ProgressBar()->GetValue(), 0.0);
}

TEST_F(MainControlUpdate, AFailedUploadShowsTheFailedState)
{
    auto device = Plug(0x1002);
    device->SetGoneAfterBlock(3);
    Start(CommandLineFor(WriteFirmware(0x1003)));
    ClickButton("buttonNext");
    ASSERT_TRUE(TickUntilUpdateEnded());
    Names expected = {"buttonExit", "labelFirmwareUpdateFailed", kShownRelaunchLabel};
    EXPECT_EQ(VisibleStateControls(), expected);
    EXPECT_FALSE(ProgressBar()->IsUsingAutoSecondsRemaining());
}

// Exit and File > Exit post the exit request; the application honours it only while the screen
// says the program may exit, which it does not from the click on Update to the update's end.
TEST_F(MainControlUpdate, ExitIsRefusedFromUpdateToItsEndAndHonouredAfter)
{
    Plug(0x1002);
    RCPtr<GateClock> const gate(new GateClock);
    Start(CommandLineFor(WriteFirmware(0x1003)), RCPtr<LWaitClock>(gate.Get()));
    RCPtr<TQ::Testing::SpyNotificationClient> const exits = ListenForExitRequests();
    EXPECT_TRUE(ExitAllowed());
    ClickButton("buttonNext");
    gate->WaitUntilPaused();
    EXPECT_FALSE(ExitAllowed());
    ChooseMenuCommand(TQ::MainControlNotifications::kMenuExit);
    ClickButton("buttonExit");
    Tick();
    EXPECT_EQ(exits->received.size(), 2u);
    EXPECT_FALSE(ExitAllowed());
    gate->Open();
    ASSERT_TRUE(TickUntilUpdateEnded());
    EXPECT_TRUE(ExitAllowed());
}

// The bar restarts its estimate only when it is switched on from off; the engine asks for it on
// every record. So the screen switches it off when the update ends: a second update's time
// remaining is estimated from its own start, not averaged over both.
TEST_F(MainControlUpdate, ASecondUpdateEstimatesItsTimeFromItsOwnStart)
{
    Start(CommandLineFor(WriteFirmware(0x1003)));
    for (char const* ending : {NID_FIRMWARE_UPDATE_FAILED, NID_FIRMWARE_UPDATE_COMPLETE}) {
        SCOPED_TRACE(ending);
        SendProgress(0.0);
        application->AdvanceClock(10000);
        SendProgress(0.5);
        EXPECT_EQ(TimeRemaining().rfind("10 ", 0), 0u) << TimeRemaining();
        Send(application->GetDefaultNotificationCenter(), ending);
        EXPECT_FALSE(ProgressBar()->IsUsingAutoSecondsRemaining());
        application->AdvanceClock(100000);

        SendProgress(0.0);
        application->AdvanceClock(2000);
        SendProgress(0.5);
        EXPECT_EQ(TimeRemaining().rfind("2 ", 0), 0u) << TimeRemaining();
        screen->SetReadyToUpdateState();
    }
}

TEST_F(MainControlUpdate, AStateReappliedOutsideTheUpdateSwitchesTheEstimateOff)
{
    Start(CommandLineFor(WriteFirmware(0x1003)));
    SendProgress(0.2);
    ASSERT_TRUE(ProgressBar()->IsUsingAutoSecondsRemaining());
    screen->SetUIStartupState(LUpdateProcessor::ReadyToUpdate);
    EXPECT_FALSE(ProgressBar()->IsUsingAutoSecondsRemaining());
    SendProgress(0.3);
    screen->SetUIStartupState(LUpdateProcessor::NoState);
    EXPECT_TRUE(ProgressBar()->IsUsingAutoSecondsRemaining());
}

}  // namespace
}  // namespace TQTest
