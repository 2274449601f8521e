// What the screen does with the engine's notifications, its two buttons and its menu commands.
#include "Flashwright/UI/MainControl.h"

#include "Flashwright/Engine/LFirmwareUpdateProgressNotificationData.h"
#include "Flashwright/UI/UpdateProcessorSource.h"
#include "TQFramework/Application/AutoWaitCursor.h"
#include "TQFramework/Application/FileDialog.h"
#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/Label.h"
#include "TQFramework/Controls/MenuItemState.h"
#include "TQFramework/Controls/ProgressBar.h"

namespace TQ {

namespace {

// String-table id of the file dialog's title, looked up in the application's string table when the
// dialog opens.
constexpr char kDialogTitleID[] = "SELECT_FIRMWARE_FILE_DIALOG_TITLE";
// Bar-separated pairs of shown text and pattern: firmware images first, then every file.
constexpr char kFirmwareFilter[] = "Firmware Files (*.bin)|*.bin|All files (*.*)|*.*";
constexpr char kFirmwareExtension[] = "*.bin";
constexpr char kSearchingStatus[] = "Searching for Device...";
// Key in the device-name label's own string table of the text that label shows while
// SelectFirmwareFile searches.
constexpr char kSearchingTextKey[] = "LABEL_SEARCHING";

}  // namespace

// ---- Engine notifications ----

NotificationHandlerResultCode LMainControl::OnFirmwareUpdateFailed(RCPtr<LNotificationDistributor> const&,
                                                                   ConstRCPtr<LNotification> const&)
{
    // Shows the failed label with Exit and this build's relaunch text; ApplyState also switches
    // the bar's time estimate off.
    SetFirmwareUpdateFailedState();
    return kNotificationHandled;
}

NotificationHandlerResultCode LMainControl::OnFirmwareUpdateComplete(RCPtr<LNotificationDistributor> const&,
                                                                     ConstRCPtr<LNotification> const&)
{
    // Shows the succeeded label with Exit; as this is not the in-process state, the bar's time
    // estimate is switched off too.
    SetFirmwareUpdateCompleteState();
    return kNotificationHandled;
}

NotificationHandlerResultCode LMainControl::OnProgressUpdateReceived(RCPtr<LNotificationDistributor> const&,
                                                                     ConstRCPtr<LNotification> const& notification)
{
    // Data of another type, or none, downcasts to null: the bar is then left alone and only the
    // state is applied.
    RCPtr<LFirmwareUpdateProgressNotificationData> const progress =
        RCPtr<LFirmwareUpdateProgressNotificationData>::Downcast(notification->GetData());
    if (!!progress) {
        mProgressBar->SetValue(progress->GetProgressValue());
        // An explicit time is given to the bar only when the engine sends one; with auto on, the
        // bar makes its own estimate.
        if (!progress->IsUseAutoTimeRemaining())
            mProgressBar->SetSecondsRemaining(static_cast<int>(progress->GetTimeRemainingMilliSecs()));
        // Set on every record, after any explicit value, so a switch from off to on restarts the
        // bar's average.
        mProgressBar->SetUseAutoSecondsRemaining(progress->IsUseAutoTimeRemaining());
    }
    // Re-applied on every record, so the first record is what hides Update and Exit and shows the
    // bar.
    SetUpdateInProcessState();
    return kNotificationHandled;
}

NotificationHandlerResultCode LMainControl::OnFirmwareImageUploadComplete(RCPtr<LNotificationDistributor> const&,
                                                                          ConstRCPtr<LNotification> const&)
{
    // Neither Update nor Exit is visible in this state, so the user can neither start nor leave
    // until the next notification.
    SetFirmwareImageUploadCompleteState();
    return kNotificationHandled;
}

NotificationHandlerResultCode LMainControl::OnDeviceFirmwareVersionUpdated(RCPtr<LNotificationDistributor> const&,
                                                                           ConstRCPtr<LNotification> const&)
{
    // Refreshes the device name and both version labels from the engine.
    DisplayVersions();
    return kNotificationHandled;
}

// ---- Buttons ----

NotificationHandlerResultCode LMainControl::OnButtonLeftClick(RCPtr<LNotificationDistributor> const& distributor,
                                                              ConstRCPtr<LNotification> const&)
{
    // Both buttons share this handler and the distributor tells them apart; a click from any other
    // distributor is ignored but still reported handled.
    if (distributor == RCPtr<LNotificationDistributor>(mNextButton)) {
        // The worker refuses a second update while one runs, so a second click starts nothing.
        mProcessor = IUpdateProcessorSource::FromRunningApplication();
        if (!!mProcessor)
            mProcessor->StartUpdate();
    } else if (distributor == RCPtr<LNotificationDistributor>(mExitButton)) {
        // Goes through the same broadcast as File > Exit, so the application decides whether to
        // close.
        PostExitRequest();
    }
    return kNotificationHandled;
}

void LMainControl::PostExitRequest()
{
    // Broadcast with no data on the default centre; the Windows application base handles this id
    // and ignores it while its AllowApplicationExit returns false.
    GetTheApp()->GetDefaultNotificationCenter()->PostForBroadcast(LFrameworkApp::kExitRequestID,
                                                                  RCPtr<LRefCountedObject>());
}

// ---- Menus ----

TQResult LMainControl::UpdateMenuItemState(ConstRCPtr<LMenuDescriptor> const&, unsigned long,
                                           StringT<> const& command, MenuItemState& state) const
{
    // Commands are compared as text; any command other than these two keeps the state the menu
    // passed in.
    bool const allowDowngrade = command == MainControlNotifications::kMenuAllowDowngrade;
    // Without a processor the check mark is left as the menu gave it.
    if (allowDowngrade && !!mProcessor)
        state.checked = mProcessor->GetUpdateEngineInterface()->IsAllowDowngrade();
    // The menu keeps the state given here: both items are enabled again once the update ends.
    if (allowDowngrade || command == MainControlNotifications::kMenuSelectFirmwareFile)
        state.enabled = !IsUpdateRunning();
    // OK for every command, including those this screen does not own.
    return Result::OK;
}

NotificationHandlerResultCode LMainControl::OnMenuFileExitRequest(RCPtr<LNotificationDistributor> const&,
                                                                  ConstRCPtr<LNotification> const&)
{
    // Same path as the Exit button.
    PostExitRequest();
    return kNotificationHandled;
}

// The versions are not compared again: the state is re-applied as the processor holds it.
NotificationHandlerResultCode LMainControl::OnMenuOptionsAllowDowngrade(RCPtr<LNotificationDistributor> const&,
                                                                        ConstRCPtr<LNotification> const&)
{
    // Refused mid-update: re-applying the start state would show Update and Exit over the progress
    // bar.
    if (!mProcessor || IsUpdateRunning())
        return kNotificationHandled;
    RCPtr<LUpdateEngineInterface> const engine = mProcessor->GetUpdateEngineInterface();
    // The check mark follows on the menu's next query, since UpdateMenuItemState reads the flag
    // from the engine.
    engine->SetAllowDowngrade(!engine->IsAllowDowngrade());
    // A start-state number above 7 leaves the screen unchanged.
    SetUIStartupState(mProcessor->GetUIStartupState());
    return kNotificationHandled;
}

NotificationHandlerResultCode LMainControl::OnMenuFileSelectFirmwareFile(RCPtr<LNotificationDistributor> const&,
                                                                         ConstRCPtr<LNotification> const&)
{
    if (!mProcessor || IsUpdateRunning())
        return kNotificationHandled;
    StringT<> const title = LFrameworkApp::GetAppStringTableEntry(kDialogTitleID);
    // A cancelled or failed dialog skips the search but still re-applies the start state below.
    if (Result::Succeeded(mFileDialog->FileOpenDoModal(kFirmwareFilter, kFirmwareExtension, title, false)))
        SelectFirmwareFile(mFileDialog->GetFileName());
    // After a chosen file this replaces the searching screen that SelectFirmwareFile drew with the
    // processor's state for the new file.
    SetUIStartupState(mProcessor->GetUIStartupState());
    return kNotificationHandled;
}

// The search takes up to ten seconds on this thread: the searching screen is drawn first, and
// the wait cursor shows meanwhile.
void LMainControl::SelectFirmwareFile(StringT<> const& path)
{
    // Without the device-name label the searching screen is skipped, but the search still runs.
    RCPtr<LLabel> const nameLabel = FindLabel("labelDeviceName");
    if (!!nameLabel) {
        nameLabel->SetControlText(nameLabel->GetStringTableEntry(kSearchingTextKey));
        // The not-found state gives Exit and the relaunch text; hiding its own label right after
        // leaves the searching text as the only message.
        SetDeviceNotFoundState();
        mStateControls[kDeviceNotFoundLabel]->SetVisible(false);
        // Drawn now, because the search blocks this thread and the screen would not repaint until
        // it returns.
        if (RCPtr<LRootWindow> const window = GetRootWindow(); !!window)
            window->RedrawWindow();
    }
    // The wait cursor lasts to the end of the scope, through the search and the version refresh.
    Cursors::AutoWaitCursor const wait(kSearchingStatus);
    // mProcessor is non-null here: the only caller returns early without one.
    mProcessor->SetFirmwareFile(path);
    DisplayVersions();
}

}  // namespace TQ
