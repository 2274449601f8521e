// The engine's notifications, posted for broadcast on the application's default centre, and
// the data of the progress notification: how far the upload has come.
#pragma once

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"

// After each block, with an LFirmwareUpdateProgressNotificationData.
inline constexpr char NID_FIRMWARE_UPDATE_PROGRESS[] = "NID_FIRMWARE_UPDATE_PROGRESS";
// At the end of an update, without data: the device runs the new image, or the update failed.
inline constexpr char NID_FIRMWARE_UPDATE_COMPLETE[] = "NID_FIRMWARE_UPDATE_COMPLETE";
inline constexpr char NID_FIRMWARE_UPDATE_FAILED[] = "NID_FIRMWARE_UPDATE_FAILED";

class LFirmwareUpdateProgressNotificationData : public virtual TQ::LRefCountedObject {
public:
    // Note the order: the record's flag fields are (useAutoTimeRemaining, flag).
    static TQ::RCPtr<LFirmwareUpdateProgressNotificationData> Create(double progress, long timeRemainingMs, bool flag,
                                                                      bool useAutoTimeRemaining);

    // The fraction done, 0.0 to 1.0.
    double GetProgressValue() const { return mProgress; }
    long GetTimeRemainingMilliSecs() const { return mTimeRemainingMs; }
    // When true the receiver estimates the time remaining itself.
    bool IsUseAutoTimeRemaining() const { return mUseAutoTimeRemaining; }

private:
    LFirmwareUpdateProgressNotificationData(double progress, long timeRemainingMs, bool useAutoTimeRemaining,
                                            bool flag)
        : mProgress(progress), mTimeRemainingMs(timeRemainingMs), mUseAutoTimeRemaining(useAutoTimeRemaining), mFlag(flag)
    {
    }

    double mProgress;
    long mTimeRemainingMs;
    bool mUseAutoTimeRemaining;
    bool mFlag;  // carried for the record's senders; no receiver reads it
};
