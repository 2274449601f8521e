// What the screen does differently per build.
#pragma once

#include "Flashwright/UI/MainControl.h"

namespace TQ::MainControlPlatform {

// The relaunch text the states show: the macOS one in the Linux build (it names the
// applications folder, as a desktop launcher does), the Windows one in the Windows build. The
// other relaunch label is always hidden.
extern LMainControl::StateControl const kShownRelaunchLabel;

}  // namespace TQ::MainControlPlatform
