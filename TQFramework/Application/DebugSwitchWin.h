// The Windows program's debug-output switch (DebugSwitch.h): a bare "-DEBUG_CONSOLE" opens a
// console window, "-DEBUG_CONSOLE:<port>[:<host>]" sends the trace to a UDP port.
#pragma once

namespace TQ {

// Reads the process's command line and applies its switch to the debug tracer.
void ApplyDebugSwitch();

}  // namespace TQ
