#include "TQFramework/Utilities/Computation/ColorF.h"

#include <cstring>

#include "TQFramework/Utilities/Computation/Limit.h"
#include "TQFramework/Utilities/Computation/MathUtils.h"

namespace TQ {
namespace {

// The single-precision value nearest 1/255.
constexpr float kChannelScale = 0.003921569f;

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The number of the leading hexadecimal digits of the text; 0 when it starts with none.
// Independent of the locale, and at most eight digits are ever read.
std::uint32_t ReadHex(char const* text)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 8; ++i) {
        int const digit = HexDigitValue(text[i]);
        if (digit < 0)
            break;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

float Channel(std::uint32_t argb, int shift)
{
    return static_cast<float>((argb >> shift) & 0xFF) * kChannelScale;
}

std::uint32_t Byte(float component)
{
    float const scaled = MathUtils::RoundNearest(component * 255.0f);
    return static_cast<std::uint32_t>(limit(scaled, 0.0f, 255.0f));
}

}  // namespace

void ColorF::SetARGB(std::uint32_t argb)
{
    a = Channel(argb, 24);
    r = Channel(argb, 16);
    g = Channel(argb, 8);
    b = Channel(argb, 0);
}

void ColorF::FromString(char const* text)
{
    if (!text)
        return;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text += 2;
    std::uint32_t const value = ReadHex(text);
    switch (std::strlen(text)) {
    case 8:
        SetARGB(value);
        break;
    case 6:
        r = Channel(value, 16);
        g = Channel(value, 8);
        b = Channel(value, 0);
        break;
    case 2:
        a = Channel(value, 0);
        break;
    default:
        break;
    }
}

std::uint32_t ColorF::GetARGB() const
{
    return Byte(a) << 24 | Byte(r) << 16 | Byte(g) << 8 | Byte(b);
}

}  // namespace TQ
