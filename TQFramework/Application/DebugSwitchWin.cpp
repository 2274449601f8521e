/*
 * Parses the process's wide command line with the shared reader and redirects the debug tracer to
 * a console or a UDP socket. An absent host is passed as null, and a line without the switch
 * changes nothing.
 */
#include "TQFramework/Application/DebugSwitchWin.h"

#include <windows.h>

#include "TQFramework/Application/DebugSwitch.h"
#include "TQFramework/Defs/Debug/Debug.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

void ApplyDebugSwitch()
{
    DebugSwitch const debugSwitch = ParseDebugSwitch(StringT<>(GetCommandLineW()));
    if (debugSwitch.kind == DebugSwitch::Kind::Console)
        gDebugTracer.RedirectToConsole();
    else if (debugSwitch.kind == DebugSwitch::Kind::Socket)
        gDebugTracer.RedirectToSocket(debugSwitch.host.empty() ? nullptr : debugSwitch.host.c_str(), debugSwitch.port);
}

}  // namespace TQ
