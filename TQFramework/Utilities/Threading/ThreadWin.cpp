// Threads over KERNEL32: created suspended, so priorities can be set before Execute lets the
// thread run.
#include "TQFramework/Utilities/Threading/Thread.h"

#include <windows.h>

#include <memory>

#include "TQFramework/ObjectBase/AtomicCounter.h"

namespace TQ {

namespace {
// What the new thread runs. It belongs to the thread, which deletes it when it starts.
struct StartBlock {
    Thread::Function function;
    void* argument;
    bool run = true;
};

DWORD WINAPI RunStartBlock(LPVOID parameter)
{
    std::unique_ptr<StartBlock> const start(static_cast<StartBlock*>(parameter));
    if (start->run)
        start->function(start->argument);
    return 0;
}
}  // namespace

struct Thread::Record {
    HANDLE handle = nullptr;
    DWORD id = 0;
    StartBlock* start = nullptr;  // only touched while the thread is suspended
    AtomicCounter started;
};

Thread::Thread(Function function, void* argument) : mRecord(new Record)
{
    mRecord->start = new StartBlock{function, argument};
    mRecord->handle = CreateThread(nullptr, 0, &RunStartBlock, mRecord->start, CREATE_SUSPENDED, &mRecord->id);
    if (!mRecord->handle) {
        delete mRecord->start;
        mRecord->start = nullptr;
    }
}

Thread::~Thread()
{
    if (!mRecord->handle)
        return;
    // A thread that was never started is let go without running, so it frees its start block.
    if (mRecord->started.SetValue(1) == 0) {
        mRecord->start->run = false;
        ResumeThread(mRecord->handle);
    }
    CloseHandle(mRecord->handle);
}

void Thread::Execute()
{
    if (mRecord->started.SetValue(1) == 0 && mRecord->handle)
        ResumeThread(mRecord->handle);
}

bool Thread::IsDead() const
{
    return mRecord->started.GetValue() != 0 && WaitForSingleObject(mRecord->handle, 0) == WAIT_OBJECT_0;
}

bool Thread::WaitForDeath(unsigned long milliseconds)
{
    if (mRecord->started.GetValue() == 0)
        return false;
    return WaitForSingleObject(mRecord->handle, static_cast<DWORD>(milliseconds)) == WAIT_OBJECT_0;
}

bool Thread::SetPriority(int priority)
{
    return SetThreadPriority(mRecord->handle, priority) != 0;
}

bool Thread::SetAutoPriorityBoostEnable(bool enable)
{
    // The Win32 flag disables the boost.
    return SetThreadPriorityBoost(mRecord->handle, enable ? FALSE : TRUE) != 0;
}

}  // namespace TQ
