#include "TQFramework/Utilities/Computation/ColorF.h"

#include <cstring>

#include "TQFramework/Utilities/Computation/HexDigits.h"
#include "TQFramework/Utilities/Computation/Limit.h"
#include "TQFramework/Utilities/Computation/MathUtils.h"

namespace TQ {
namespace {

// The single-precision value nearest 1/255.
constexpr float kChannelScale = 0.003921569f;

// The number of the leading hexadecimal digits of the text; 0 when it starts with none.
// Independent of the locale, and at most eight digits are ever read.
std::uint32_t ReadHex(char const* text)
{
    return ReadHexDigits(text, 8);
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
