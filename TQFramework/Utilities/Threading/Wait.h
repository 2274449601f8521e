// Time-outs and wait results shared by the framework's threads and events.
#pragma once

#include "TQFramework/Defs/Types/TQResult.h"

namespace TQ::Wait {

// A time-out in milliseconds that never runs out.
inline constexpr unsigned long INFINITE_WAIT = 0xFFFFFFFF;
// The result of a wait that ran out of time.
inline constexpr TQResult TIMED_OUT = 258;

}  // namespace TQ::Wait
