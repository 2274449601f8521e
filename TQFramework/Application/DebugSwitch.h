// The debug-output switch of the command line: "-DEBUG_CONSOLE:<port>[:<host>]" sends the trace
// to a UDP port; a bare "-DEBUG_CONSOLE" asks for a console window, which only the Windows
// shell opens. Both shells read it here, word by word as every switch is read.
#pragma once

#include <string>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

// The highest UDP port; a larger number names no port.
inline constexpr int kHighestPort = 65535;

struct DebugSwitch {
    enum class Kind { None, Console, Socket };
    Kind kind = Kind::None;
    // Socket: the port's leading digits as atoi reads them (0 when there are none), and the
    // host, empty for none.
    int port = 0;
    std::string host;
};

// Reads the switch in any case; the host comes out in upper case. The port text (up to the
// next colon) must have at least two characters and name a port no higher than kHighestPort,
// else the switch does nothing; the host ends with the switch's word. A port switch wins over
// a bare one.
DebugSwitch ParseDebugSwitch(StringT<> const& commandLine);

}  // namespace TQ
