// The screen's states: the start state the engine's findings give, what each state shows, and
// the device name and versions.
#include "tests/Flashwright/UI/ScreenFixture.h"

#include <ostream>
#include <vector>

namespace TQTest {
namespace {

using Names = std::set<std::string>;
using Screen = TQ::LMainControl;

// Adds nothing to ScreenFixture; it only gives these tests their own suite name.
class MainControlStates : public ScreenFixture {};

// The state each setter shows, the relaunch label being this build's.
struct StateCase {
    // Streamed after a failed expectation, so the output names the pair of states that went wrong.
    char const* state;
    // A no-argument LMainControl member, called on the fixture's screen as ((*screen).*setter)().
    void (Screen::*setter)();
    // The state controls the setter must leave visible, compared as a set so that order does not
    // matter. The relaunch label is left out here and added according to relaunch.
    Names visible;
    // True where the state also shows kShownRelaunchLabel, whose name comes from the platform's
    // fixture file.
    bool relaunch;
};

// Goes through all 10×10 ordered pairs of states, so each setter is checked after itself and after
// every other setter.
TEST_F(MainControlStates, EachStateShowsExactlyItsControls)
{
    // Writes a file of version 0x1003 and plugs no device. Each pair below sets its own states,
    // whatever the screen started in.
    Start(CommandLineFor(WriteFirmware(0x1003)));
    // clang-format off
    StateCase const cases[] = {
        {"ready", &Screen::SetReadyToUpdateState, {"buttonNext", "buttonExit", "labelDeviceReady"}, false},
        {"not found", &Screen::SetDeviceNotFoundState, {"buttonExit", "labelDeviceNotFound"}, true},
        {"not needed", &Screen::SetUpdateNotNeededState, {"buttonExit", "labelUpdateNotNeeded"}, false},
        {"file", &Screen::SetFirmwareFileMissingOrCorruptState, {"buttonExit", "labelFirmwareFileMissingOrCorrupt"}, true},
        {"in process", &Screen::SetUpdateInProcessState, {"labelUpdateInProcess", "progressBar"}, false},
        {"driver", &Screen::SetDriverIsTooOldState, {"buttonExit", "labelDriverIsTooOld"}, false},
        {"no params", &Screen::SetNoCommandLineParamsState, {"buttonExit", "labelNoCommandLineParams"}, false},
        {"failed", &Screen::SetFirmwareUpdateFailedState, {"buttonExit", "labelFirmwareUpdateFailed"}, true},
        {"uploaded", &Screen::SetFirmwareImageUploadCompleteState, {"labelFirmwareImageUploadComplete"}, false},
        {"complete", &Screen::SetFirmwareUpdateCompleteState, {"buttonExit", "labelFirmwareUpdateSucceed"}, false},
    };
    // clang-format on
    // From every state into every other, so that each setter also hides what the last showed.
    for (StateCase const& from : cases) {
        // The inner loop also covers from == to, which checks that applying a setter twice gives
        // the same controls.
        for (StateCase const& to : cases) {
            ((*screen).*from.setter)();
            ((*screen).*to.setter)();
            // A copy, so the relaunch label can be added without altering the table.
            Names expected = to.visible;
            if (to.relaunch)
                expected.insert(kShownRelaunchLabel);
            // VisibleStateControls looks only at the fifteen state controls, so other children of
            // the screen never affect the comparison.
            EXPECT_EQ(VisibleStateControls(), expected) << from.state << " -> " << to.state;
        }
    }
}

// Each numbered start-up state must show what its setter shows, and NoState must leave the screen
// as it is.
TEST_F(MainControlStates, NumberedStatesAreTheSettersAndEightChangesNothing)
{
    Start(CommandLineFor(WriteFirmware(0x1003)));
    using State = LUpdateProcessor::UIStartupState;
    // Pairs an UIStartupState value with the setter it must match.
    struct Numbered {
        State number;
        void (Screen::*setter)();
    };
    // Only these eight setters are compared; the upload-complete and update-complete setters have
    // no entry.
    Numbered const numbered[] = {
        {LUpdateProcessor::ReadyToUpdate, &Screen::SetReadyToUpdateState},
        {LUpdateProcessor::DeviceNotFound, &Screen::SetDeviceNotFoundState},
        {LUpdateProcessor::UpdateNotNeeded, &Screen::SetUpdateNotNeededState},
        {LUpdateProcessor::FirmwareFileMissingOrCorrupt, &Screen::SetFirmwareFileMissingOrCorruptState},
        {LUpdateProcessor::UpdateInProcess, &Screen::SetUpdateInProcessState},
        {LUpdateProcessor::DriverIsTooOld, &Screen::SetDriverIsTooOldState},
        {LUpdateProcessor::NoCommandLineParams, &Screen::SetNoCommandLineParamsState},
        {LUpdateProcessor::FirmwareUpdateFailed, &Screen::SetFirmwareUpdateFailedState},
    };
    // For each entry, the setter alone is run first to record the reference set of controls.
    for (Numbered const& entry : numbered) {
        ((*screen).*entry.setter)();
        Names const bySetter = VisibleStateControls();
        // Switches to a state outside the table, so SetUIStartupState below must actually change
        // the controls rather than find them already right.
        screen->SetFirmwareImageUploadCompleteState();
        screen->SetUIStartupState(entry.number);
        // Streaming entry.number prints the enum's numeric value, which identifies the failing
        // entry.
        EXPECT_EQ(VisibleStateControls(), bySetter) << entry.number;
        // NoState, applied after a numbered state, must leave the controls exactly as that state
        // set them.
        screen->SetUIStartupState(LUpdateProcessor::NoState);
        EXPECT_EQ(VisibleStateControls(), bySetter) << entry.number;
    }
}

// The start state from what the engine found at start-up, shown as the window opens.
struct StartCase {
    // Used both as the instance-name suffix, through the generator lambda, and as the printed
    // value, through PrintTo.
    char const* name;
    // Cast to uint16_t when non-negative, so any version given must fit in 0 to 0xFFFF.
    int deviceVersion;  // -1: no device
    // A negative value points the command line at absent.bin, a path that is never written.
    int fileVersion;    // -1: no file
    // Converted to a set before the comparison, so neither order nor duplicates matter.
    std::vector<std::string> visible;
    bool relaunch;
};

// gtest calls this to print a parameter. Printing only the name keeps failure messages readable
// instead of dumping the struct's bytes.
void PrintTo(StartCase const& c, std::ostream* out)
{
    *out << c.name;
}

// Parameterised over StartCase; each instance gets a fresh application, bench and folder from the
// fixture.
class StartState : public ScreenFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartState, FollowsTheEnginesFindings)
{
    StartCase const& c = GetParam();
    // The device is plugged before Start, so it is present when the processor initialises. For
    // example, OlderDevice plugs 0x1002 against a 0x1003 file.
    if (c.deviceVersion >= 0)
        Plug(static_cast<std::uint16_t>(c.deviceVersion));
    // Either a freshly written file of the case's version, or a path in the test folder that was
    // never written.
    Start(CommandLineFor(c.fileVersion >= 0 ? WriteFirmware(static_cast<std::uint16_t>(c.fileVersion))
                                            : folder.PathOf("absent.bin")));
    // For OlderDevice this gives Next, Exit and the ready label, with no relaunch label added.
    Names expected(c.visible.begin(), c.visible.end());
    if (c.relaunch)
        expected.insert(kShownRelaunchLabel);
    EXPECT_EQ(VisibleStateControls(), expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Engine, StartState, ::testing::Values(
    StartCase{"OlderDevice", 0x1002, 0x1003, {"buttonNext", "buttonExit", "labelDeviceReady"}, false},
    StartCase{"NoDevice", -1, 0x1003, {"buttonExit", "labelDeviceNotFound"}, true},
    StartCase{"SameVersion", 0x1003, 0x1003, {"buttonExit", "labelUpdateNotNeeded"}, false},
    StartCase{"NoFile", 0x1002, -1, {"buttonExit", "labelFirmwareFileMissingOrCorrupt"}, true}),
    [](::testing::TestParamInfo<StartCase> const& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(MainControlStates, VersionsAreNotAvailableBeforeAFileIsRead)
{
    // Only a path that does not exist and no device, so neither version can be read.
    Start(CommandLineFor(folder.PathOf("absent.bin")));
    EXPECT_EQ(TextOf("labelDeviceFirmwareVersion"), "Device Firmware Version: N/A");
    EXPECT_EQ(TextOf("labelFileFirmwareVersion"), "File Firmware Version: N/A");
    // An empty text rather than "<absent>" shows the name label exists but holds nothing.
    EXPECT_EQ(TextOf("labelDeviceName"), "");
}

TEST_F(MainControlStates, VersionsAndNameOfTheDeviceFound)
{
    Plug(0x1002, "DJ-SIM");
    Start(CommandLineFor(WriteFirmware(0x1003)));
    TQ::StringT<> device, file;
    // Reads the versions straight from the engine, so the labels below are checked against the
    // engine's own strings.
    application->processor->GetUpdateEngineInterface()->GetFirmwareVersions(device, file);
    EXPECT_EQ(device.Narrow(), "1.2.0");
    EXPECT_EQ(file.Narrow(), "1.3.0");
    EXPECT_EQ(TextOf("labelDeviceFirmwareVersion"), "Device Firmware Version: 1.2.0");
    EXPECT_EQ(TextOf("labelFileFirmwareVersion"), "File Firmware Version: 1.3.0");
    // The label shows the plugged device's model name, not the file's default "DJ-FILE".
    EXPECT_EQ(TextOf("labelDeviceName"), "Device ID: DJ-SIM");
}

TEST_F(MainControlStates, TheReadyLabelsKeyIsItsOnlyEntry)
{
    Start(CommandLineFor(WriteFirmware(0x1003)));
    // Returns 0 for the ready label's LABEL key and 1 for the name label's LABEL_SEARCHING key. -1
    // means the control has no entry under that key.
    EXPECT_EQ(screen->FindStringIndexForControl("labelDeviceReady", "LABEL"), 0);
    EXPECT_EQ(screen->FindStringIndexForControl("labelDeviceName", "LABEL_SEARCHING"), 1);
    // -1 both for a control with no entries and for a key that the ready label lacks.
    EXPECT_EQ(screen->FindStringIndexForControl("buttonNext", "LABEL"), -1);
    EXPECT_EQ(screen->FindStringIndexForControl("labelDeviceReady", "TOOLTIP"), -1);
    std::string const ready = TextOf("labelDeviceReady");
    // kAdvanceReadyText must leave the ready label's text unchanged, because its LABEL key has
    // only the one entry.
    Send(application->GetDefaultNotificationCenter(), TQ::MainControlNotifications::kAdvanceReadyText);
    EXPECT_EQ(TextOf("labelDeviceReady"), ready);
}

}  // namespace
}  // namespace TQTest
