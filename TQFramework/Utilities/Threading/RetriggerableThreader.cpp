#include "TQFramework/Utilities/Threading/RetriggerableThreader.h"

#include <atomic>

#include "TQFramework/Utilities/Threading/Event.h"
#include "TQFramework/Utilities/Threading/Wait.h"

namespace TQ {

struct RetriggerableThreader::State {
    Event trigger{true};
    // Set by the owner before it signals the trigger; cleared by the thread after the job.
    std::atomic<bool> busy{false};
    std::atomic<bool> quit{false};
    // Written by the owner only while the thread sleeps; the trigger orders the hand-over.
    RCPtr<LThreadWorker> worker;
    RCPtr<LRefCountedObject> params;
};

namespace {
constexpr unsigned long kKillWaitMilliseconds = 60000;

// A job reports its outcome itself; its result is not kept. Nothing may unwind out of the
// thread function, so an exception ends only the job.
void RunJob(LThreadWorker& worker, RCPtr<LRefCountedObject> const& params)
{
    try {
        worker.RunWorker(params);
    } catch (...) {
    }
}
}  // namespace

RetriggerableThreader::RetriggerableThreader(StringT<> const& name)
    : mState(std::make_shared<State>()),
      mThread(&ThreadProc, new std::shared_ptr<State>(mState)),
      mName(name)
{
    mThread.SetAutoPriorityBoostEnable(true);
    mThread.Execute();
}

RetriggerableThreader::~RetriggerableThreader()
{
    Kill();
}

TQResult RetriggerableThreader::Run(RCPtr<LThreadWorker> const& worker, RCPtr<LRefCountedObject> const& params,
                                    int priority)
{
    if (mState->quit || IsRunning())
        return Result::Fail;
    mThread.SetPriority(priority);
    mState->worker = worker;
    mState->params = params;
    mState->busy = true;
    return mState->trigger.Release() ? Result::OK : Result::Fail;
}

bool RetriggerableThreader::IsRunning() const
{
    if (mState->busy && mThread.IsDead())
        mState->busy = false;
    return mState->busy;
}

void RetriggerableThreader::Kill()
{
    mState->quit = true;
    mState->trigger.Release();
    mThread.WaitForDeath(kKillWaitMilliseconds);
}

void* RetriggerableThreader::ThreadProc(void* state)
{
    std::unique_ptr<std::shared_ptr<State>> const owner(static_cast<std::shared_ptr<State>*>(state));
    State& shared = **owner;
    while (!shared.quit) {
        shared.trigger.Wait(Wait::INFINITE_WAIT);
        if (!shared.quit && !!shared.worker)
            RunJob(*shared.worker, shared.params);
        // The job's references are released here, on the worker thread.
        shared.params.SetNull();
        shared.worker.SetNull();
        shared.busy = false;
    }
    return nullptr;
}

}  // namespace TQ
