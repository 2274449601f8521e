// Result codes: a 32-bit signed number in every build; negative means failure.
#pragma once

#include <cstdint>

#include "TQPlatform.h"

namespace TQ {

// Held in a fixed 32-bit type: in a 64-bit `long` 0x80000008 would be positive and pass as success.
using TQResult = std::int32_t;

namespace Result {
inline constexpr TQResult OK = 0;
inline constexpr TQResult Unexpected = static_cast<TQResult>(0x8000FFFF);

// Start-up results that end the program quietly, without a message or a window.
inline constexpr TQResult QuietExitA000 = static_cast<TQResult>(0x8000A000);
inline constexpr TQResult QuietExitA001 = static_cast<TQResult>(0x8000A001);
inline constexpr TQResult QuietExitA002 = static_cast<TQResult>(0x8000A002);
inline constexpr TQResult QuietExitA003 = static_cast<TQResult>(0x8000A003);
inline constexpr TQResult QuietExitA010 = static_cast<TQResult>(0x8000A010);
inline constexpr TQResult QuietExitA020 = static_cast<TQResult>(0x8000A020);

inline constexpr bool Failed(TQResult code) { return code < 0; }
inline constexpr bool Succeeded(TQResult code) { return code >= 0; }

inline constexpr bool IsQuietStartupExit(TQResult code)
{
    return code == QuietExitA000 || code == QuietExitA001 || code == QuietExitA002 ||
           code == QuietExitA003 || code == QuietExitA010 || code == QuietExitA020;
}
}  // namespace Result

}  // namespace TQ
