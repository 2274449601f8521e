// The skin's description of one "Part": an image cut-out (possibly tinted or masked) or a
// colour fill, with its resize rule.
//
// The drawable (LVisualPart) is made on first use and cached here, shared by every look that
// uses the part. The part refers back to this descriptor, and the cache's reference is counted
// as a contained reference of the part: when no look holds the part any more, the part makes
// the descriptor drop the cache, both can be freed, and the next use makes a new part.
#pragma once

#include "TQFramework/ControlBase/Colorizer.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Computation/SizeT.h"
#include "TQFramework/Utilities/Graphics/Bitmap.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LVisualPart;

class LVisualPartDescriptor : public virtual LRefCountedObject {
public:
    // An image part; its size is the image rectangle's. Null when the image path is empty.
    static RCPtr<LVisualPartDescriptor> Create(StringT<> const& name, LBitmap::BitmapDescriptor const& image,
                                               LBitmap::ResizeType resizeType, RCPtr<LColorizer> const& colorizer,
                                               float alpha, LBitmap::BitmapDescriptor const& mask);
    // A colour part of the given size. Null when the colorizer is null.
    static RCPtr<LVisualPartDescriptor> Create(StringT<> const& name, RCPtr<LColorizer> const& colorizer,
                                               SizeT<long> const& size, LBitmap::ResizeType resizeType, float alpha,
                                               LBitmap::BitmapDescriptor const& mask);

    StringT<> const& GetName() const { return mName; }
    LBitmap::BitmapDescriptor const& GetImage() const { return mImage; }
    LBitmap::BitmapDescriptor const& GetMask() const { return mMask; }
    SizeT<long> const& GetSize() const { return mSize; }
    LBitmap::ResizeType GetResizeType() const { return mResizeType; }
    RCPtr<LColorizer> const& GetColorizer() const { return mColorizer; }
    float GetAlphaModulation() const { return mAlpha; }

    // The cached drawable, made on first use; null when the image does not load.
    RCPtr<LVisualPart> const& GetVisualPart() const;
    // Empties the cache; the visual part calls it when only the cache still holds it.
    void DropVisualPartReference() const;

protected:
    LVisualPartDescriptor(StringT<> const& name, LBitmap::BitmapDescriptor const& image, SizeT<long> const& size,
                          LBitmap::ResizeType resizeType, RCPtr<LColorizer> const& colorizer, float alpha,
                          LBitmap::BitmapDescriptor const& mask);
    ~LVisualPartDescriptor() override;

private:
    StringT<> mName;
    LBitmap::BitmapDescriptor mImage;
    SizeT<long> mSize;
    LBitmap::ResizeType mResizeType;
    RCPtr<LColorizer> mColorizer;
    float mAlpha;
    LBitmap::BitmapDescriptor mMask;
    mutable RCPtr<LVisualPart> mVisualPart;
};

}  // namespace TQ
