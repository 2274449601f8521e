// The text operations of the framework string: comparison, search, sub-strings, editing,
// case, trimming, splitting, numbers and code points. Included by StringT.h.
#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

// Replaces the text with `length` units. They go first into a fresh buffer of length + 1 units
// whose last unit is left as the zero-filled terminator. An unlocked string simply takes that
// buffer. A locked one copies from it into its own buffer, so `units` may even lie in that buffer,
// which Resize may change.
template <class C, class O>
void StringT<C, O>::SetText(C const* units, unsigned long length)
{
    // A locked string keeps its buffer with a NUL at the front; an unlocked one shares the empty
    // buffer.
    if (length == 0) {
        Clear();
        return;
    }
    RCPtr<LIBuffer> text = NewBuffer(length + 1);
    std::memcpy(text->GetRawPtr(), units, length * sizeof(C));
    if (!IsLocked()) {
        mBuffer = text;
        return;
    }
    // A locked buffer that is longer than needed is not shrunk. The copied terminator ends the
    // text, and a locked string's length stops there.
    if (UnitsOf(*mBuffer) < length + 1)
        mBuffer->template Resize<C>(length + 1);
    std::memcpy(Units(), text->GetRawPtr(), (length + 1) * sizeof(C));
}

// Comparison

template <class C, class O>
int StringT<C, O>::StrCompare(StringT const& a, StringT const& b, bool caseSensitive)
{
    // Case-sensitive order is by raw unit value, so "B" sorts before "a".
    if (caseSensitive)
        return RawText::Compare(a.CStr(), b.CStr());
    // Each call builds two lower-cased copies.
    return RawText::Compare(a.ToLower().CStr(), b.ToLower().CStr());
}

template <class C, class O>
int StringT<C, O>::Compare(StringT const& other, bool caseSensitive) const
{
    // The same text pointer (a shared buffer, or the string compared with itself) is equal without
    // a scan.
    if (CStr() == other.CStr())
        return 0;
    return StrCompare(*this, other, caseSensitive);
}

template <class C, class O>
int StringT<C, O>::Compare(C const* text, bool caseSensitive) const
{
    if (CStr() == text)
        return 0;
    // The raw text is copied into a temporary string; a null pointer becomes the empty string.
    return StrCompare(*this, StringT(text), caseSensitive);
}

template <class C, class O>
bool StringT<C, O>::IsEqual(StringT const& other) const
{
    // A shared buffer is equal at once; otherwise the texts are compared unit by unit.
    return mBuffer == other.mBuffer || IsEqual(other.CStr());
}

template <class C, class O>
bool StringT<C, O>::IsEqual(C const* text) const
{
    // A null pointer and an empty text both equal an empty string.
    if (!text || text[0] == 0)
        return IsEmpty();
    return RawText::Compare(CStr(), text) == 0;
}

// Search

template <class C, class O>
long StringT<C, O>::IndexOf(StringT const& text, long from) const
{
    long const length = static_cast<long>(GetLength());
    // A negative start counts back from the end and stops at zero. With length 10, -3 starts at 7
    // and -20 at 0.
    if (from < 0)
        from = std::max(0L, from + length);
    if (from > length)
        return -1;
    C const* const found = RawText::Find(CStr() + from, text.CStr());
    // The index counts from the beginning of the whole string, not from `from`.
    return found ? static_cast<long>(found - CStr()) : -1;
}

template <class C, class O>
long StringT<C, O>::IndexOf(C unit, long from) const
{
    long const length = static_cast<long>(GetLength());
    if (from < 0)
        from = std::max(0L, from + length);
    if (from > length)
        return -1;
    // For example, IndexOf(0, 3) on "hello" gives 3, while a start of 6 gives -1.
    if (unit == 0)
        return from;  // the empty text is found where the search starts
    C const* const found = RawText::FindUnit(CStr() + from, unit);
    return found ? static_cast<long>(found - CStr()) : -1;
}

template <class C, class O>
long StringT<C, O>::IndexOfAny(StringT const& set) const
{
    C const* const found = RawText::FindAny(CStr(), set.CStr());
    return found ? static_cast<long>(found - CStr()) : -1;
}

template <class C, class O>
long StringT<C, O>::LastIndexOf(C unit) const
{
    // This is the last occurrence, as an index from the beginning.
    C const* const found = RawText::FindLastUnit(CStr(), unit);
    return found ? static_cast<long>(found - CStr()) : -1;
}

// Sub-strings

