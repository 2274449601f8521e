/*
 * Turns the command line's debug switch into a DebugSwitch. The port form is looked for first,
 * through the value-switch reader; only when it is absent is the bare form checked, as a whole
 * argument.
 */
#include "TQFramework/Application/DebugSwitch.h"

#include <algorithm>

#include "TQFramework/Application/CommandLineWords.h"

namespace TQ {

namespace {

constexpr char kConsoleSwitch[] = "-DEBUG_CONSOLE";
constexpr char kSocketSwitch[] = "-DEBUG_CONSOLE:";
constexpr std::string::size_type kShortestPortText = 2;

// The leading decimal digits of `text`; false when they name no port (above kHighestPort).
bool ReadPort(std::string const& text, int& port)
{
    port = 0;
    for (char const digit : text) {
        if (digit < '0' || digit > '9')
            break;
        port = port * 10 + (digit - '0');
        // The check after each digit keeps the sum from overflowing: "65536" fails at its fifth
        // digit. Reading stops at the first non-digit, so "8080x" gives 8080.
        if (port > kHighestPort)
            return false;
    }
    return true;
}

DebugSwitch SocketSwitch(std::string const& portAndHost)
{
    DebugSwitch result;
    // With no colon, find returns npos, and the min makes the whole text the port text.
    std::string::size_type const colon = std::min(portAndHost.find(':'), portAndHost.size());
    // A one-character port text ("8") or an over-large port leaves kind None and port 0.
    if (colon < kShortestPortText || !ReadPort(portAndHost.substr(0, colon), result.port)) {
        result.port = 0;
        return result;
    }
    result.kind = DebugSwitch::Kind::Socket;
    // A trailing colon ("9000:") leaves the host empty.
    if (colon + 1 < portAndHost.size())
        result.host = portAndHost.substr(colon + 1);
    return result;
}

}  // namespace

DebugSwitch ParseDebugSwitch(StringT<> const& commandLine)
{
    StringT<> portAndHost;
    if (CommandLine::FindValueSwitch(commandLine, StringT<>(kSocketSwitch), portAndHost))
        return SocketSwitch(portAndHost.ToUpper().Narrow());
    DebugSwitch result;
    if (CommandLine::HasPlainSwitch(commandLine, StringT<>(kConsoleSwitch)))
        result.kind = DebugSwitch::Kind::Console;
    return result;
}

}  // namespace TQ
