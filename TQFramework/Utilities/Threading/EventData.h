// A set of 64 signal bits guarded by a mutex, with a condition variable to wait for them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"

namespace TQ {

class LEventData : public virtual LRefCountedObject {
public:
    enum EventWaitType {
        WaitAllManualReset = 0,   // all bits of the mask; nothing is cleared
        WaitAllAutoReset = 1,     // all bits of the mask; they are cleared
        WaitAnyClearLowest = 2,   // any bit of the mask; the lowest signalled bit is cleared
        WaitAllAutoResetToo = 3,  // as WaitAllAutoReset
    };

    // Signals the bits and wakes the waiters; false, changing nothing, for a zero mask.
    bool Release(std::uint64_t mask);
    // With `any`, whether some bit of the mask is signalled; without, whether all are.
    bool IsSignaled(std::uint64_t mask, bool any) const;
    // 0 (WaitAnyClearLowest: the number of the cleared bit) once the bits are signalled, Wait::TIMED_OUT
    // when the time ran out first, -1 for a zero mask.
    TQResult Wait(std::uint64_t mask, EventWaitType type, unsigned long milliseconds);

    void Lock() { mMutex.lock(); }
    void Unlock() { mMutex.unlock(); }

private:
    bool IsSignaledLocked(std::uint64_t mask, bool any) const;

    mutable std::recursive_mutex mMutex;
    std::condition_variable_any mSignaled;
    std::uint64_t mBits = 0;
};

}  // namespace TQ
