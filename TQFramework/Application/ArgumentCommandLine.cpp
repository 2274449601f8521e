/*
 * Implements the joining and splitting of the quoted command-line form and the switch lookups
 * built on the split. Join encloses an argument only when NeedsEnclosing says it must, Split skips
 * blanks and lets ReadArgument consume one argument at a time, and both lookups compare
 * case-insensitively through BeginsWith.
 */
#include "TQFramework/Application/ArgumentCommandLine.h"

#include <string>

namespace TQ::ArgumentCommandLine {

namespace {

using String = StringT<>;
using Unit = String::CharType;
using Text = std::basic_string<Unit>;

constexpr Unit kBlank = ' ';
constexpr Unit kQuote = '"';
constexpr Unit kEscape = '\\';

long LengthOf(String const& text)
{
    return static_cast<long>(text.GetLength());
}

bool IsEscaped(Unit unit)
{
    return unit == kQuote || unit == kEscape;
}

bool NeedsEnclosing(String const& argument)
{
    long const length = LengthOf(argument);
    // An empty argument is enclosed, so Split still gives it back: "" reads as one empty argument.
    if (length == 0)
        return true;
    for (long at = 0; at < length; ++at) {
        Unit const unit = argument.GetCharAt(at);
        if (unit == kBlank || IsEscaped(unit))
            return true;
    }
    return false;
}

void AppendEnclosed(String const& argument, Text& line)
{
    line += kQuote;
    long const length = LengthOf(argument);
    for (long at = 0; at < length; ++at) {
        Unit const unit = argument.GetCharAt(at);
        // Each quote and backslash is preceded by a backslash, e.g. a"b is written as "a\"b".
        if (IsEscaped(unit))
            line += kEscape;
        line += unit;
    }
    line += kQuote;
}

// Reads the argument that begins at `at`, which is no blank, into `argument`; returns where it
// ends: at a blank or the end of the line.
long ReadArgument(String const& line, long at, Text& argument)
{
    long const length = LengthOf(line);
    argument.clear();
    if (line.GetCharAt(at) == kQuote) {
        for (++at; at < length && line.GetCharAt(at) != kQuote; ++at) {
            // A backslash is skipped only before a quote or another backslash; before any other
            // character it stays part of the argument.
            if (line.GetCharAt(at) == kEscape && at + 1 < length && IsEscaped(line.GetCharAt(at + 1)))
                ++at;
            argument += line.GetCharAt(at);
        }
        // When no closing quote was found, the loop stopped at the end and nothing is skipped.
        if (at < length)
            ++at;  // past the closing quote
    }
    // Text after the closing quote joins the same argument, e.g. "ab"c reads as abc.
    for (; at < length && line.GetCharAt(at) != kBlank; ++at)
        argument += line.GetCharAt(at);
    return at;
}

bool BeginsWith(String const& argument, String const& name)
{
    long const nameLength = LengthOf(name);
    if (LengthOf(argument) < nameLength)
        return false;
    for (long i = 0; i < nameLength; ++i) {
        if (String::ToUpper(argument.GetCharAt(i)) != String::ToUpper(name.GetCharAt(i)))
            return false;
    }
    return true;
}

}  // namespace

String Join(std::vector<String> const& arguments)
{
    Text line;
    for (String const& argument : arguments) {
        // The address comparison finds the first element, so a blank goes before every later
        // argument only.
        if (&argument != &arguments.front())
            line += kBlank;
        if (NeedsEnclosing(argument))
            AppendEnclosed(argument, line);
        else
            line += argument.CStr();
    }
    return String(line.c_str());
}

std::vector<String> Split(String const& commandLine)
{
    std::vector<String> arguments;
    long const length = LengthOf(commandLine);
    Text argument;
    for (long at = 0; at < length;) {
        if (commandLine.GetCharAt(at) == kBlank) {
            ++at;
            continue;
        }
        at = ReadArgument(commandLine, at, argument);
        arguments.emplace_back(argument.c_str());
    }
    return arguments;
}

bool HasPlainSwitch(String const& commandLine, String const& name)
{
    for (String const& argument : Split(commandLine)) {
        // Equal lengths plus a matching prefix make this a case-insensitive equality.
        if (LengthOf(argument) == LengthOf(name) && BeginsWith(argument, name))
            return true;
    }
    return false;
}

bool FindValueSwitch(String const& commandLine, String const& name, String& value)
{
    value.Clear();
    for (String const& argument : Split(commandLine)) {
        if (BeginsWith(argument, name)) {
            // The rest of the argument after the name, e.g. -N=5 with the name -N= gives 5.
            value = argument.GetSubString(LengthOf(name));
            return true;
        }
    }
    return false;
}

}  // namespace TQ::ArgumentCommandLine
