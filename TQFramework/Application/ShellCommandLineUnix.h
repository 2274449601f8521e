// The command line of the Linux shell: the process arguments joined into the one text the
// application object reads, each argument coming back exactly (ArgumentCommandLine.h).
#pragma once

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ::ShellCommandLine {

// Every argument, argv[0] first, joined by ArgumentCommandLine::Join.
StringT<> Join(int argc, char const* const* argv);

}  // namespace TQ::ShellCommandLine
