#include <csignal>
#include <gtest/gtest.h>

#include "TQFramework/Application/QuitSignalsUnix.h"

namespace {

class QuitSignals : public testing::TestWithParam<int> {};

// The signal reaches the handler from the main loop, and the process lives on.
TEST_P(QuitSignals, AskTheApplicationToQuit)
{
    int requests = 0;
    {
        TQ::QuitSignalsUnix const signals([&] { ++requests; });
        std::raise(GetParam());
        gint64 const deadline = g_get_monotonic_time() + 2 * G_USEC_PER_SEC;
        while (requests == 0 && g_get_monotonic_time() < deadline)
            g_main_context_iteration(nullptr, FALSE);
    }
    EXPECT_EQ(requests, 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignals, testing::Values(SIGTERM, SIGINT, SIGHUP));

}  // namespace
