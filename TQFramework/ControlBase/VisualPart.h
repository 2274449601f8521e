// The drawable form of one skin part: an image (a cut-out of a skin sheet, possibly tinted or
// masked) or a plain colour fill, drawn into a rectangle by one of three resize rules, and
// able to tell the colour it shows at a point so that transparent pixels let clicks through.
//
// Made by its part descriptor on first use and shared by every look that uses the part. Any
// colorizing (gradients, tinted images, masked fills) is done once, at construction, into the
// part's bitmap; only a plain solid fill without image or mask is filled directly when drawn.
// Immutable after construction except for the descriptor back-reference. User-interface
// thread only.
#pragma once

#include "TQFramework/ControlBase/Colorizer.h"
#include "TQFramework/ControlBase/VisualPartDescriptor.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Computation/Color.h"
#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Computation/SizeT.h"
#include "TQFramework/Utilities/Graphics/Bitmap.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LRenderer;

class LVisualPart : public virtual LRefCountedObject {
public:
    // An image part of the bitmap's size; null for a null bitmap. Colorizes at construction
    // when a colorizer is given (which throws for the tints the bitmaps do not support).
    static RCPtr<LVisualPart> Create(StringT<> const& name, ConstRCPtr<LBitmap> const& bitmap,
                                     LBitmap::ResizeType resizeType, RCPtr<LColorizer> const& colorizer, float alpha,
                                     ConstRCPtr<LBitmap> const& mask);
    // A colour part of the size; null for a null colorizer.
    static RCPtr<LVisualPart> Create(StringT<> const& name, RCPtr<LColorizer> const& colorizer, SizeT<long> const& size,
                                     LBitmap::ResizeType resizeType, float alpha, ConstRCPtr<LBitmap> const& mask);

    // Draws the part into (0, 0, size) of the renderer's current coordinates; returns 0. A part
    // with neither bitmap nor colorizer throws a runtime error.
    virtual TQResult Draw(RCPtr<LRenderer> const& renderer, SizeT<float> const& size) const;

    // What a point outside every part shows: transparent white, which hits nothing.
    static Color GetTransparentColor() { return Color(0x00FFFFFFu); }

    // The colour of the part's own pixel; transparent outside the part.
    Color GetColorAtPoint(PointT<long> const& point) const;
    // The colour at a point of the part drawn at drawnSize by its resize rule.
    Color GetColorAtPoint(PointT<float> const& point, SizeT<float> const& drawnSize) const;

    StringT<> const& GetName() const { return mName; }
    bool HasBitmap() const { return !!mBitmap; }
    bool HasColorizer() const { return !!mColorizer; }
    // The image drawn, after colorizing; null for a direct colour fill.
    ConstRCPtr<LBitmap> const& GetBitmap() const { return mBitmap; }
    RCPtr<LColorizer> const& GetColorizer() const { return mColorizer; }
    SizeT<long> const& GetSize() const { return mSize; }
    LBitmap::ResizeType GetResizeType() const { return mResizeType; }

    // Keeps the descriptor whose cache holds this part and counts that cache's reference as
    // a contained reference of this part.
    void SetVisualPartDescriptor(ConstRCPtr<LVisualPartDescriptor> const& descriptor);
    // When only the descriptor's cache still holds this part, makes the descriptor drop it,
    // which lets both go. 1 when there was no counted cache reference to drop, else 0.
    TQResult RemoveContainedReferences() override;

protected:
    LVisualPart(StringT<> const& name, ConstRCPtr<LBitmap> const& bitmap, SizeT<long> const& size,
                LBitmap::ResizeType resizeType, RCPtr<LColorizer> const& colorizer, float alpha,
                ConstRCPtr<LBitmap> const& mask);
    ~LVisualPart() override = default;

private:
    // The colorizer's colour with its alpha multiplied by the alpha modulation.
    ColorF GetModulatedColor() const;
    // The first pixel with some alpha in the box, column by column from the left.
    Color GetFirstOpaqueColorInBox(RectT<double> box) const;

    StringT<> mName;
    ConstRCPtr<LBitmap> mBitmap;
    SizeT<long> mSize;
    LBitmap::ResizeType mResizeType;
    RCPtr<LColorizer> mColorizer;
    float mAlpha;
    ConstRCPtr<LBitmap> mMask;
    ConstRCPtr<LVisualPartDescriptor> mDescriptor;
};

}  // namespace TQ
