/*
 * Table-driven tests of ConvertUTF16toUTF8 and ConvertUTF8toUTF16, each case giving the input,
 * flags, expected result code, output and number of source units consumed. The converters take the
 * source and target pointers by reference and advance them, so each test reads the output from the
 * buffer start up to where target stopped, and the consumption from where source stopped. The
 * tables cover the edges of every sequence length, surrogate pairs and single surrogates, and
 * malformed UTF-8. Two further tests show that a sequence that does not fit whole in the target is
 * not written at all, and that both pointers stay before it.
 */
#include "TQFramework/Utilities/Storage/UTFConversion.h"

#include <gtest/gtest.h>

#include <vector>

namespace TQ::UTF {
namespace {

// One UTF-16 case; consumed counts the 16-bit units the converter moved past before it returned.
struct Utf16Case {
    std::vector<std::uint16_t> input;
    ConversionFlags flags;
    ConversionResult result;
    std::vector<std::uint8_t> output;
    std::size_t consumed;
};

TEST(ConvertUTF16toUTF8, Cases)
{
    // Lenient mode writes an unpaired surrogate, high 0xD800 or low 0xDC00, as its own three-byte
    // form (ED A0 80, ED B0 80) and goes on, while strict mode stops before it with sourceIllegal,
    // keeping only 'A'. A high surrogate cut by the end gives sourceExhausted even in lenient
    // mode. The pair D83D DE00 becomes F0 9F 98 80, and DBFF DFFF becomes F4 8F BF BF.
    Utf16Case const cases[] = {
        {{0x41, 0xD83D, 0xDE00}, lenientConversion, conversionOK, {0x41, 0xF0, 0x9F, 0x98, 0x80}, 3},
        {{0x41, 0xD800, 0x42}, lenientConversion, conversionOK, {0x41, 0xED, 0xA0, 0x80, 0x42}, 3},
        {{0xDC00}, lenientConversion, conversionOK, {0xED, 0xB0, 0x80}, 1},
        {{0x41, 0xD800, 0x42}, strictConversion, sourceIllegal, {0x41}, 1},
        {{0xDC00}, strictConversion, sourceIllegal, {}, 0},
        {{0x41, 0xD83D}, lenientConversion, sourceExhausted, {0x41}, 1},
        {{0x7F, 0x80, 0x7FF, 0x800, 0xFFFF}, strictConversion, conversionOK,
         {0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF}, 5},
        {{0xDBFF, 0xDFFF}, strictConversion, conversionOK, {0xF4, 0x8F, 0xBF, 0xBF}, 2},
    };
    for (Utf16Case const& c : cases) {
        // 32 bytes is more than the longest expected output of 11 bytes, so no case can run out of
        // room.
        std::uint8_t output[32] = {};
        std::uint16_t const* source = c.input.data();
        std::uint8_t* target = output;
        EXPECT_EQ(ConvertUTF16toUTF8(source, source + c.input.size(), target, output + sizeof output, c.flags),
                  c.result);
        EXPECT_EQ(std::vector<std::uint8_t>(output, target), c.output);
        EXPECT_EQ(static_cast<std::size_t>(source - c.input.data()), c.consumed);
    }
}

TEST(ConvertUTF16toUTF8, StopsBeforeASequenceThatDoesNotFit)
{
    // U+20AC needs three bytes, but after 'A' only two of the three bytes remain, so the
    // conversion stops with targetExhausted and both pointers sit just past the 'A'.
    std::uint16_t const input[] = {0x41, 0x20AC};
    std::uint8_t output[3] = {};
    std::uint16_t const* source = input;
    std::uint8_t* target = output;
    EXPECT_EQ(ConvertUTF16toUTF8(source, input + 2, target, output + 3, strictConversion), targetExhausted);
    EXPECT_EQ(source, input + 1);
    EXPECT_EQ(target, output + 1);
}

struct Utf8Case {
    std::vector<std::uint8_t> input;
    ConversionResult result;
    std::vector<std::uint16_t> output;
    std::size_t consumed;
};

TEST(ConvertUTF8toUTF16, Cases)
{
    // Each malformed case stops with sourceIllegal before the first bad sequence and keeps only
    // the output before it; with 0xFF followed by 'A's nothing after the fault is converted. A
    // sequence cut by the end gives sourceExhausted, and an embedded NUL converts like any other
    // character.
    Utf8Case const cases[] = {
        {{0xC3, 0xA9}, conversionOK, {0xE9}, 2},
        {{0x41, 0xF0, 0x9F, 0x98, 0x80}, conversionOK, {0x41, 0xD83D, 0xDE00}, 5},
        {{0x41, 0xED, 0xA0, 0x80}, sourceIllegal, {0x41}, 1},   // an encoded surrogate
        {{0x41, 0xC3}, sourceExhausted, {0x41}, 1},             // cut by the end
        {{0xC0, 0x80}, sourceIllegal, {}, 0},                   // overlong NUL
        {{0xE0, 0x80, 0x80}, sourceIllegal, {}, 0},             // overlong three-byte form
        {{0xF4, 0x90, 0x80, 0x80}, sourceIllegal, {}, 0},       // above U+10FFFF
        {{0x80}, sourceIllegal, {}, 0},                         // stray continuation byte
        {{0xF8, 0x88, 0x80, 0x80, 0x80}, sourceIllegal, {}, 0}, // five-byte form
        {{0xFF, 0x41, 0x41, 0x41, 0x41, 0x41}, sourceIllegal, {}, 0},
        {{0xE2, 0x28, 0xA1}, sourceIllegal, {}, 0},             // bad continuation byte
        {{0x61, 0x00, 0x62}, conversionOK, {0x61, 0x00, 0x62}, 3},
    };
    for (Utf8Case const& c : cases) {
        std::uint16_t output[16] = {};
        std::uint8_t const* source = c.input.data();
        std::uint16_t* target = output;
        EXPECT_EQ(ConvertUTF8toUTF16(source, source + c.input.size(), target, output + 16, lenientConversion),
                  c.result);
        EXPECT_EQ(std::vector<std::uint16_t>(output, target), c.output);
        EXPECT_EQ(static_cast<std::size_t>(source - c.input.data()), c.consumed);
    }
}

TEST(ConvertUTF8toUTF16, ASurrogatePairThatDoesNotFitWholeIsNotWritten)
{
    // A four-byte sequence becomes a surrogate pair of two units, but the target holds only one,
    // so neither unit is written and source stays at the start.
    std::uint8_t const input[] = {0xF0, 0x9F, 0x98, 0x80};
    std::uint16_t output[1] = {};
    std::uint8_t const* source = input;
    std::uint16_t* target = output;
    EXPECT_EQ(ConvertUTF8toUTF16(source, input + 4, target, output + 1, strictConversion), targetExhausted);
    EXPECT_EQ(source, input);
    EXPECT_EQ(target, output);
}

}  // namespace
}  // namespace TQ::UTF
