// Writes a value tree as an XML property list (the published format, version 1.0, UTF-8,
// tab-indented), which ReadPropertyList and other property-list readers read back.
#pragma once

#include <string>

#include "TQFramework/IniFileManager/PropertyListValue.h"

namespace TQ {

std::string WritePropertyList(PropertyListValue const& root);

// Whether a text can be stored in a property-list file and read back the same: valid UTF-8
// without the control characters that XML 1.0 cannot carry.
bool IsStorableText(std::string const& text);

}  // namespace TQ
