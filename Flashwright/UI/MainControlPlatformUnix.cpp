#include "Flashwright/UI/MainControlPlatform.h"

namespace TQ::MainControlPlatform {

LMainControl::StateControl const kShownRelaunchLabel = LMainControl::kMacRelaunchLabel;

}  // namespace TQ::MainControlPlatform
