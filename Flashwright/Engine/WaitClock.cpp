/*
 * Supplies the real-time clock, whose Sleep blocks the calling thread for the given milliseconds.
 */
#include "Flashwright/Engine/WaitClock.h"

#include <chrono>
#include <thread>

namespace {
class RealTimeClock : public LWaitClock {
public:
    void Sleep(std::uint32_t milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};
}  // namespace

TQ::RCPtr<LWaitClock> LWaitClock::CreateRealTime() { return TQ::RCPtr<LWaitClock>(new RealTimeClock); }
