/*
 * Pixel loops that read and write each channel through LBitmapData::kChannels, so the same code
 * serves either byte order. FillPixels and PixelColor pack and unpack one ARGB word. TintPixels
 * blends the colour of a PixelTint into every pixel, and PixelTint::FromColor builds that tint
 * from a colour and an amount.
 */
#include "TQFramework/Utilities/Graphics/BitmapPixels.h"

namespace TQ {

namespace {
// The old value keeps weight 1 - alpha and the contribution is added: value 200, alpha 0.5 and
// contribution 0.5 give (0.784 x 0.5 + 0.5) x 255 + 0.5 = 228. The result stays within 0..255 when
// alpha and the colour components lie in 0..1.
std::uint8_t TintChannel(std::uint8_t value, float alpha, float contribution)
{
    return static_cast<std::uint8_t>((value / 255.0f * (1.0f - alpha) + contribution) * 255.0f + 0.5f);
}
}  // namespace

void FillPixels(LBitmapData& pixels, std::uint32_t argb)
{
    BitmapChannels const& at = LBitmapData::kChannels;
    for (unsigned long y = 0; y < pixels.GetHeight(); ++y) {
        for (unsigned long x = 0; x < pixels.GetWidth(); ++x) {
            // The loops stay inside the width and height, so this pointer is never null.
            std::uint8_t* const bytes = pixels.GetPixelBytes(x, y);
            // 0x80FF0000 sets alpha to 0x80, red to 0xFF, and green and blue to 0.
            bytes[at.alpha] = static_cast<std::uint8_t>(argb >> 24);
            bytes[at.red] = static_cast<std::uint8_t>(argb >> 16);
            bytes[at.green] = static_cast<std::uint8_t>(argb >> 8);
            bytes[at.blue] = static_cast<std::uint8_t>(argb);
        }
    }
}

ColorF PixelColor(std::uint8_t const* bytes)
{
    BitmapChannels const& at = LBitmapData::kChannels;
    // Packs the bytes back into the ARGB word that FillPixels unpacks.
    return ColorF(std::uint32_t(bytes[at.alpha]) << 24 | std::uint32_t(bytes[at.red]) << 16 |
                  std::uint32_t(bytes[at.green]) << 8 | bytes[at.blue]);
}

PixelTint PixelTint::FromColor(ColorF const& color, float amount)
{
    float const alpha = amount * color.a;
    // Colour (1, 0.5, 0, a 0.8) with amount 0.5 gives alpha 0.4 and contributions 0.4, 0.2 and 0.
    return PixelTint{alpha, color.r * alpha, color.g * alpha, color.b * alpha};
}

void TintPixels(LBitmapData& pixels, PixelTint const& tint)
{
    BitmapChannels const& at = LBitmapData::kChannels;
    for (unsigned long y = 0; y < pixels.GetHeight(); ++y) {
        for (unsigned long x = 0; x < pixels.GetWidth(); ++x) {
            // The alpha byte is never written.
            std::uint8_t* const bytes = pixels.GetPixelBytes(x, y);
            bytes[at.red] = TintChannel(bytes[at.red], tint.alpha, tint.red);
            bytes[at.green] = TintChannel(bytes[at.green], tint.alpha, tint.green);
            bytes[at.blue] = TintChannel(bytes[at.blue], tint.alpha, tint.blue);
        }
    }
}

}  // namespace TQ
