// Windows bodies of the bitmap: the pixels live in GDI+ bitmaps.
//
// Files decode through GdipCreateBitmapFromFile; a name beginning with "::" is an image
// embedded as a resource of type "GDIPLUS" ("::Plinth1.png" is the resource "PLINTH1_PNG").
// Pixel data is a GDI+ lock held for as long as the LBitmapData lives. GDI+ grants one lock
// per image at a time: data whose lock was refused has no pixels (null pointer, size 0).
// GDI+ must be started (GdiplusStartup) before any bitmap is made.
// windows.h comes before the other Windows headers.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include "TQFramework/Utilities/Graphics/Bitmap.h"

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Utilities/Graphics/BitmapPixels.h"
#include "TQFramework/Utilities/Storage/TQFile.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace TQ {

// One little-endian ARGB word: B, G, R, A in memory.
BitmapChannels const LBitmapData::kChannels = {2, 1, 0, 3};

namespace {
GpBitmap* NativeOf(LBitmap const& bitmap)
{
    return static_cast<GpBitmap*>(bitmap.GetNativeBitmap());
}

// The pixels of a rectangle of a GDI+ bitmap, locked as 32-bit ARGB while this lives.
class LLockedBitmapData : public LBitmapData {
public:
    LLockedBitmapData(ConstRCPtr<LBitmap> const& bitmap, RectT<long> const& rect, UINT lockMode)
        : mBitmap(bitmap), mImage(NativeOf(*bitmap))
    {
        GpRect const area(rect.x, rect.y, rect.width, rect.height);
        mLocked = mImage && GdipBitmapLockBits(mImage, &area, lockMode, PixelFormat32bppARGB, &mData) == Ok;
        if (!mLocked)
            mData = BitmapData{};
    }

    unsigned long GetWidth() const override { return mData.Width; }
    unsigned long GetHeight() const override { return mData.Height; }
    unsigned long GetStride() const override { return static_cast<unsigned long>(mData.Stride); }
    BitmapPixel* GetPixelPtr(unsigned long x, unsigned long y) override
    {
        if (!mData.Scan0)
            return nullptr;
        return reinterpret_cast<BitmapPixel*>(static_cast<std::uint8_t*>(mData.Scan0) +
                                              static_cast<std::ptrdiff_t>(mData.Stride) * y) +
               x;
    }
    BitmapPixel const* GetPixelPtr(unsigned long x, unsigned long y) const override
    {
        return const_cast<LLockedBitmapData*>(this)->GetPixelPtr(x, y);
    }

protected:
    ~LLockedBitmapData() override
    {
        if (mLocked)
            GdipBitmapUnlockBits(mImage, &mData);
    }

private:
    ConstRCPtr<LBitmap> mBitmap;
    GpBitmap* mImage;
    BitmapData mData{};
    bool mLocked = false;
};

// "::Plinth1.png" names the resource "PLINTH1_PNG".
StringT<> ResourceNameOf(StringT<> const& fileName)
{
    StringT<> name = fileName.GetSubString(2).ToUpper();
    return name.Replace(StringT<>(L"."), L'_');
}

// Decodes an image resource of type "GDIPLUS" of the program. The stream owns a copy of the
// resource's bytes and frees it when GDI+, which keeps its own reference, releases it.
GpBitmap* LoadResourceImage(StringT<> const& fileName)
{
    HMODULE const module = GetModuleHandleW(nullptr);
    HRSRC const resource = FindResourceW(module, ResourceNameOf(fileName).CStr(), L"GDIPLUS");
    DWORD const size = resource ? SizeofResource(module, resource) : 0;
    HGLOBAL const loaded = resource ? LoadResource(module, resource) : nullptr;
    void const* const bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes || size == 0)
        return nullptr;
    HGLOBAL const copy = GlobalAlloc(GMEM_MOVEABLE, size);
    void* const copyBytes = copy ? GlobalLock(copy) : nullptr;
    if (!copyBytes) {
        if (copy)
            GlobalFree(copy);
        return nullptr;
    }
    CopyMemory(copyBytes, bytes, size);
    GlobalUnlock(copy);
    IStream* stream = nullptr;
    if (CreateStreamOnHGlobal(copy, TRUE, &stream) != S_OK) {
        GlobalFree(copy);
        return nullptr;
    }
    GpBitmap* image = nullptr;
    if (GdipCreateBitmapFromStream(stream, &image) != Ok)
        image = nullptr;
    stream->Release();
    return image;
}
}  // namespace

