/*
 * Creates, caches and cuts the framework's bitmaps. Create looks up the path cache before loading
 * a file. A root that loads is stored in the cache with its reference counted as contained.
 * RemoveContainedReferences takes the entry out again. Clone always links a sub-bitmap directly to
 * a root. Handles come from one process-wide counter.
 */
#include "TQFramework/Utilities/Graphics/Bitmap.h"

#include <atomic>

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Utilities/Graphics/BitmapPixels.h"

namespace TQ {

std::map<StringT<>, RCPtr<LBitmap>>& LBitmap::ImageFileMap()
{
    // Never destroyed: a bitmap still held when the program ends would otherwise reach into
    // the map while its destructor runs.
    static auto* const map = new std::map<StringT<>, RCPtr<LBitmap>>;
    return *map;
}

int LBitmap::NewHandle()
{
    static std::atomic<int> sLastHandle{0};
    // Pre-increment from 0, so the first handle is 1 and 0 stays free for the static GetHandle's
    // "no bitmap".
    return ++sLastHandle;
}

LBitmap::LBitmap() : mHandle(NewHandle())
{}

LBitmap::LBitmap(StringT<> const& fileName, StringT<> const& cacheKey)
    : mFileName(fileName), mCacheKey(cacheKey), mHandle(NewHandle())
{
    LoadNativeImage();
}

// A sub-bitmap takes no handle of its own; GetHandle answers the root's.
LBitmap::LBitmap(ConstRCPtr<LBitmap> const& root, RectT<long> const& rectInRoot)
    : mRectInParent(rectInRoot), mParent(root)
{}

LBitmap::~LBitmap()
{
    ReleaseNativeImage();
}

ConstRCPtr<LBitmap> LBitmap::Create(StringT<> const& path)
{
    StringT<> const key = MakeCacheKey(path);
    auto const cached = ImageFileMap().find(key);
    if (cached != ImageFileMap().end())
        return cached->second;

    RCPtr<LBitmap> const bitmap(new LBitmap(path, key));
    // On failure the new object dies with bitmap, and nothing is cached, so the path is tried
    // again next time.
    if (!bitmap->mNativeImage)
        return ConstRCPtr<LBitmap>();
    ImageFileMap().emplace(key, bitmap);
    // Marks the map's reference as contained, so outside references alone decide the root's life.
    bitmap->ModifyNumContainedReferences(1);
    return bitmap;
}

ConstRCPtr<LBitmap> LBitmap::Create(BitmapDescriptor const& descriptor)
{
    ConstRCPtr<LBitmap> const root = Create(descriptor.fileName);
    if (!root)
        return root;
    return root->Clone(descriptor.rect);
}

ConstRCPtr<LBitmap> LBitmap::Clone(RectT<long> r) const
{
    if (r.IsEmpty())
        r = RectT<long>(0, 0, mRectInParent.width, mRectInParent.height);
    // The offset is made relative to the root: a sub-bitmap at (10,20) cloned at (5,5,8,8) gives
    // (15,25,8,8) in the root.
    RectT<long> const inRoot(mRectInParent.x + r.x, mRectInParent.y + r.y, r.width, r.height);
    return ConstRCPtr<LBitmap>(new LBitmap(HasParent() ? mParent : ConstRCPtr<LBitmap>(this), inRoot));
}

TQResult LBitmap::RemoveContainedReferences()
{
    if (!mFileName.IsEmpty()) {
        auto& map = ImageFileMap();
        auto const cached = map.find(mCacheKey);
        // Only the entry holding this very object is removed. Clearing the file name makes a
        // repeated call skip the lookup.
        if (cached != map.end() && cached->second.Get() == this) {
            mFileName.Clear();
            // The entry's reference is released last: it may be the one keeping this alive.
            RCPtr<LBitmap> const entry = cached->second;
            map.erase(cached);
            ModifyNumContainedReferences(-1);
        }
    }
    return LRefCountedObject::RemoveContainedReferences();
}

RCPtr<LBitmap> LBitmap::CreateFilledBitmap(SizeT<long> const& size, ColorF const& color)
{
    if (size.width < 1 || size.height < 1)
        TQ_THROW_NO_MESSAGE(RuntimeError);
    RCPtr<LBitmap> const bitmap = CreateBlankRoot(size);
    // The locked pixel data lives only for this statement, and the fill writes through it.
    FillPixels(*bitmap->LockPixels(), color.GetARGB());
    return bitmap;
}

RCPtr<LBitmap> LBitmap::CreateGradientFilledBitmap(SizeT<long> const&, ColorF const&, ColorF const&,
                                                   PointT<long> const&, PointT<long> const&, bool)
{
    TQ_THROW_NO_MESSAGE(DomainError);
}

}  // namespace TQ
