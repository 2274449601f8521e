/*
 * Checks ColorF, a colour of four float components, and Color, built from a packed ARGB value. The
 * tests cover parsing hexadecimal text into a ColorF and packing to and unpacking from ARGB with
 * rounding and clamping. They also cover converting between the two types. Each parse case starts
 * from kStart, so a component that a short string leaves alone stays visible in the expected
 * value.
 */
#include "TQFramework/Utilities/Computation/Color.h"
#include "TQFramework/Utilities/Computation/ColorF.h"

#include <gtest/gtest.h>

#include <clocale>

namespace TQ {
namespace {

// Byte-to-component factor: the expectations turn a byte b into b * kScale, while 0xFF in the
// alpha byte is expected as 1.0f.
constexpr float kScale = 0.003921569f;
// Every component is non-zero, so a parse that leaves a component alone can be told apart from one
// that writes 0.
ColorF const kStart(0.1f, 0.2f, 0.3f, 0.4f);

TEST(ColorF, DefaultsToZero)
{
    EXPECT_EQ(ColorF(), ColorF(0, 0, 0, 0));
}

TEST(ColorF, ParsesHexadecimalTextByLength)
{
    // The digit count after an optional 0x or 0X prefix chooses the fields: eight digits set
    // alpha, red, green and blue; six set red, green and blue; two set alpha only.
    struct Case {
        char const* text;
        ColorF expected;  // starting from kStart
    };
    // Trace of "0x0x1234": one prefix is dropped, leaving six characters. Reading stops at the
    // second x after reading 0, so red, green and blue become 0 and alpha keeps kStart.a. "-1" has
    // two characters, reads nothing, and sets alpha to 0.
    Case const cases[] = {
        {"0xFF336699", ColorF(0x33 * kScale, 0x66 * kScale, 0x99 * kScale, 1.0f)},
        {"FF336699", ColorF(0x33 * kScale, 0x66 * kScale, 0x99 * kScale, 1.0f)},
        {"0Xff336699", ColorF(0x33 * kScale, 0x66 * kScale, 0x99 * kScale, 1.0f)},
        {"336699", ColorF(0x33 * kScale, 0x66 * kScale, 0x99 * kScale, kStart.a)},
        {"0x336699", ColorF(0x33 * kScale, 0x66 * kScale, 0x99 * kScale, kStart.a)},
        {"80", ColorF(kStart.r, kStart.g, kStart.b, 128 * kScale)},
        {"0x80", ColorF(kStart.r, kStart.g, kStart.b, 128 * kScale)},
        // Any other length changes nothing.
        {"12345", kStart},
        {"", kStart},
        {"0x", kStart},
        {"0x123456789", kStart},
        {"F", kStart},
        // Reading stops at the first non-digit; what was read so far counts, 0 when nothing.
        {"zzzzzz", ColorF(0, 0, 0, kStart.a)},
        {"-1", ColorF(kStart.r, kStart.g, kStart.b, 0)},
        {" 0FF", kStart},
        {"0x0x1234", ColorF(0, 0, 0, kStart.a)},
    };
    for (Case const& c : cases) {
        // Each case gets a fresh copy of kStart, so one case's writes cannot carry into the next.
        ColorF color = kStart;
        color.FromString(c.text);
        // The streamed text names the failing case in the message.
        EXPECT_EQ(color, c.expected) << '"' << c.text << '"';
    }
}

TEST(ColorF, StopsAtTheFirstNonDigitKeepingThePrefixValue)
{
    // "FF33zz99": eight characters, digits "FF33" read as 0xFF33: alpha 0, red 0, green 0xFF, blue 0x33.
    ColorF color = kStart;
    color.FromString("FF33zz99");
    EXPECT_EQ(color, ColorF(0, 0xFF * kScale, 0x33 * kScale, 0));
}

TEST(ColorF, NullTextChangesNothing)
{
    // Both FromString and assignment from a char pointer must treat null as no text and leave all
    // four components as they were.
    ColorF color = kStart;
    color.FromString(nullptr);
    EXPECT_EQ(color, kStart);
    // The cast selects the char const* overload of assignment.
    color = static_cast<char const*>(nullptr);
    EXPECT_EQ(color, kStart);
}

TEST(ColorF, ConstructionFromTextStartsFromZero)
{
    // The text constructor starts from all zeros, unlike FromString on an existing colour, so six
    // digits leave alpha at 0.
    EXPECT_EQ(ColorF("336699"), ColorF(0x33 * kScale, 0x66 * kScale, 0x99 * kScale, 0));
}

TEST(ColorF, ParsingIgnoresTheProcessLocale)
{
    // The result is copied into a string because the pointer setlocale returns may be overwritten
    // by the next setlocale call. It is restored at the end so later tests run in the previous
    // locale. If that locale is not installed, setlocale fails and the check runs in the current
    // one.
    char const* const previous = std::setlocale(LC_ALL, nullptr);
    std::string const saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(ColorF("0xFF336699").GetARGB(), 0xFF336699u);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(ColorF, PacksAndUnpacksARGB)
{
    EXPECT_EQ(ColorF(0xFF336699u).GetARGB(), 0xFF336699u);
    EXPECT_EQ(ColorF(0x00000000u), ColorF(0, 0, 0, 0));
    ColorF color;
    // Assigning a packed value replaces all four components: 0x80FF0000 gives red 255 * kScale,
    // green and blue 0, and alpha 128 * kScale.
    color = 0x80FF0000u;
    EXPECT_EQ(color, ColorF(1.0f * 255 * kScale, 0, 0, 128 * kScale));
}

TEST(ColorF, GetARGBRoundsAndClampsEachComponent)
{
    // Each component is clamped and rounded into a byte: 1.2 gives 0xFF, -0.1 gives 0, and 0.5
    // gives 127.5, which rounds to 0x80. With alpha in the top byte that packs to 0xFFFF0080.
    EXPECT_EQ(ColorF(1.2f, -0.1f, 0.5f, 1.0f).GetARGB(), 0xFFFF0080u);
    // Huge magnitudes clamp as well: 1e30 gives 0xFF and -1e30 gives 0.
    EXPECT_EQ(ColorF(1e30f, -1e30f, 0, 0).GetARGB(), 0x00FF0000u);
}

TEST(Color, PackedValueAndAlpha)
{
    Color const color(0x80336699u);
    EXPECT_EQ(color.GetAlpha(), 0x80u);
    // 0x00FFFFFF counts as transparent even with every colour byte at 0xFF.
    EXPECT_FALSE(color.IsTransparent());
    EXPECT_TRUE(Color(0x00FFFFFFu).IsTransparent());
    EXPECT_EQ(color.GetColorF(), ColorF(0x80336699u));
    // Converting through ColorF and back gives the same packed value.
    EXPECT_EQ(Color(ColorF(0x12345678u)).GetARGB(), 0x12345678u);
}

}  // namespace
}  // namespace TQ
