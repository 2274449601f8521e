// A command line as the platform's shell hands it to the application, built from its arguments,
// so that tests state arguments and read them back by the platform's rule.
#pragma once

#include <vector>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQTest {

// Linux: the shell's own join (each argument comes back exactly). Windows: as a launcher
// writes it, an argument holding a blank enclosed in double quotes and nothing escaped.
TQ::StringT<> PlatformCommandLine(std::vector<TQ::StringT<>> const& arguments);

}  // namespace TQTest
