/*
 * Checks the name's shape, then hands a name ending in "=" to the framework's value-switch search
 * and any other name to its plain-switch search.
 */
#include "Flashwright/Engine/CommandLineSwitch.h"

#include "TQFramework/Application/CommandLineWords.h"

bool CommandLineHasSwitch(TQ::StringT<> const& commandLine, TQ::StringT<> const& switchName, TQ::StringT<>& value)
{
    // Cleared first, so a refused name leaves `value` empty.
    value.Clear();
    long const length = static_cast<long>(switchName.GetLength());
    if (length < 2 || switchName.GetCharAt(0) != '-')
        return false;
    if (switchName.GetCharAt(length - 1) == '=')
        return TQ::CommandLine::FindValueSwitch(commandLine, switchName, value);
    return TQ::CommandLine::HasPlainSwitch(commandLine, switchName);
}
