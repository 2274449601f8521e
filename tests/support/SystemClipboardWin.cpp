/*
 * Empties the Windows clipboard so a test starts with nothing on it.
 */
#include "tests/support/SystemClipboard.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace TQTest {

void EmptySystemClipboard()
{
    // ASSERT_TRUE returns on failure, so CloseClipboard runs only after a successful open.
    ASSERT_TRUE(OpenClipboard(nullptr)) << "the system clipboard could not be opened: " << GetLastError();
    EXPECT_TRUE(EmptyClipboard()) << "the system clipboard could not be emptied: " << GetLastError();
    CloseClipboard();
}

}  // namespace TQTest
