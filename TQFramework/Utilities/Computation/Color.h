// A colour packed into 32 bits as ARGB: alpha in bits 24 to 31, then red, green and blue.
#pragma once

#include <cstdint>

#include "TQFramework/Utilities/Computation/ColorF.h"

namespace TQ {

class Color {
public:
    explicit Color(std::uint32_t argb) : mARGB(argb) {}
    explicit Color(ColorF const& color) : mARGB(color.GetARGB()) {}

    std::uint32_t GetARGB() const { return mARGB; }
    ColorF GetColorF() const { return ColorF(mARGB); }
    std::uint32_t GetAlpha() const { return mARGB >> 24; }
    bool IsTransparent() const { return GetAlpha() == 0; }

private:
    std::uint32_t mARGB;
};

}  // namespace TQ
