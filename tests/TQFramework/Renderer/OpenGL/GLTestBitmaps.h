// Bitmaps for the OpenGL tests, whose pixels tell where they came from.
#pragma once

#include <cstdint>

#include "TQFramework/Utilities/Graphics/Bitmap.h"
#include "tests/support/HeadlessGL.h"

namespace TQTest {

// The colour of pixel (x, y) of a coordinate bitmap: R = 2x, G = 4y, B = 0x80, opaque.
inline RGBA CoordinateColor(long x, long y)
{
    return RGBA{static_cast<std::uint8_t>(2 * x), static_cast<std::uint8_t>(4 * y), 0x80, 0xFF};
}

// A root bitmap of the size whose pixels are coloured by CoordinateColor.
inline TQ::RCPtr<TQ::LBitmap> CoordinateBitmap(long width, long height)
{
    TQ::RCPtr<TQ::LBitmap> bitmap = TQ::LBitmap::CreateFilledBitmap(TQ::SizeT<long>(width, height), TQ::ColorF());
    TQ::RCPtr<TQ::LBitmapData> data = bitmap->GetData();
    TQ::BitmapChannels const& at = TQ::LBitmapData::kChannels;
    for (long y = 0; y < height; ++y) {
        for (long x = 0; x < width; ++x) {
            std::uint8_t* const pixel =
                data->GetPixelBytes(static_cast<unsigned long>(x), static_cast<unsigned long>(y));
            RGBA const c = CoordinateColor(x, y);
            pixel[at.red] = c.r;
            pixel[at.green] = c.g;
            pixel[at.blue] = c.b;
            pixel[at.alpha] = c.a;
        }
    }
    return bitmap;
}

}  // namespace TQTest
