/*
 * Hands the arguments to the framework's own join, so no quoting rule is restated here.
 */
#include "tests/support/PlatformCommandLine.h"

#include "TQFramework/Application/ArgumentCommandLine.h"

namespace TQTest {

TQ::StringT<> PlatformCommandLine(std::vector<TQ::StringT<>> const& arguments)
{
    return TQ::ArgumentCommandLine::Join(arguments);
}

}  // namespace TQTest
