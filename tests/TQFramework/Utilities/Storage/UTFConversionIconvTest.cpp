// The UTF conversions checked against the C library's iconv, an independent implementation:
// the same output for well-formed text, and for malformed text the same stopping point and
// the same output before it.
#include "TQFramework/Utilities/Storage/UTFConversion.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cerrno>
#include <string>
#include <vector>

namespace TQ::UTF {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Units = std::vector<std::uint16_t>;

// What a conversion produced and how much of its input it consumed.
template <class Out>
struct Outcome {
    Out output;
    std::size_t consumed = 0;
    bool complete = false;
};

template <class Out>
bool operator==(Outcome<Out> const& a, Outcome<Out> const& b)
{
    return a.output == b.output && a.consumed == b.consumed && a.complete == b.complete;
}

template <class Out>
std::ostream& operator<<(std::ostream& stream, Outcome<Out> const& outcome)
{
    stream << "{consumed " << outcome.consumed << (outcome.complete ? ", complete" : ", stopped") << ", output";
    for (auto unit : outcome.output)
        stream << ' ' << std::hex << static_cast<unsigned>(unit) << std::dec;
    return stream << '}';
}

// Converts with iconv; the output unit size and input unit size come from the types.
template <class Out, class In>
Outcome<Out> ConvertWithIconv(char const* to, char const* from, std::vector<In> const& input)
{
    iconv_t const converter = iconv_open(to, from);
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
    std::vector<char> source(reinterpret_cast<char const*>(input.data()),
                             reinterpret_cast<char const*>(input.data() + input.size()));
    std::vector<char> target(input.size() * 4 + 4);
    char* in = source.data();
    char* out = target.data();
    std::size_t inLeft = source.size();
    std::size_t outLeft = target.size();
    std::size_t const result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    Outcome<Out> outcome;
    auto const* produced = reinterpret_cast<typename Out::value_type const*>(target.data());
    outcome.output.assign(produced, produced + (out - target.data()) / sizeof(typename Out::value_type));
    outcome.consumed = static_cast<std::size_t>(in - source.data()) / sizeof(In);
    outcome.complete = result != static_cast<std::size_t>(-1);
    return outcome;
}

Outcome<Units> ConvertToUTF16(Bytes const& input)
{
    Units target(input.size() + 1);
    std::uint8_t const* source = input.data();
    std::uint16_t* out = target.data();
    ConversionResult const result =
        ConvertUTF8toUTF16(source, input.data() + input.size(), out, target.data() + target.size(), lenientConversion);
    return {Units(target.data(), out), static_cast<std::size_t>(source - input.data()), result == conversionOK};
}

Outcome<Bytes> ConvertToUTF8(Units const& input, ConversionFlags flags)
{
    Bytes target(input.size() * 4 + 1);
    std::uint16_t const* source = input.data();
    std::uint8_t* out = target.data();
    ConversionResult const result =
        ConvertUTF16toUTF8(source, input.data() + input.size(), out, target.data() + target.size(), flags);
    return {Bytes(target.data(), out), static_cast<std::size_t>(source - input.data()), result == conversionOK};
}

// Well-formed and malformed UTF-8: boundaries of every sequence length, then the faults.
Bytes const kUtf8Cases[] = {
    {'A', 'z', 0x7F},
    {0xC2, 0x80, 0xDF, 0xBF},
    {0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF},
    {0xEF, 0xBB, 0xBF, 'x'},                   // U+FEFF stays a character
    {0xEF, 0xBF, 0xBD},                        // U+FFFD
    {0xF0, 0x90, 0x80, 0x80, 0xF4, 0x8F, 0xBF, 0xBF},
    {'a', 0x00, 'b'},                          // an embedded NUL is a character
    {'a', 0xC3},                               // cut two-byte sequence
    {'a', 0xE2, 0x82},                         // cut three-byte sequence
    {'a', 0xF0, 0x9F, 0x98},                   // cut four-byte sequence
    {'a', 0xC3, 'b'},                          // missing continuation byte
    {'a', 0x80, 'b'},                          // stray continuation byte
    {'a', 0xC0, 0x80},                         // overlong NUL
    {'a', 0xC1, 0xBF},                         // overlong two-byte form
    {'a', 0xE0, 0x80, 0x80},                   // overlong three-byte form
    {'a', 0xF0, 0x80, 0x80, 0x80},             // overlong four-byte form
    {'a', 0xED, 0xA0, 0x80},                   // encoded high surrogate
    {'a', 0xED, 0xBF, 0xBF},                   // encoded low surrogate
    {'a', 0xF4, 0x90, 0x80, 0x80},             // above U+10FFFF
    {'a', 0xF5, 0x80, 0x80, 0x80},             // lead byte above 0xF4
    {'a', 0xF8, 0x88, 0x80, 0x80, 0x80, 'b'},  // five-byte form
    {'a', 0xFC, 0x84, 0x80, 0x80, 0x80, 0x80}, // six-byte form
    {'a', 0xFE, 'b'},
    {'a', 0xFF, 'b'},
};

TEST(UTFConversionAgainstIconv, UTF8ToUTF16)
{
    for (Bytes const& input : kUtf8Cases) {
        Outcome<Units> const ours = ConvertToUTF16(input);
        Outcome<Units> const reference = ConvertWithIconv<Units>("UTF-16LE", "UTF-8", input);
        EXPECT_EQ(ours, reference) << "input of " << input.size() << " bytes starting " << std::hex
                                   << static_cast<unsigned>(input[1]);
    }
}

// Well-formed UTF-16 of every sequence length and the surrogate faults.
Units const kUtf16Cases[] = {
    {'A', 0x7F, 0x80, 0x7FF, 0x800},
    {0xFFFD, 0xFEFF, 0xFFFF},
    {0xD800, 0xDC00, 0xDBFF, 0xDFFF, 0xD83D, 0xDE00},
    {'a', 0x0000, 'b'},
    {'a', 0xD800, 'b'},   // high surrogate without its low half
    {'a', 0xDC00, 'b'},   // low surrogate alone
    {'a', 0xDC00, 0xD800, 'b'},  // the halves in the wrong order
    {'a', 0xD800},        // high surrogate cut by the end
};

TEST(UTFConversionAgainstIconv, UTF16ToUTF8Strict)
{
    for (Units const& input : kUtf16Cases) {
        Outcome<Bytes> const ours = ConvertToUTF8(input, strictConversion);
        Outcome<Bytes> const reference = ConvertWithIconv<Bytes>("UTF-8", "UTF-16LE", input);
        EXPECT_EQ(ours, reference) << "input of " << input.size() << " units";
    }
}

// Lenient mode, which the string uses, keeps going where iconv stops: it writes an unpaired
// surrogate as its three-byte form. Everything else, the high surrogate cut by the end of the
// input included, matches iconv.
TEST(UTFConversionAgainstIconv, UTF16ToUTF8LenientDiffersOnlyAtUnpairedSurrogates)
{
    for (Units const& input : kUtf16Cases) {
        Outcome<Bytes> const reference = ConvertWithIconv<Bytes>("UTF-8", "UTF-16LE", input);
        Outcome<Bytes> const ours = ConvertToUTF8(input, lenientConversion);
        if (reference.complete || !ours.complete) {
            EXPECT_EQ(ours, reference);
            continue;
        }
        // The output iconv gave before the fault comes first, then ours goes on.
        ASSERT_GE(ours.output.size(), reference.output.size());
        EXPECT_TRUE(std::equal(reference.output.begin(), reference.output.end(), ours.output.begin()));
        EXPECT_EQ(ours.output[reference.output.size()], 0xED);  // a surrogate's three-byte form
    }
}

}  // namespace
}  // namespace TQ::UTF
