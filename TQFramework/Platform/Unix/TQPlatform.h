// Platform constants of the Linux build (the non-Windows build of the framework).
#pragma once

#include <cstdint>

namespace TQ {

namespace Result {
inline constexpr std::int32_t NotImplemented = static_cast<std::int32_t>(0x80000001);
inline constexpr std::int32_t InvalidArgument = static_cast<std::int32_t>(0x80000003);
inline constexpr std::int32_t Fail = static_cast<std::int32_t>(0x80000008);
}  // namespace Result

namespace Platform {
// Whether exception texts name the throwing function.
inline constexpr bool kThrowSitesNameFunction = false;

inline constexpr char kPathSeparator = '/';

// One UTF-16 code unit.
using Utf16Unit = unsigned short;

// The framework string stores UTF-8 and converts from UTF-16.
using StringStorageChar = char;
using StringOtherChar = unsigned short;
}  // namespace Platform

}  // namespace TQ

// Exception texts of this build leave the function part empty.
#define TQ_THROW_SITE_FUNCTION ""
