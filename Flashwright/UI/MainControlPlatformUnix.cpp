/*
 * The Linux build's choices: the macOS relaunch label, and the menu mirrored into the system menu
 * bar.
 */
#include "Flashwright/UI/MainControlPlatform.h"

#include "TQFramework/Controls/MainMenu.h"

namespace TQ::MainControlPlatform {

LMainControl::StateControl const kShownRelaunchLabel = LMainControl::kMacRelaunchLabel;

void MirrorMenuBar(LMainMenu& menu)
{
    menu.SetSyncToMacMenuBar(true);
}

}  // namespace TQ::MainControlPlatform
