// The updater's screen as the program builds it, in process: the shipped skin and string
// tables, the control library, a test window, and the update processor with the real engine
// against simulated devices behind the platform's real transport. The engine's pauses pass at
// once (or wait at a gate the test opens); the application clock stands still until advanced.
#pragma once

#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Flashwright/UI/MainControl.h"
#include "Flashwright/UI/UpdateProcessorSource.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeWindowServices.h"
#include "tests/support/MeasuringFake.h"
#include "tests/support/RenderingTestApplication.h"

namespace TQTest {

// The relaunch label this build's states show.
extern char const* const kShownRelaunchLabel;

// The test application with the processor the screen takes; texts measure with a fixed
// advance, so labels that grow with their text have a size.
class ScreenApplication : public RenderingTestApplication, public IUpdateProcessorSource {
public:
    ScreenApplication(TQ::ConstRCPtr<TQ::LMeasurementRenderer> const& measurer, Setup const& setup)
        : RenderingTestApplication(measurer, setup)
    {}
    TQ::RCPtr<LUpdateProcessor> GetTheUpdateProcessorEngine() const override { return processor; }

    TQ::RCPtr<LUpdateProcessor> processor;
};

class ScreenFixture : public ::testing::Test {
protected:
    static constexpr std::uint16_t kVendorId = 0x1234;
    static constexpr std::uint16_t kProductId = 0x5022;
    static constexpr int kEnglish = 9;

    ScreenFixture();
    ~ScreenFixture() override;

    std::shared_ptr<sim::SimulatedDevice> Plug(std::uint16_t softwareVersion, std::string const& modelName = "DJ-SIM");
    // A valid firmware file for the plugged devices' ids, at `name` below the test's folder.
    TQ::StringT<> WriteFirmware(std::uint16_t version, std::string const& name = "fw.bin",
                                std::string const& modelName = "DJ-FILE");
    // The platform's command line naming `path` as the firmware file.
    static TQ::StringT<> CommandLineFor(TQ::StringT<> const& path);

    // The application with the shipped resources in that language, the processor initialised
    // with the command line (its engine pausing on `pauses`, by default at once), and the
    // screen made as the main window's root control.
    void Start(TQ::StringT<> const& commandLine, TQ::RCPtr<LWaitClock> pauses = TQ::RCPtr<LWaitClock>(),
               int lcid = kEnglish);
    // One periodic tick of the application: the posted notifications are delivered.
    void Tick() { application->PerformPeriodicOperations(true); }
    // Ticks until the worker has finished the update and its last notification is delivered;
    // false when that takes more than a minute.
    bool TickUntilUpdateEnded();

    // The names of the fifteen state controls that are visible.
    std::set<std::string> VisibleStateControls() const;
    std::string TextOf(char const* childName) const;
    TQ::RCPtr<TQ::LProgressBar> ProgressBar() const;
    // Delivers a notification as its distributor would.
    void Send(TQ::RCPtr<TQ::LNotificationDistributor> const& from, char const* id,
              TQ::RCPtr<TQ::LRefCountedObject> const& data = TQ::RCPtr<TQ::LRefCountedObject>());
    void ClickButton(char const* name) { Send(screen->GetChild(name), "NID_LEFT_CLICK"); }
    // Posts a menu command to the root window, as the menus do, and ticks once.
    void ChooseMenuCommand(char const* id);
    // Whether an exit request posted now would be accepted: the screen's own answer, as the
    // application asks it.
    bool ExitAllowed() const { return screen->CanApplicationExit(); }
    // Blocks until the processor's worker has finished, without delivering anything.
    void WaitForWorker() const;

    TempFolder folder;
    DeviceBench bench;
    TQ::RCPtr<RecordingClock> clock;
    TQ::RCPtr<MeasuringFake> measurer;
    TQ::RCPtr<ScreenApplication> application;
    std::unique_ptr<FakeWindowServices> host;
    TQ::RCPtr<TQ::LMainControl> screen;
};

}  // namespace TQTest
