// The running application's clocks as the controls read them: 0 without an application.
#pragma once

#include "TQFramework/Application/FrameworkApp.h"

namespace TQ {

inline double ApplicationSeconds()
{
    LFrameworkApp* const app = GetTheApp();
    return app ? app->GetSystemTime() : 0.0;
}

inline unsigned long ApplicationMilliseconds()
{
    LFrameworkApp* const app = GetTheApp();
    return app ? app->GetSystemTimeMSecs() : 0;
}

}  // namespace TQ
