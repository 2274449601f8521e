// The command line of the Linux shell: the process arguments joined into the one text the
// application object reads (its switches are read word by word, CommandLineWords.h).
#pragma once

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ::ShellCommandLine {

// Every argument, argv[0] first, separated by one blank; an argument holding a blank is put
// in double quotes (nothing inside is escaped).
StringT<> Join(int argc, char const* const* argv);

}  // namespace TQ::ShellCommandLine
