/*
 * Empties nothing, because this build's clipboard belongs to each program.
 */
#include "tests/support/SystemClipboard.h"

namespace TQTest {

void EmptySystemClipboard() {}

}  // namespace TQTest
