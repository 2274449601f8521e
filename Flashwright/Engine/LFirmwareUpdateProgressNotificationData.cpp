/*
 * Allocates the record behind a counted pointer. The two flags are passed on in the constructor's
 * order, useAutoTimeRemaining first.
 */
#include "Flashwright/Engine/LFirmwareUpdateProgressNotificationData.h"

TQ::RCPtr<LFirmwareUpdateProgressNotificationData> LFirmwareUpdateProgressNotificationData::Create(
    double progress, long timeRemainingMs, bool flag, bool useAutoTimeRemaining)
{
    return TQ::RCPtr<LFirmwareUpdateProgressNotificationData>(
        new LFirmwareUpdateProgressNotificationData(progress, timeRemainingMs, useAutoTimeRemaining, flag));
}
