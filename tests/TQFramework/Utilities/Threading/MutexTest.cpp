/*
 * Tests that TQ::Mutex is recursive: the owning thread may acquire it again, and another thread
 * gets it only after as many Releases as there were Acquires. AutoLock holds the mutex for its own
 * scope and also nests. One test shows the destructor is virtual.
 */
#include "TQFramework/Utilities/Threading/Mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

TEST(MutexTest, OwnerMayAcquireAgain)
{
    TQ::Mutex mutex;
    mutex.Acquire();
    mutex.Acquire();
    mutex.Release();
    mutex.Release();
}

TEST(MutexTest, AutoLockNestsOnOneThread)
{
    TQ::Mutex mutex;
    TQ::AutoLock outer(mutex);
    TQ::AutoLock inner(mutex);
}

TEST(MutexTest, SerialisesThreads)
{
    TQ::Mutex mutex;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                TQ::AutoLock lock(mutex);
                // Nesting while four threads contend checks that re-entry still excludes the
                // others: 4 threads × 10000 increments = 40000.
                TQ::AutoLock again(mutex);
                ++counter;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(counter, 40000);
}

TEST(MutexTest, OtherThreadWaitsUntilEveryAcquireIsReleased)
{
    TQ::Mutex mutex;
    mutex.Acquire();
    mutex.Acquire();
    std::atomic<bool> otherGotIt{false};
    std::thread other([&] {
        TQ::AutoLock lock(mutex);
        otherGotIt = true;
    });
    mutex.Release();
    // One Acquire is still outstanding, so the other thread must stay blocked for these 30 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(otherGotIt);
    mutex.Release();
    other.join();
    EXPECT_TRUE(otherGotIt);
}

TEST(MutexTest, DeletableThroughBasePointer)
{
    struct Counting : TQ::Mutex {
        explicit Counting(int& d) : destroyed(d) {}
        // The override compiles only because Mutex's destructor is virtual, and the count shows it
        // runs through the base pointer.
        ~Counting() override { ++destroyed; }
        int& destroyed;
    };
    int destroyed = 0;
    std::unique_ptr<TQ::Mutex> mutex = std::make_unique<Counting>(destroyed);
    mutex.reset();
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
