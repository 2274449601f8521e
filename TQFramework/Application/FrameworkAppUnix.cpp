#include "TQFramework/Application/FrameworkAppPlatform.h"

namespace TQ::Platform {

// Nothing below the Linux application base knows a display: that base answers the mouse
// position from GDK itself, overriding the application object's operation as the macOS base
// does, so this is never asked for a real position.
PointT<long> GetCursorScreenPosition()
{
    return PointT<long>();
}

}  // namespace TQ::Platform
