/*
 * Tests Event and the reference-counted LEvent. Constructed with true, an event resets
 * automatically and lets one Wait through per Release; with false, it stays signalled until reset.
 * Wait returns 0 when it is signalled and Wait::TIMED_OUT once the timeout runs out. The threaded
 * tests sleep 20 ms so that the waiters are usually blocked before Release is called.
 */
#include "TQFramework/Utilities/Threading/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "TQFramework/Utilities/Threading/LEvent.h"
#include "TQFramework/Utilities/Threading/Wait.h"

namespace TQ {
namespace {

TEST(Event, AutomaticResetLetsOneWaitThrough)
{
    Event event(true);
    EXPECT_TRUE(event.Release());
    EXPECT_EQ(event.Wait(0), 0);
    // The first wait used up the signal, so a 20 ms wait times out.
    EXPECT_EQ(event.Wait(20), Wait::TIMED_OUT);
}

TEST(Event, ManualResetStaysSignalled)
{
    Event event(false);
    EXPECT_EQ(event.Wait(0), Wait::TIMED_OUT);
    event.Release();
    EXPECT_EQ(event.Wait(0), 0);
    EXPECT_EQ(event.Wait(Wait::INFINITE_WAIT), 0);
}

TEST(Event, AReleaseNobodyWaitsForIsRemembered)
{
    Event event(true);
    event.Release();
    // A second Release before any wait does not add up: the signal is remembered only once.
    event.Release();
    EXPECT_EQ(event.Wait(Wait::INFINITE_WAIT), 0);
    EXPECT_EQ(event.Wait(0), Wait::TIMED_OUT);
}

TEST(Event, ReleaseWakesAWaiterOnAnotherThread)
{
    Event event(true);
    std::atomic<TQResult> result{-1};
    std::thread waiter([&] { result = event.Wait(Wait::INFINITE_WAIT); });
    // If Release comes before the waiter blocks, the auto-reset event remembers it, so the result
    // is 0 either way.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    event.Release();
    waiter.join();
    EXPECT_EQ(result, 0);
}

TEST(Event, ManualResetReleasesEveryWaiter)
{
    Event event(false);
    std::atomic<int> released{0};
    std::thread first([&] { released += event.Wait(Wait::INFINITE_WAIT) == 0; });
    std::thread second([&] { released += event.Wait(Wait::INFINITE_WAIT) == 0; });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    event.Release();
    first.join();
    second.join();
    EXPECT_EQ(released, 2);
}

TEST(Event, AutomaticResetReleasesOneWaiterPerRelease)
{
    Event event(true);
    std::atomic<int> released{0};
    // The 500 ms timeouts let the waiter that is not released time out so that both threads can
    // join; exactly one counts as released.
    std::thread first([&] { released += event.Wait(500) == 0; });
    std::thread second([&] { released += event.Wait(500) == 0; });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    event.Release();
    first.join();
    second.join();
    EXPECT_EQ(released, 1);
}

TEST(Event, DestroyingAnEventReleasesItsWaiter)
{
    auto event = std::make_unique<Event>(true);
    std::atomic<TQResult> result{-1};
    // The waiter reads this raw pointer, not the unique_ptr that the main thread resets while the
    // waiter is still inside Wait.
    Event* const waited = event.get();
    std::thread waiter([&] { result = waited->Wait(Wait::INFINITE_WAIT); });
    while (!event->HasWaiters())  // the event may go only once the waiter is inside its wait
        std::this_thread::yield();
    // Destroying the event while the waiter is blocked ends its wait with 0, not a timeout.
    event.reset();
    waiter.join();
    EXPECT_EQ(result, 0);
}

TEST(LEvent, IsACountedEvent)
{
    RCPtr<LEvent> const event(new LEvent(true));
    RCPtr<LEvent> const copy = event;
    // The copy shares the event through its reference count, so the releasing thread keeps it
    // alive.
    std::thread releaser([copy] { copy->Release(); });
    EXPECT_EQ(event->Wait(Wait::INFINITE_WAIT), 0);
    releaser.join();
}

}  // namespace
}  // namespace TQ
