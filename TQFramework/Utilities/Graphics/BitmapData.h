// The pixels of a root bitmap, 32 bits each.
//
// Byte order in memory differs by build, each keeping its platform's convention:
//   Linux:   R, G, B, A  (what the PNG reader produces and the OpenGL upload reads)
//   Windows: B, G, R, A  (one little-endian ARGB word, as GDI+ locks PixelFormat32bppARGB)
// BitmapChannels names the byte offsets so portable code never assumes either.
//
// LBitmapData::Create makes pixels of their own (zero-filled); the Windows build also has data
// that holds a GDI+ lock for as long as it lives (BitmapWin.cpp).
#pragma once

#include <cstdint>

#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Storage/PixelBuffer.h"

namespace TQ {

using BitmapPixel = std::uint32_t;

// Byte offsets of the channels inside one pixel in memory.
struct BitmapChannels {
    int red;
    int green;
    int blue;
    int alpha;
};

class LBitmapData : public IPixelBuffer<BitmapPixel>, public virtual LRefCountedObject {
public:
    static BitmapChannels const kChannels;

    // Zero-filled pixels; stride 0 gives rows padded to 16 bytes.
    static RCPtr<LBitmapData> Create(unsigned long width, unsigned long height, unsigned long stride = 0);

    // The bytes of the pixel at (x, y), or null outside the pixels.
    std::uint8_t* GetPixelBytes(unsigned long x, unsigned long y);
    std::uint8_t const* GetPixelBytes(unsigned long x, unsigned long y) const;

protected:
    ~LBitmapData() override = default;
};

}  // namespace TQ
