// Events over the framework's signal bits: one bit, waited for with the event's reset rule.
#include "TQFramework/Utilities/Threading/Event.h"

#include <thread>

#include "TQFramework/ObjectBase/AtomicCounter.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Utilities/Threading/EventData.h"

namespace TQ {

struct Event::Record {
    explicit Record(LEventData::EventWaitType type) : waitType(type) {}

    AtomicCounter waiters;
    RCPtr<LEventData> data{new LEventData};
    std::uint64_t const mask = 1;
    LEventData::EventWaitType const waitType;
};

Event::Event(bool autoReset)
    : mRecord(new Record(autoReset ? LEventData::WaitAllAutoReset : LEventData::WaitAllManualReset))
{
}

Event::~Event()
{
    while (HasWaiters()) {
        mRecord->data->Release(mRecord->mask);
        std::this_thread::yield();
    }
}

bool Event::HasWaiters() const
{
    return mRecord->waiters.GetValue() != 0;
}

bool Event::Release()
{
    return mRecord->data->Release(mRecord->mask);
}

TQResult Event::Wait(unsigned long milliseconds)
{
    mRecord->waiters.Increment();
    // The waiter's own reference keeps the signal bits alive if the event goes meanwhile.
    RCPtr<LEventData> const data = mRecord->data;
    TQResult const result = data->Wait(mRecord->mask, mRecord->waitType, milliseconds);
    mRecord->waiters.Decrement();
    return result;
}

}  // namespace TQ
