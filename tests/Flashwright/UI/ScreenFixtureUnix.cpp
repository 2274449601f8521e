/*
 * Chooses which relaunch label the screen's states show on this platform.
 */
#include "tests/Flashwright/UI/ScreenFixture.h"

namespace TQTest {

char const* const kShownRelaunchLabel = "labelRelaunchInstructionsMac";

}  // namespace TQTest
