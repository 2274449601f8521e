// Reads an XML property list (the published format, version 1.0, UTF-8) into a value tree,
// over expat. The <plist> element around the top value is optional. Entity declarations,
// unknown elements, keys without values, integers that are not decimal 64-bit numbers and
// nesting deeper than PropertyListValue::kMaxNesting make the text unreadable.
#pragma once

#include <string>
#include <string_view>

#include "TQFramework/IniFileManager/PropertyListValue.h"

namespace TQ {

// True with the top value in `root`; false with the reason (and its line) in `reason`,
// `root` unspecified. Any input is safe to give.
bool ReadPropertyList(std::string_view xml, PropertyListValue& root, std::string& reason);

}  // namespace TQ
