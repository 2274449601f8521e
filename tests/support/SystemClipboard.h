#pragma once

namespace TQTest {

// Leaves the system clipboard empty. Under wine every program shares it, and text an earlier
// test program left there is what a fresh application clipboard reads; the Linux build's
// clipboard lives in the program, so there it does nothing.
void EmptySystemClipboard();

}  // namespace TQTest
