// The ten states as one table: which of the fifteen state controls each shows.
#include "Flashwright/UI/MainControl.h"

#include "Flashwright/UI/MainControlPlatform.h"
#include "TQFramework/Controls/ProgressBar.h"

namespace TQ {

namespace {

using Screen = LMainControl::ScreenState;

constexpr unsigned Bit(LMainControl::StateControl control)
{
    return 1u << control;
}

// Stands for the relaunch label of this build in the table.
constexpr unsigned kRelaunch = 1u << LMainControl::kStateControlCount;

struct StateRow {
    Screen state;
    unsigned visible;
};

// clang-format off
constexpr StateRow kStates[] = {
    {Screen::ReadyToUpdate, Bit(LMainControl::kNextButton) | Bit(LMainControl::kExitButton) |
                            Bit(LMainControl::kDeviceReadyLabel)},
    {Screen::DeviceNotFound, Bit(LMainControl::kExitButton) | Bit(LMainControl::kDeviceNotFoundLabel) | kRelaunch},
    {Screen::UpdateNotNeeded, Bit(LMainControl::kExitButton) | Bit(LMainControl::kUpdateNotNeededLabel)},
    {Screen::FirmwareFileMissingOrCorrupt, Bit(LMainControl::kExitButton) |
                                           Bit(LMainControl::kFileMissingOrCorruptLabel) | kRelaunch},
    {Screen::UpdateInProcess, Bit(LMainControl::kUpdateInProcessLabel) | Bit(LMainControl::kProgressBar)},
    {Screen::DriverIsTooOld, Bit(LMainControl::kExitButton) | Bit(LMainControl::kDriverTooOldLabel)},
    {Screen::NoCommandLineParams, Bit(LMainControl::kExitButton) | Bit(LMainControl::kNoCommandLineParamsLabel)},
    {Screen::FirmwareUpdateFailed, Bit(LMainControl::kExitButton) | Bit(LMainControl::kUpdateFailedLabel) |
                                   kRelaunch},
    {Screen::FirmwareImageUploadComplete, Bit(LMainControl::kImageUploadCompleteLabel)},
    {Screen::FirmwareUpdateComplete, Bit(LMainControl::kExitButton) | Bit(LMainControl::kUpdateSucceededLabel)},
};
// clang-format on

}  // namespace

unsigned LMainControl::GetVisibleControls(ScreenState state)
{
    for (StateRow const& row : kStates) {
        if (row.state != state)
            continue;
        unsigned const relaunch = (row.visible & kRelaunch) ? Bit(MainControlPlatform::kShownRelaunchLabel) : 0;
        return (row.visible & ~kRelaunch) | relaunch;
    }
    return 0;
}

void LMainControl::SetUIStartupState(LUpdateProcessor::UIStartupState state)
{
    if (state >= LUpdateProcessor::ReadyToUpdate && state <= LUpdateProcessor::FirmwareUpdateFailed)
        ApplyState(static_cast<ScreenState>(state));
}

// Each update's estimate of the time remaining starts afresh: the bar restarts its average only
// when its estimate is switched on from off, and the engine asks for it on every record.
void LMainControl::ApplyState(ScreenState state)
{
    unsigned const visible = GetVisibleControls(state);
    for (int control = 0; control < kStateControlCount; ++control)
        mStateControls[control]->SetVisible((visible & Bit(static_cast<StateControl>(control))) != 0);
    if (state != ScreenState::UpdateInProcess)
        mProgressBar->SetUseAutoSecondsRemaining(false);
}

}  // namespace TQ
