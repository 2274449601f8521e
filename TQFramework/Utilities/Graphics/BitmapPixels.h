// Pixel loops shared by the builds, over either byte order (BitmapData.h).
#pragma once

#include <cstdint>

#include "TQFramework/Utilities/Computation/ColorF.h"
#include "TQFramework/Utilities/Graphics/BitmapData.h"

namespace TQ {

// Every pixel becomes the ARGB colour.
void FillPixels(LBitmapData& pixels, std::uint32_t argb);

// The colour of one pixel's bytes, as ColorF unpacks the same ARGB word.
ColorF PixelColor(std::uint8_t const* bytes);

// A tint: every red, green and blue byte c becomes
// trunc((c / 255 x (1 - alpha) + contribution) x 255 + 0.5); alpha bytes are kept.
struct PixelTint {
    float alpha;
    float red;
    float green;
    float blue;

    // The colour's components weighted by its alpha times amount.
    static PixelTint FromColor(ColorF const& color, float amount);
};

void TintPixels(LBitmapData& pixels, PixelTint const& tint);

}  // namespace TQ
