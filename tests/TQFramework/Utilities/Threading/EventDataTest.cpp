/*
 * Tests LEventData, a 64-bit mask of signal bits. Release sets bits, and Wait takes a mask and a
 * mode: the "any" mode clears the lowest signalled bit of the mask and returns its index, while
 * the "all" modes return 0 only once every bit of the mask is set. A timeout of 0 turns Wait into
 * a poll that returns Wait::TIMED_OUT.
 */
#include "TQFramework/Utilities/Threading/EventData.h"

#include <gtest/gtest.h>

#include <thread>

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Utilities/Threading/Wait.h"

namespace TQ {
namespace {

TEST(LEventData, WaitForAnyClearsTheLowestSignalledBit)
{
    LEventData data;
    data.Release(0b1010);
    // 0b1010 has bits 1 and 3 set; bit 1 is the lowest, so it is cleared and 1 is returned, and
    // bit 3 stays set for the next wait.
    EXPECT_EQ(data.Wait(0b1111, LEventData::WaitAnyClearLowest, 0), 1);
    EXPECT_TRUE(data.IsSignaled(0b1000, false));
    EXPECT_FALSE(data.IsSignaled(0b0010, true));
    EXPECT_EQ(data.Wait(0b1111, LEventData::WaitAnyClearLowest, 0), 3);
    EXPECT_EQ(data.Wait(0b1111, LEventData::WaitAnyClearLowest, 0), Wait::TIMED_OUT);
}

TEST(LEventData, WaitForAllWaitsForEveryBitOfTheMask)
{
    LEventData data;
    data.Release(0b01);
    EXPECT_EQ(data.Wait(0b11, LEventData::WaitAllAutoReset, 0), Wait::TIMED_OUT);
    data.Release(0b10);
    EXPECT_EQ(data.Wait(0b11, LEventData::WaitAllManualReset, 0), 0);
    EXPECT_TRUE(data.IsSignaled(0b11, false));
    // WaitAllAutoResetToo clears the bits it waited for, as the IsSignaled check that follows
    // shows.
    EXPECT_EQ(data.Wait(0b11, LEventData::WaitAllAutoResetToo, 0), 0);
    EXPECT_FALSE(data.IsSignaled(0b11, true));
}

TEST(LEventData, TheHighestBitWorks)
{
    LEventData data;
    std::uint64_t const top = std::uint64_t{1} << 63;
    data.Release(top);
    // Bit 63 is found even though the mask also holds bit 0, which is not signalled.
    EXPECT_EQ(data.Wait(top | 1, LEventData::WaitAnyClearLowest, 0), 63);
}

TEST(LEventData, AZeroMaskDoesNothing)
{
    LEventData data;
    EXPECT_FALSE(data.Release(0));
    // With a zero mask Release returns false, and Wait returns -1 at once even with an infinite
    // timeout.
    EXPECT_EQ(data.Wait(0, LEventData::WaitAllAutoReset, Wait::INFINITE_WAIT), -1);
}

TEST(LEventData, ReleaseFromAnotherThread)
{
    RCPtr<LEventData> const data(new LEventData);
    // The lambda copies the RCPtr, which keeps the event alive on the releasing thread.
    std::thread releaser([data] { data->Release(0b100); });
    EXPECT_EQ(data->Wait(0b100, LEventData::WaitAllAutoReset, Wait::INFINITE_WAIT), 0);
    releaser.join();
}

}  // namespace
}  // namespace TQ
