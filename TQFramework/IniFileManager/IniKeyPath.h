// The walk of a dotted key path ("a.b.c", "items[2]", "grid[1][0]") through the section of a
// settings file. Parts are split at "." (empty middle parts are empty keys, a trailing "." adds
// nothing); a part ending in "]" is a key followed by indices that select array elements one
// after the other. A path with more than kMaxKeyPathParts parts names nothing, so that no
// setter nests a file deeper than it can be read back.
#pragma once

#include <string>

#include "TQFramework/IniFileManager/PropertyListValue.h"

namespace TQ {

inline constexpr int kMaxKeyPathParts = PropertyListValue::kMaxNesting / 2;

// The value the whole path names, or null. Nothing is changed.
PropertyListValue const* FindKeyPath(PropertyListValue const& section, std::string const& path);

// Stores `value` at the path: missing dictionaries on the way are created (a missing key before
// an index gets an empty array), the entry the path ends at is replaced, and `changed` is set
// when anything was added or replaced. False when the path cannot be made: an empty path, a
// part under something that is not a dictionary, an index under something that is not an
// array, or an index that is negative or not below the array's count (nothing is stored past
// the end). The dictionaries added before such a failure stay.
bool StoreAtKeyPath(PropertyListValue& section, std::string const& path, PropertyListValue const& value, bool& changed);

}  // namespace TQ
