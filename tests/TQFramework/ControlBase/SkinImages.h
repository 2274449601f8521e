// Images for the skin model's tests, written as PNG files into a test's own folder and
// loaded through the bitmaps' own loader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TQFramework/Utilities/Graphics/Bitmap.h"
#include "tests/TQFramework/Utilities/Graphics/BitmapTestImages.h"

namespace TQTest {

// A width by height image whose pixel (x, y) has red x, green y, blue 0x80 and alpha 0xFF.
inline TQ::ConstRCPtr<TQ::LBitmap> CoordinateBitmap(TempFolder const& folder, std::uint32_t width, std::uint32_t height)
{
    std::string const name = "coordinates" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    return TQ::LBitmap::Create(WritePNG(folder, name, CoordinateImage(width, height)));
}

// As CoordinateBitmap, with every pixel transparent except those listed as x, y pairs.
inline TQ::ConstRCPtr<TQ::LBitmap> SparseBitmap(TempFolder const& folder, std::string const& name, std::uint32_t width,
                                                std::uint32_t height, std::vector<std::uint32_t> const& opaque)
{
    std::vector<std::uint8_t> rgba(width * height * 4, 0);
    for (std::size_t i = 0; i + 1 < opaque.size(); i += 2) {
        std::uint8_t* const pixel = &rgba[(opaque[i + 1] * width + opaque[i]) * 4];
        pixel[0] = static_cast<std::uint8_t>(opaque[i]);
        pixel[1] = static_cast<std::uint8_t>(opaque[i + 1]);
        pixel[2] = 0x80;
        pixel[3] = 0xFF;
    }
    return TQ::LBitmap::Create(WritePNG(folder, name, TestPNG::FromRGBA(width, height, rgba)));
}

// The colour CoordinateBitmap has at (x, y).
inline std::uint32_t CoordinateColour(std::uint32_t x, std::uint32_t y)
{
    return 0xFF000080u | x << 16 | y << 8;
}

}  // namespace TQTest
