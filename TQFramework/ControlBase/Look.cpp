/*
 * Places and draws one look's parts for its size. SetLookDescriptor rebuilds the state that
 * depends on the descriptor and then forces SetSize to place everything again. SetSize recomputes
 * the client rectangle, each non-client rectangle and the text box. The three draw methods share
 * ForEachVisiblePiece, which turns the redraw region, narrowed by the clipping region, into pieces
 * in look coordinates. GetColorAtPoint reads the same placed rectangles for hit-testing.
 */
#include "TQFramework/ControlBase/Look.h"

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Renderer/AutoClip.h"
#include "TQFramework/Utilities/Computation/Limit.h"

namespace TQ {

RCPtr<LLook> LLook::Create(ConstRCPtr<LLookDescriptor> const& descriptor, bool wrapToFit)
{
    RCPtr<LLook> look(new LLook());
    look->SetLookDescriptor(descriptor, wrapToFit);
    return look;
}

TQResult LLook::SetLookDescriptor(ConstRCPtr<LLookDescriptor> const& descriptor, bool wrapToFit)
{
    TQ_CHECK_NULL(descriptor, "look descriptor");
    mDescriptor = descriptor;
    // Reloaded from the descriptor on every call, replacing any part set through
    // SetTextForegroundPart.
    RCPtr<LVisualPartDescriptor> const& foreground = descriptor->GetTextForegroundPartRCPtr();
    mTextForegroundPart =
        !foreground ? ConstRCPtr<LVisualPart>() : ConstRCPtr<LVisualPart>(foreground->GetVisualPart());

    if (descriptor->HasTextAttributes()) {
        // An existing font text is reused, so its string and font survive a change of descriptor;
        // only wrapping and alignment are refreshed.
        if (!mFontText)
            mFontText = LFontText::Create(StringT<>(), ConstRCPtr<LFont>());
        mFontText->SetIsWrapToFit(wrapToFit);
        mFontText->SetTextHAlignment(descriptor->GetTextHAlign());
        mFontText->SetTextVAlignment(descriptor->GetTextVAlign());
    } else {
        mFontText.SetNull();
    }

    RCPtr<LDockedPart> const& clientPart = descriptor->GetClientPart();
    mClientPart = !clientPart ? ConstRCPtr<LVisualPart>() : clientPart->GetVisualPart();

    // Both arrays take the new descriptor's part count; PlaceNonClientPart fills their entries
    // when SetSize runs.
    unsigned long const count = GetNonClientPartsCount();
    mNonClientRects.SetCount(count);
    mNonClientParts.SetCount(count);

    // SetSize returns early on an unchanged size, so mSize is reset first, forcing placement with
    // the previous size. When the previous size already equals the reset value, nothing is placed.
    SizeT<long> const size = mSize;
    mSize = SizeT<long>();
    SetSize(size);
    return 0;
}

TQResult LLook::SetSize(SizeT<long> const& size)
{
    if (size == mSize)
        return 1;
    mSize = size;
    CalcClientRect();
    for (unsigned long i = 0; i < GetNonClientPartsCount(); ++i)
        PlaceNonClientPart(i);
    if (!!mFontText)
        PlaceTextBox();
    CreateClientStencil();
    return 1;
}

void LLook::CalcClientRect()
{
    RCPtr<LDockedPart> const& clientPart = GetClientPart();
    // Without a client part, the whole look is the client area, from (0, 0) at the look's size.
    if (!clientPart) {
        mClientRect = RectT<long>(mSize);
        return;
    }
    LDockedPart::DockingInfo const& docking = clientPart->GetDockingInfo();
    long const width = mSize.width;
    long const height = mSize.height;
    // Offsets are clamped into the look. With width 100, leftOffset 10 and rightOffset -10, x is
    // 10 and the width is limit(100 - 10 - 10, 0, 90) = 80; a leftOffset of 120 gives x 100 and
    // width 0.
    long const x = limit<long>(docking.leftOffset, 0, width);
    long const y = limit<long>(docking.topOffset, 0, height);
    mClientRect = RectT<long>(x, y, limit<long>(width + docking.rightOffset - x, 0, width - x),
                              limit<long>(height + docking.bottomOffset - y, 0, height - y));
}

void LLook::PlaceNonClientPart(unsigned long index)
{
    RCPtr<LDockedPart> const& part = GetNonClientPart(index);
    LDockedPart::DockingInfo const& docking = part->GetDockingInfo();
    long const width = mSize.width;
    long const height = mSize.height;
    long const partWidth = part->GetWidth();
    long const partHeight = part->GetHeight();

    // Docked edges take their offsets, with right and bottom added to the look's width and height;
    // the loose edges are then derived from the part's own size.
    long left = docking.DocksLeft() ? docking.leftOffset : 0;
    long top = docking.DocksTop() ? docking.topOffset : 0;
    long right = docking.DocksRight() ? docking.rightOffset + width : width;
    long bottom = docking.DocksBottom() ? docking.bottomOffset + height : height;
    // Order matters. With look width 100 and part width 20, docking left at offset 5 gives left 5
    // and right 25. Docking right at offset -5 gives right 95 and left 75.
    if (!docking.DocksLeft())
        left = right - partWidth;
    if (!docking.DocksTop())
        top = bottom - partHeight;
    if (!docking.DocksRight())
        right = left + partWidth;
    if (!docking.DocksBottom())
        bottom = top + partHeight;
    // A part docked to neither side of an axis is centred on it.
    if (!docking.DocksLeft() && !docking.DocksRight()) {
        // With width 100 and part width 21, integer division gives left 39.
        left = (width - partWidth) / 2;
        right = left + partWidth;
    }
    if (!docking.DocksTop() && !docking.DocksBottom()) {
        top = (height - partHeight) / 2;
        bottom = top + partHeight;
    }
    mNonClientRects[index] = RectT<long>(left, top, right - left, bottom - top);
    // The drawable is fetched on every placement; a null entry is skipped when drawing and when
    // hit-testing.
    mNonClientParts[index] = part->GetVisualPart();
}

void LLook::PlaceTextBox()
{
    // The descriptor maps the look size to the text box; the cast truncates the fractional origin
    // toward zero.
    RectT<float> const box = mDescriptor->GetTextBox(SizeT<float>(mSize));
    mFontText->SetTextBlockSize(SizeT<long>(box.GetSize()));
    mTextOrigin = PointT<long>(static_cast<long>(box.x), static_cast<long>(box.y));
}

TQResult LLook::CreateClientStencil()
{
    // No stencil is made, so the clips in DrawClientPart and DrawLabelText get a null stencil.
    mClientClipRect = mClientRect;
    mStencil.SetNull();
    return 0;
}

TQResult LLook::SetFont(ConstRCPtr<LFont> const& font)
{
    if (!mFontText)
        return 1;
    return mFontText->SetFont(font) ? 1 : 0;
}

TQResult LLook::SetText(StringT<> const& text)
{
    if (!mFontText)
        return 1;
    return mFontText->SetString(text) ? 1 : 0;
}

TQResult LLook::SetTextForegroundPart(ConstRCPtr<LVisualPart> const& part)
{
    if (!part)
        return Result::InvalidArgument;
    mTextForegroundPart = part;
    return 0;
}

TQResult LLook::SetOverlayImage(ConstRCPtr<LBitmap> const& bitmap, LBitmap::ResizeType resizeType,
                                bool replacesClientPart)
{
    if (!bitmap) {
        if (!mOverlayPart)
            return 1;
        mOverlayPart.SetNull();
        return 0;
    }
    // The overlay has no name, no colorizer and no second bitmap. The replace flag changes only
    // when a bitmap is given, so removing the overlay keeps the last setting.
    mOverlayPart =
        LVisualPart::Create(StringT<>(), bitmap, resizeType, RCPtr<LColorizer>(), 1.0f, ConstRCPtr<LBitmap>());
    mOverlayReplacesClientPart = replacesClientPart;
    return 0;
}

RCPtr<LDockedPart> const& LLook::GetClientPart() const
{
    return !mDescriptor ? RCPtr<LDockedPart>::Null : mDescriptor->GetClientPart();
}

unsigned long LLook::GetNonClientPartsCount() const
{
    return !mDescriptor ? 0 : mDescriptor->GetNonClientParts().GetCount();
}

RCPtr<LDockedPart> const& LLook::GetNonClientPart(unsigned long index) const
{
    if (index >= GetNonClientPartsCount())
        return RCPtr<LDockedPart>::Null;
    return mDescriptor->GetNonClientParts()[index];
}

CRgnLight LLook::MakeDrawRegion(RCPtr<LRenderer> const& renderer, CRgnLight const& region) const
{
    if (mClippingRegion.IsEmpty())
        return region;
    CRgnLight clipped(mClippingRegion);
    PointT<double> const& origin = renderer->GetOrigin();
    // The clipping region is in look coordinates, and adding the renderer's origin moves it to the
    // region's base coordinates: origin (30, 10) moves a rectangle at (0, 0) to (30, 10).
    clipped.Offset(static_cast<long>(origin.x), static_cast<long>(origin.y));
    clipped.Intersect(region);
    clipped.Optimize();
    return clipped;
}

template <class Draw>
void LLook::ForEachVisiblePiece(RCPtr<LRenderer> const& renderer, CRgnLight const& region, RectT<double> const& target,
                                Draw draw) const
{
    CRgnLight const drawRegion = MakeDrawRegion(renderer, region);
    PointT<double> const origin = renderer->GetOrigin();
    for (LTRB_Rect const* rect = drawRegion.GetFirst(); rect; rect = CRgnLight::GetNext(rect)) {
        RectT<double> piece{RectT<long>(*rect)};
        piece.Offset(-origin.x, -origin.y);
        if (piece.Intersect(target) && piece.IntersectsWith(renderer->GetClipRectangle()))
            draw(piece);
    }
}

TQResult LLook::DrawNonClientParts(RCPtr<LRenderer> const& renderer, CRgnLight const& region)
{
    bool someDrawReported = false;
    for (unsigned long i = 0; i < mNonClientParts.GetCount(); ++i) {
        ConstRCPtr<LVisualPart> const& part = mNonClientParts[i];
        if (!part)
            continue;  // an image that did not load
        RectT<double> const partRect(mNonClientRects[i]);
        ForEachVisiblePiece(renderer, region, partRect, [&](RectT<double> const& piece) {
            // A part split over several pieces is drawn once per piece, and each Draw gets the
            // full part size rather than the piece's.
            CAutoClip const clip(renderer, partRect, piece, ConstRCPtr<LStencil>());
            someDrawReported |= part->Draw(renderer, SizeT<float>(mNonClientRects[i].GetSize())) != 0;
        });
    }
    return someDrawReported ? 1 : 0;
}

TQResult LLook::DrawClientPart(RCPtr<LRenderer> const& renderer, CRgnLight const& region)
{
    bool someDrawReported = false;
    if (!GetClientPart())
        return 0;
    RectT<double> const clientRect(mClientRect);
    SizeT<float> const size(mClientRect.GetSize());
    ForEachVisiblePiece(renderer, region, clientRect, [&](RectT<double> const& piece) {
        CAutoClip const clip(renderer, clientRect, piece, mStencil);
        // The client part is skipped only when an overlay exists and replaces it; the overlay is
        // drawn after it, so it lies on top.
        if (!!mClientPart && !(!!mOverlayPart && mOverlayReplacesClientPart))
            someDrawReported |= mClientPart->Draw(renderer, size) != 0;
        if (!!mOverlayPart)
            someDrawReported |= mOverlayPart->Draw(renderer, size) != 0;
    });
    return someDrawReported ? 1 : 0;
}

bool LLook::GetTextColor(ColorF& color) const
{
    if (!mTextForegroundPart)
        return false;
    if (mTextForegroundPart->HasBitmap())
        TQ_THROW(DomainError, "Bitmap fill for text foreground part not yet implemented.");
    RCPtr<LColorizer> const& colorizer = mTextForegroundPart->GetColorizer();
    if (!colorizer)
        return false;
    if (colorizer->GetColorType() != LColorizer::kSolidFill)
        TQ_THROW(DomainError, "Gradient fill for text foreground part not yet implemented.");
    // A solid fill has one colour, so the colour at (0, 0) stands for all of it.
    color = mTextForegroundPart->GetColorAtPoint(PointT<long>(0, 0)).GetColorF();
    return true;
}

TQResult LLook::DrawLabelText(RCPtr<LRenderer> const& renderer, CRgnLight const& region,
                              PointT<double> const& textOffset)
{
    if (!mFontText)
        return 1;
    RectT<double> const textRect(RectT<long>(mTextOrigin, mFontText->GetTextBlockSize()));
    ForEachVisiblePiece(renderer, region, textRect, [&](RectT<double> const& piece) {
        CAutoClip const lookClip(renderer, RectT<double>(RectT<long>(mSize)), piece, mStencil);
        ColorF color;
        // A piece without a text colour is skipped, yet the method still returns 0.
        if (!GetTextColor(color))
            return;
        CAutoClip const textClip(renderer, textRect, textRect, ConstRCPtr<LStencil>());
        for (unsigned long line = 0; line < mFontText->GetLineCount(); ++line) {
            PointT<double> const position = PointT<double>(mFontText->GetLineRectAt(line).GetLocation()) - textOffset;
            renderer->DrawText(mFontText->GetLineAt(line), mFontText->GetFont(), PointT<long>(position), color);
        }
    });
    return 0;
}

Color LLook::GetColorAtPoint(PointT<long> const& point) const
{
    Color color = LVisualPart::GetTransparentColor();
    // The loop stops at the first non-transparent colour, so an earlier part wins where parts
    // overlap; each part gets the point relative to its own rectangle.
    for (unsigned long i = 0; i < mNonClientParts.GetCount() && color.IsTransparent(); ++i) {
        if (!mNonClientParts[i])
            continue;
        RectT<long> const& rect = mNonClientRects[i];
        color = mNonClientParts[i]->GetColorAtPoint(PointT<float>(point - rect.GetLocation()),
                                                    SizeT<float>(rect.GetSize()));
    }
    // Without a client part, neither the overlay nor the client part is asked, even though the
    // client rectangle is then the whole look.
    if (!GetClientPart())
        return color;
    PointT<float> const inClient(point - mClientRect.GetLocation());
    SizeT<float> const clientSize(mClientRect.GetSize());
    // The overlay is asked before the client part even when it does not replace it, matching its
    // drawing on top.
    if (color.IsTransparent() && !!mOverlayPart)
        color = mOverlayPart->GetColorAtPoint(inClient, clientSize);
    if (color.IsTransparent() && !!mClientPart)
        color = mClientPart->GetColorAtPoint(inClient, clientSize);
    return color;
}

}  // namespace TQ
