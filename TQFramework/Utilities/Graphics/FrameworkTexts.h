// Texts of the framework's own string table, by id.
//
// Until the framework string table is read from the skins' resources, the lookup gives the
// built-in English texts; an unknown id gives the id itself, so a message never goes missing.
#pragma once

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

StringT<> GetFrameworkText(char const* id);

// The text with its first "%s" replaced by the value. Nothing else in the text is a
// conversion: texts are data and never act as a format.
StringT<> FormatFrameworkText(StringT<> const& text, StringT<> const& value);

}  // namespace TQ
