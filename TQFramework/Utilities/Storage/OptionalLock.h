// A scoped lock over a mutex that may be absent: containers built without a mutex are for
// one thread and lock nothing.
#pragma once

#include "TQFramework/Utilities/Threading/Mutex.h"

namespace TQ {

class OptionalLock {
public:
    explicit OptionalLock(Mutex* mutex) : mMutex(mutex)
    {
        if (mMutex)
            mMutex->Acquire();
    }
    OptionalLock(OptionalLock const&) = delete;
    OptionalLock& operator=(OptionalLock const&) = delete;
    ~OptionalLock()
    {
        if (mMutex)
            mMutex->Release();
    }

private:
    Mutex* mMutex;
};

}  // namespace TQ
