// The periodic tick run in a real GLib main loop.
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

#include "TQFramework/Application/IdleTickerUnix.h"
#include "TQFramework/Application/ShellEventLoopUnix.h"

using TQ::IdleTickerUnix;

namespace {

// Runs the default main context until `done` holds or about two seconds pass.
void RunUntil(std::function<bool()> const& done)
{
    // The deadline keeps a test whose condition never holds from hanging. The blocking iteration
    // sleeps until a source, such as a ticker timeout, dispatches.
    gint64 const deadline = g_get_monotonic_time() + 2 * G_USEC_PER_SEC;
    while (!done() && g_get_monotonic_time() < deadline)
        g_main_context_iteration(nullptr, TRUE);
}

TEST(IdleTicker, AWorkingTickGetsTwoFollowUpsThenWaitsAPeriod)
{
    std::vector<bool> idleStarts;
    std::vector<gint64> times;
    // The tick always reports work, so every regular tick is followed by follow-up ticks.
    IdleTickerUnix ticker(
        [&](bool idleStart) {
            idleStarts.push_back(idleStart);
            times.push_back(g_get_monotonic_time());
            return true;
        },
        [] { return false; });
    ticker.Start();
    RunUntil([&] { return idleStarts.size() >= 7; });
    ticker.Stop();
    // The pattern is one regular tick (true) followed by two follow-ups (false), repeating.
    std::vector<bool> const expected = {true, false, false, true, false, false, true};
    ASSERT_EQ(idleStarts, expected);
    // Follow-ups come at once, the next regular tick a period later.
    EXPECT_LT(times[2] - times[0], 20000);
    EXPECT_GE(times[3] - times[2], (IdleTickerUnix::kPeriodMilliseconds - 2) * 1000);
    EXPECT_GE(times[6] - times[5], (IdleTickerUnix::kPeriodMilliseconds - 2) * 1000);
}

TEST(IdleTicker, AnIdleTickWaitsAPeriodAndStopsTheFollowUps)
{
    // The answers run busy, idle, busy, idle, and every tick after them reports idle.
    std::vector<bool> answers = {true, false, true, false};
    std::vector<bool> idleStarts;
    IdleTickerUnix ticker(
        [&](bool idleStart) {
            idleStarts.push_back(idleStart);
            return idleStarts.size() <= answers.size() && answers[idleStarts.size() - 1];
        },
        [] { return false; });
    ticker.Start();
    RunUntil([&] { return idleStarts.size() >= 5; });
    ticker.Stop();
    // Busy, then one follow-up that found nothing; busy again, one follow-up idle; regular.
    std::vector<bool> const expected = {true, false, true, false, true};
    // An idle follow-up ends the follow-ups at once instead of letting a second one run.
    EXPECT_EQ(idleStarts, expected);
}

TEST(IdleTicker, RunsAboutThirtyTimesASecond)
{
    int ticks = 0;
    IdleTickerUnix ticker(
        [&](bool) {
            ++ticks;
            return false;
        },
        [] { return false; });
    gint64 const start = g_get_monotonic_time();
    ticker.Start();
    RunUntil([&] { return ticks >= 10; });
    double const seconds = (g_get_monotonic_time() - start) / 1e6;
    ticker.Stop();
    // RunUntil stops as soon as ticks reaches 10. The period between ticks keeps it from
    // overshooting.
    ASSERT_EQ(ticks, 10);
    // Nine periods after the first tick, which comes at once; a loaded machine only slows it.
    EXPECT_GE(seconds, 9 * (IdleTickerUnix::kPeriodMilliseconds - 2) / 1000.0);
}

TEST(IdleTicker, NoTickWhileQuitting)
{
    int ticks = 0, asked = 0;
    IdleTickerUnix ticker(
        [&](bool) {
            ++ticks;
            return true;
        },
        [&] { return ++asked > 0; });
    ticker.Start();
    RunUntil([&] { return asked >= 3; });
    ticker.Stop();
    EXPECT_EQ(ticks, 0);
}

// A dialog opened from a tick runs its own loop; the tick must not run inside itself.
TEST(IdleTicker, ANestedLoopInsideATickRunsNoTick)
{
    int depth = 0, deepest = 0, ticks = 0;
    IdleTickerUnix ticker(
        [&](bool) {
            ++ticks;
            ++depth;
            deepest = std::max(deepest, depth);
            if (ticks == 1) {
                // The nested loop iterates the default context for 150 ms, which is longer than a
                // period, so the ticker's source would be due inside it.
                GMainLoop* const nested = g_main_loop_new(nullptr, FALSE);
                g_timeout_add(
                    150,
                    [](gpointer loop) {
                        g_main_loop_quit(static_cast<GMainLoop*>(loop));
                        return G_SOURCE_REMOVE;
                    },
                    nested);
                g_main_loop_run(nested);
                g_main_loop_unref(nested);
            }
            --depth;
            return false;
        },
        [] { return false; });
    ticker.Start();
    RunUntil([&] { return ticks >= 3; });
    ticker.Stop();
    // deepest staying at 1 shows that no tick started while another was still running.
    EXPECT_EQ(deepest, 1);
    EXPECT_GE(ticks, 3);
}

TEST(IdleTicker, ATickThatThrowsStopsTheTickerAndKeepsTheException)
{
    int ticks = 0;
    IdleTickerUnix ticker(
        [&](bool) -> bool {
            ++ticks;
            throw std::runtime_error("tick failed");
        },
        [] { return false; });
    ticker.Start();
    // The ticker stops itself after the throw, so IsRunning turns false without a Stop call.
    RunUntil([&] { return !ticker.IsRunning(); });
    EXPECT_EQ(ticks, 1);
    std::exception_ptr const escaped = ticker.TakeEscapedException();
    ASSERT_TRUE(escaped);
    EXPECT_THROW(std::rethrow_exception(escaped), std::runtime_error);
    // Taking the exception clears it, so a second take returns null.
    EXPECT_FALSE(ticker.TakeEscapedException());
}

TEST(IdleTicker, ATickMayStopTheTicker)
{
    int ticks = 0;
    IdleTickerUnix* self = nullptr;
    IdleTickerUnix ticker(
        [&](bool) {
            // Stops the ticker from inside its own second tick, while the first tick is already
            // past.
            if (++ticks == 2)
                self->Stop();
            return true;
        },
        [] { return false; });
    self = &ticker;
    ticker.Start();
    RunUntil([&] { return !ticker.IsRunning(); });
    // Let any wrongly armed tick come.
    gint64 const until = g_get_monotonic_time() + 100000;
    // The non-blocking iteration pumps the loop for the whole 100 ms, even when no source is
    // pending.
    while (g_get_monotonic_time() < until)
        g_main_context_iteration(nullptr, FALSE);
    EXPECT_EQ(ticks, 2);
}

// A modal window's loop opened from an event (not from a tick) holds the main loop's tick back
// while it runs, and gives it back when it ends.
TEST(ShellEventLoop, ANestedLoopHoldsTheEnclosingTickBack)
{
    int outerTicks = 0, innerTicks = 0, outerTicksWhileInner = 0;
    bool innerRunning = false;
    TQ::ShellEventLoopUnix* outerLoop = nullptr;
    // The third argument is passed as nullptr, and its meaning is not shown here.
    TQ::ShellEventLoopUnix outer(
        [&](bool) {
            ++outerTicks;
            outerTicksWhileInner += innerRunning ? 1 : 0;
            // Quits the outer loop on its third tick, which comes only after the inner loop has
            // ended.
            if (outerTicks == 3)
                outerLoop->Quit();
            return false;
        },
        [] { return false; }, nullptr);
    outerLoop = &outer;
    auto openInner = [&] {
        TQ::ShellEventLoopUnix* innerLoop = nullptr;
        TQ::ShellEventLoopUnix inner(
            [&](bool) {
                // The inner loop quits itself on its fifth tick.
                if (++innerTicks == 5)
                    innerLoop->Quit();
                return false;
            },
            [] { return false; }, nullptr);
        innerLoop = &inner;
        innerRunning = true;
        inner.Run();
        innerRunning = false;
    };
    // A lambda with no captures converts to a GLib source function. It casts the data back to
    // openInner's own type to call it.
    auto const callback = [](gpointer data) {
        (*static_cast<decltype(openInner)*>(data))();
        return G_SOURCE_REMOVE;
    };
    // The idle source opens the inner loop from an ordinary event on the outer loop, not from one
    // of its ticks.
    g_idle_add(callback, &openInner);
    outer.Run();
    EXPECT_EQ(innerTicks, 5);
    // No outer tick ran while the inner loop was running, and the outer ticks resume after it
    // ends.
    EXPECT_EQ(outerTicksWhileInner, 0);
    EXPECT_EQ(outerTicks, 3);
}

}  // namespace
