// The data of every "NID_FIRMWARE_UPDATE_PROGRESS" notification: how far the upload has come.
#pragma once

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"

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
