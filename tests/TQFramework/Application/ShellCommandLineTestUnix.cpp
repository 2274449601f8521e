/*
 * Checks that Join builds one command line from a count and an argv array, putting double quotes
 * only around the words that need them.
 */
#include <gtest/gtest.h>

#include "TQFramework/Application/ShellCommandLineUnix.h"

using namespace TQ::ShellCommandLine;

namespace {

TEST(ShellCommandLine, JoinsArgumentsEnclosingThoseThatNeedIt)
{
    char const* const argv[] = {
        "/opt/ravik/bin/RavikUpdater", "a b", "c", "-FILE:/tmp/my fw.bin", "", "say \"hi\"", "C:\\x"};
    // Blanks, an empty word, double quotes and backslashes each call for enclosing quotes, and
    // inner quotes and backslashes get a backslash before them; "c" and the path stay bare.
    EXPECT_EQ(Join(7, argv).Narrow(),
              "/opt/ravik/bin/RavikUpdater \"a b\" c \"-FILE:/tmp/my fw.bin\" \"\" \"say \\\"hi\\\"\" \"C:\\\\x\"");
    EXPECT_EQ(Join(1, argv).Narrow(), "/opt/ravik/bin/RavikUpdater");
    EXPECT_EQ(Join(0, argv).Narrow(), "");
}

}  // namespace
