// The processor's start modes and worker thread, with the real engine against simulated devices.
#include "Flashwright/Engine/LUpdateProcessor.h"

#include <chrono>
#include <thread>

#include "tests/support/EngineFixture.h"
#include "tests/support/GateClock.h"
#include "tests/support/UpdateNotificationRecorder.h"

namespace {

using String = TQ::StringT<>;
using State = LUpdateProcessor::UIStartupState;
using Engine = LUpdateEngineInterface;

// Fixture for the processor tests: it builds processors over the fixture's simulated devices and
// pause clock, and gives every test its own notification recorder, created along with the fixture.
class LUpdateProcessorTest : public EngineFixture {
protected:
    // The processor gets a factory rather than an engine; each call of the lambda makes a new
    // LUpdateEngine over the same pause clock, which the lambda holds its own reference to, so a
    // test can pass a clock that stops in the opening pause.
    TQ::RCPtr<LUpdateProcessor> NewProcessor(TQ::RCPtr<LWaitClock> const& pauses)
    {
        // LUpdateEngine::Create returns a pointer to the concrete engine, so its raw pointer is
        // wrapped again as the interface type the factory must return.
        return LUpdateProcessor::Create([pauses] { return TQ::RCPtr<LUpdateEngineInterface>(LUpdateEngine::Create(pauses).Get()); });
    }
    // The fixture's clock does not block and records each requested pause in clock->sleeps.
    TQ::RCPtr<LUpdateProcessor> NewProcessor() { return NewProcessor(TQ::RCPtr<LWaitClock>(clock.Get())); }

