#include "TQFramework/Application/ArgumentCommandLine.h"

namespace TQ::ArgumentCommandLine {

namespace {

using String = StringT<>;
using Unit = String::CharType;

constexpr Unit kBlank = ' ';
constexpr Unit kQuote = '"';
constexpr Unit kEscape = '\\';

bool IsEscaped(Unit unit)
{
    return unit == kQuote || unit == kEscape;
}

bool NeedsEnclosing(String const& argument)
{
    long const length = static_cast<long>(argument.GetLength());
    if (length == 0)
        return true;
    for (long at = 0; at < length; ++at) {
        Unit const unit = argument.GetCharAt(at);
        if (unit == kBlank || IsEscaped(unit))
            return true;
    }
    return false;
}

String Enclosed(String const& argument)
{
    String enclosed(kQuote);
    long const length = static_cast<long>(argument.GetLength());
    for (long at = 0; at < length; ++at) {
        Unit const unit = argument.GetCharAt(at);
        if (IsEscaped(unit))
            enclosed += kEscape;
        enclosed += unit;
    }
    return enclosed += kQuote;
}

// Reads one argument of `line` from `at`, which is no blank, into `argument`; returns where the
// reading stopped (a blank or the end).
class ArgumentReader {
public:
    explicit ArgumentReader(String const& line) : mLine(line), mLength(static_cast<long>(line.GetLength())) {}

    long SkipBlanks(long at) const
    {
        while (at < mLength && mLine.GetCharAt(at) == kBlank)
            ++at;
        return at;
    }

    bool AtEnd(long at) const { return at >= mLength; }

    long Read(long at, String& argument) const
    {
        argument.Clear();
        if (mLine.GetCharAt(at) == kQuote)
            at = ReadEnclosed(at + 1, argument);
        return ReadBare(at, argument);
    }

private:
    long ReadEnclosed(long at, String& argument) const
    {
        for (; at < mLength; ++at) {
            Unit unit = mLine.GetCharAt(at);
            if (unit == kQuote)
                return at + 1;
            if (unit == kEscape && at + 1 < mLength && IsEscaped(mLine.GetCharAt(at + 1)))
                unit = mLine.GetCharAt(++at);
            argument += unit;
        }
        return at;
    }

    long ReadBare(long at, String& argument) const
    {
        long const begin = at;
        while (at < mLength && mLine.GetCharAt(at) != kBlank)
            ++at;
        argument += mLine.GetSubString(begin, at - begin);
        return at;
    }

    String const& mLine;
    long const mLength;
};

bool BeginsWith(String const& argument, String const& name)
{
    long const nameLength = static_cast<long>(name.GetLength());
    if (static_cast<long>(argument.GetLength()) < nameLength)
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
    String line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            line += kBlank;
        line += NeedsEnclosing(arguments[i]) ? Enclosed(arguments[i]) : arguments[i];
    }
    return line;
}

std::vector<String> Split(String const& commandLine)
{
    std::vector<String> arguments;
    ArgumentReader const reader(commandLine);
    for (long at = reader.SkipBlanks(0); !reader.AtEnd(at); at = reader.SkipBlanks(at)) {
        arguments.emplace_back();
        at = reader.Read(at, arguments.back());
    }
    return arguments;
}

bool HasPlainSwitch(String const& commandLine, String const& name)
{
    for (String const& argument : Split(commandLine)) {
        if (argument.GetLength() == name.GetLength() && BeginsWith(argument, name))
            return true;
    }
    return false;
}

bool FindValueSwitch(String const& commandLine, String const& name, String& value)
{
    value.Clear();
    for (String const& argument : Split(commandLine)) {
        if (BeginsWith(argument, name)) {
            value = argument.GetSubString(static_cast<long>(name.GetLength()));
            return true;
        }
    }
    return false;
}

}  // namespace TQ::ArgumentCommandLine
