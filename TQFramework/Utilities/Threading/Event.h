// A waitable signal with manual or automatic reset. An automatic-reset event lets one Wait
// through per Release; a manual-reset event stays signalled.
#pragma once

#include <memory>

#include "TQFramework/Defs/Types/TQResult.h"

namespace TQ {

class Event {
public:
    explicit Event(bool autoReset);
    Event(Event const&) = delete;
    Event& operator=(Event const&) = delete;
    // Lets go every thread that still waits; no other thread may call Release meanwhile.
    virtual ~Event();

    bool Release();
    // 0 when signalled, Wait::TIMED_OUT when `milliseconds` ran out first.
    TQResult Wait(unsigned long milliseconds);
    // Whether some thread is inside Wait now.
    bool HasWaiters() const;

#ifdef _WIN32
    // The Win32 event, for OVERLAPPED records.
    void* GetHandle() const;
    bool Reset();
#endif

private:
    struct Record;
    std::unique_ptr<Record> mRecord;
};

}  // namespace TQ
