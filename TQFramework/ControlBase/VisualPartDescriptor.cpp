/*
 * Builds skin part descriptors through two factories, one for image parts and one for colour
 * parts, and makes the drawable LVisualPart on demand. GetVisualPart loads the mask and image
 * bitmaps on its first successful call, keeps the part in a mutable cache and links the part back
 * to this descriptor. DropVisualPartReference empties that cache, so the next GetVisualPart builds
 * a new part from the stored fields.
 */
#include "TQFramework/ControlBase/VisualPartDescriptor.h"

#include "TQFramework/ControlBase/VisualPart.h"

namespace TQ {

LVisualPartDescriptor::LVisualPartDescriptor(StringT<> const& name, LBitmap::BitmapDescriptor const& image,
                                             SizeT<long> const& size, LBitmap::ResizeType resizeType,
                                             RCPtr<LColorizer> const& colorizer, float alpha,
                                             LBitmap::BitmapDescriptor const& mask)
    : mName(name), mImage(image), mSize(size), mResizeType(resizeType), mColorizer(colorizer), mAlpha(alpha),
      mMask(mask)
{}

LVisualPartDescriptor::~LVisualPartDescriptor() = default;

RCPtr<LVisualPartDescriptor> LVisualPartDescriptor::Create(StringT<> const& name,
                                                           LBitmap::BitmapDescriptor const& image,
                                                           LBitmap::ResizeType resizeType,
                                                           RCPtr<LColorizer> const& colorizer, float alpha,
                                                           LBitmap::BitmapDescriptor const& mask)
{
    // An empty image path gives a null pointer instead of a descriptor, so callers must test the
    // result before use.
    if (image.fileName.IsEmpty())
        return RCPtr<LVisualPartDescriptor>();
    // The part size comes from the image rectangle: a rectangle 32 wide and 16 high gives a 32 by
    // 16 part.
    return RCPtr<LVisualPartDescriptor>(
        new LVisualPartDescriptor(name, image, image.rect.GetSize(), resizeType, colorizer, alpha, mask));
}

RCPtr<LVisualPartDescriptor> LVisualPartDescriptor::Create(StringT<> const& name, RCPtr<LColorizer> const& colorizer,
                                                           SizeT<long> const& size, LBitmap::ResizeType resizeType,
                                                           float alpha, LBitmap::BitmapDescriptor const& mask)
{
    if (!colorizer)
        return RCPtr<LVisualPartDescriptor>();
    return RCPtr<LVisualPartDescriptor>(
        new LVisualPartDescriptor(name, LBitmap::BitmapDescriptor(), size, resizeType, colorizer, alpha, mask));
}

RCPtr<LVisualPart> const& LVisualPartDescriptor::GetVisualPart() const
{
    // The returned reference aliases the cache member itself, so it reads null after
    // DropVisualPartReference; a caller that must keep the part should copy the pointer.
    if (!!mVisualPart)
        return mVisualPart;
    // The mask bitmap is loaded only when a mask path is given; otherwise the part gets a null
    // mask.
    ConstRCPtr<LBitmap> const maskBitmap = mMask.fileName.IsEmpty() ? ConstRCPtr<LBitmap>() : LBitmap::Create(mMask);
    // The image path alone picks the factory: an empty path builds a colour part from the
    // colorizer and stored size.
    if (mImage.fileName.IsEmpty())
        mVisualPart = LVisualPart::Create(mName, mColorizer, mSize, mResizeType, mAlpha, maskBitmap);
    else
        mVisualPart = LVisualPart::Create(mName, LBitmap::Create(mImage), mResizeType, mColorizer, mAlpha, maskBitmap);
    // A failed create leaves the cache null, so the next call tries again instead of returning a
    // stale failure.
    if (!!mVisualPart)
        mVisualPart->SetVisualPartDescriptor(ConstRCPtr<LVisualPartDescriptor>(this));
    return mVisualPart;
}

void LVisualPartDescriptor::DropVisualPartReference() const
{
    // Releases only the cache's reference; holders that copied the pointer keep the part alive.
    mVisualPart.SetNull();
}

}  // namespace TQ
