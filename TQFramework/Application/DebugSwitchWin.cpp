#include "TQFramework/Application/DebugSwitchWin.h"

#include <cctype>
#include <cstdlib>
#include <windows.h>

#include "TQFramework/Defs/Debug/Debug.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

namespace {
constexpr char kSwitch[] = "-DEBUG_CONSOLE";
constexpr char kSwitchWithPort[] = "-DEBUG_CONSOLE:";
}  // namespace

DebugSwitch ParseDebugSwitch(std::string const& line)
{
    DebugSwitch result;
    if (line.find(kSwitch) == std::string::npos)
        return result;
    std::string::size_type const at = line.find(kSwitchWithPort);
    if (at == std::string::npos) {
        result.kind = DebugSwitch::Kind::Console;
        return result;
    }
    std::size_t const start = at + sizeof kSwitchWithPort - 1;
    std::size_t const end = std::min(line.find(' ', start), line.size());
    // The colon is looked for within this switch only: a colon in a later switch is no host.
    std::size_t colon = line.find(':', start);
    if (colon == std::string::npos || colon > end)
        colon = end;
    if (colon <= start + 1)
        return result;
    result.kind = DebugSwitch::Kind::Socket;
    result.port = std::atoi(line.substr(start, colon - start).c_str());
    if (colon + 1 < end)
        result.host = line.substr(colon + 1, end - colon - 1);
    return result;
}

void ApplyDebugSwitch()
{
    std::string line = StringT<>(GetCommandLineW()).Narrow();
    for (char& c : line)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    DebugSwitch const debugSwitch = ParseDebugSwitch(line);
    if (debugSwitch.kind == DebugSwitch::Kind::Console)
        gDebugTracer.RedirectToConsole();
    else if (debugSwitch.kind == DebugSwitch::Kind::Socket)
        gDebugTracer.RedirectToSocket(debugSwitch.host.empty() ? nullptr : debugSwitch.host.c_str(), debugSwitch.port);
}

}  // namespace TQ
