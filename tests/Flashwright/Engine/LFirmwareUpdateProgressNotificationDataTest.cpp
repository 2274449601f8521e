/*
 * Checks that Create stores the progress value, the remaining time and the automatic-estimate
 * flag, and that the getters return them; the third argument is not read back by any getter here.
 */
#include "Flashwright/Engine/LFirmwareUpdateProgressNotificationData.h"

#include <gtest/gtest.h>

namespace {

// The automatic-estimate flag is Create's fourth argument, not its third.
TEST(LFirmwareUpdateProgressNotificationData, KeepsItsValues)
{
    auto const engineRecord = LFirmwareUpdateProgressNotificationData::Create(0.25, 0, false, true);
    EXPECT_EQ(engineRecord->GetProgressValue(), 0.25);
    EXPECT_EQ(engineRecord->GetTimeRemainingMilliSecs(), 0);
    EXPECT_TRUE(engineRecord->IsUseAutoTimeRemaining());
    auto const other = LFirmwareUpdateProgressNotificationData::Create(1.0, 1234, true, false);
    EXPECT_EQ(other->GetTimeRemainingMilliSecs(), 1234);
    EXPECT_FALSE(other->IsUseAutoTimeRemaining());
}

}  // namespace