    // Delivers the engine's notifications, as the user-interface tick does, until the update
    // has ended and the worker is idle again; false when that takes more than a minute.
    bool DeliverUntilFinished(LUpdateProcessor& processor)
    {
        // A steady clock, so a change of the system time neither shortens nor stretches the
        // one-minute limit.
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            recorder->Deliver();
            // Both conditions are needed: an ending can be delivered while the worker is still
            // returning, and an idle worker alone does not prove its notifications have reached
            // the recorder.
            if (recorder->Endings() > 0 && processor.CanApplicationExit())
                return true;
            // A short sleep between rounds keeps the loop from spinning while the worker runs.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Counts select messages, bytes 1 and 2 being 0xF8 0x40; each bool comparison adds 0 or 1, and
    // every update sends at least one select, so the count tells how many updates reached the
    // device.
    int Selects(sim::SimulatedDevice const& device)
    {
        int selects = 0;
        for (auto const& r : device.Requests())
            selects += r[1] == 0xF8 && r[2] == 0x40;
        return selects;
    }

    TQ::RCPtr<UpdateNotificationRecorder> recorder = UpdateNotificationRecorder::Create();
};

class SilentRun : public LUpdateProcessorTest, public ::testing::WithParamInterface<char const*> {};

// "-SILENT" is a word of its own wherever it stands, also beside its longer sibling.
TEST_P(SilentRun, UploadsBeforeInitializeReturns)
{
    auto device = Plug(0x1002);
    auto processor = NewProcessor();
    // In silent mode Initialize performs the whole upload before it returns, so the device is
    // checked at once without waiting on a worker.
    EXPECT_EQ(processor->Initialize(CommandLineFor(WriteFirmware(0x1003), GetParam())), TQ::Result::QuietExitA020);
    EXPECT_TRUE(device->Executed());
    EXPECT_EQ(processor->GetUIStartupState(), LUpdateProcessor::NoState);
    recorder->Deliver();
    ASSERT_FALSE(recorder->Events().empty());
    EXPECT_EQ(recorder->Events().back(), "complete");
}

// The switch in capitals, in lower case, after the longer switch and before it.
INSTANTIATE_TEST_SUITE_P(Switches, SilentRun,
                         ::testing::Values("-SILENT", "-silent", "-SILENT_IF_UPDATE_NOT_NEEDED -SILENT",
                                           "-SILENT -SILENT_IF_UPDATE_NOT_NEEDED"));

TEST_F(LUpdateProcessorTest, SilentWithoutAValidFileEndsWithoutTouchingTheDevice)
{
    Plug(0x1002);
    auto processor = NewProcessor();
    EXPECT_EQ(processor->Initialize(CommandLineFor(TempFolder::ToString(folder.Path() / "none.bin"), "-SILENT")),
              TQ::Result::QuietExitA020);
    // No write at all reaches the bench, not even the capability poll, because the file is checked
    // first.
    EXPECT_TRUE(bench.Writes().empty());
    EXPECT_EQ(processor->GetUIStartupState(), LUpdateProcessor::NoState);
}

// With a device that already has the file's version the update is not needed: nothing but
// the capability poll reaches the device, and the program still ends quietly.
TEST_F(LUpdateProcessorTest, SilentWithAnUpToDateDeviceEndsWithoutAnUpload)
{
    auto device = Plug(0x1003);
    auto processor = NewProcessor();
    EXPECT_EQ(processor->Initialize(CommandLineFor(WriteFirmware(0x1003), "-SILENT")), TQ::Result::QuietExitA020);
    EXPECT_EQ(processor->GetUIStartupState(), LUpdateProcessor::NoState);
    // The single request is the capability poll; byte 2 of its message is 0x21.
    ASSERT_EQ(device->Requests().size(), 1u);
    EXPECT_EQ(device->Requests()[0][2], 0x21);  // the poll
    // No pause was requested, since the 1.5 s pause belongs only to an upload.
    EXPECT_TRUE(clock->sleeps.empty());
    recorder->Deliver();
    EXPECT_TRUE(recorder->Events().empty());
}

// One start scenario; the two defaulted fields let most cases list only six values.
struct StartCase {
    char const* name;
    std::uint16_t deviceVersion;
    std::uint16_t devicePid;
    char const* switches;
    TQ::TQResult result;
    State state;
    // When true, the command line names a file in the temporary folder that is never written.
    bool fileMissing = false;
    sim::FaultKind fault = sim::FaultKind::None;
};

class StartMode : public LUpdateProcessorTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartMode, GivesTheStartState)
{
    StartCase const& c = GetParam();
    auto device = Plug(c.deviceVersion, c.devicePid);
    // A fault of kind None leaves the device answering normally.
    device->SetFault({c.fault});
    auto processor = NewProcessor();
    String const file = c.fileMissing ? folder.PathOf("missing.bin") : WriteFirmware(0x1003);
    EXPECT_EQ(processor->Initialize(CommandLineFor(file, c.switches)), c.result);
    EXPECT_EQ(processor->GetUIStartupState(), c.state);
    // None of these start modes leaves the worker busy or the device updated, whatever the state.
    EXPECT_TRUE(processor->CanApplicationExit());
    EXPECT_FALSE(device->Executed());
}

// Device version 0x1002 is below the file's 0x1003 and so needs the update, 0x1003 does not;
// product id 0x7777 gives a device the engine does not look for.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartMode,
    ::testing::Values(
        StartCase{"Ready", 0x1002, 0x5022, "", TQ::Result::OK, LUpdateProcessor::ReadyToUpdate},
        StartCase{"NotNeeded", 0x1003, 0x5022, "", TQ::Result::OK, LUpdateProcessor::UpdateNotNeeded},
        StartCase{"QuietWhenNotNeeded", 0x1003, 0x5022, "-SILENT_IF_UPDATE_NOT_NEEDED", TQ::Result::QuietExitA020,
                  LUpdateProcessor::NoState},
        StartCase{"QuietSwitchWhenNeeded", 0x1002, 0x5022, "-SILENT_IF_UPDATE_NOT_NEEDED", TQ::Result::OK,
                  LUpdateProcessor::ReadyToUpdate},
        // Only an update that is not needed ends quietly; the screen shows the other findings.
        StartCase{"QuietSwitchWithoutDevice", 0x1002, 0x7777, "-SILENT_IF_UPDATE_NOT_NEEDED", TQ::Result::OK,
                  LUpdateProcessor::DeviceNotFound},
        StartCase{"QuietSwitchWithoutFile", 0x1002, 0x5022, "-SILENT_IF_UPDATE_NOT_NEEDED", TQ::Result::OK,
                  LUpdateProcessor::FirmwareFileMissingOrCorrupt, true},
        // A device that never answers the capability poll is not known to be up to date.
        StartCase{"QuietSwitchWithASilentDevice", 0x1003, 0x5022, "-SILENT_IF_UPDATE_NOT_NEEDED", TQ::Result::OK,
                  LUpdateProcessor::DeviceNotFound, false, sim::FaultKind::NoReply},
        StartCase{"AlwaysUpdateWithASilentDevice", 0x1003, 0x5022, "-SILENT_IF_UPDATE_NOT_NEEDED -ALWAYS_UPDATE",
                  TQ::Result::OK, LUpdateProcessor::ReadyToUpdate, false, sim::FaultKind::NoReply},
        StartCase{"AutomaticWithoutDevice", 0x1002, 0x7777, "-START_UPDATE_AUTOMATICALLY", TQ::Result::OK,
                  LUpdateProcessor::DeviceNotFound},
        // A switch name inside another switch's value is no switch.
        StartCase{"SilentInsideAValue", 0x1002, 0x5022, "-FIRMWARE_UPDATE_VERSION=1.2.3-SILENT", TQ::Result::OK,
                  LUpdateProcessor::ReadyToUpdate}),
    [](auto const& info) { return std::string(info.param.name); });

