#include <gtest/gtest.h>

#include "TQFramework/Application/ShellCommandLineUnix.h"

using namespace TQ::ShellCommandLine;

namespace {

TEST(ShellCommandLine, JoinsArgumentsQuotingThoseWithBlanks)
{
    char const* const argv[] = {"/opt/ravik/bin/RavikUpdater", "a b", "c", "-FILE:/tmp/my fw.bin", ""};
    EXPECT_EQ(Join(5, argv).Narrow(), "/opt/ravik/bin/RavikUpdater \"a b\" c \"-FILE:/tmp/my fw.bin\" ");
    EXPECT_EQ(Join(1, argv).Narrow(), "/opt/ravik/bin/RavikUpdater");
    EXPECT_EQ(Join(0, argv).Narrow(), "");
}

}  // namespace
