// Hexadecimal digits read the same way in every locale.
#pragma once

#include <cstdint>

namespace TQ {

// The value of one digit 0-9, a-f, A-F; -1 for any other character.
inline int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The number of the text's leading digits, at most maxDigits of them, most significant first;
// 0 when it starts with none.
inline std::uint32_t ReadHexDigits(char const* text, int maxDigits)
{
    std::uint32_t value = 0;
    for (int i = 0; i < maxDigits; ++i) {
        int const digit = HexDigitValue(text[i]);
        if (digit < 0)
            break;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

}  // namespace TQ
