/*
 * Checks Thread's life cycle with a counter or an Event that the started function waits on. A
 * Thread runs nothing until Execute and runs only once however often Execute is called.
 * WaitForDeath and IsDead tell apart a thread never started, one still running and one that ended.
 */
#include "TQFramework/Utilities/Threading/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "TQFramework/Utilities/Threading/Event.h"
#include "TQFramework/Utilities/Threading/Wait.h"

namespace TQ {
namespace {

void* CountRun(void* argument)
{
    // The counter is atomic because the started thread increments it while the test reads it on
    // its own thread.
    ++*static_cast<std::atomic<int>*>(argument);
    return nullptr;
}

void* WaitForEvent(void* argument)
{
    // Blocks the started thread until the test releases the event, so the test decides when the
    // thread ends.
    static_cast<Event*>(argument)->Wait(Wait::INFINITE_WAIT);
    return nullptr;
}

TEST(Thread, RunsNothingUntilExecute)
{
    std::atomic<int> runs{0};
    Thread thread(&CountRun, &runs);
    // Gives a thread that started too early 30 ms to bump the counter before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(thread.IsDead());
    thread.Execute();
    EXPECT_TRUE(thread.WaitForDeath(Wait::INFINITE_WAIT));
    EXPECT_EQ(runs, 1);
}

TEST(Thread, ExecuteTwiceStartsOneThread)
{
    std::atomic<int> runs{0};
    Thread thread(&CountRun, &runs);
    thread.Execute();
    thread.Execute();
    EXPECT_TRUE(thread.WaitForDeath(5000));
    EXPECT_EQ(runs, 1);
}

TEST(Thread, NeverStartedIsNotDeadAndIsNotWaitedFor)
{
    std::atomic<int> runs{0};
    Thread thread(&CountRun, &runs);
    auto const start = std::chrono::steady_clock::now();
    // The limit is 10 s, but the next check demands a return within 5 s: a thread never started is
    // not waited for.
    EXPECT_FALSE(thread.WaitForDeath(10000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(thread.IsDead());
}

TEST(Thread, WaitForDeathTellsARunningThreadFromAnEndedOne)
{
    Event release(false);
    Thread thread(&WaitForEvent, &release);
    thread.Execute();
    EXPECT_FALSE(thread.WaitForDeath(0));
    EXPECT_FALSE(thread.WaitForDeath(20));
    EXPECT_FALSE(thread.IsDead());
    release.Release();
    EXPECT_TRUE(thread.WaitForDeath(Wait::INFINITE_WAIT));
    EXPECT_TRUE(thread.IsDead());
    EXPECT_TRUE(thread.WaitForDeath(0));
}

TEST(Thread, SeveralThreadsMayWaitForOneDeath)
{
    Event release(false);
    Thread thread(&WaitForEvent, &release);
    thread.Execute();
    std::atomic<int> saw{0};
    // Each waiter adds 1 for true, and both must see the death whether they begin waiting before
    // or after the release.
    std::thread first([&] { saw += thread.WaitForDeath(Wait::INFINITE_WAIT); });
    std::thread second([&] { saw += thread.WaitForDeath(Wait::INFINITE_WAIT); });
    release.Release();
    first.join();
    second.join();
    EXPECT_EQ(saw, 2);
}

}  // namespace
}  // namespace TQ
