#include "Flashwright/Engine/CommandLineSwitch.h"

namespace {

using String = TQ::StringT<>;

constexpr char kQuote = '"';
constexpr char kBlank = ' ';

bool IsValueSwitch(String const& switchName)
{
    return switchName.GetCharAt(switchName.GetLength() - 1) == '=';
}

// The quote that ends an argument enclosed whole: the first one followed by a blank or the
// end of the line, so a quote inside the argument does not cut it short; -1 when there is none.
long ClosingQuoteOfArgument(String const& line, long from)
{
    long const length = static_cast<long>(line.GetLength());
    for (long quote = line.IndexOf(kQuote, from); quote >= 0; quote = line.IndexOf(kQuote, quote + 1)) {
        if (quote + 1 == length || line.GetCharAt(quote + 1) == kBlank)
            return quote;
    }
    return -1;
}

// The value that starts at `start`; false when the switch counts as absent.
bool ValueAt(String const& line, long start, bool argumentEnclosed, String& value)
{
    long const length = static_cast<long>(line.GetLength());
    if (argumentEnclosed) {
        long const close = ClosingQuoteOfArgument(line, start);
        value = line.GetSubString(start, (close < 0 ? length : close) - start);
        return true;
    }
    if (start == length)
        return true;
    if (line.GetCharAt(start) == kBlank)
        return false;
    if (line.GetCharAt(start) == kQuote) {
        long const close = line.IndexOf(kQuote, start + 1);
        value = close < 0 ? line.GetSubString(start) : line.GetSubString(start + 1, close - start - 1);
        return true;
    }
    long const blank = line.IndexOf(kBlank, start);
    value = line.GetSubString(start, (blank < 0 ? length : blank) - start);
    return true;
}

}  // namespace

bool CommandLineHasSwitch(String const& commandLine, String const& switchName, String& value)
{
    value.Clear();
    if (switchName.GetLength() < 2 || switchName.GetCharAt(0) != '-')
        return false;
    long const at = commandLine.ToUpper().IndexOf(switchName);
    if (at < 0)
        return false;
    long const end = at + static_cast<long>(switchName.GetLength());
    if (IsValueSwitch(switchName)) {
        bool const argumentEnclosed = at > 0 && commandLine.GetCharAt(at - 1) == kQuote;
        return ValueAt(commandLine, end, argumentEnclosed, value);
    }
    return end == static_cast<long>(commandLine.GetLength()) || commandLine.GetCharAt(end) == kBlank;
}
