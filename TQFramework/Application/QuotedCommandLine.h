// The switches of a command line as Windows writes it: one text in which an argument holding
// blanks is enclosed in double quotes and nothing is escaped (a Windows file name cannot hold a
// double quote). The Windows build reads its switches by this rule (CommandLineWords.h).
//
// A word starts at the beginning of the line or after a blank and runs to the next blank, with
// two exceptions:
// - a word that begins with a double quote is one argument enclosed whole because it holds
//   blanks; it ends at its closing quote, the first quote followed by a blank or the end of the
//   line, so a quote inside it does not cut it short (unclosed: the rest of the line);
// - a double quote directly after the word's first "=" opens a quoted value, which runs to the
//   next double quote (unclosed: the rest of the line); blanks inside it end nothing.
// A switch counts only as a word of its own: a name inside a path, a quoted value or another
// switch's value is no switch. Names are upper case and match the line in any case; every word
// is considered, the first that holds the switch counts.
#pragma once

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ::QuotedCommandLine {

// Whether a word of the line is exactly the switch `name` ("-SILENT").
bool HasPlainSwitch(StringT<> const& commandLine, StringT<> const& name);

// Whether a word of the line begins with the switch `name`, which ends in its separator
// ("-FIRMWARE_IMAGE_NAME=", "-DEBUG_CONSOLE:"), and the value that follows it; `value` is
// cleared first. The value is the rest of the word: for an enclosed argument up to its closing
// quote, for a quoted value the text between its quotes (unclosed: the rest of the line, the
// opening quote included). A name followed by a blank counts as absent, one at the very end of
// the line has an empty value. Values are cut from the line as given, so they keep their case.
bool FindValueSwitch(StringT<> const& commandLine, StringT<> const& name, StringT<>& value);

}  // namespace TQ::QuotedCommandLine