// An engine that answers with given results and does nothing else.
class ScriptedEngine : public LUpdateEngineInterface {
public:
    // Returns the scripted result from Initialize and SetFirmwareFile and fixed neutral answers
    // elsewhere, so the processor's mapping of results is tested without any device.
    explicit ScriptedEngine(TQ::TQResult result) : mResult(result) {}
    TQ::TQResult Initialize(String const&) override { return mResult; }
    bool IsUpdateInProcess() override { return false; }
    TQ::TQResult PerformUpdate() override { return TQ::Result::OK; }
    TQ::TQResult GetFirmwareVersions(String&, String&) override { return TQ::Result::OK; }
    String GetDeviceName() override { return String(); }
    TQ::TQResult SetFirmwareFile(String const&) override { return mResult; }
    bool IsAllowDowngrade() const override { return false; }
    TQ::TQResult SetAllowDowngrade(bool) override { return TQ::Result::OK; }
    bool IsUpdateNeeded() override { return false; }
    TQ::TQResult PrepareDevice() override { return TQ::Result::OK; }

private:
    TQ::TQResult mResult;
};

// Without a start switch the processor returns OK for every engine result and turns the result
// into a start state; the last two cases are outside the table and give NoState.
TEST(LUpdateProcessor, EngineResultsMapToStartStates)
{
    struct Case {
        TQ::TQResult result;
        State state;
    } const cases[] = {
        {Engine::READY, LUpdateProcessor::ReadyToUpdate},
        {Engine::DEVICE_NOT_FOUND, LUpdateProcessor::DeviceNotFound},
        {Engine::UPDATE_NOT_NEEDED, LUpdateProcessor::UpdateNotNeeded},
        {Engine::FIRMWARE_FILE_INVALID, LUpdateProcessor::FirmwareFileMissingOrCorrupt},
        {Engine::DRIVER_TOO_OLD, LUpdateProcessor::DriverIsTooOld},
        {Engine::NO_COMMAND_LINE_PARAMS, LUpdateProcessor::NoCommandLineParams},
        {Engine::HID_LIBRARY_MISSING, LUpdateProcessor::FirmwareUpdateFailed},
        {Engine::HID_LIBRARY_MISSING - 1, LUpdateProcessor::NoState},
        {TQ::Result::Fail, LUpdateProcessor::NoState},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.result);
        // The factory captures the case by reference and is used only within this pass of the
        // loop.
        auto make = [&c] { return TQ::RCPtr<LUpdateEngineInterface>(new ScriptedEngine(c.result)); };
        auto processor = LUpdateProcessor::Create(make);
        EXPECT_EQ(processor->Initialize(String("updater")), TQ::Result::OK);
        EXPECT_EQ(processor->GetUIStartupState(), c.state);
        // A later file choice maps the same way, and leaves the state for results outside the table.
        auto chooser = LUpdateProcessor::Create(make);
        chooser->Initialize(String("updater"));
        // The state from Initialize was already the expected one, so for results outside the table
        // this checks that SetFirmwareFile leaves it as it was.
        EXPECT_EQ(chooser->SetFirmwareFile(String("fw.bin")), TQ::Result::OK);
        EXPECT_EQ(chooser->GetUIStartupState(), c.state);
    }
}

TEST_F(LUpdateProcessorTest, StartsAutomaticallyAndReportsInOrderFromTheWorker)
{
    auto device = Plug(0x1002);
    auto processor = NewProcessor();
    ASSERT_EQ(processor->Initialize(CommandLineFor(WriteFirmware(0x1003), "-START_UPDATE_AUTOMATICALLY")),
              TQ::Result::OK);
    // The automatic start returns at once with the update running on the worker thread.
    EXPECT_EQ(processor->GetUIStartupState(), LUpdateProcessor::UpdateInProcess);
    ASSERT_TRUE(DeliverUntilFinished(*processor));
    EXPECT_TRUE(device->Executed());
    // 332 bytes: 12 blocks. Progress rises block by block, drops to 0, then the completion.
    std::vector<double> expected{0.0};
    // 332 bytes make 12 blocks of 29 (11 × 29 = 319 < 332); after each of the first 11 the
    // fraction is sent × 100 / 332 × 0.01, e.g. 29 gives 0.0873…. It is written as that exact
    // expression because EXPECT_EQ compares doubles exactly and another order of operations can
    // round differently.
    for (unsigned sent = 29; sent < 332; sent += 29)
        expected.push_back(sent * 100.0 / 332 * 0.01);
    // Then 1.0 after the twelfth block and 0.0 before the execute command: 14 values in all, the
    // block count plus two.
    expected.push_back(1.0);
    expected.push_back(0.0);
    EXPECT_EQ(recorder->ProgressValues(), expected);
    EXPECT_EQ(recorder->Events().back(), "complete");
    EXPECT_EQ(recorder->Endings(), 1);
}

