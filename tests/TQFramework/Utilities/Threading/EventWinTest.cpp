// The Windows event's own handle and reset, which the HID transfers use.
#include "TQFramework/Utilities/Threading/Event.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "TQFramework/Utilities/Threading/Wait.h"

namespace TQ {
namespace {

TEST(EventWin, ResetClearsAManualEvent)
{
    Event event(false);
    event.Release();
    EXPECT_TRUE(event.Reset());
    EXPECT_EQ(event.Wait(0), Wait::TIMED_OUT);
}

TEST(EventWin, TheHandleIsTheEventItself)
{
    Event event(false);
    ASSERT_NE(event.GetHandle(), nullptr);
    SetEvent(event.GetHandle());
    EXPECT_EQ(event.Wait(0), 0);
}

}  // namespace
}  // namespace TQ
