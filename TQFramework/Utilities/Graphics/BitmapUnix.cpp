// Linux bodies of the bitmap: GdkPixbuf stands in for the system's image decoding.
//
// The native image of a file root is the file itself, known to GdkPixbuf: its size is read
// from the header at construction and its pixels are decoded only when the PNG reader cannot
// read the file. Writable copies and filled bitmaps are roots with pixels of their own and no
// native image.
#include "TQFramework/Utilities/Graphics/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <memory>
#include <string>

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Utilities/Graphics/BitmapPixels.h"
#include "TQFramework/Utilities/Graphics/PNGFile.h"

namespace TQ {

BitmapChannels const LBitmapData::kChannels = {0, 1, 2, 3};

namespace {
// An image file GdkPixbuf can decode.
struct ImageFile {
    std::string path;
};

struct PixbufUnref {
    void operator()(GdkPixbuf* pixbuf) const { g_object_unref(pixbuf); }
};

std::uint8_t Premultiply(std::uint8_t value, std::uint8_t alpha)
{
    return static_cast<std::uint8_t>((value * alpha + 127) / 255);
}

// Copies the decoded image into the pixels as premultiplied R, G, B, A, as far as both reach.
void CopyPremultiplied(GdkPixbuf* pixbuf, LBitmapData& pixels)
{
    int const channels = gdk_pixbuf_get_n_channels(pixbuf);
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < 3)
        return;
    bool const hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf);
    unsigned long const width = std::min<unsigned long>(gdk_pixbuf_get_width(pixbuf), pixels.GetWidth());
    unsigned long const height = std::min<unsigned long>(gdk_pixbuf_get_height(pixbuf), pixels.GetHeight());
    guchar const* const source = gdk_pixbuf_read_pixels(pixbuf);
    int const sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
    for (unsigned long y = 0; y < height; ++y) {
        guchar const* from = source + sourceStride * static_cast<std::size_t>(y);
        for (unsigned long x = 0; x < width; ++x, from += channels) {
            std::uint8_t const alpha = hasAlpha ? from[3] : 0xFF;
            std::uint8_t* const to = pixels.GetPixelBytes(x, y);
            to[0] = Premultiply(from[0], alpha);
            to[1] = Premultiply(from[1], alpha);
            to[2] = Premultiply(from[2], alpha);
            to[3] = alpha;
        }
    }
}

bool HasSize(LBitmapData const& data, SizeT<long> const& size)
{
    return data.GetWidth() == static_cast<unsigned long>(size.width) &&
           data.GetHeight() == static_cast<unsigned long>(size.height);
}

// The pixels of a file root, always of the root's size: the PNG reader's, else GdkPixbuf's (a
// JPEG still gives pixels); transparent where neither reads the file as it was at loading.
RCPtr<LBitmapData> DecodeFile(ImageFile const& file, SizeT<long> const& size)
{
    RCPtr<LBitmapData> data;
    try {
        PNGFile::Read(StringT<>(file.path.c_str()), data);
        if (HasSize(*data, size))
            return data;
    } catch (std::exception const&) {}
    data = LBitmapData::Create(size.width, size.height);
    std::unique_ptr<GdkPixbuf, PixbufUnref> const pixbuf(gdk_pixbuf_new_from_file(file.path.c_str(), nullptr));
    if (pixbuf)
        CopyPremultiplied(pixbuf.get(), *data);
    return data;
}
}  // namespace

StringT<> LBitmap::MakeCacheKey(StringT<> const& path)
{
    return path;
}

void LBitmap::LoadNativeImage()
{
    std::string path = mFileName.Narrow();
    int width = 0;
    int height = 0;
    if (!gdk_pixbuf_get_file_info(path.c_str(), &width, &height))
        return;
    // A side GdkPixbuf cannot report, or no renderer could take, is no image.
    if (width < 1 || height < 1 || static_cast<unsigned long>(std::max(width, height)) > PNGFile::kMaxSide)
        return;
    mNativeImage = new ImageFile{std::move(path)};
    mRectInParent = RectT<long>(0, 0, width, height);
}

void LBitmap::ReleaseNativeImage()
{
    delete static_cast<ImageFile*>(mNativeImage);
    mNativeImage = nullptr;
}

RCPtr<LBitmapData> LBitmap::GetData() const
{
    if (HasParent())
        TQ_THROW_NO_MESSAGE(DomainError);
    if (!mData && mNativeImage)
        mData = DecodeFile(*static_cast<ImageFile const*>(mNativeImage), GetSize());
    return mData;
}

ColorF LBitmap::GetPixel(int x, int y) const
{
    long const rootX = mRectInParent.x + x;
    long const rootY = mRectInParent.y + y;
    RCPtr<LBitmapData> const data = GetRoot().GetData();
    if (!data || rootX < 0 || rootY < 0)
        return ColorF();
    std::uint8_t const* const bytes = data->GetPixelBytes(rootX, rootY);
    return bytes ? PixelColor(bytes) : ColorF();
}

RCPtr<LBitmap> LBitmap::GetWriteable() const
{
    RCPtr<LBitmap> const copy = CreateBlankRoot(GetSize());
    RCPtr<LBitmapData> const source = GetRoot().GetData();
    for (long y = 0; y < mRectInParent.height; ++y) {
        for (long x = 0; x < mRectInParent.width; ++x) {
            std::uint8_t const* const from =
                !!source ? source->GetPixelBytes(mRectInParent.x + x, mRectInParent.y + y) : nullptr;
            if (from)
                std::memcpy(copy->mData->GetPixelBytes(x, y), from, sizeof(BitmapPixel));
        }
    }
    return copy;
}

RCPtr<LBitmap> LBitmap::CreateBlankRoot(SizeT<long> const& size)
{
    RCPtr<LBitmap> const bitmap(new LBitmap());
    bitmap->mData = LBitmapData::Create(size.width, size.height);
    bitmap->mRectInParent = RectT<long>(size);
    return bitmap;
}

RCPtr<LBitmapData> LBitmap::LockPixels() const
{
    return GetData();
}

}  // namespace TQ
