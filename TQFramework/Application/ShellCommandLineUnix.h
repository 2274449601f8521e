// The command line of the Linux shell: the process arguments joined into the one text the
// application object reads, and the debug-console switch read from it.
#pragma once

#include <string>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ::ShellCommandLine {

// Every argument, argv[0] first, separated by one blank; an argument holding a blank is put
// in double quotes (nothing inside is escaped).
StringT<> Join(int argc, char const* const* argv);

// Where "-DEBUG_CONSOLE:<port>[:<host>]" (in any case) sends the trace: the switch is read
// from the upper-cased line, so the host is upper case. A port text of one character, or a
// switch without one, redirects nothing.
struct DebugConsoleTarget {
    bool redirect = false;
    int port = 0;
    std::string host;  // empty: the tracer keeps its host
};
DebugConsoleTarget ParseDebugConsole(StringT<> const& commandLine);

}  // namespace TQ::ShellCommandLine
