// The updater's one screen, the root control of the main window (skin class
// "Flashwright.MainControl"): it binds the buttons, labels and progress bar its skin gives it,
// shows one of ten states, shows the device name and the device and file firmware versions,
// and follows the update engine's notifications, the Update and Exit buttons and the File and
// Options menus.
//
// The screen never talks to the device: it asks the update processor, which it takes from the
// application (IUpdateProcessorSource). The visibility of its fifteen state controls is its
// state; it keeps no state variable of its own.
//
// While an update runs (CanApplicationExit() false) File > Select Firmware File... and
// Options > Allow Downgrade are disabled in the menus and refused by their handlers: a file
// check would search and poll the device on this thread beside the worker's upload, and a
// re-applied state would show Update and Exit in the middle of it.
//
// User-interface thread only: the engine's notifications are posted by its worker and
// delivered here at the next periodic tick.
#pragma once

#include <array>

#include "Flashwright/Engine/LUpdateProcessor.h"
#include "TQFramework/Application/FileDialog.h"
#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/Label.h"
#include "TQFramework/Controls/ProgressBar.h"

namespace TQ {

namespace MainControlNotifications {
// Posted by nothing in the updater; handled for a producer that may post them on the default
// centre.
inline constexpr char const kImageUploadComplete[] = "NID_FIRMWARE_IMAGE_UPLOAD_COMPLETE";
inline constexpr char const kDeviceVersion[] = "NID_FIRMWARE_DEVICE_VERSION";
inline constexpr char const kAdvanceReadyText[] = "NID_ADVANCE_DEVICE_READY_TEXT";
// The menu commands, delivered by the menus to the root window.
inline constexpr char const kMenuSelectFirmwareFile[] = "NID_MENU_FILE_SELECT";
inline constexpr char const kMenuExit[] = "NID_MENU_FILE_EXIT_REQ";
inline constexpr char const kMenuAllowDowngrade[] = "NID_MENU_OPTIONS_ALLOW_DOWNGRADE";
}  // namespace MainControlNotifications

class LMainControl : public LControl {
public:
    // The skin class name the application registers the screen under.
    static constexpr char const kClassName[] = "Flashwright.MainControl";

    // The screen's states: the first eight are the processor's start states by number.
    enum class ScreenState {
        ReadyToUpdate,
        DeviceNotFound,
        UpdateNotNeeded,
        FirmwareFileMissingOrCorrupt,
        UpdateInProcess,
        DriverIsTooOld,
        NoCommandLineParams,
        FirmwareUpdateFailed,
        FirmwareImageUploadComplete,
        FirmwareUpdateComplete,
    };

    // The fifteen controls the states show and hide, in the order every state sets them.
    enum StateControl {
        kNextButton,
        kExitButton,
        kDeviceNotFoundLabel,
        kUpdateNotNeededLabel,
        kDeviceReadyLabel,
        kUpdateInProcessLabel,
        kFileMissingOrCorruptLabel,
        kUpdateFailedLabel,
        kUpdateSucceededLabel,
        kWindowsRelaunchLabel,
        kMacRelaunchLabel,
        kProgressBar,
        kImageUploadCompleteLabel,
        kDriverTooOldLabel,
        kNoCommandLineParamsLabel,
        kStateControlCount
    };

    LMainControl(RCPtr<LControl> const& parent, StringT<> const& name) : LControl(parent, name) {}

    // Displays the versions and registers for the three menu commands on the root window.
    // Throws "No Root Window!" without one.
    void ProcessRootWindowAquired() override;
    // Sets the check mark of Allow Downgrade from the engine, and disables Select Firmware
    // File... and Allow Downgrade while an update runs. 0.
    TQResult UpdateMenuItemState(ConstRCPtr<LMenuDescriptor> const& menu, unsigned long index,
                                 StringT<> const& command, MenuItemState& state) const override;
    ~LMainControl() override;
    // Binds the screen and applies the processor's start state; the base's failure at once. A
    // required child the skin lacks throws the null-pointer error naming it; a failed
    // registration throws the failed-result exception.
    TQResult Initialize() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;

