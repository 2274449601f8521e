// The platform window a renderer draws into, as the platform layer hands it over: an HWND on
// Windows, the drawing area's window on Linux. Rendering code only passes it on; null stands
// for an offscreen target.
#pragma once

namespace TQ {

using NativeWindow = void*;

}  // namespace TQ
