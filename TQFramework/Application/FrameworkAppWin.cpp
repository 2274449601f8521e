/*
 * Reads the Windows cursor position in screen coordinates, giving the origin when GetCursorPos
 * fails.
 */
#include <windows.h>

#include "TQFramework/Application/FrameworkAppPlatform.h"

namespace TQ::Platform {

PointT<long> GetCursorScreenPosition()
{
    POINT point = {0, 0};
    if (!::GetCursorPos(&point))
        return PointT<long>();
    return PointT<long>(point.x, point.y);
}

}  // namespace TQ::Platform