    // Applies the start state with that number (0 to 7); any other number changes nothing.
    void SetUIStartupState(LUpdateProcessor::UIStartupState state);
    void SetDeviceNotFoundState() { ApplyState(ScreenState::DeviceNotFound); }
    void SetReadyToUpdateState() { ApplyState(ScreenState::ReadyToUpdate); }
    void SetUpdateNotNeededState() { ApplyState(ScreenState::UpdateNotNeeded); }
    void SetFirmwareFileMissingOrCorruptState() { ApplyState(ScreenState::FirmwareFileMissingOrCorrupt); }
    void SetUpdateInProcessState() { ApplyState(ScreenState::UpdateInProcess); }
    void SetDriverIsTooOldState() { ApplyState(ScreenState::DriverIsTooOld); }
    void SetNoCommandLineParamsState() { ApplyState(ScreenState::NoCommandLineParams); }
    void SetFirmwareUpdateFailedState() { ApplyState(ScreenState::FirmwareUpdateFailed); }
    void SetFirmwareImageUploadCompleteState() { ApplyState(ScreenState::FirmwareImageUploadComplete); }
    void SetFirmwareUpdateCompleteState() { ApplyState(ScreenState::FirmwareUpdateComplete); }

    // Refreshes the device-name label and the two version labels from the engine.
    void DisplayVersions();
    // The position of the key in the string table of the child label of that name, in the
    // table's key order; -1 when there is no such label or key.
    long FindStringIndexForControl(StringT<> const& childName, StringT<> const& key) const;
    // True unless the engine reports an update in progress (also without a processor).
    bool CanApplicationExit() const;

    // The controls each state shows, as bits of StateControl; the relaunch label is the one
    // this build shows.
    static unsigned GetVisibleControls(ScreenState state);

private:
    using Handler = NotificationHandlerResultCode (LMainControl::*)(RCPtr<LNotificationDistributor> const&,
                                                                    ConstRCPtr<LNotification> const&);

    void ApplyState(ScreenState state);
    void BindStateControls();
    void AttachMenu();
    void RegisterEngineNotifications();
    void Register(Handler handler, RCPtr<LNotificationDistributor> const& distributor, char const* id);
    // The label child of that name, or null.
    RCPtr<LLabel> FindLabel(StringT<> const& name);
    void ShowFormattedLabel(char const* name, StringT<> const& value);
    bool IsUpdateRunning() const { return !CanApplicationExit(); }
    static void PostExitRequest();
    void SelectFirmwareFile(StringT<> const& path);

    NotificationHandlerResultCode OnFirmwareUpdateFailed(RCPtr<LNotificationDistributor> const&,
                                                         ConstRCPtr<LNotification> const&);
    NotificationHandlerResultCode OnFirmwareUpdateComplete(RCPtr<LNotificationDistributor> const&,
                                                           ConstRCPtr<LNotification> const&);
    NotificationHandlerResultCode OnProgressUpdateReceived(RCPtr<LNotificationDistributor> const&,
                                                           ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnFirmwareImageUploadComplete(RCPtr<LNotificationDistributor> const&,
                                                                ConstRCPtr<LNotification> const&);
    NotificationHandlerResultCode OnDeviceFirmwareVersionUpdated(RCPtr<LNotificationDistributor> const&,
                                                                 ConstRCPtr<LNotification> const&);
    NotificationHandlerResultCode OnAdvanceUpdateText(RCPtr<LNotificationDistributor> const&,
                                                      ConstRCPtr<LNotification> const&);
    NotificationHandlerResultCode OnButtonLeftClick(RCPtr<LNotificationDistributor> const& distributor,
                                                    ConstRCPtr<LNotification> const&);
    NotificationHandlerResultCode OnMenuFileSelectFirmwareFile(RCPtr<LNotificationDistributor> const&,
                                                               ConstRCPtr<LNotification> const&);
    NotificationHandlerResultCode OnMenuFileExitRequest(RCPtr<LNotificationDistributor> const&,
                                                        ConstRCPtr<LNotification> const&);
    NotificationHandlerResultCode OnMenuOptionsAllowDowngrade(RCPtr<LNotificationDistributor> const&,
                                                              ConstRCPtr<LNotification> const&);

    RCPtr<LNotificationHandler<LMainControl>> mHandler;
    std::array<RCPtr<LControl>, kStateControlCount> mStateControls;
    RCPtr<LButton> mExitButton;
    RCPtr<LButton> mNextButton;
    RCPtr<LProgressBar> mProgressBar;
    RCPtr<LUpdateProcessor> mProcessor;
    RCPtr<LFileDialog> mFileDialog;
    long mReadyTextIndex = -1;
    long mReadyTextKeyIndex = -1;
};

}  // namespace TQ
