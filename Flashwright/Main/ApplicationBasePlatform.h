// The application base the updater's application class derives from: the Linux shell's or the
// Windows shell's LApplicationBase<T>.
#pragma once

#ifdef _WIN32
#include "TQFramework/Application/MFCFrameworkAppWin.h"
#else
#include "TQFramework/Application/ApplicationBaseUnix.h"
#endif
