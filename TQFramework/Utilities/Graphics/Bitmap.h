// The framework's image: a root image (loaded from a file, filled with a colour, or a writable
// copy) or a sub-bitmap, a rectangle of a root that shares the root's pixels.
//
// Roots loaded from a file are shared through a process-wide path cache, one object per key.
// The cache's reference is counted as a contained reference, so a cached bitmap dies when the
// last reference from outside the cache goes; a path that does not load is not cached and is
// tried again on the next Create. Sub-bitmaps never chain: a sub-bitmap's parent is a root.
//
// Each root gets a process-unique handle at construction (GetHandle); a sub-bitmap answers its
// root's. Renderers key their texture caches by it, so it differs for every root that ever
// existed in the process, native image or not.
//
// Platform bodies (BitmapUnix.cpp, BitmapWin.cpp) supply the native image, the cache key, the
// pixel data and the colour operations on it:
//   Linux:   the native image decodes through GdkPixbuf and gives the size at construction; the
//            pixels come from the PNG reader, else from GdkPixbuf; GetData of a sub-bitmap throws.
//   Windows: the native image is a GDI+ bitmap (files, or resources of type "GDIPLUS" for
//            "::" names); GetData locks the root anew on every call and a sub-bitmap answers
//            its root's data; cache keys are upper-cased long paths.
//
// User-interface thread only: the path cache is not locked.
#pragma once

#include <map>

#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Computation/ColorF.h"
#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Computation/RectT.h"
#include "TQFramework/Utilities/Computation/SizeT.h"
#include "TQFramework/Utilities/Graphics/BitmapData.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LColorizer;

class LBitmap : public virtual LRefCountedObject {
public:
    // How a renderer fits a bitmap into a rectangle.
    enum ResizeType { RESIZE_STRETCH = 0, RESIZE_TILE = 1, RESIZE_CENTER = 2 };

    // A skin's reference to an image: a file and a rectangle of it.
    struct BitmapDescriptor {
        StringT<> fileName;
        RectT<long> rect;
    };

    // The platform's decoded image (GdkPixbuf-backed on Linux, a GDI+ GpBitmap on Windows).
    using NativeImage = void;

    // The cached root for the path, or a new one; null when the file does not load.
    static ConstRCPtr<LBitmap> Create(StringT<> const& path);
    // The root of the descriptor's file cut to its rectangle; null when the file does not load.
    static ConstRCPtr<LBitmap> Create(BitmapDescriptor const& descriptor);

    // A sub-bitmap of this bitmap's root at r, relative to this bitmap; an empty r means the
    // whole of this bitmap.
    ConstRCPtr<LBitmap> Clone(RectT<long> r) const;

    SizeT<long> GetSize() const { return mRectInParent.GetSize(); }
    RectT<long> const& GetRectInParent() const { return mRectInParent; }
    ConstRCPtr<LBitmap> const& GetParent() const { return mParent; }
    bool HasParent() const { return !!mParent; }
    StringT<> GetFilename() const { return GetRoot().mFileName; }

    // The root's process-unique id; never 0. The static form gives 0 for no bitmap.
    int GetHandle() const { return GetRoot().mHandle; }
    static int GetHandle(ConstRCPtr<LBitmap> const& bitmap) { return !bitmap ? 0 : bitmap->GetHandle(); }
    // The root's native image; null for roots made from pixels only.
    NativeImage* GetNativeBitmap() const { return GetRoot().mNativeImage; }

    // The pixels (see the file comment for the builds' rules).
    RCPtr<LBitmapData> GetData() const;
    // The pixel at (x, y) of this bitmap; transparent black outside the root's pixels.
    ColorF GetPixel(int x, int y) const;
    // A new root owning a copy of this bitmap's pixels; rectangle (0, 0, size).
    RCPtr<LBitmap> GetWriteable() const;

    // Drops the path cache's entry (and its contained reference), then the base rule.
    TQResult RemoveContainedReferences() override;

    // A root of the size whose every pixel is the colour. A side below 1 throws a runtime error.
    static RCPtr<LBitmap> CreateFilledBitmap(SizeT<long> const& size, ColorF const& color);
    // Gradients are not supported: always throws a domain error.
    static RCPtr<LBitmap> CreateGradientFilledBitmap(SizeT<long> const& size, ColorF const& startColor,
                                                     ColorF const& endColor, PointT<long> const& startPoint,
                                                     PointT<long> const& endPoint, bool radial);
    // A fill of the colorizer's colour with its alpha times amount. A side below 1 throws a
    // runtime error; a gradient colorizer throws a domain error.
    static RCPtr<LBitmap> CreateColorizedBitmap(ConstRCPtr<LColorizer> const& colorizer, float amount,
                                                SizeT<long> const& size);
    // A tinted writable copy of the source, a fill without source, a tinted copy of the mask
    // without source; a source with a mask throws a domain error.
    static RCPtr<LBitmap> CreateColorizedBitmap(ConstRCPtr<LColorizer> const& colorizer, float amount,
                                                SizeT<long> const& size, ConstRCPtr<LBitmap> const& source,
                                                ConstRCPtr<LBitmap> const& mask);
    // Tints the bitmap's pixels in place towards the colorizer's colour (its alpha times
    // amount); alpha bytes are kept. Null arguments throw a runtime error, a gradient colorizer
    // a domain error.
    static void ApplyColorizer(RCPtr<LBitmap> const& bitmap, ConstRCPtr<LColorizer> const& colorizer, float amount);
    // Masked tints are not supported: always throws a domain error.
    static void ApplyColorizer(RCPtr<LBitmap> const& bitmap, ConstRCPtr<LColorizer> const& colorizer, float amount,
                               ConstRCPtr<LBitmap> const& mask);

    // A root has its native image or pixels of its own; a sub-bitmap has a parent.
    bool IsValid() const { return HasParent() ? !mNativeImage : (mNativeImage || !!mData); }

    // Number of roots held by the path cache (for diagnostics and tests).
    static std::size_t GetCachedCount() { return ImageFileMap().size(); }

protected:
    ~LBitmap() override;

private:
    // A root without image.
    LBitmap();
    // A root loaded from the file (platform); without image when it does not load.
    LBitmap(StringT<> const& fileName, StringT<> const& cacheKey);
    // A sub-bitmap of a root.
    LBitmap(ConstRCPtr<LBitmap> const& root, RectT<long> const& rectInRoot);

    LBitmap const& GetRoot() const { return mParent.Get() ? *mParent : *this; }
    static int NewHandle();
    // The path cache: roots loaded from files by cache key.
    static std::map<StringT<>, RCPtr<LBitmap>>& ImageFileMap();

    // Platform parts.
    static StringT<> MakeCacheKey(StringT<> const& path);
    void LoadNativeImage();
    void ReleaseNativeImage();
    // A root of the size whose pixels can be written (contents undefined).
    static RCPtr<LBitmap> CreateBlankRoot(SizeT<long> const& size);
    // This bitmap's rectangle of pixels, writable while the result lives.
    RCPtr<LBitmapData> LockPixels() const;

    RectT<long> mRectInParent;
    ConstRCPtr<LBitmap> mParent;
    StringT<> mFileName;
    StringT<> mCacheKey;
    mutable RCPtr<LBitmapData> mData;
    NativeImage* mNativeImage = nullptr;
    int mHandle = 0;
};

}  // namespace TQ
