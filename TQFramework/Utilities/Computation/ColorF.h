// A colour as four floats (red, green, blue, alpha), nominally 0 to 1.
#pragma once

#include <cstdint>

namespace TQ {

struct ColorF {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    ColorF() = default;
    ColorF(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    // Starts from all zeros and applies FromString.
    explicit ColorF(char const* text) { FromString(text); }
    // Unpacks a 32-bit ARGB value (alpha in the top byte).
    explicit ColorF(std::uint32_t argb) { SetARGB(argb); }

    ColorF& operator=(char const* text)
    {
        FromString(text);
        return *this;
    }
    ColorF& operator=(std::uint32_t argb)
    {
        SetARGB(argb);
        return *this;
    }

    void Set(float red, float green, float blue, float alpha)
    {
        r = red;
        g = green;
        b = blue;
        a = alpha;
    }

    // Hexadecimal text with an optional "0x" or "0X" prefix. Eight digits AARRGGBB set all four
    // components, six RRGGBB set red, green and blue, two AA set alpha; a text of any other
    // length, and a null text, change nothing. Digits are read up to the first character that
    // is not one; what was read so far (0 when nothing) is used.
    void FromString(char const* text);

    // Each component times 255, rounded to the nearest and limited to 0..255, packed as ARGB.
    std::uint32_t GetARGB() const;

    bool operator==(ColorF const& other) const { return r == other.r && g == other.g && b == other.b && a == other.a; }
    bool operator!=(ColorF const& other) const { return !(*this == other); }

private:
    void SetARGB(std::uint32_t argb);
};

}  // namespace TQ
