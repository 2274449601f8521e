/*
 * Keeps 64 signal bits under a recursive mutex. Release ORs bits in and wakes every waiter; Wait
 * sleeps on the condition variable until its own test of the bits holds, then clears bits by its
 * wait type. The mutex is recursive, so a thread holding Lock can still call the other methods.
 */
#include "TQFramework/Utilities/Threading/EventData.h"

#include <chrono>

#include "TQFramework/Utilities/Threading/Wait.h"

namespace TQ {

bool LEventData::Release(std::uint64_t mask)
{
    if (mask == 0)
        return false;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mBits |= mask;
    // Every waiter re-tests its own condition: a manual-reset signal lets all of them go, an
    // automatic one only the first.
    mSignaled.notify_all();
    return true;
}

bool LEventData::IsSignaled(std::uint64_t mask, bool any) const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return IsSignaledLocked(mask, any);
}

bool LEventData::IsSignaledLocked(std::uint64_t mask, bool any) const
{
    return any ? (mBits & mask) != 0 : (mBits & mask) == mask;
}

TQResult LEventData::Wait(std::uint64_t mask, EventWaitType type, unsigned long milliseconds)
{
    if (mask == 0)
        return -1;
    bool const any = type == WaitAnyClearLowest;
    std::unique_lock<std::recursive_mutex> lock(mMutex);
    auto const signaled = [this, mask, any] { return IsSignaledLocked(mask, any); };
    // The predicate absorbs spurious wakeups, and wait_for returns it at the deadline, so bits set
    // just in time still count.
    if (milliseconds == Wait::INFINITE_WAIT)
        mSignaled.wait(lock, signaled);
    else if (!mSignaled.wait_for(lock, std::chrono::milliseconds(milliseconds), signaled))
        return Wait::TIMED_OUT;

    if (type == WaitAnyClearLowest) {
        TQResult bit = 0;
        // Ends because the predicate found a set bit; with mBits 0b0110 it returns 1 and leaves
        // 0b0100.
        while ((mBits & (std::uint64_t{1} << bit)) == 0)
            ++bit;
        mBits &= ~(std::uint64_t{1} << bit);
        return bit;
    }
    if (type != WaitAllManualReset)
        mBits &= ~mask;
    return 0;
}

}  // namespace TQ
