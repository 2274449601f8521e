// The engine's pause clock held shut: the engine stops in its first pause until the test opens
// the gate, so the test can look at what holds while an update has begun; every pause is
// recorded, and once open the pauses pass at once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Flashwright/Engine/WaitClock.h"

class GateClock : public LWaitClock {
public:
    void Sleep(std::uint32_t milliseconds) override
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mSleeps.push_back(milliseconds);
        mEntered = true;
        mChanged.notify_all();
        mChanged.wait(lock, [this] { return mOpen; });
    }
    void WaitUntilPaused()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mChanged.wait(lock, [this] { return mEntered; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mOpen = true;
        mChanged.notify_all();
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::vector<std::uint32_t> mSleeps;
    bool mEntered = false;
    bool mOpen = false;
};
