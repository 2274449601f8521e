// The switches of the application's command line. Every reader of a switch (the application's
// own, the shells' silent and debug-console tests) goes through these two functions, so they
// can never disagree on what the line holds.
//
// Each build reads its command line by the rule of the shell that wrote it:
// - Linux: the process arguments joined so that each comes back exactly
//   (ArgumentCommandLine.h); a switch is an argument of its own, its value the rest of that
//   argument as given, whatever characters it holds;
// - Windows: the line Windows gives, split into words at blanks with arguments holding blanks
//   enclosed in double quotes (QuotedCommandLine.h).
// Either way a switch name inside a path or another switch's value is no switch, names are upper
// case and match in any case, and the first argument that holds the switch counts.
#pragma once

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ::CommandLine {

// Whether an argument of the line is exactly the switch `name` ("-SILENT").
bool HasPlainSwitch(StringT<> const& commandLine, StringT<> const& name);

// Whether an argument of the line begins with the switch `name`, which ends in its separator
// ("-FIRMWARE_IMAGE_NAME=", "-DEBUG_CONSOLE:"), and the value that follows it (the platform's
// rule says where it ends); `value` is cleared first. Values keep their case.
bool FindValueSwitch(StringT<> const& commandLine, StringT<> const& name, StringT<>& value);

}  // namespace TQ::CommandLine