template <class C, class O>
StringT<C, O> StringT<C, O>::GetSubString(long start, long count) const
{
    long const length = static_cast<long>(GetLength());
    // A start before the beginning shortens the count by the overshoot. With length 5, start -7
    // and count 4: start becomes -2, then count becomes 2 and start 0, giving the first two units.
    if (start < 0) {
        start += length;
        if (start < 0) {
            count += start;
            start = 0;
        }
    }
    if (start >= length || count <= 0)
        return StringT();
    // The count is clipped to the text: length 5, start 3, count 10 gives 2 units.
    count = std::min(count, length - start);
    StringT part;
    part.Assign(CStr() + start, static_cast<unsigned long>(count));
    return part;
}

// Editing

template <class C, class O>
TQResult StringT<C, O>::Insert(unsigned long position, C const* text, unsigned long count)
{
    // A position equal to the length appends. For example, "abc" with "XY" at 1 becomes "aXYbc".
    unsigned long const length = GetLength();
    if (position > length)
        return Result::InvalidArgument;
    // A null text, a zero count or an empty text leaves the string unchanged and still succeeds.
    unsigned long const inserted = text ? BoundedLength(text, count) : 0;
    if (inserted == 0)
        return Result::OK;
    // The result is built apart (prefix, inserted units, rest), so `text` may point into this
    // string's own buffer.
    std::vector<C> units(CStr(), CStr() + position);
    units.insert(units.end(), text, text + inserted);
    units.insert(units.end(), CStr() + position, CStr() + length);
    SetText(units.data(), static_cast<unsigned long>(units.size()));
    return Result::OK;
}

template <class C, class O>
TQResult StringT<C, O>::Insert(unsigned long position, O const* text, unsigned long count)
{
    // The position is checked before any conversion is done.
    if (position > GetLength())
        return Result::InvalidArgument;
    StringT converted;
    // Exactly the units up to the NUL or `count` are converted; whatever the conversion produced
    // is inserted.
    if (text)
        ConvertToCharType(converted.mBuffer, text, static_cast<long>(BoundedLength(text, count)));
    return Insert(position, converted.CStr());
}

template <class C, class O>
StringT<C, O>& StringT<C, O>::operator+=(StringT const& text)
{
    // An empty text returns early, without rebuilding the buffer.
    if (!text.IsEmpty())
        Insert(GetLength(), text.CStr());
    return *this;
}

template <class C, class O>
bool StringT<C, O>::Remove(unsigned long start, unsigned long count)
{
    unsigned long const length = GetLength();
    // Written as `count > length - start` so that start + count cannot overflow. "hello" with (1,
    // 3) becomes "ho"; a start of 5 gives false.
    if (start >= length || count > length - start)
        return false;
    std::vector<C> units(CStr(), CStr() + start);
    units.insert(units.end(), CStr() + start + count, CStr() + length);
    SetText(units.data(), static_cast<unsigned long>(units.size()));
    return true;
}

template <class C, class O>
StringT<C, O>& StringT<C, O>::Replace(StringT const& set, C replacement)
{
    // A NUL would end the text early, so it is refused.
    if (replacement == 0)
        return *this;
    std::vector<C> units(CStr(), CStr() + GetLength());
    for (C& unit : units) {
        if (RawText::FindUnit(set.CStr(), unit))
            unit = replacement;
    }
    SetText(units.data(), static_cast<unsigned long>(units.size()));
    return *this;
}

// Case

template <class C, class O>
C StringT<C, O>::MapCase(C unit, bool upper)
{
    // In UTF-8, only ASCII letters change, each by the fixed distance between the two cases.
    if constexpr (sizeof(C) == 1) {
        // Bytes of multi-byte UTF-8 sequences are left alone whatever the process locale.
        if (upper && unit >= 'a' && unit <= 'z')
            return static_cast<C>(unit - 'a' + 'A');
        if (!upper && unit >= 'A' && unit <= 'Z')
            return static_cast<C>(unit - 'A' + 'a');
        return unit;
    } else {
        // Each UTF-16 unit is mapped on its own, so the units of a surrogate pair are mapped
        // separately.
        auto const wide = static_cast<std::wint_t>(unit);
        return static_cast<C>(upper ? std::towupper(wide) : std::towlower(wide));
    }
}

template <class C, class O>
C StringT<C, O>::ToUpper(C unit)
{
    return MapCase(unit, true);
}

template <class C, class O>
C StringT<C, O>::ToLower(C unit)
{
    return MapCase(unit, false);
}