StringT<> LBitmap::MakeCacheKey(StringT<> const& path)
{
    if (path.Left(2) == L"::")
        return path.ToUpper();
    return File::GetLongPathName(path).ToUpper();
}

void LBitmap::LoadNativeImage()
{
    GpBitmap* image = nullptr;
    if (mFileName.Left(2) == L"::") {
        image = LoadResourceImage(mFileName);
    } else if (GdipCreateBitmapFromFile(mFileName.CStr(), &image) != Ok) {
        image = nullptr;
    }
    UINT width = 0;
    UINT height = 0;
    if (image && (GdipGetImageWidth(image, &width) != Ok || GdipGetImageHeight(image, &height) != Ok)) {
        GdipDisposeImage(image);
        image = nullptr;
    }
    if (!image)
        return;
    mNativeImage = image;
    mRectInParent = RectT<long>(0, 0, static_cast<long>(width), static_cast<long>(height));
}

void LBitmap::ReleaseNativeImage()
{
    if (mNativeImage)
        GdipDisposeImage(static_cast<GpImage*>(mNativeImage));
    mNativeImage = nullptr;
}

RCPtr<LBitmapData> LBitmap::GetData() const
{
    if (HasParent())
        return mParent->GetData();
    return RCPtr<LBitmapData>(new LLockedBitmapData(this, mRectInParent, ImageLockModeRead));
}

ColorF LBitmap::GetPixel(int x, int y) const
{
    ARGB argb = 0;
    GpBitmap* const image = NativeOf(*this);
    if (!image || GdipBitmapGetPixel(image, mRectInParent.x + x, mRectInParent.y + y, &argb) != Ok)
        return ColorF();
    return ColorF(static_cast<std::uint32_t>(argb));
}

RCPtr<LBitmap> LBitmap::GetWriteable() const
{
    GpBitmap* const source = NativeOf(*this);
    PixelFormat format = PixelFormat32bppARGB;
    GpBitmap* copy = nullptr;
    if (!source || GdipGetImagePixelFormat(source, &format) != Ok ||
        GdipCloneBitmapAreaI(mRectInParent.x, mRectInParent.y, mRectInParent.width, mRectInParent.height, format,
                             source, &copy) != Ok)
        TQ_THROW(RuntimeError, "GDI+ could not copy the bitmap");
    RCPtr<LBitmap> const writeable(new LBitmap());
    writeable->mNativeImage = copy;
    writeable->mRectInParent = RectT<long>(GetSize());
    return writeable;
}

RCPtr<LBitmap> LBitmap::CreateBlankRoot(SizeT<long> const& size)
{
    GpBitmap* image = nullptr;
    if (GdipCreateBitmapFromScan0(size.width, size.height, 0, PixelFormat32bppARGB, nullptr, &image) != Ok)
        TQ_THROW(RuntimeError, "GDI+ could not make a bitmap");
    RCPtr<LBitmap> const bitmap(new LBitmap());
    bitmap->mNativeImage = image;
    bitmap->mRectInParent = RectT<long>(size);
    return bitmap;
}

RCPtr<LBitmapData> LBitmap::LockPixels() const
{
    return RCPtr<LBitmapData>(new LLockedBitmapData(this, mRectInParent, ImageLockModeRead | ImageLockModeWrite));
}

}  // namespace TQ
