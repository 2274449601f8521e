/*
 * Builds the updater's main screen. Initialize reads the last firmware folder from user settings
 * for the file dialog, registers for the engine's progress and outcome notifications, and binds
 * the required buttons, labels and progress bar into the state-control table. It then hooks up the
 * menu and takes the start state from the update processor. Menu commands are registered only once
 * a root window exists. Notifications go first to the screen's own handler and fall back to the
 * base control.
 */
#include "Flashwright/UI/MainControl.h"

#include "Flashwright/Engine/LFirmwareUpdateProgressNotificationData.h"
#include "Flashwright/UI/MainControlPlatform.h"
#include "Flashwright/UI/UpdateProcessorSource.h"
#include "TQFramework/Application/FileDialog.h"
#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/Label.h"
#include "TQFramework/Controls/MainMenu.h"
#include "TQFramework/Controls/ProgressBar.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/IniFileManager/IniFileManager.h"

namespace TQ {

namespace {

// User-settings key holding the folder the file dialog opens in.
constexpr char kLastFolderKey[] = "FirmwareLastFolderPath";
constexpr char kLabelKey[] = "LABEL";
constexpr char kReadyLabelName[] = "labelDeviceReady";

// The required children, in the order they are looked up; which state control each one is.
struct RequiredChild {
    char const* name;
    LMainControl::StateControl control;
};
// Looked up in this order, so the first missing child is the one the error names.
constexpr RequiredChild kRequiredLabels[] = {
    {"labelDeviceNotFound", LMainControl::kDeviceNotFoundLabel},
    {"labelUpdateNotNeeded", LMainControl::kUpdateNotNeededLabel},
    {"labelDriverIsTooOld", LMainControl::kDriverTooOldLabel},
    {"labelNoCommandLineParams", LMainControl::kNoCommandLineParamsLabel},
    {kReadyLabelName, LMainControl::kDeviceReadyLabel},
    {"labelUpdateInProcess", LMainControl::kUpdateInProcessLabel},
    {"labelFirmwareImageUploadComplete", LMainControl::kImageUploadCompleteLabel},
    {"labelFirmwareFileMissingOrCorrupt", LMainControl::kFileMissingOrCorruptLabel},
    {"labelFirmwareUpdateFailed", LMainControl::kUpdateFailedLabel},
    {"labelFirmwareUpdateSucceed", LMainControl::kUpdateSucceededLabel},
    {"labelRelaunchInstructionsWin", LMainControl::kWindowsRelaunchLabel},
    {"labelRelaunchInstructionsMac", LMainControl::kMacRelaunchLabel},
};

std::string MissingChildMessage(char const* name)
{
    return std::string("LMainControl couldn't find ") + name;
}

// The child of that name as a T; throws the null-pointer error naming it when it is missing or
// of another class.
template <class T>
RCPtr<T> RequireChild(LControl& parent, char const* name)
{
    // Downcast gives null both for a missing child and for one of another class, so both fail the
    // check.
    RCPtr<T> const child = RCPtr<T>::Downcast(parent.GetChild(name));
    TQ_CHECK_NULL(child, MissingChildMessage(name));
    return child;
}

}  // namespace

LMainControl::~LMainControl() = default;

// ---- Binding ----

TQResult LMainControl::Initialize()
{
    // A base failure returns before anything is bound or registered.
    TQResult const baseResult = LControl::Initialize();
    if (Result::Failed(baseResult))
        return baseResult;
    LFrameworkApp* const app = GetTheApp();
    StringT<> folder;
    app->GetTheIniFileManager().GetIniValueStr(app->GetIniFileHandle(kUserSettingsIniFile), kLastFolderKey,
                                               app->GetFolder(0), folder);
    mFileDialog = LFileDialog::Create(folder);
    // Must exist before the registrations below, which all go through mHandler.
    mHandler = LNotificationHandler<LMainControl>::Create(this);
    RegisterEngineNotifications();
    BindStateControls();
    AttachMenu();
    // Without a processor, the state is left as the bound controls have it.
    mProcessor = IUpdateProcessorSource::FromRunningApplication();
    if (!!mProcessor)
        SetUIStartupState(mProcessor->GetUIStartupState());
    return baseResult;
}

void LMainControl::RegisterEngineNotifications()
{
    // The same default centre the engine's Post broadcasts on, so its progress, completion and
    // failure arrive here.
    RCPtr<LNotificationDistributor> const centre = GetTheApp()->GetDefaultNotificationCenter();
    Register(&LMainControl::OnFirmwareUpdateFailed, centre, NID_FIRMWARE_UPDATE_FAILED);
    Register(&LMainControl::OnFirmwareUpdateComplete, centre, NID_FIRMWARE_UPDATE_COMPLETE);
    Register(&LMainControl::OnProgressUpdateReceived, centre, NID_FIRMWARE_UPDATE_PROGRESS);
    Register(&LMainControl::OnFirmwareImageUploadComplete, centre, MainControlNotifications::kImageUploadComplete);
    Register(&LMainControl::OnDeviceFirmwareVersionUpdated, centre, MainControlNotifications::kDeviceVersion);
    Register(&LMainControl::OnAdvanceUpdateText, centre, MainControlNotifications::kAdvanceReadyText);
}

void LMainControl::Register(Handler handler, RCPtr<LNotificationDistributor> const& distributor, char const* id)
{
    // A failed registration fails the result check instead of being ignored.
    TQ_CHECK_RESULT(mHandler->RegisterForNotification(handler, distributor, id, 0));
}

void LMainControl::BindStateControls()
{
    mExitButton = RequireChild<LButton>(*this, "buttonExit");
    // Both buttons share one click handler.
    Register(&LMainControl::OnButtonLeftClick, mExitButton, ControlNotifications::kLeftClick);
    mNextButton = RequireChild<LButton>(*this, "buttonNext");
    Register(&LMainControl::OnButtonLeftClick, mNextButton, ControlNotifications::kLeftClick);
    mStateControls[kExitButton] = mExitButton;
    mStateControls[kNextButton] = mNextButton;
    for (RequiredChild const& label : kRequiredLabels) {
        mStateControls[label.control] = RequireChild<LLabel>(*this, label.name);
        if (label.control == kDeviceReadyLabel)
            mReadyTextIndex = mReadyTextKeyIndex = FindStringIndexForControl(kReadyLabelName, kLabelKey);
    }
    mProgressBar = RequireChild<LProgressBar>(*this, "progressBar");
    mStateControls[kProgressBar] = mProgressBar;
}

// The menus ask this screen for their items' states before they open.
void LMainControl::AttachMenu()
{
    RCPtr<LMainMenu> const menu = RCPtr<LMainMenu>::Downcast(GetChild("mainMenu"));
    // The menu is optional; without it no item updater is attached.
    if (!menu)
        return;
    menu->AttachMenuItemUpdater(GetOrCreateMenuItemUpdater());
    MainControlPlatform::MirrorMenuBar(*menu);
}

void LMainControl::ProcessRootWindowAquired()
{
    LControl::ProcessRootWindowAquired();
    RCPtr<LRootWindow> const window = GetRootWindow();
    // The screen cannot work without a root window, so its absence throws.
    if (!window)
        TQ_THROW(RuntimeError, "No Root Window!");
    DisplayVersions();
    // The menu commands arrive through the root window, so they are registered only here.
    mHandler->RegisterForNotification(&LMainControl::OnMenuFileSelectFirmwareFile, window,
                                      MainControlNotifications::kMenuSelectFirmwareFile, 0);
    mHandler->RegisterForNotification(&LMainControl::OnMenuFileExitRequest, window,
                                      MainControlNotifications::kMenuExit, 0);
    mHandler->RegisterForNotification(&LMainControl::OnMenuOptionsAllowDowngrade, window,
                                      MainControlNotifications::kMenuAllowDowngrade, 0);
}

NotificationHandlerResultCode LMainControl::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                               ConstRCPtr<LNotification> const& notification)
{
    // The initialisation state is passed along; anything the own handler leaves unhandled goes to
    // the base control.
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LControl::HandleNotification(distributor, notification);
}

TQResult LMainControl::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                   NotificationIDText id)
{
    // mHandler is null before Initialize, so only the base unregisters then.
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LControl::ForceUnregisterNotification(distributor, id);
}

bool LMainControl::CanApplicationExit() const
{
    // No processor means nothing can be running, so exit is allowed.
    return !mProcessor || mProcessor->CanApplicationExit();
}

}  // namespace TQ
