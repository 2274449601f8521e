#include <gtest/gtest.h>
#include <vector>

#include "TQFramework/Application/DebugSwitch.h"
#include "tests/support/PlatformCommandLine.h"

namespace TQ {
namespace {

using K = DebugSwitch::Kind;

struct DebugCase {
    std::vector<char const*> arguments;
    K kind;
    int port;
    char const* host;
};

void PrintTo(DebugCase const& c, std::ostream* os)
{
    for (char const* argument : c.arguments)
        *os << '[' << argument << ']';
}

class DebugSwitchLine : public testing::TestWithParam<DebugCase> {};

TEST_P(DebugSwitchLine, GivesTheTraceTarget)
{
    std::vector<StringT<>> const arguments(GetParam().arguments.begin(), GetParam().arguments.end());
    DebugSwitch const parsed = ParseDebugSwitch(TQTest::PlatformCommandLine(arguments));
    EXPECT_EQ(parsed.kind, GetParam().kind);
    EXPECT_EQ(parsed.port, GetParam().port);
    EXPECT_EQ(parsed.host, GetParam().host);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Arguments, DebugSwitchLine, testing::Values(
    DebugCase{{"prog"}, K::None, 0, ""},
    DebugCase{{"C:\\APP\\UPDATER.EXE"}, K::None, 0, ""},
    // the console window
    DebugCase{{"prog", "-DEBUG_CONSOLE"}, K::Console, 0, ""},
    DebugCase{{"prog", "-debug_console"}, K::Console, 0, ""},
    DebugCase{{"UPDATER.EXE", "-DEBUG_CONSOLE", "-SILENT"}, K::Console, 0, ""},
    // the UDP port, the host upper case
    DebugCase{{"prog", "-debug_console:9000"}, K::Socket, 9000, ""},
    DebugCase{{"prog", "-DEBUG_CONSOLE:9000:myhost", "-SILENT"}, K::Socket, 9000, "MYHOST"},
    DebugCase{{"prog", "-DEBUG_CONSOLE:9000:myhost"}, K::Socket, 9000, "MYHOST"},
    DebugCase{{"UPDATER.EXE", "-DEBUG_CONSOLE:9000:MYHOST", "-SILENT", "-FILE"}, K::Socket, 9000, "MYHOST"},
    DebugCase{{"prog", "-DEBUG_CONSOLE:9000:", "-X"}, K::Socket, 9000, ""},
    DebugCase{{"prog", "-DEBUG_CONSOLE:90x1:host"}, K::Socket, 90, "HOST"},  // digits up to the x
    DebugCase{{"UPDATER.EXE", "-DEBUG_CONSOLE:90X"}, K::Socket, 90, ""},
    DebugCase{{"prog", "-DEBUG_CONSOLE:port:host"}, K::Socket, 0, "HOST"},  // no port: the debugger stays
    DebugCase{{"prog", "-DEBUG_CONSOLE:65535"}, K::Socket, 65535, ""},
    // a port text of one character, none at all, or a number above the highest port does nothing
    DebugCase{{"prog", "-DEBUG_CONSOLE:9:myhost"}, K::None, 0, ""},
    DebugCase{{"prog", "-DEBUG_CONSOLE:9"}, K::None, 0, ""},
    DebugCase{{"prog", "-DEBUG_CONSOLE:9", "-X:Y"}, K::None, 0, ""},
    DebugCase{{"prog", "-DEBUG_CONSOLE:"}, K::None, 0, ""},
    DebugCase{{"UPDATER.EXE", "-DEBUG_CONSOLE:", "-X"}, K::None, 0, ""},
    DebugCase{{"prog", "-DEBUG_CONSOLE:65536"}, K::None, 0, ""},
    DebugCase{{"prog", "-DEBUG_CONSOLE:71135:myhost"}, K::None, 0, ""},
    DebugCase{{"prog", "-DEBUG_CONSOLE:99999999999999999999"}, K::None, 0, ""},
    // a colon in a later switch names no host
    DebugCase{{"UPDATER.EXE", "-DEBUG_CONSOLE:9000", "-FILE:C:\\FW.BIN"}, K::Socket, 9000, ""},
    DebugCase{{"UPDATER.EXE", "-DEBUG_CONSOLE:9", "-FILE:C:\\FW.BIN"}, K::None, 0, ""},
    // the switch is a word of its own, never part of a path or a value
    DebugCase{{"prog", "-DEBUG_CONSOLEX"}, K::None, 0, ""},
    DebugCase{{"prog", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/x-DEBUG_CONSOLE:9000"}, K::None, 0, ""},
    DebugCase{{"prog", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/a -DEBUG_CONSOLE:9000 b/fw.bin"}, K::None, 0, ""},
    DebugCase{{"prog", "-FIRMWARE_IMAGE_NAME=a -DEBUG_CONSOLE b"}, K::None, 0, ""},
    DebugCase{{"prog", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/x-debug_console:9000", "-DEBUG_CONSOLE:9001"}, K::Socket, 9001, ""},
    // the port switch wins over the bare one
    DebugCase{{"prog", "-DEBUG_CONSOLE", "-DEBUG_CONSOLE:9000"}, K::Socket, 9000, ""},
    DebugCase{{"prog", "-DEBUG_CONSOLE", "-DEBUG_CONSOLE:9"}, K::None, 0, ""}));

#ifndef _WIN32
// Linux arguments may hold double quotes (Windows file names cannot): still one argument each.
INSTANTIATE_TEST_SUITE_P(ArgumentsWithQuotes, DebugSwitchLine, testing::Values(
    DebugCase{{"prog", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/old\" -DEBUG_CONSOLE:9999:127.0.0.1 \"y/fw.bin"}, K::None, 0, ""},
    DebugCase{{"prog", "-FIRMWARE_UPDATE_VERSION=\"1.3", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/x -DEBUG_CONSOLE:9999 y/fw.bin"},
              K::None, 0, ""},
    DebugCase{{"prog", "\"-DEBUG_CONSOLE:9000\"", "\"-DEBUG_CONSOLE"}, K::None, 0, ""},
    DebugCase{{"prog", "-DEBUG_CONSOLE:9000:my\"host"}, K::Socket, 9000, "MY\"HOST"}));
#endif
// clang-format on

}  // namespace
}  // namespace TQ
