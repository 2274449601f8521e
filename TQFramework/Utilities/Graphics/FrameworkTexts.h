// Texts of the framework's own string table, by id.
//
// The application object installs its framework string table as the source; without one, or
// for an id the table lacks, the lookup gives the built-in English texts, and an unknown id
// gives the id itself, so a message never goes missing.
#pragma once

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

StringT<> GetFrameworkText(char const* id);

// Reads the text of an id from the running application's framework table; false when it has none.
using FrameworkTextSource = bool (*)(char const* id, StringT<>& text);

// Installs the source that GetFrameworkText asks first; null goes back to the built-in texts.
// The application object sets it while it lives (images load below it, so they cannot call it).
void SetFrameworkTextSource(FrameworkTextSource source);

// The text with its first "%s" replaced by the value. Nothing else in the text is a
// conversion: texts are data and never act as a format.
StringT<> FormatFrameworkText(StringT<> const& text, StringT<> const& value);

}  // namespace TQ
