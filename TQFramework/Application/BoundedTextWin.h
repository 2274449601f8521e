// Text handed over by other programs (a second instance's command line, the system
// clipboard): read only within the bytes given, up to the first NUL, whatever the bytes hold.
#pragma once

#include <cstddef>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

// UTF-8 text; sequences that are not UTF-8 become replacement characters (U+FFFD).
StringT<> ReadBoundedUtf8(char const* bytes, std::size_t size);
// UTF-16 text of at most `units` code units.
StringT<> ReadBoundedUtf16(wchar_t const* units, std::size_t count);

}  // namespace TQ