template <class C, class O>
StringT<C, O> StringT<C, O>::MapCase(bool upper) const
{
    // Mapping unit by unit keeps the length, and the result always gets a new buffer.
    std::vector<C> units(CStr(), CStr() + GetLength());
    for (C& unit : units)
        unit = MapCase(unit, upper);
    StringT mapped;
    mapped.SetText(units.data(), static_cast<unsigned long>(units.size()));
    return mapped;
}

template <class C, class O>
StringT<C, O> StringT<C, O>::ToUpper() const
{
    return MapCase(true);
}

template <class C, class O>
StringT<C, O> StringT<C, O>::ToLower() const
{
    return MapCase(false);
}

// Trimming

template <class C, class O>
StringT<C, O> StringT<C, O>::DefaultTrimSet()
{
    // The default set is space, tab, carriage return and line feed.
    static C const kUnits[] = {' ', '\t', '\r', '\n', 0};
    return StringT(kUnits);
}

template <class C, class O>
StringT<C, O> StringT<C, O>::TrimStart(StringT const& set) const
{
    // A null result from StrSPNP means the whole text (or an empty one) is made of set units, and
    // it is kept. A text with nothing to trim returns a copy sharing the same buffer; "  ab" gives
    // "ab".
    C const* const rest = StrSPNP(CStr(), set.CStr());
    if (!rest || rest == CStr())
        return *this;
    return StringT(rest);
}

template <class C, class O>
StringT<C, O> StringT<C, O>::TrimEnd(StringT const& set) const
{
    unsigned long length = GetLength();
    // An empty set trims nothing. "ab  " gives "ab", and "   " reaches length 0, which Assign
    // turns into the empty string.
    while (length > 0 && !set.IsEmpty() && RawText::FindUnit(set.CStr(), CStr()[length - 1]))
        --length;
    if (length == GetLength())
        return *this;
    StringT trimmed;
    trimmed.Assign(CStr(), length);
    return trimmed;
}

// Splitting

template <class C, class O>
template <class Array>
long StringT<C, O>::Split(Array& parts, StringT const& separators, int) const
{
    // Earlier contents of `parts` are dropped.
    parts.SetCount(0);
    if (IndexOfAny(separators) < 0) {
        parts.AppendItem(*this);
        return static_cast<long>(parts.GetCount());
    }
    C const* rest = CStr();
    // Each pass takes the units up to the next separator, which may be none, and then steps over
    // one separator. So "a,,b" gives "a", "" and "b", and ",a" gives "" and "a".
    while (*rest != 0) {
        unsigned long const length = RawText::SpanNotIn(rest, separators.CStr());
        StringT part;
        part.Assign(rest, length);
        parts.AppendItem(part);
        rest += length;
        if (*rest != 0)
            ++rest;  // past the separator
    }
    return static_cast<long>(parts.GetCount());
}

// Numbers

