// UTF-16 surrogate pairs: a character above U+FFFF is written as a high surrogate
// (D800-DBFF) followed by a low one (DC00-DFFF), each carrying ten bits of it.
#pragma once

#include <cstdint>

namespace TQ::UTF {

constexpr std::uint32_t kHighSurrogateStart = 0xD800;
constexpr std::uint32_t kHighSurrogateEnd = 0xDBFF;
constexpr std::uint32_t kLowSurrogateStart = 0xDC00;
constexpr std::uint32_t kLowSurrogateEnd = 0xDFFF;
// The first character that takes a pair.
constexpr std::uint32_t kFirstSupplementary = 0x10000;

constexpr bool IsHighSurrogate(std::uint32_t unit) { return unit >= kHighSurrogateStart && unit <= kHighSurrogateEnd; }
constexpr bool IsLowSurrogate(std::uint32_t unit) { return unit >= kLowSurrogateStart && unit <= kLowSurrogateEnd; }
constexpr bool IsSurrogate(std::uint32_t value) { return value >= kHighSurrogateStart && value <= kLowSurrogateEnd; }

// The character a high and a low surrogate stand for.
constexpr char32_t CharacterOfPair(std::uint32_t high, std::uint32_t low)
{
    return kFirstSupplementary + ((high - kHighSurrogateStart) << 10) + (low - kLowSurrogateStart);
}

// The two halves of a character from U+10000 to U+10FFFF.
constexpr std::uint16_t HighSurrogateOf(char32_t character)
{
    return static_cast<std::uint16_t>(kHighSurrogateStart + ((character - kFirstSupplementary) >> 10));
}
constexpr std::uint16_t LowSurrogateOf(char32_t character)
{
    return static_cast<std::uint16_t>(kLowSurrogateStart + ((character - kFirstSupplementary) & 0x3FF));
}

}  // namespace TQ::UTF
