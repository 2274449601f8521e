/*
 * Records the firmware-update notifications that reach the application's default notification
 * centre. Create registers a new recorder for the progress, complete and failed ids; notifications
 * then wait on the centre until Deliver flushes them. Each delivery lands in HandleNotification,
 * which appends "complete", "failed" or "progress" to the event list and, for progress, stores the
 * value in a parallel list. Endings counts the complete and failed entries.
 */
#include "tests/support/UpdateNotificationRecorder.h"

#include <algorithm>

#include "Flashwright/Engine/LFirmwareUpdateProgressNotificationData.h"
#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Notification/NotificationCenter.h"

TQ::RCPtr<UpdateNotificationRecorder> UpdateNotificationRecorder::Create()
{
    TQ::RCPtr<UpdateNotificationRecorder> recorder(new UpdateNotificationRecorder);
    TQ::RCPtr<TQ::LNotificationCenter> const centre = TQ::GetTheApp()->GetDefaultNotificationCenter();
    for (char const* id : {NID_FIRMWARE_UPDATE_PROGRESS, NID_FIRMWARE_UPDATE_COMPLETE, NID_FIRMWARE_UPDATE_FAILED})
        recorder->RegisterForNotification(TQ::RCPtr<TQ::LNotificationDistributor>(centre.Get()), id);
    return recorder;
}

void UpdateNotificationRecorder::Deliver() { TQ::GetTheApp()->GetDefaultNotificationCenter()->DeliverPendingNotifications(false); }

// This returns a copy, so later deliveries do not change a list the caller already holds.
std::vector<double> UpdateNotificationRecorder::ProgressValues() const { return mProgress; }

int UpdateNotificationRecorder::Endings() const
{
    return static_cast<int>(std::count_if(mEvents.begin(), mEvents.end(),
                                          [](std::string const& e) { return e == "complete" || e == "failed"; }));
}

TQ::NotificationHandlerResultCode UpdateNotificationRecorder::HandleNotification(
    TQ::RCPtr<TQ::LNotificationDistributor> const&, TQ::ConstRCPtr<TQ::LNotification> const& notification)
{
    std::string const name = notification->GetName().Narrow();
    if (name == NID_FIRMWARE_UPDATE_COMPLETE) {
        mEvents.push_back("complete");
    } else if (name == NID_FIRMWARE_UPDATE_FAILED) {
        mEvents.push_back("failed");
    } else {
        auto const* data = dynamic_cast<LFirmwareUpdateProgressNotificationData const*>(notification->GetData().Get());
        // Data of another type gives a null cast and is stored as -1.0, so a test can detect a
        // progress notification that carried no value.
        mProgress.push_back(data ? data->GetProgressValue() : -1.0);
        mEvents.push_back("progress");
    }
    return TQ::kNotificationHandled;
}
