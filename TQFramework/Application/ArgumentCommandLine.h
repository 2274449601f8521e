// The process arguments kept as one command-line text that gives every argument back exactly,
// whatever characters it holds. The Linux shell joins its argv this way and the Linux build reads
// its switches from it (CommandLineWords.h).
//
// The join separates the arguments by one blank. An argument that is empty or holds a blank, a
// double quote or a backslash is enclosed in double quotes, with a backslash put before each
// double quote and backslash inside it; any other argument is written as it is.
//
// The split reads that form back, and any other line the same way every time: a run of blanks
// separates arguments; an argument that begins with a double quote is enclosed, a backslash in
// it takes the double quote or backslash after it as a character (any other backslash is one),
// its first other double quote closes it and whatever follows up to the next blank is added to
// it (unclosed: it runs to the end of the line); in an argument that does not begin with a
// double quote, quotes and backslashes are characters like any other.
#pragma once

#include <vector>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ::ArgumentCommandLine {

StringT<> Join(std::vector<StringT<>> const& arguments);

std::vector<StringT<>> Split(StringT<> const& commandLine);

// Whether an argument is exactly the switch `name` ("-SILENT"), in any case.
bool HasPlainSwitch(StringT<> const& commandLine, StringT<> const& name);

// Whether an argument begins with the switch `name` in any case, which ends in its separator
// ("-FIRMWARE_IMAGE_NAME=", "-DEBUG_CONSOLE:"), and the value that follows it: the rest of that
// argument exactly as given, empty when nothing follows. The first such argument counts; `value`
// is cleared first.
bool FindValueSwitch(StringT<> const& commandLine, StringT<> const& name, StringT<>& value);

}  // namespace TQ::ArgumentCommandLine
