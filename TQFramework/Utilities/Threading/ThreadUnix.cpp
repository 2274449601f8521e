// Threads over the standard thread library (POSIX threads), with a monotonic clock for the
// timed wait for a thread's end.
#include "TQFramework/Utilities/Threading/Thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "TQFramework/ObjectBase/AtomicCounter.h"
#include "TQFramework/Utilities/Threading/Mutex.h"
#include "TQFramework/Utilities/Threading/Wait.h"

namespace TQ {

namespace {
// Shared by the thread and its owner, so a thread that outlives its Thread object still has it.
struct Completion {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};
}  // namespace

struct Thread::Record {
    Record(Function f, void* a) : function(f), argument(a) {}

    Function function;
    void* argument;
    AtomicCounter started;
    std::shared_ptr<Completion> completion = std::make_shared<Completion>();
    std::thread thread;
    std::atomic<bool> dead{false};
    // Lets one caller at a time join, and keeps Execute apart from the join.
    Mutex joinMutex;
};

Thread::Thread(Function function, void* argument) : mRecord(new Record(function, argument))
{
}

Thread::~Thread()
{
    WaitForDeath(60000);
    AutoLock lock(mRecord->joinMutex);
    if (mRecord->thread.joinable())
        mRecord->thread.detach();
}

void Thread::Execute()
{
    if (mRecord->started.SetValue(1) != 0)
        return;
    AutoLock lock(mRecord->joinMutex);
    try {
        mRecord->thread = std::thread([function = mRecord->function, argument = mRecord->argument,
                                       completion = mRecord->completion] {
            function(argument);
            std::lock_guard<std::mutex> guard(completion->mutex);
            completion->done = true;
            completion->ended.notify_all();
        });
    } catch (std::system_error const&) {
        mRecord->dead = true;
    }
}

bool Thread::IsDead() const
{
    if (mRecord->started.GetValue() == 0)
        return false;
    if (mRecord->dead)
        return true;
    std::lock_guard<std::mutex> guard(mRecord->completion->mutex);
    return mRecord->completion->done;
}

bool Thread::WaitForDeath(unsigned long milliseconds)
{
    if (mRecord->started.GetValue() == 0)
        return false;
    if (mRecord->dead)
        return true;
    AutoLock lock(mRecord->joinMutex);
    if (mRecord->dead)
        return true;
    Completion& completion = *mRecord->completion;
    {
        std::unique_lock<std::mutex> guard(completion.mutex);
        auto const ended = [&completion] { return completion.done; };
        if (milliseconds == Wait::INFINITE_WAIT)
            completion.ended.wait(guard, ended);
        else if (!completion.ended.wait_for(guard, std::chrono::milliseconds(milliseconds), ended))
            return false;
    }
    mRecord->thread.join();
    mRecord->dead = true;
    return true;
}

bool Thread::SetPriority(int)
{
    return false;
}

bool Thread::SetAutoPriorityBoostEnable(bool)
{
    return false;
}

}  // namespace TQ
