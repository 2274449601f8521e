#include "Flashwright/UI/MainControlPlatform.h"

namespace TQ::MainControlPlatform {

LMainControl::StateControl const kShownRelaunchLabel = LMainControl::kWindowsRelaunchLabel;

}  // namespace TQ::MainControlPlatform
