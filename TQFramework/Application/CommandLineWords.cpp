/*
 * Passes both switch readers on to one platform rule, chosen at compile time: the quoted-line
 * reader in Windows builds, the argument reader in all others. Callers never name either reader.
 */
#include "TQFramework/Application/CommandLineWords.h"

#include "TQFramework/Application/ArgumentCommandLine.h"
#include "TQFramework/Application/QuotedCommandLine.h"

namespace TQ::CommandLine {

namespace {

#ifdef _WIN32
namespace PlatformRule = QuotedCommandLine;
#else
namespace PlatformRule = ArgumentCommandLine;
#endif

}  // namespace

bool HasPlainSwitch(StringT<> const& commandLine, StringT<> const& name)
{
    return PlatformRule::HasPlainSwitch(commandLine, name);
}

bool FindValueSwitch(StringT<> const& commandLine, StringT<> const& name, StringT<>& value)
{
    return PlatformRule::FindValueSwitch(commandLine, name, value);
}

}  // namespace TQ::CommandLine
