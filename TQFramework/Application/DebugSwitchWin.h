// The debug-output switch of the Windows program's command line: a bare "-DEBUG_CONSOLE" opens
// a console window, "-DEBUG_CONSOLE:<port>[:<host>]" sends the trace to a UDP port.
#pragma once

#include <string>

namespace TQ {

struct DebugSwitch {
    enum class Kind { None, Console, Socket };
    Kind kind = Kind::None;
    // Socket: the port as atoi reads it, and the host, empty for none.
    int port = 0;
    std::string host;
};

// Reads the switch from the whole command line, upper-cased, so a host comes out in upper
// case. The port text must have at least two characters; a shorter one is no switch at all.
// The port and host end at the first blank after the colon.
DebugSwitch ParseDebugSwitch(std::string const& upperCaseCommandLine);

// Reads the process's command line and applies its switch to the debug tracer.
void ApplyDebugSwitch();

}  // namespace TQ
