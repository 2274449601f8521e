// Platform constants of the Windows build.
#pragma once

#include <cstdint>
#include <string>

namespace TQ {

namespace Result {
inline constexpr std::int32_t NotImplemented = static_cast<std::int32_t>(0x80004001);
inline constexpr std::int32_t InvalidArgument = static_cast<std::int32_t>(0x80070057);
inline constexpr std::int32_t Fail = static_cast<std::int32_t>(0x80004005);
inline constexpr std::int32_t OutOfMemory = static_cast<std::int32_t>(0x8007000E);
}  // namespace Result

namespace Platform {
// Whether exception texts name the throwing function.
inline constexpr bool kThrowSitesNameFunction = true;

inline constexpr char kPathSeparator = '\\';

// One UTF-16 code unit.
using Utf16Unit = wchar_t;

// The framework string stores UTF-16 and converts from UTF-8.
using StringStorageChar = wchar_t;
using StringOtherChar = char;

// The qualified name of a function ("TQ::File::Write") from the compiler's full signature.
std::string QualifiedFunctionName(char const* prettyFunction);

// The system's text for an error code of GetLastError, without the line end; "error <code>"
// when the system has none.
std::string SystemErrorMessage(unsigned long error);
}  // namespace Platform

}  // namespace TQ

// Exception texts of this build name the throwing function.
#define TQ_THROW_SITE_FUNCTION ::TQ::Platform::QualifiedFunctionName(__PRETTY_FUNCTION__)
