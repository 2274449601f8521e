/*
 * Finds where characters begin and end in the framework text's storage units, so that caret steps,
 * deletions and hits never split one. Which branch runs is fixed at compile time by the width of
 * the storage unit: UTF-8 bytes or UTF-16 units. StartOf, Previous and Next walk over continuation
 * units, never more than one character's maximum length. CodePointAt decodes a character for the
 * typing filter, and Encode turns a code point back into storage form. The word functions split
 * the text only at ASCII white space.
 */
#include "TQFramework/Controls/TextBoxCharacters.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <type_traits>

#include "TQFramework/Utilities/Storage/UTF16Surrogates.h"
#include "TQFramework/Utilities/Storage/UTFConversion.h"

namespace TQ::TextBoxCharacters {

namespace {

using Unit = StringT<>::CharType;
// True when a storage unit is one byte; every `if constexpr` below picks the UTF-8 or UTF-16
// branch by it.
constexpr bool kUTF8 = sizeof(Unit) == 1;

// Widens through an unsigned type of the unit's own size, so a UTF-8 byte of 0x80 or above is not
// sign-extended before the bit tests.
unsigned UnitAt(StringT<> const& text, unsigned long index)
{
    if constexpr (kUTF8)
        return static_cast<unsigned char>(text.GetCharAt(index));
    else
        return static_cast<unsigned short>(text.GetCharAt(index));
}

// The unit at `index` continues the character begun before it.
bool ContinuesACharacter(StringT<> const& text, unsigned long index)
{
    // Index 0 has nothing before it to continue, and an index at or past the end has no unit at
    // all.
    if (index == 0 || index >= text.GetLength())
        return false;
    unsigned const unit = UnitAt(text, index);
    // UTF-8 continuation bytes have the form 10xxxxxx. In UTF-16 a low surrogate continues a
    // character only after a high one; a lone low surrogate stands as its own character.
    if constexpr (kUTF8)
        return (unit & 0xC0) == 0x80;
    else
        return UTF::IsLowSurrogate(unit) && UTF::IsHighSurrogate(UnitAt(text, index - 1));
}

// A UTF-8 character is at most four units long: a longer run of continuation units is taken
// as separate broken characters rather than stepped over in one.
constexpr unsigned long kMaxUnitsPerCharacter = kUTF8 ? 4 : 2;

}  // namespace

// Steps back at most three units in UTF-8, or one in UTF-16. For "é" stored as two UTF-8 units,
// StartOf(1) steps back to 0. If the walk ends still on a continuation unit, the run is too long,
// and `index` itself is returned as a broken character's start.
unsigned long StartOf(StringT<> const& text, unsigned long index)
{
    unsigned long const length = text.GetLength();
    if (index >= length)
        return length;
    unsigned long start = index;
    while (start > 0 && index - start < kMaxUnitsPerCharacter - 1 && ContinuesACharacter(text, start))
        --start;
    return ContinuesACharacter(text, start) ? index : start;
}

unsigned long Previous(StringT<> const& text, unsigned long index)
{
    if (index == 0)
        return 0;
    // The end is clamped to the length, then the unit just before it is moved to its character's
    // start.
    return StartOf(text, std::min(index, text.GetLength()) - 1);
}

unsigned long Next(StringT<> const& text, unsigned long index)
{
    unsigned long const length = text.GetLength();
    if (index >= length)
        return length;
    unsigned long next = index + 1;
    // Skips the continuation units of the character that starts at `index`, up to the maximum
    // length. For "é" in UTF-8, Next(0) is 2. A run of five continuation bytes after a lead stops
    // at 4, and StartOf(4) agrees that 4 is a start.
    while (next < length && next - index < kMaxUnitsPerCharacter && ContinuesACharacter(text, next))
        ++next;
    return next;
}

StringT<> At(StringT<> const& text, unsigned long index)
{
    if (index >= text.GetLength())
        return StringT<>();
    return text.GetSubString(static_cast<long>(index), static_cast<long>(Next(text, index) - index));
}

char32_t CodePointAt(StringT<> const& text, unsigned long index)
{
    unsigned long const end = Next(text, index);
    // At or past the end Next returns the length, which is not greater than `index`, so no
    // character is there.
    if (index >= end)
        return kNotACharacter;
    unsigned long const units = end - index;
    if constexpr (kUTF8) {
        // Only a whole, legal sequence is a character: a cut, overlong or surrogate form would
        // keep malformed text.
        auto const* const bytes = reinterpret_cast<std::uint8_t const*>(text.CStr()) + index;
        // The unit count must equal what the lead byte announces: a three-byte lead followed by
        // only one continuation unit is refused.
        if (units != static_cast<unsigned long>(UTF::TrailingBytesForUTF8(bytes[0])) + 1 ||
            !UTF::isLegalUTF8(bytes, static_cast<int>(units)))
            return kNotACharacter;
        unsigned long at = index;
        return static_cast<char32_t>(text.GetUCS4Char(at));
    } else {
        unsigned const lead = UnitAt(text, index);
        if (units == 1)
            return lead;  // a lone surrogate stays one, which typing refuses
        // Two units here can only be a high surrogate followed by a low one, as
        // ContinuesACharacter allows no other pair.
        return UTF::CharacterOfPair(lead, UnitAt(text, index + 1));
    }
}

bool IsTypable(char32_t character)
{
    // kNotACharacter lies past 0x10FFFF, so a broken sequence from CodePointAt is refused here.
    if (character == U'\t' || character > 0x10FFFF || UTF::IsSurrogate(character))
        return false;
    // A 16-bit wide character cannot classify what lies past the Basic Multilingual Plane;
    // there only the non-characters and the private planes are refused.
    if (sizeof(wchar_t) == 2 && character > 0xFFFF)
        return (character & 0xFFFE) != 0xFFFE && character < 0xF0000;
    return std::iswprint(static_cast<std::wint_t>(character)) != 0;
}

StringT<> Encode(char32_t character)
{
    if (character > 0x10FFFF || UTF::IsSurrogate(character))
        return StringT<>();
    if constexpr (kUTF8) {
        // The buffer holds one more unit than the longest encoding and starts zeroed, so the
        // string is read up to a terminating zero.
        char units[5] = {};
        if (character < 0x80) {
            units[0] = static_cast<char>(character);
        } else if (character < 0x800) {
            // Example: U+00E9 gives 0xC3 (0xC0 | 3) followed by 0xA9 (0x80 | 0x29).
            units[0] = static_cast<char>(0xC0 | (character >> 6));
            units[1] = static_cast<char>(0x80 | (character & 0x3F));
        } else if (character < 0x10000) {
            units[0] = static_cast<char>(0xE0 | (character >> 12));
            units[1] = static_cast<char>(0x80 | ((character >> 6) & 0x3F));
            units[2] = static_cast<char>(0x80 | (character & 0x3F));
        } else {
            units[0] = static_cast<char>(0xF0 | (character >> 18));
            units[1] = static_cast<char>(0x80 | ((character >> 12) & 0x3F));
            units[2] = static_cast<char>(0x80 | ((character >> 6) & 0x3F));
            units[3] = static_cast<char>(0x80 | (character & 0x3F));
        }
        return StringT<>(units);
    } else {
        Unit units[3] = {};
        // A Basic Multilingual Plane character is one unit; anything above it becomes a
        // high-then-low surrogate pair.
        if (character < UTF::kFirstSupplementary) {
            units[0] = static_cast<Unit>(character);
        } else {
            units[0] = static_cast<Unit>(UTF::HighSurrogateOf(character));
            units[1] = static_cast<Unit>(UTF::LowSurrogateOf(character));
        }
        return StringT<>(units);
    }
}

bool IsSpace(Unit unit)
{
    unsigned const value = static_cast<unsigned>(static_cast<std::make_unsigned_t<Unit>>(unit));
    // Space, or tab through carriage return (tab, line feed, vertical tab, form feed, carriage
    // return).
    return value == ' ' || (value >= '\t' && value <= '\r');
}

unsigned long PreviousWordIndex(StringT<> const& text, unsigned long caret)
{
    caret = std::min(caret, text.GetLength());
    if (caret == 0)
        return 0;
    unsigned long i = caret - 1;
    // Stops at 1 so that the unsigned index never wraps below 0. For "ab  cd" with the caret at 4,
    // this loop skips back to 1 and the next loop reaches 0.
    while (i >= 1 && IsSpace(text.GetCharAt(i)))
        --i;
    while (i > 0 && !IsSpace(text.GetCharAt(i)))
        --i;
    // The walk ends either on the space before the word, so the word starts one later, or at index
    // 0.
    return IsSpace(text.GetCharAt(i)) ? i + 1 : i;
}

// For "ab  cd", caret 0 gives 4. Caret 2, which is inside the spaces, first skips them, then skips
// "cd", and gives 6.
unsigned long NextWordIndex(StringT<> const& text, unsigned long caret)
{
    unsigned long const length = text.GetLength();
    unsigned long i = std::min(caret, length);
    while (i < length && IsSpace(text.GetCharAt(i)))
        ++i;
    while (i < length && !IsSpace(text.GetCharAt(i)))
        ++i;
    while (i < length && IsSpace(text.GetCharAt(i)))
        ++i;
    return i;
}

}  // namespace TQ::TextBoxCharacters
