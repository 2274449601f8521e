// The updater's command-line switches: "-NAME" (plain) and "-NAME=value" (value).
#pragma once

#include "TQFramework/Utilities/Storage/StringT.h"

// Whether `commandLine` holds `switchName`, and its value for a name that ends in "=". A name
// shorter than 2 characters or not beginning with "-" is never found. The switch is read as the
// shells read theirs (TQFramework/Application/CommandLineWords.h): only an argument of its own
// counts, never a name inside a path or another switch's value, and every argument is
// considered, in any case; values keep their case. A plain switch is the whole argument. On Linux
// a value is the rest of its argument exactly as given, quotes included ("-NAME=" alone has an
// empty value). On Windows a value runs to the next blank, or between double quotes when it
// begins with one (an unclosed quote keeps the rest of the line, quote included); a value switch
// followed by a blank is absent, one at the very end of the line has an empty value; an argument
// enclosed whole in double quotes because it holds blanks is one word, its value running to the
// closing quote.
bool CommandLineHasSwitch(TQ::StringT<> const& commandLine, TQ::StringT<> const& switchName, TQ::StringT<>& value);
