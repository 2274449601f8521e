/*
 * Gives bitmaps pixels of their own and byte-level access to any bitmap data. Create wraps a newly
 * made LPixelBuffer in the private LOwnedBitmapData, which forwards every size and pointer query
 * to that buffer. GetPixelBytes adds a bounds check on top of the subclass's GetPixelPtr, so
 * callers get null rather than a pointer outside the pixels.
 */
#include "TQFramework/Utilities/Graphics/BitmapData.h"

namespace TQ {

namespace {
// Pixels of their own in a pixel buffer.
class LOwnedBitmapData : public LBitmapData {
public:
    // The null data argument asks the pixel buffer to allocate its own storage.
    LOwnedBitmapData(unsigned long width, unsigned long height, unsigned long stride)
        : mPixels(LPixelBuffer<BitmapPixel>::Create(width, height, static_cast<int>(stride), nullptr))
    {}

    unsigned long GetWidth() const override { return mPixels->GetWidth(); }
    unsigned long GetHeight() const override { return mPixels->GetHeight(); }
    unsigned long GetStride() const override { return mPixels->GetStride(); }
    BitmapPixel* GetPixelPtr(unsigned long x, unsigned long y) override { return mPixels->GetPixelPtr(x, y); }
    BitmapPixel const* GetPixelPtr(unsigned long x, unsigned long y) const override
    {
        return mPixels->GetPixelPtr(x, y);
    }

private:
    RCPtr<LPixelBuffer<BitmapPixel>> mPixels;
};
}  // namespace

RCPtr<LBitmapData> LBitmapData::Create(unsigned long width, unsigned long height, unsigned long stride)
{
    return RCPtr<LBitmapData>(new LOwnedBitmapData(width, height, stride));
}

std::uint8_t* LBitmapData::GetPixelBytes(unsigned long x, unsigned long y)
{
    // Unsigned coordinates cannot be negative, so callers with signed positions must reject
    // negatives before converting them.
    if (x >= GetWidth() || y >= GetHeight())
        return nullptr;
    return reinterpret_cast<std::uint8_t*>(GetPixelPtr(x, y));
}

std::uint8_t const* LBitmapData::GetPixelBytes(unsigned long x, unsigned long y) const
{
    // Calls the non-const overload so both share one bounds check; the bytes are only returned as
    // const.
    return const_cast<LBitmapData*>(this)->GetPixelBytes(x, y);
}

}  // namespace TQ
