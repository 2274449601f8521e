/*
 * Runs the Windows parser over whole command lines given as a single string and compares the trace
 * target kind, port and host with the case. The table covers a console switch, a port with and
 * without a host, ports too short to count, and later switches holding colons. Each expectation
 * prints the line, so a failing case can be told apart.
 */
#include <gtest/gtest.h>

#include "TQFramework/Application/DebugSwitchWin.h"

namespace TQ {
namespace {

TEST(DebugSwitch, CommandLines)
{
    using K = DebugSwitch::Kind;
    // One command line and the target it must yield; host is compared as text, with an empty
    // string when no host is named.
    struct Case {
        char const* line;
        K kind;
        int port;
        char const* host;
    } const cases[] = {
        {"C:\\APP\\UPDATER.EXE", K::None, 0, ""},
        {"UPDATER.EXE -DEBUG_CONSOLE", K::Console, 0, ""},
        {"UPDATER.EXE -DEBUG_CONSOLE -SILENT", K::Console, 0, ""},
        {"UPDATER.EXE -DEBUG_CONSOLE:9000", K::Socket, 9000, ""},
        {"UPDATER.EXE -DEBUG_CONSOLE:9000:MYHOST -SILENT -FILE", K::Socket, 9000, "MYHOST"},
        {"UPDATER.EXE -DEBUG_CONSOLE:9000: -SILENT", K::Socket, 9000, ""},
        {"UPDATER.EXE -DEBUG_CONSOLE:9", K::None, 0, ""},  // a one-character port is no switch
        {"UPDATER.EXE -DEBUG_CONSOLE:9 -X", K::None, 0, ""},
        {"UPDATER.EXE -DEBUG_CONSOLE: -X", K::None, 0, ""},
        {"UPDATER.EXE -DEBUG_CONSOLE:", K::None, 0, ""},
        {"UPDATER.EXE -DEBUG_CONSOLE:AB:HOST", K::Socket, 0, "HOST"},  // atoi reads no port: the debugger stays
        {"UPDATER.EXE -DEBUG_CONSOLE:90X", K::Socket, 90, ""},
        // A colon in a later switch names no host.
        {"UPDATER.EXE -DEBUG_CONSOLE:9000 -FILE:C:\\FW.BIN", K::Socket, 9000, ""},
        {"UPDATER.EXE -DEBUG_CONSOLE:9 -FILE:C:\\FW.BIN", K::None, 0, ""},
    };
    // EXPECT rather than ASSERT keeps every case running after a failure.
    for (Case const& c : cases) {
        DebugSwitch const parsed = ParseDebugSwitch(c.line);
        EXPECT_EQ(parsed.kind, c.kind) << c.line;
        EXPECT_EQ(parsed.port, c.port) << c.line;
        EXPECT_EQ(parsed.host, c.host) << c.line;
    }
}

}  // namespace
}  // namespace TQ
