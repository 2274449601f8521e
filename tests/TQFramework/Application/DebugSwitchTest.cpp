#include <gtest/gtest.h>

#include "TQFramework/Application/DebugSwitch.h"

namespace TQ {
namespace {

using K = DebugSwitch::Kind;

struct DebugCase {
    char const* line;
    K kind;
    int port;
    char const* host;
};

void PrintTo(DebugCase const& c, std::ostream* os)
{
    *os << '"' << c.line << '"';
}

class DebugSwitchLine : public testing::TestWithParam<DebugCase> {};

TEST_P(DebugSwitchLine, GivesTheTraceTarget)
{
    DebugSwitch const parsed = ParseDebugSwitch(StringT<>(GetParam().line));
    EXPECT_EQ(parsed.kind, GetParam().kind);
    EXPECT_EQ(parsed.port, GetParam().port);
    EXPECT_EQ(parsed.host, GetParam().host);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, DebugSwitchLine, testing::Values(
    DebugCase{"prog", K::None, 0, ""},
    DebugCase{"C:\\APP\\UPDATER.EXE", K::None, 0, ""},
    // the console window
    DebugCase{"prog -DEBUG_CONSOLE", K::Console, 0, ""},
    DebugCase{"prog -debug_console", K::Console, 0, ""},
    DebugCase{"UPDATER.EXE -DEBUG_CONSOLE -SILENT", K::Console, 0, ""},
    // the UDP port, the host upper case
    DebugCase{"prog -debug_console:9000", K::Socket, 9000, ""},
    DebugCase{"prog -DEBUG_CONSOLE:9000:myhost -SILENT", K::Socket, 9000, "MYHOST"},
    DebugCase{"prog -DEBUG_CONSOLE:9000:myhost", K::Socket, 9000, "MYHOST"},
    DebugCase{"UPDATER.EXE -DEBUG_CONSOLE:9000:MYHOST -SILENT -FILE", K::Socket, 9000, "MYHOST"},
    DebugCase{"prog -DEBUG_CONSOLE:9000: -X", K::Socket, 9000, ""},
    DebugCase{"prog -DEBUG_CONSOLE:90x1:host", K::Socket, 90, "HOST"},  // digits up to the x
    DebugCase{"UPDATER.EXE -DEBUG_CONSOLE:90X", K::Socket, 90, ""},
    DebugCase{"prog -DEBUG_CONSOLE:port:host", K::Socket, 0, "HOST"},  // no port: the debugger stays
    DebugCase{"prog -DEBUG_CONSOLE:65535", K::Socket, 65535, ""},
    // a port text of one character, none at all, or a number above the highest port does nothing
    DebugCase{"prog -DEBUG_CONSOLE:9:myhost", K::None, 0, ""},
    DebugCase{"prog -DEBUG_CONSOLE:9", K::None, 0, ""},
    DebugCase{"prog -DEBUG_CONSOLE:9 -X:Y", K::None, 0, ""},
    DebugCase{"prog -DEBUG_CONSOLE:", K::None, 0, ""},
    DebugCase{"UPDATER.EXE -DEBUG_CONSOLE: -X", K::None, 0, ""},
    DebugCase{"prog -DEBUG_CONSOLE:65536", K::None, 0, ""},
    DebugCase{"prog -DEBUG_CONSOLE:71135:myhost", K::None, 0, ""},
    DebugCase{"prog -DEBUG_CONSOLE:99999999999999999999", K::None, 0, ""},
    // a colon in a later switch names no host
    DebugCase{"UPDATER.EXE -DEBUG_CONSOLE:9000 -FILE:C:\\FW.BIN", K::Socket, 9000, ""},
    DebugCase{"UPDATER.EXE -DEBUG_CONSOLE:9 -FILE:C:\\FW.BIN", K::None, 0, ""},
    // the switch is a word of its own, never part of a path or a value
    DebugCase{"prog -DEBUG_CONSOLEX", K::None, 0, ""},
    DebugCase{"prog -ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/x-DEBUG_CONSOLE:9000", K::None, 0, ""},
    DebugCase{"prog \"-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/a -DEBUG_CONSOLE:9000 b/fw.bin\"", K::None, 0, ""},
    DebugCase{"prog -FIRMWARE_IMAGE_NAME=\"a -DEBUG_CONSOLE b\"", K::None, 0, ""},
    DebugCase{"prog -ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/x-debug_console:9000 -DEBUG_CONSOLE:9001", K::Socket, 9001, ""},
    // the port switch wins over the bare one
    DebugCase{"prog -DEBUG_CONSOLE -DEBUG_CONSOLE:9000", K::Socket, 9000, ""},
    DebugCase{"prog -DEBUG_CONSOLE -DEBUG_CONSOLE:9", K::None, 0, ""}));
// clang-format on

}  // namespace
}  // namespace TQ
