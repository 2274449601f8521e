// Events over KERNEL32 event objects.
#include "TQFramework/Utilities/Threading/Event.h"

#include <windows.h>

namespace TQ {

struct Event::Record {
    HANDLE event;
    volatile LONG waiters = 0;
};

Event::Event(bool autoReset) : mRecord(new Record{CreateEventW(nullptr, autoReset ? FALSE : TRUE, FALSE, nullptr)})
{
}

Event::~Event()
{
    // A handle must not be closed while a thread waits on it: let the waiters go first.
    while (HasWaiters()) {
        SetEvent(mRecord->event);
        SwitchToThread();
    }
    CloseHandle(mRecord->event);
}

bool Event::HasWaiters() const
{
    return InterlockedCompareExchange(&mRecord->waiters, 0, 0) != 0;
}

bool Event::Release()
{
    return SetEvent(mRecord->event) != 0;
}

bool Event::Reset()
{
    return ResetEvent(mRecord->event) != 0;
}

void* Event::GetHandle() const
{
    return mRecord->event;
}

TQResult Event::Wait(unsigned long milliseconds)
{
    InterlockedIncrement(&mRecord->waiters);
    DWORD const result = WaitForSingleObject(mRecord->event, static_cast<DWORD>(milliseconds));
    InterlockedDecrement(&mRecord->waiters);
    return static_cast<TQResult>(result);
}

}  // namespace TQ