TEST_F(LUpdateProcessorTest, ExitIsRefusedFromUpdateToItsEnd)
{
    auto device = Plug(0x1002);
    // The gate clock stops the engine in its opening pause until Open, so the test can act while
    // an update is under way.
    TQ::RCPtr<GateClock> gate(new GateClock);
    auto processor = NewProcessor(TQ::RCPtr<LWaitClock>(gate.Get()));
    ASSERT_EQ(processor->Initialize(CommandLineFor(WriteFirmware(0x1003))), TQ::Result::OK);
    EXPECT_TRUE(processor->CanApplicationExit());
    ASSERT_EQ(processor->StartUpdate(), TQ::Result::OK);
    // Exit is refused from the moment StartUpdate returns, before the worker has necessarily
    // begun.
    EXPECT_FALSE(processor->CanApplicationExit());
    // Blocks until the worker has reached the opening 1500 ms pause.
    gate->WaitUntilPaused();
    // In the opening pause the engine has not raised its own flag yet.
    EXPECT_FALSE(processor->GetUpdateEngineInterface()->IsUpdateInProcess());
    EXPECT_FALSE(processor->CanApplicationExit());
    // A second press while the first update runs is refused.
    EXPECT_EQ(processor->StartUpdate(), TQ::Result::Fail);
    // So is another firmware file: the state and the engine's device stay as they were.
    EXPECT_EQ(processor->SetFirmwareFile(WriteFirmware(0x1002, "same.bin")), TQ::Result::Fail);
    EXPECT_EQ(processor->GetUIStartupState(), LUpdateProcessor::ReadyToUpdate);
    String deviceVersion, fileVersion;
    processor->GetUpdateEngineInterface()->GetFirmwareVersions(deviceVersion, fileVersion);
    // Still the first file's versions, 1.2.0 on the device and 1.3.0 in the file; had the refused
    // same.bin been taken, the file version would read 1.2.0.
    EXPECT_EQ(deviceVersion.Narrow(), "1.2.0");
    EXPECT_EQ(fileVersion.Narrow(), "1.3.0");
    gate->Open();
    ASSERT_TRUE(DeliverUntilFinished(*processor));
    EXPECT_TRUE(processor->CanApplicationExit());
    // A single select: the refused second StartUpdate sent nothing to the device.
    EXPECT_EQ(Selects(*device), 1);
    EXPECT_EQ(recorder->Endings(), 1);
    // The worker takes the next update once the first has ended.
    ASSERT_EQ(processor->StartUpdate(), TQ::Result::OK);
    // A new recorder, so that waiting counts the second update's ending and not the first's.
    recorder = UpdateNotificationRecorder::Create();
    ASSERT_TRUE(DeliverUntilFinished(*processor));
    // A second select shows the worker ran the second update.
    EXPECT_EQ(Selects(*device), 2);
}

// Each file choice runs the checks again, so the state follows the latest file: a file at the
// device's version is not needed, a missing file is reported, and a newer one makes the update
// ready once more.
TEST_F(LUpdateProcessorTest, ChoosingAFileRerunsTheChecks)
{
    Plug(0x1002);
    auto processor = NewProcessor();
    ASSERT_EQ(processor->Initialize(CommandLineFor(WriteFirmware(0x1003))), TQ::Result::OK);
    processor->SetFirmwareFile(WriteFirmware(0x1002, "same.bin"));
    EXPECT_EQ(processor->GetUIStartupState(), LUpdateProcessor::UpdateNotNeeded);
    processor->SetFirmwareFile(TempFolder::ToString(folder.Path() / "missing.bin"));
    EXPECT_EQ(processor->GetUIStartupState(), LUpdateProcessor::FirmwareFileMissingOrCorrupt);
    processor->SetFirmwareFile(WriteFirmware(0x1004, "newer.bin"));
    EXPECT_EQ(processor->GetUIStartupState(), LUpdateProcessor::ReadyToUpdate);
}

}  // namespace
