// What the screen does differently per build.
#pragma once

#include "Flashwright/UI/MainControl.h"

namespace TQ {
class LMainMenu;
}

namespace TQ::MainControlPlatform {

// The relaunch text the states show: the macOS one in the Linux build (it names the
// applications folder, as a desktop launcher does), the Windows one in the Windows build. The
// other relaunch label is always hidden.
extern LMainControl::StateControl const kShownRelaunchLabel;

// Shows the menu in the system's menu bar too, where the build has one (the Linux build's
// menu-bar mirror); nothing in the Windows build.
void MirrorMenuBar(LMainMenu& menu);

}  // namespace TQ::MainControlPlatform
