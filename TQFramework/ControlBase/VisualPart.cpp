/*
 * Builds visual parts and answers draw and colour queries about them. The constructor takes the
 * size from the bitmap when there is one, and it replaces the bitmap by a colorized one unless
 * there is no colorizer or the part is a plain solid fill with neither bitmap nor mask; after that
 * a part either has a bitmap or is a direct fill. Draw and the point queries branch on that same
 * split, sampling or drawing the bitmap, or else using the modulated colour. The drawn-size query
 * maps a point back to the part's own pixels by the resize rule before sampling.
 */
#include "TQFramework/ControlBase/VisualPart.h"

#include <algorithm>
#include <cmath>

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Renderer/Renderer.h"

namespace TQ {
namespace {

bool IsInside(double x, double y, double width, double height)
{
    // Half-open bounds: in a part 10 wide, x = 0 is inside and x = 10 is outside.
    return x >= 0.0 && y >= 0.0 && x < width && y < height;
}

}  // namespace

LVisualPart::LVisualPart(StringT<> const& name, ConstRCPtr<LBitmap> const& bitmap, SizeT<long> const& size,
                         LBitmap::ResizeType resizeType, RCPtr<LColorizer> const& colorizer, float alpha,
                         ConstRCPtr<LBitmap> const& mask)
    : mName(name), mBitmap(bitmap), mSize(!bitmap ? size : bitmap->GetSize()), mResizeType(resizeType),
      mColorizer(colorizer), mAlpha(alpha), mMask(mask)
{
    if (!mColorizer)
        return;  // the image is drawn unchanged
    bool const directSolidFill = !mBitmap && !mMask && mColorizer->GetColorType() == LColorizer::kSolidFill;
    // A plain solid fill is kept without a bitmap and filled when drawn.
    if (directSolidFill)
        return;
    // Every other colorized part, including a colour part with a mask, gets a bitmap of mSize
    // here.
    mBitmap = LBitmap::CreateColorizedBitmap(mColorizer, mAlpha, mSize, mBitmap, mMask);
}

RCPtr<LVisualPart> LVisualPart::Create(StringT<> const& name, ConstRCPtr<LBitmap> const& bitmap,
                                       LBitmap::ResizeType resizeType, RCPtr<LColorizer> const& colorizer, float alpha,
                                       ConstRCPtr<LBitmap> const& mask)
{
    if (!bitmap)
        return RCPtr<LVisualPart>();
    // The size is taken from the bitmap, so an empty size is passed.
    return RCPtr<LVisualPart>(new LVisualPart(name, bitmap, SizeT<long>(), resizeType, colorizer, alpha, mask));
}

RCPtr<LVisualPart> LVisualPart::Create(StringT<> const& name, RCPtr<LColorizer> const& colorizer,
                                       SizeT<long> const& size, LBitmap::ResizeType resizeType, float alpha,
                                       ConstRCPtr<LBitmap> const& mask)
{
    if (!colorizer)
        return RCPtr<LVisualPart>();
    return RCPtr<LVisualPart>(new LVisualPart(name, ConstRCPtr<LBitmap>(), size, resizeType, colorizer, alpha, mask));
}

ColorF LVisualPart::GetModulatedColor() const
{
    ColorF color = mColorizer->GetColor();
    // E.g. colour alpha 0.8 with mAlpha 0.5 gives 0.4.
    color.a *= mAlpha;
    return color;
}

TQResult LVisualPart::Draw(RCPtr<LRenderer> const& renderer, SizeT<float> const& size) const
{
    SizeT<long> const drawn(size);
    RectT<long> const whole(0, 0, drawn.width, drawn.height);
    if (!!mBitmap) {
        // The bitmap fills the whole rectangle by the resize rule.
        renderer->DrawBitmap(mBitmap, whole, mResizeType);
        return 0;
    }
    if (!mColorizer)
        TQ_THROW_NO_MESSAGE(RuntimeError);
    ColorF const color = GetModulatedColor();
    // A fully transparent fill draws nothing.
    if (color.a <= 0.0f)
        return 0;
    if (mResizeType == LBitmap::RESIZE_CENTER) {
        // E.g. drawn 100 by 40 with own size 60 by 20 gives (20, 10, 60, 20); a smaller drawn size
        // gives negative offsets.
        RectT<long> const centred((drawn.width - mSize.width) / 2, (drawn.height - mSize.height) / 2, mSize.width,
                                  mSize.height);
        renderer->FillRect(centred, color, true);
    } else {
        renderer->FillRect(whole, color, true);
    }
    return 0;
}

Color LVisualPart::GetColorAtPoint(PointT<long> const& point) const
{
    if (!IsInside(point.x, point.y, mSize.width, mSize.height))
        return GetTransparentColor();
    if (!!mBitmap)
        return Color(mBitmap->GetPixel(static_cast<int>(point.x), static_cast<int>(point.y)));
    if (!mColorizer)
        TQ_THROW_NO_MESSAGE(RuntimeError);
    // Construction gives every gradient part a bitmap; only parts built otherwise get here.
    switch (mColorizer->GetColorType()) {
    case LColorizer::kSolidFill: return Color(GetModulatedColor());
    case LColorizer::kLinearGradient: TQ_THROW_NO_MESSAGE(RuntimeError);
    default: TQ_THROW_NO_MESSAGE(RuntimeError);
    }
}

Color LVisualPart::GetColorAtPoint(PointT<float> const& point, SizeT<float> const& drawnSize) const
{
    SizeT<float> const own(mSize);
    // At the part's own size the point maps directly to its own pixels.
    if (drawnSize == own)
        return GetColorAtPoint(PointT<long>(point));
    if (!IsInside(point.x, point.y, drawnSize.width, drawnSize.height))
        return GetTransparentColor();
    switch (mResizeType) {
    case LBitmap::RESIZE_CENTER: {
        // E.g. drawn 100 wide, own 60: offset 20, so x = 25 reads own pixel 5.
        PointT<float> const offset((drawnSize.width - own.width) * 0.5f, (drawnSize.height - own.height) * 0.5f);
        return GetColorAtPoint(PointT<long>(point - offset));
    }
    case LBitmap::RESIZE_TILE: {
        long const tileWidth = static_cast<long>(own.width + 0.5f);
        long const tileHeight = static_cast<long>(own.height + 0.5f);
        // An empty tile covers nothing; there is nothing to take the modulo by.
        if (tileWidth <= 0 || tileHeight <= 0)
            return GetTransparentColor();
        // The point is rounded, then wrapped: tile 16 wide and x = 35.4 gives 35 % 16 = 3.
        long const x = static_cast<long>(point.x + 0.5f) % tileWidth;
        long const y = static_cast<long>(point.y + 0.5f) % tileHeight;
        return GetColorAtPoint(PointT<long>(x, y));
    }
    case LBitmap::RESIZE_STRETCH: {
        // Ratios below 1 mean enlarged: own 50, drawn 100 gives 0.5, so x = 30 reads own pixel 15.
        double const ratioX = own.width / drawnSize.width;
        double const ratioY = own.height / drawnSize.height;
        double const ownX = point.x * ratioX;
        double const ownY = point.y * ratioY;
        // Enlarged or equal on both axes: one own pixel per point. Otherwise a box of ratio pixels
        // is searched; own 200, drawn 100 gives ratio 2, so x = 10 searches own pixels 20 and 21.
        // max(1, ratio) keeps at least one pixel on an enlarged axis.
        if (drawnSize.width >= own.width && drawnSize.height >= own.height)
            return GetColorAtPoint(PointT<long>(static_cast<long>(ownX), static_cast<long>(ownY)));
        // Several own pixels fall on one drawn pixel: the first of them that shows.
        RectT<double> box(std::floor(ownX), std::floor(ownY), std::max(1.0, ratioX), std::max(1.0, ratioY));
        return GetFirstOpaqueColorInBox(box);
    }
    default: TQ_THROW_NO_MESSAGE(RuntimeError);
    }
}

Color LVisualPart::GetFirstOpaqueColorInBox(RectT<double> box) const
{
    box.Align();
    long const right = static_cast<long>(box.GetRight());
    long const bottom = static_cast<long>(box.GetBottom());
    // Right and bottom are exclusive; x is the outer loop, so columns are searched left to right.
    for (long x = static_cast<long>(box.x); x < right; ++x) {
        for (long y = static_cast<long>(box.y); y < bottom; ++y) {
            Color const color = GetColorAtPoint(PointT<long>(x, y));
            if (!color.IsTransparent())
                return color;
        }
    }
    return GetTransparentColor();
}

void LVisualPart::SetVisualPartDescriptor(ConstRCPtr<LVisualPartDescriptor> const& descriptor)
{
    mDescriptor = descriptor;
    // The descriptor's cache hold counts as one contained reference of this part.
    ModifyNumContainedReferences(1);
}

TQResult LVisualPart::RemoveContainedReferences()
{
    // Nothing counted or no descriptor: nothing to drop.
    if (GetNumContainedReferences() == 0 || !mDescriptor)
        return 1;
    // The descriptor drops its cached reference, and the count goes down to match.
    mDescriptor->DropVisualPartReference();
    ModifyNumContainedReferences(-1);
    return 0;
}

}  // namespace TQ
