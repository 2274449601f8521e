#include <gtest/gtest.h>
#include <vector>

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

struct SwitchCase {
    char const* line;
    bool redirect;
    int port;
    char const* host;
};

void PrintTo(SwitchCase const& c, std::ostream* os)
{
    *os << '"' << c.line << '"';
}

class DebugConsoleSwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(DebugConsoleSwitch, GivesTheTraceTarget)
{
    DebugConsoleTarget const target = ParseDebugConsole(GetParam().line);
    EXPECT_EQ(target.redirect, GetParam().redirect) << GetParam().line;
    EXPECT_EQ(target.port, GetParam().port) << GetParam().line;
    EXPECT_EQ(target.host, GetParam().host) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Switches, DebugConsoleSwitch,
                         testing::Values(SwitchCase{"prog -debug_console:9000", true, 9000, ""},
                                         SwitchCase{"prog -DEBUG_CONSOLE:9000:myhost -SILENT", true, 9000, "MYHOST"},
                                         SwitchCase{"prog -DEBUG_CONSOLE:9000:myhost", true, 9000, "MYHOST"},
                                         SwitchCase{"prog -DEBUG_CONSOLE:9:myhost", false, 0, ""},  // one-digit port
                                         SwitchCase{"prog -DEBUG_CONSOLE:9", false, 0, ""},
                                         SwitchCase{"prog -DEBUG_CONSOLE:9 -X:Y", false, 0, ""},
                                         SwitchCase{"prog -DEBUG_CONSOLE", false, 0, ""},  // bare switch
                                         SwitchCase{"prog -DEBUG_CONSOLE:", false, 0, ""},
                                         SwitchCase{"prog -DEBUG_CONSOLE:90x1:host", true, 90,
                                                    "HOST"},  // digits up to the x
                                         SwitchCase{"prog -DEBUG_CONSOLE:port:host", true, 0, "HOST"},
                                         SwitchCase{"prog -DEBUG_CONSOLE:9000: -X", true, 9000, ""},
                                         SwitchCase{"prog -DEBUG_CONSOLE:99999999999999999999", true, 999999, ""},
                                         SwitchCase{"prog", false, 0, ""}));

}  // namespace
