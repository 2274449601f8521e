/*
 * Checks that AtomicCounter's operations return the new value, or the replaced value for SetValue,
 * and that concurrent increments and decrements lose no update.
 */
#include "TQFramework/ObjectBase/AtomicCounter.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace TQ {
namespace {

TEST(AtomicCounter, ReturnsNewValuesAndTheReplacedValue)
{
    AtomicCounter counter;
    EXPECT_EQ(counter.GetValue(), 0);
    EXPECT_EQ(counter.Increment(), 1);
    EXPECT_EQ(counter.Decrement(), 0);
    EXPECT_EQ(counter.Decrement(), -1);
    counter.SetValue(3);
    // The 3 set just above is the value being replaced, so SetValue(5) returns 3.
    EXPECT_EQ(counter.SetValue(5), 3);
    EXPECT_EQ(counter.GetValue(), 5);
}

TEST(AtomicCounter, CountsWithoutLossAcrossThreads)
{
    AtomicCounter counter;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&counter] {
            for (int i = 0; i < 10000; ++i) {
                counter.Increment();
                counter.Increment();
                counter.Decrement();
            }
        });
    for (auto& thread : threads)
        thread.join();
    // Each of the 4 threads makes 10000 rounds of two increments and one decrement, a net +1 per
    // round, so 4 × 10000 = 40000. Any lost update would change the total.
    EXPECT_EQ(counter.GetValue(), 40000);
}

}  // namespace
}  // namespace TQ
