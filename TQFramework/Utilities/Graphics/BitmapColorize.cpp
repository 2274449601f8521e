// Colourised bitmaps: fills and tints from a skin's colorizer. Gradients and masked tints are
// not supported and end in a domain error.
#include <cmath>

#include "TQFramework/ControlBase/Colorizer.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Utilities/Graphics/Bitmap.h"
#include "TQFramework/Utilities/Graphics/BitmapPixels.h"

namespace TQ {

namespace {
// A gradient whose end colour equals its start colour counts as a solid fill, so it takes the
// plain fill or tint path instead of failing.
bool IsGradient(LColorizer const& colorizer)
{
    return colorizer.GetColorType() != LColorizer::kSolidFill &&
           colorizer.GetGradientEndColor() != colorizer.GetColor();
}

// Only alpha is scaled: a=0.8 with amount 0.5 gives 0.4, and red, green and blue stay unchanged.
ColorF WithAlphaTimes(ColorF color, float amount)
{
    color.a *= amount;
    return color;
}

// Truncates toward zero: a width of 200 at fraction 0.255 gives x = 51.
PointT<long> PointAt(SizeT<long> const& size, float fractionX, float fractionY)
{
    return PointT<long>(static_cast<long>(std::trunc(size.width * fractionX)),
                        static_cast<long>(std::trunc(size.height * fractionY)));
}

// Passes the colours, scaled by amount, and the gradient points to CreateGradientFilledBitmap,
// then throws DomainError, so it never returns normally.
[[noreturn]] void RequestGradient(LColorizer const& colorizer, float amount, SizeT<long> const& size)
{
    LBitmap::CreateGradientFilledBitmap(size, WithAlphaTimes(colorizer.GetColor(), amount),
                                        WithAlphaTimes(colorizer.GetGradientEndColor(), amount),
                                        PointAt(size, colorizer.GetGradientStartX(), colorizer.GetGradientStartY()),
                                        PointAt(size, colorizer.GetGradientEndX(), colorizer.GetGradientEndY()),
                                        colorizer.GetColorType() == LColorizer::kRadialGradient);
    TQ_THROW_NO_MESSAGE(DomainError);
}
}  // namespace

RCPtr<LBitmap> LBitmap::CreateColorizedBitmap(ConstRCPtr<LColorizer> const& colorizer, float amount,
                                              SizeT<long> const& size)
{
    // An empty size or a null colorizer throws RuntimeError before the colorizer is read.
    if (size.width < 1 || size.height < 1 || !colorizer)
        TQ_THROW_NO_MESSAGE(RuntimeError);
    if (IsGradient(*colorizer))
        RequestGradient(*colorizer, amount, size);
    return CreateFilledBitmap(size, WithAlphaTimes(colorizer->GetColor(), amount));
}

RCPtr<LBitmap> LBitmap::CreateColorizedBitmap(ConstRCPtr<LColorizer> const& colorizer, float amount,
                                              SizeT<long> const& size, ConstRCPtr<LBitmap> const& source,
                                              ConstRCPtr<LBitmap> const& mask)
{
    // The source copy is made before branching, so both unmasked and masked tints work on that
    // copy and the source stays untouched.
    RCPtr<LBitmap> const copy = !!source ? source->GetWriteable() : RCPtr<LBitmap>();
    if (!mask) {
        if (!source)
            return CreateColorizedBitmap(colorizer, amount, size);
        ApplyColorizer(copy, colorizer, amount);
        return copy;
    }
    if (!!source) {
        ApplyColorizer(copy, colorizer, amount, mask);
        return copy;
    }
    // With a mask and no source, a writable copy of the mask itself is tinted.
    RCPtr<LBitmap> const tintedMask = mask->GetWriteable();
    ApplyColorizer(tintedMask, colorizer, amount);
    return tintedMask;
}

void LBitmap::ApplyColorizer(RCPtr<LBitmap> const& bitmap, ConstRCPtr<LColorizer> const& colorizer, float amount)
{
    if (!bitmap || !colorizer)
        TQ_THROW_NO_MESSAGE(RuntimeError);
    if (IsGradient(*colorizer))
        RequestGradient(*colorizer, amount, bitmap->GetSize());
    // TintPixels runs on pixels locked for writing; the lock is held by the temporary until the
    // statement ends.
    TintPixels(*bitmap->LockPixels(), PixelTint::FromColor(colorizer->GetColor(), amount));
}

// Every call throws DomainError, and its arguments are ignored.
void LBitmap::ApplyColorizer(RCPtr<LBitmap> const&, ConstRCPtr<LColorizer> const&, float, ConstRCPtr<LBitmap> const&)
{
    TQ_THROW_NO_MESSAGE(DomainError);
}

}  // namespace TQ
