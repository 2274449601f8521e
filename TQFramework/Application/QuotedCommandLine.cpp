#include "TQFramework/Application/QuotedCommandLine.h"

namespace TQ::QuotedCommandLine {

namespace {

using String = StringT<>;

constexpr char kBlank = ' ';
constexpr char kQuote = '"';
constexpr char kValueMark = '=';

// One word: its text [begin, end) without the quotes of an enclosed argument, where the scan
// goes on, and the position of its value's opening quote (-1 when it has none).
struct Word {
    long begin = 0;
    long end = 0;
    long next = 0;
    bool enclosed = false;
    long valueQuote = -1;
};

long LengthOf(String const& text)
{
    return static_cast<long>(text.GetLength());
}

// The quote that ends an argument enclosed whole: the first one followed by a blank or the
// end of the line; -1 when there is none.
long ClosingQuoteOfArgument(String const& line, long from)
{
    long const length = LengthOf(line);
    for (long quote = line.IndexOf(kQuote, from); quote >= 0; quote = line.IndexOf(kQuote, quote + 1)) {
        if (quote + 1 == length || line.GetCharAt(quote + 1) == kBlank)
            return quote;
    }
    return -1;
}

Word EnclosedWord(String const& line, long openingQuote)
{
    long const close = ClosingQuoteOfArgument(line, openingQuote + 1);
    long const end = close < 0 ? LengthOf(line) : close;
    return Word{openingQuote + 1, end, close < 0 ? end : close + 1, true};
}

Word BareWord(String const& line, long begin)
{
    long const length = LengthOf(line);
    Word word{begin, length, length};
    bool valueSeen = false;
    for (long at = begin; at < length; ++at) {
        auto const unit = line.GetCharAt(at);
        if (unit == kBlank) {
            word.end = word.next = at;
            break;
        }
        if (unit != kValueMark || valueSeen)
            continue;
        valueSeen = true;
        if (at + 1 < length && line.GetCharAt(at + 1) == kQuote) {
            word.valueQuote = at + 1;
            long const close = line.IndexOf(kQuote, at + 2);
            if (close < 0)
                break;
            at = close;
        }
    }
    return word;
}

// The word at or after `from`; false when only blanks are left.
bool NextWord(String const& line, long from, Word& word)
{
    long const length = LengthOf(line);
    while (from < length && line.GetCharAt(from) == kBlank)
        ++from;
    if (from >= length)
        return false;
    word = line.GetCharAt(from) == kQuote ? EnclosedWord(line, from) : BareWord(line, from);
    return true;
}

bool BeginsWith(String const& line, Word const& word, String const& name)
{
    long const nameLength = LengthOf(name);
    if (word.end - word.begin < nameLength)
        return false;
    for (long i = 0; i < nameLength; ++i) {
        if (String::ToUpper(line.GetCharAt(word.begin + i)) != name.GetCharAt(i))
            return false;
    }
    return true;
}

// Calls `holdsSwitch` with each word that begins with `name`, first to last, until one does.
template <class Test>
bool AnyWordBeginningWith(String const& line, String const& name, Test holdsSwitch)
{
    Word word;
    for (long from = 0; NextWord(line, from, word); from = word.next) {
        if (BeginsWith(line, word, name) && holdsSwitch(word))
            return true;
    }
    return false;
}

// The value of a word from `start`, right after the switch name; false when it counts as absent.
bool ValueOfWord(String const& line, Word const& word, long start, String& value)
{
    if (start == word.valueQuote) {
        long const close = line.IndexOf(kQuote, start + 1);
        value = close < 0 ? line.GetSubString(start) : line.GetSubString(start + 1, close - start - 1);
        return true;
    }
    if (start == word.end && !word.enclosed && start < LengthOf(line))
        return false;
    value = line.GetSubString(start, word.end - start);
    return true;
}

}  // namespace

bool HasPlainSwitch(String const& commandLine, String const& name)
{
    return AnyWordBeginningWith(commandLine, name,
                                [&](Word const& word) { return word.end - word.begin == LengthOf(name); });
}

bool FindValueSwitch(String const& commandLine, String const& name, String& value)
{
    value.Clear();
    return AnyWordBeginningWith(commandLine, name, [&](Word const& word) {
        return ValueOfWord(commandLine, word, word.begin + LengthOf(name), value);
    });
}

}  // namespace TQ::QuotedCommandLine