namespace Detail {
// The text as bytes for the number parsers: UTF-8 as it is, wider units cut to ASCII (digits,
// signs and points are ASCII in every width; anything else ends the number anyway).
template <class C>
std::string NumberText(C const* text)
{
    std::string ascii;
    for (; *text != 0; ++text) {
        auto const unit = static_cast<std::make_unsigned_t<C>>(*text);
        // Units from 0x80 upward become 0x7F. That is no digit, sign, point or blank, so the
        // parsers stop there.
        ascii += unit < 0x80 ? static_cast<char>(unit) : '\x7F';
    }
    return ascii;
}

inline char const* SkipBlanks(char const* text)
{
    // These are space plus tab, line feed, vertical tab, form feed and carriage return: the C
    // locale's blanks.
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    return text;
}

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsNumberDigit(char c, bool hex)
{
    // OR-ing 0x20 lower-cases the letters, so "A" to "F" count as hex digits too.
    char const lower = static_cast<char>(c | 0x20);
    return IsDecimalDigit(c) || (hex && lower >= 'a' && lower <= 'f');
}

// Leading digits with the sign applied, saturated to the int range however many there are.
inline int ParseInt(char const* text)
{
    // The magnitude stops growing at INT_MAX + 2, beyond both int limits, so any number of digits
    // fits a long long. "-2147483648" gives INT_MIN exactly, and longer numbers clamp. A text
    // without digits gives 0.
    constexpr long long kBeyondAny = static_cast<long long>(INT_MAX) + 2;
    char const* digit = SkipBlanks(text);
    bool const negative = *digit == '-';
    if (*digit == '-' || *digit == '+')
        ++digit;
    long long magnitude = 0;
    for (; IsDecimalDigit(*digit); ++digit)
        magnitude = std::min(magnitude * 10 + (*digit - '0'), kBeyondAny);
    return static_cast<int>(std::clamp<long long>(negative ? -magnitude : magnitude, INT_MIN, INT_MAX));
}

// For a number outside the double range, whether it is too large rather than too small. Such
// numbers lie far out on one side, so the place of the first significant digit plus the
// exponent tells which (a hexadecimal digit counts four binary places).
inline bool IsBeyondTheLargest(char const* digits, bool hex)
{
    long long order = 0;
    bool point = false;
    bool significant = false;
    char const* at = digits;
    // The order counts digits from the first significant one to the point, minus the zeros just
    // after the point. "123.4e5" has order 3 and gives 3 + 5 > 0, too large. "0.001e-400" has
    // order -2 and gives -402, too small.
    for (; IsNumberDigit(*at, hex) || (*at == '.' && !point); ++at) {
        if (*at == '.')
            point = true;
        else if (*at != '0')
            significant = true;
        if (significant && !point)
            ++order;
        else if (!significant && point && *at == '0')
            --order;
    }
    long long exponent = 0;
    // The exponent letter may be in either case. Its value is capped at 2^40 so that it cannot
    // overflow.
    if ((*at | 0x20) == (hex ? 'p' : 'e')) {
        bool const negative = at[1] == '-';
        char const* digit = at + ((at[1] == '-' || at[1] == '+') ? 2 : 1);
        for (; IsDecimalDigit(*digit); ++digit)
            exponent = std::min(exponent * 10 + (*digit - '0'), 1LL << 40);
        exponent = negative ? -exponent : exponent;
    }
    return (hex ? order * 4 : order) + exponent > 0;
}

// As strtod in the "C" locale, whatever the process locale: decimal and "0x" hexadecimal
// numbers, infinities and NaNs; out-of-range values give infinity or zero with their sign.
inline double ParseDouble(char const* text)
{
    char const* number = SkipBlanks(text);
    bool const negative = *number == '-';
    if (*number == '-' || *number == '+')
        ++number;
    // "0x" counts as a hex prefix only with a hex digit, or a point and a hex digit, after it.
    // Otherwise "0xg" is read as the decimal 0.
    bool const hex = number[0] == '0' && (number[1] | 0x20) == 'x' &&
                     (IsNumberDigit(number[2], true) || (number[2] == '.' && IsNumberDigit(number[3], true)));
    if (hex)
        number += 2;
    else if (*number == '-' || *number == '+')
        return 0.0;
    double value = 0.0;
    // std::from_chars takes neither a "+" nor a "0x" prefix, which is why both are consumed above.
    std::from_chars_result const result = std::from_chars(number, number + std::strlen(number), value,
                                                          hex ? std::chars_format::hex : std::chars_format::general);
    // When the value is out of range, from_chars leaves it unset, so the digits decide between
    // infinity and zero.
    if (result.ec == std::errc::result_out_of_range)
        value = IsBeyondTheLargest(number, hex) ? HUGE_VAL : 0.0;
    else if (result.ec != std::errc())
        value = 0.0;
    // The sign is applied last, so "-1e999" gives negative infinity and "-1e-999" gives negative
    // zero.
    return negative ? -value : value;
}
}  // namespace Detail

template <class C, class O>
int StringT<C, O>::ToInt() const
{
    // Both widths share one byte parser through the ASCII copy.
    return Detail::ParseInt(Detail::NumberText(CStr()).c_str());
}

template <class C, class O>
double StringT<C, O>::ToDouble() const
{
    return Detail::ParseDouble(Detail::NumberText(CStr()).c_str());
}

template <class C, class O>
StringT<C, O>& StringT<C, O>::Format(char const* format, ...)
{
    // vsnprintf stops at the buffer's size and terminates the text.
    std::vector<char> text(kMaxFormattedUnits + 1);
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    // A UTF-16 string gets the narrow result through the constructor that converts from UTF-8.
    if constexpr (std::is_same_v<C, char>)
        Assign(text.data(), kMaxFormattedUnits);
    else
        *this = StringT(text.data());
    return *this;
}

