// What the string makes of malformed text of the other width: every case has one defined
// result, and the conversion never reads past its input.
#include "TQFramework/Utilities/Storage/StringT.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TQ {
namespace {

// UTF-8 storage converting from UTF-16, and UTF-16 storage converting from UTF-8: the two
// directions of both builds.
using Utf8String = StringT<char, unsigned short>;
using Utf16String = StringT<unsigned short, char>;

template <class Unit>
struct ConversionCase {
    std::vector<Unit> input;  // exactly the units handed over, nothing beyond
    long count;               // -1: up to and with the terminator
    TQResult result;
    std::vector<typename std::conditional_t<sizeof(Unit) == 1, unsigned short, char>> expected;
};

template <class String, class Case>
void Check(Case const& c)
{
    using Stored = typename String::CharType;
    using Other = typename String::OtherCharType;
    // The input is copied into a buffer of its own size, so ASan sees any read past it.
    std::vector<Other> const input(c.input.begin(), c.input.end());
    RCPtr<LIBuffer> buffer;
    EXPECT_EQ(String::ConvertToCharType(buffer, input.data(), c.count), c.result);
    Stored const* text = buffer->template GetPtr<Stored>();
    std::vector<Stored> const converted(text, text + RawText::Length(text, 0x7FFFFFFE));
    EXPECT_EQ(converted, std::vector<Stored>(c.expected.begin(), c.expected.end()));
}

TEST(StringConversion, MalformedUTF8BecomesTheTextBeforeTheFault)
{
    using Case = ConversionCase<unsigned char>;
    Case const cases[] = {
        {{'a', 0xE2, 0x82, 0xAC, 'b', 0}, -1, Result::OK, {'a', 0x20AC, 'b'}},
        {{'a', 0xF0, 0x9F, 0x98, 0x80, 0}, -1, Result::OK, {'a', 0xD83D, 0xDE00}},
        {{'a', 0xC3, 0}, -1, Result::Fail, {'a'}},                     // cut before the terminator
        {{'a', 0xC3}, 2, Result::Fail, {'a'}},                         // cut by the count
        {{'a', 0xE2, 0x82}, 3, Result::Fail, {'a'}},
        {{'a', 0xC0, 0x80, 'b', 0}, -1, Result::Fail, {'a'}},          // overlong
        {{'a', 0xE0, 0x80, 0xAF, 'b', 0}, -1, Result::Fail, {'a'}},    // overlong
        {{'a', 0xED, 0xA0, 0x80, 'b', 0}, -1, Result::Fail, {'a'}},    // encoded surrogate
        {{'a', 0xF4, 0x90, 0x80, 0x80, 0}, -1, Result::Fail, {'a'}},   // above U+10FFFF
        {{'a', 0xF8, 0x88, 0x80, 0x80, 0x80, 'b', 0}, -1, Result::Fail, {'a'}},
        {{'a', 0xFC, 0x84, 0x80, 0x80, 0x80, 0x80, 0}, -1, Result::Fail, {'a'}},
        {{'a', 0xFE, 'b', 0}, -1, Result::Fail, {'a'}},
        {{'a', 0xFF}, 2, Result::Fail, {'a'}},
        {{'a', 0x80, 'b', 0}, -1, Result::Fail, {'a'}},                // stray continuation
        {{'a', 0, 'b'}, 3, Result::OK, {'a'}},                         // embedded NUL ends the text
        {{0xC3}, 1, Result::Fail, {}},
    };
    for (Case const& c : cases)
        Check<Utf16String>(c);
}

TEST(StringConversion, UnpairedSurrogatesBecomeThreeByteForms)
{
    using Case = ConversionCase<unsigned short>;
    Case const cases[] = {
        {{'a', 0xD83D, 0xDE00, 0}, -1, Result::OK, {'a', '\xF0', '\x9F', '\x98', '\x80'}},
        {{'a', 0xD800, 'b', 0}, -1, Result::OK, {'a', '\xED', '\xA0', '\x80', 'b'}},
        {{'a', 0xDC00, 0}, -1, Result::OK, {'a', '\xED', '\xB0', '\x80'}},
        {{0xDC00, 0xD800, 0}, -1, Result::OK, {'\xED', '\xB0', '\x80', '\xED', '\xA0', '\x80'}},
        {{'a', 0xD800, 0}, -1, Result::OK, {'a', '\xED', '\xA0', '\x80'}},  // the terminator follows it
        {{'a', 0xD800}, 2, Result::Fail, {'a'}},                            // cut by the count
        {{'a', 0, 'b'}, 3, Result::OK, {'a'}},
        {{0xFFFF, 0}, -1, Result::OK, {'\xEF', '\xBF', '\xBF'}},
    };
    for (Case const& c : cases)
        Check<Utf8String>(c);
}

TEST(StringConversion, RoundTripThroughBothWidths)
{
    std::string const utf8 = "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80 \xE4\xB8\xAD";
    Utf16String const wide(utf8.c_str());
    EXPECT_EQ(wide.GetLength(), 11u);  // UTF-16 units: the emoji takes two
    Utf8String const narrow(wide);
    EXPECT_EQ(narrow.Narrow(), utf8);
    EXPECT_EQ(narrow.GetLength(), utf8.size());
    EXPECT_EQ(StringT<>(utf8.c_str()).Narrow(), utf8);
}

}  // namespace
}  // namespace TQ
