// The updater's command-line switches: "-NAME" (plain) and "-NAME=value" (value).
#pragma once

#include "TQFramework/Utilities/Storage/StringT.h"

// Whether `commandLine` holds `switchName`, and its value for a name that ends in "=".
// The name (upper case) is searched in the upper-cased line and only its first occurrence
// counts. A plain switch must be followed by a blank or the end of the line. A value runs to
// the next blank, or between double quotes when it begins with one (an unclosed quote keeps
// the rest of the line, quote included); a value switch followed by a blank is absent, one at
// the very end of the line has an empty value. A switch directly preceded by a double quote
// was one argument enclosed whole because it holds blanks: its value runs to the closing quote.
// Values are cut from the line as given, so they keep their case.
bool CommandLineHasSwitch(TQ::StringT<> const& commandLine, TQ::StringT<> const& switchName, TQ::StringT<>& value);
