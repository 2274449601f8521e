/*
 * Tests RetriggerableThreader, which runs one LThreadWorker job at a time on its thread. Run
 * returns 0 when it takes a job and Result::Fail while a job is running or after Kill; because the
 * end of a job is not signalled, IsRunning is polled to learn when a job is over. CountingWorker
 * releases `started` on entry and can block on `letGo`, which lets a test hold a job in flight.
 * Kill returns at once on an idle threader and waits for a running job, and a job that throws
 * leaves the threader able to take the next job.
 */
#include "TQFramework/Utilities/Threading/RetriggerableThreader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "TQFramework/Utilities/Threading/Event.h"
#include "TQFramework/Utilities/Threading/LEvent.h"
#include "TQFramework/Utilities/Threading/Wait.h"

namespace TQ {
namespace {

using Clock = std::chrono::steady_clock;

// A job that counts its runs, notes its parameter and, when asked, holds until it is let go.
class CountingWorker : public LThreadWorker {
public:
    // With hold true, RunWorker blocks until letGo is released.
    explicit CountingWorker(bool hold) : mHold(hold) {}

    TQResult RunWorker(RCPtr<LRefCountedObject> const& params) override
    {
        // This records only whether a non-null parameter object arrived.
        sawParams = !!params;
        // Released before the hold, so a test knows the job is inside RunWorker before it acts.
        started.Release();
        if (mHold)
            letGo.Wait(Wait::INFINITE_WAIT);
        // Runs are counted only after the hold, so a count of 1 shows the job got past letGo.
        ++runs;
        return 0;
    }

    std::atomic<int> runs{0};
    std::atomic<bool> sawParams{false};
    // Manual-reset events, so one Release stays visible to every later Wait.
    Event started{false};
    Event letGo{false};

private:
    bool const mHold;
};

class ThrowingWorker : public LThreadWorker {
public:
    TQResult RunWorker(RCPtr<LRefCountedObject> const&) override { throw std::runtime_error("job failed"); }
};

// Polls until the threader is idle; the job's end is not signalled any other way.
bool BecomesIdle(RetriggerableThreader const& threader)
{
    // A 10-second deadline makes a job that never ends fail the test instead of hanging it.
    auto const deadline = Clock::now() + std::chrono::seconds(10);
    while (threader.IsRunning()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(RetriggerableThreader, RefusesASecondJobWhileOneRuns)
{
    RetriggerableThreader threader("worker");
    RCPtr<CountingWorker> const worker(new CountingWorker(true));
    EXPECT_EQ(threader.Run(worker, RCPtr<LRefCountedObject>::Null, Thread::PRIORITY_NORMAL), 0);
    // The second Run is refused, not queued, so after letGo the worker has run only once.
    EXPECT_EQ(threader.Run(worker, RCPtr<LRefCountedObject>::Null, Thread::PRIORITY_NORMAL), Result::Fail);
    EXPECT_TRUE(threader.IsRunning());
    worker->letGo.Release();
    ASSERT_TRUE(BecomesIdle(threader));
    EXPECT_EQ(worker->runs, 1);
}

TEST(RetriggerableThreader, AcceptsANewJobAfterTheLastOneEnded)
{
    RetriggerableThreader threader("worker");
    RCPtr<CountingWorker> const worker(new CountingWorker(false));
    // An LEvent is used only as a reference-counted object to pass; RunWorker checks nothing but
    // that it is non-null.
    RCPtr<LRefCountedObject> const params(new LEvent(true));
    for (int run = 1; run <= 3; ++run) {
        ASSERT_EQ(threader.Run(worker, params, Thread::PRIORITY_NORMAL), 0);
        ASSERT_TRUE(BecomesIdle(threader));
        EXPECT_EQ(worker->runs, run);
    }
    EXPECT_TRUE(worker->sawParams);
    // The thread has dropped its references to the job and its parameters.
    EXPECT_EQ(worker->GetReferenceCount(), 1);
    EXPECT_EQ(params->GetReferenceCount(), 1);
}

TEST(RetriggerableThreader, KillOnAnIdleThreaderEndsAtOnce)
{
    auto const start = Clock::now();
    {
        RetriggerableThreader threader("idle");
        threader.Kill();
        // After Kill, Run refuses any new job, and the scope's end destroys the threader within
        // the 10-second bound.
        EXPECT_EQ(threader.Run(RCPtr<LThreadWorker>(new CountingWorker(false)), RCPtr<LRefCountedObject>::Null,
                               Thread::PRIORITY_NORMAL),
                  Result::Fail);
    }
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
}

TEST(RetriggerableThreader, KillWaitsForTheRunningJob)
{
    RCPtr<CountingWorker> const worker(new CountingWorker(true));
    {
        RetriggerableThreader threader("busy");
        ASSERT_EQ(threader.Run(worker, RCPtr<LRefCountedObject>::Null, Thread::PRIORITY_NORMAL), 0);
        // Waiting for started makes sure Kill finds a job running, not an idle threader.
        worker->started.Wait(Wait::INFINITE_WAIT);
        std::thread letGo([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            worker->letGo.Release();
        });
        // Kill returns only after letGo is released about 100 ms later and the job has finished,
        // so runs is already 1.
        threader.Kill();
        EXPECT_EQ(worker->runs, 1);
        letGo.join();
    }
}

TEST(RetriggerableThreader, AJobThatThrowsEndsOnlyItself)
{
    RetriggerableThreader threader("throwing");
    ASSERT_EQ(threader.Run(RCPtr<LThreadWorker>(new ThrowingWorker), RCPtr<LRefCountedObject>::Null,
                           Thread::PRIORITY_NORMAL),
              0);
    // The job's exception does not leave the threader stuck: it becomes idle and takes the next
    // job.
    ASSERT_TRUE(BecomesIdle(threader));
    RCPtr<CountingWorker> const worker(new CountingWorker(false));
    ASSERT_EQ(threader.Run(worker, RCPtr<LRefCountedObject>::Null, Thread::PRIORITY_NORMAL), 0);
    ASSERT_TRUE(BecomesIdle(threader));
    EXPECT_EQ(worker->runs, 1);
}

TEST(RetriggerableThreader, ToStringIsTheName)
{
    EXPECT_EQ(RetriggerableThreader("update").ToString().Narrow(), "update");
    // An empty name gives an empty ToString.
    EXPECT_TRUE(RetriggerableThreader(StringT<>()).ToString().IsEmpty());
}

}  // namespace
}  // namespace TQ
