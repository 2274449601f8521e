// What the application object asks of the platform itself.
#pragma once

#include "TQFramework/Utilities/Computation/PointT.h"

namespace TQ::Platform {

// The system's mouse cursor position in screen coordinates.
PointT<long> GetCursorScreenPosition();

}  // namespace TQ::Platform
