// Recursive mutex and its scoped lock.
//
// Header-only, so that header-only containers can lock without linking the runtime library.
#pragma once

#include <mutex>

namespace TQ {

// The thread that holds the mutex may take it again; each Acquire needs its own Release.
class Mutex {
public:
    Mutex() = default;
    Mutex(Mutex const&) = delete;
    Mutex& operator=(Mutex const&) = delete;
    // Virtual so that an owner may delete a mutex it created through a Mutex pointer.
    virtual ~Mutex() = default;

    void Acquire() { mMutex.lock(); }
    void Release() { mMutex.unlock(); }

private:
    std::recursive_mutex mMutex;
};

// Holds the mutex for the lifetime of the lock object.
class AutoLock {
public:
    explicit AutoLock(Mutex& mutex) : mMutex(&mutex) { mMutex->Acquire(); }
    AutoLock(AutoLock const&) = delete;
    AutoLock& operator=(AutoLock const&) = delete;
    ~AutoLock() { mMutex->Release(); }

private:
    Mutex* mMutex;
};

}  // namespace TQ
