// The engine's pauses (between device searches, between handshakes) go through this clock:
// the program waits in real time, tests substitute one that only records the pauses.
#pragma once

#include <cstdint>

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"

class LWaitClock : public virtual TQ::LRefCountedObject {
public:
    static TQ::RCPtr<LWaitClock> CreateRealTime();

    virtual void Sleep(std::uint32_t milliseconds) = 0;
};
