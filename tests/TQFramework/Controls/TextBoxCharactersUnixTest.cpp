// The code point of a character of UTF-8 text, which the typing filter judges: only a whole,
// legal sequence gives one; anything else gives kNotACharacter, which no filter takes.
#include <gtest/gtest.h>

#include "TQFramework/Controls/TextBoxCharacters.h"

namespace TQTest {
namespace {

using TQ::TextBoxCharacters::CodePointAt;
using TQ::TextBoxCharacters::kNotACharacter;

TEST(TextBoxCharacters, OnlyAWholeLegalSequenceHasACodePoint)
{
    struct Case {
        char const* name;
        char const* text;
        unsigned long index;
        char32_t expected;
    } const cases[] = {
        {"ASCII", "ab", 1, U'b'},
        {"two bytes", "\xC3\xA9", 0, 0xE9},
        {"three bytes", "x\xE4\xB8\xAD", 1, 0x4E2D},
        {"four bytes", "\xF0\x9F\x98\x80", 0, 0x1F600},
        {"cut by the end", "\xE4\xB8", 0, kNotACharacter},
        {"cut by the next character", "\xE4\xB8" "a", 0, kNotACharacter},
        {"stray continuation byte", "\x80", 0, kNotACharacter},
        {"overlong", "\xC0\xAF", 0, kNotACharacter},
        {"overlong three bytes", "\xE0\x80\xAF", 0, kNotACharacter},
        {"encoded surrogate", "\xED\xA0\x80", 0, kNotACharacter},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0, kNotACharacter},
        {"past the end", "a", 1, kNotACharacter},
    };
    for (Case const& c : cases)
        EXPECT_EQ(CodePointAt(TQ::StringT<>(c.text), c.index), c.expected) << c.name;
}

}  // namespace
}  // namespace TQTest
