// Small value types of the application object's platform services.
#pragma once

#include <cstdint>

namespace TQ {

// A calendar date and time in the system's time zone.
struct DateTime {
    int year = 0;
    int month = 0;      // 1 to 12
    int dayOfWeek = 0;  // Windows: 0 Sunday to 6 Saturday; Linux, as macOS: 1 Monday to 7 Sunday
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
};

// The Windows message-box style values, in both builds.
using MessageBoxType = std::uint32_t;
inline constexpr MessageBoxType kMessageBoxErrorOK = 16;  // error icon, a single OK button

}  // namespace TQ