template <class C, class O>
template <class F, std::enable_if_t<std::is_same_v<F, wchar_t>, int>>
StringT<C, O>& StringT<C, O>::Format(F const* format, ...)
{
    std::vector<wchar_t> text(kMaxFormattedUnits + 1);
    va_list arguments;
    va_start(arguments, format);
    // Text that does not fit makes vswprintf fail; what it wrote stays, cut at the last unit.
    std::vswprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    // Whatever vswprintf left, the last unit is made a NUL.
    text.back() = 0;
    Assign(text.data(), kMaxFormattedUnits);
    return *this;
}

template <class C, class O>
StringT<C, O> StringT<C, O>::FromAscii(std::string const& text)
{
    // Each byte, the terminator included, is widened to one unit, which is why only ASCII text may
    // come here.
    std::vector<C> const units(text.c_str(), text.c_str() + text.size() + 1);
    return StringT(units.data());
}

template <class C, class O>
StringT<C, O> StringT<C, O>::FormatNumber(long n, int decimals)
{
    // The sign stays in front of the point: -5 with 2 decimals is "-.05".
    std::string digits = std::to_string(n);
    std::string const sign = n < 0 ? "-" : "";
    digits.erase(0, sign.size());
    // For example, 12345 with 2 decimals gives "123.45", and 5 with 3 gives ".005": no zero is put
    // before the point.
    if (decimals >= 1) {
        auto const wanted = static_cast<std::size_t>(decimals);
        if (digits.size() < wanted)
            digits.insert(0, wanted - digits.size(), '0');
        digits.insert(digits.size() - wanted, 1, '.');
    }
    return FromAscii(sign + digits);
}

template <class C, class O>
StringT<C, O> StringT<C, O>::FormatNumber(double value, int decimals)
{
    char text[512];
    // A result longer than the 512-byte buffer is cut by snprintf.
    if (decimals >= 0)
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
    else
        std::snprintf(text, sizeof text, "%f", value);
    return FromAscii(text);
}

// Code points and raw texts

template <class C, class O>
unsigned long StringT<C, O>::GetUCS4Char(unsigned long& index) const
{
    static_assert(sizeof(C) == 1, "decodes UTF-8 text");
    unsigned long const length = GetLength();
    if (index >= length)
        return 0;
    auto const* const bytes = reinterpret_cast<unsigned char const*>(CStr());
    unsigned char const lead = bytes[index];
    if (lead < 0xC0) {
        ++index;
        return lead & 0x7F;  // ASCII, or a stray continuation byte
    }
    // The count of trailing bytes comes from the set bits after the lead's top two. For "€", E2 82
    // AC: lead 0xE2 gives 2 trailing bytes and value 2, then 2<<6|0x02 = 0x82, then 0x82<<6|0x2C =
    // 0x20AC.
    int trailing = 1;
    while (trailing < 5 && (lead & (0x20 >> (trailing - 1))) != 0)
        ++trailing;
    unsigned long value = lead & (0x7Fu >> trailing);
    // A sequence cut short by the end of the text uses only the bytes that are there.
    unsigned long const end = std::min(length, index + 1 + trailing);
    for (unsigned long i = index + 1; i < end; ++i)
        value = (value << 6) | (bytes[i] & 0x3F);
    index = end;
    return value;
}

template <class C, class O>
bool StringT<C, O>::CopyToPascalString(unsigned char (&out)[256]) const
{
    static_assert(sizeof(C) == 1, "copies bytes");
    unsigned long const length = GetLength();
    // A 300-byte text yields a length byte of 255 and the first 255 bytes, and returns true; no
    // terminator is written.
    unsigned long const copied = std::min(length, 255UL);
    out[0] = static_cast<unsigned char>(copied);
    std::memcpy(out + 1, CStr(), copied);
    return length > 255;
}

template <class C, class O>
C* StringT<C, O>::StrCopy(C* destination, unsigned long size, C const* source, unsigned long count)
{
    if (size == 0)
        return destination;
    // At most size - 1 units are copied, stopping at the source's NUL, and memmove allows the two
    // ranges to overlap. With size 4, "hello" becomes "hel".
    unsigned long const copied = RawText::Length(source, std::min(count, size - 1));
    std::memmove(destination, source, copied * sizeof(C));
    destination[copied] = 0;
    return destination;
}

template <class C, class O>
C const* StringT<C, O>::StrSPNP(C const* text, C const* set)
{
    if (!text)
        return nullptr;
    while (*text != 0 && RawText::FindUnit(set, *text))
        ++text;
    // Null is returned for a text that is empty or made only of set units.
    return *text != 0 ? text : nullptr;
}

}  // namespace TQ
