// What a text field needs to know about the characters of its text, in the storage units of
// the framework text (UTF-8 in the Linux build, UTF-16 in the Windows build): where each
// character starts, so that no step of the caret, no deletion and no hit splits one; which
// characters may be typed; and where words begin and end.
#pragma once

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ::TextBoxCharacters {

// The start of the character before `index` (0 at 0).
unsigned long Previous(StringT<> const& text, unsigned long index);
// The start of the character after the one at `index` (the length at or past the end).
unsigned long Next(StringT<> const& text, unsigned long index);
// `index` moved back to the start of the character it lies in.
unsigned long StartOf(StringT<> const& text, unsigned long index);
// The whole character that starts at `index` (empty at the end).
StringT<> At(StringT<> const& text, unsigned long index);
// The code point of the character that starts at `index`; a broken sequence or a lone
// surrogate gives a value that no filter takes as typable (kNotACharacter past the end).
char32_t CodePointAt(StringT<> const& text, unsigned long index);
inline constexpr char32_t kNotACharacter = 0xFFFFFFFF;

// A character that typing may insert: printable in the global locale, and not Tab.
bool IsTypable(char32_t character);
// The character in the text's storage form; empty for a surrogate or a value past Unicode.
StringT<> Encode(char32_t character);

// Spaces are the ASCII characters of the space class; every other character, non-ASCII ones
// included, is part of a word.
bool IsSpace(StringT<>::CharType unit);
// The start of the word before `caret` (0 at 0).
unsigned long PreviousWordIndex(StringT<> const& text, unsigned long caret);
// The index after the word at or after `caret` and the spaces that follow it.
unsigned long NextWordIndex(StringT<> const& text, unsigned long caret);

}  // namespace TQ::TextBoxCharacters
