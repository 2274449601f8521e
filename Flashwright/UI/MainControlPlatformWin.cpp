/*
 * The Windows build's choices: the Windows relaunch label and no menu-bar mirror.
 */
#include "Flashwright/UI/MainControlPlatform.h"

namespace TQ::MainControlPlatform {

LMainControl::StateControl const kShownRelaunchLabel = LMainControl::kWindowsRelaunchLabel;

void MirrorMenuBar(LMainMenu&) {}

}  // namespace TQ::MainControlPlatform
