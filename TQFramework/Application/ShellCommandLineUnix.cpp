/*
 * Copies each of the argc arguments, argv[0] first, into a string and joins them by
 * ArgumentCommandLine::Join's rule.
 */
#include "TQFramework/Application/ShellCommandLineUnix.h"

#include <vector>

#include "TQFramework/Application/ArgumentCommandLine.h"

namespace TQ::ShellCommandLine {

StringT<> Join(int argc, char const* const* argv)
{
    return ArgumentCommandLine::Join(std::vector<StringT<>>(argv, argv + argc));
}

}  // namespace TQ::ShellCommandLine
