// The drawable appearance of one control in one state: the parts of a look descriptor placed
// for the control's current size, the label text laid out in the look's text box, and an
// optional overlay image.
//
// A control holds one look per entry of its skin's look list, sizes them with its own size,
// draws the active ones in three layers (non-client parts, client part, label text) and asks
// them for the colour under the mouse to decide whether a point hits the control.
//
// Parts are placed by docking: a non-client part is attached to some of the four edges with
// offsets and keeps its own width or height along the edges it is not attached to; the client
// rectangle always follows the client part's four offsets (right and bottom counted from the
// right and bottom edges). The overlay image belongs to the client layer. A look descriptor
// without client part has no client layer: it places and draws its non-client parts and
// text, has the whole look as client rectangle, and hit-tests through its non-client parts.
//
// Drawing takes the area to redraw in the renderer's base coordinates, with the renderer's
// origin at the look's top-left corner. User-interface thread only.
#pragma once

#include "TQFramework/ControlBase/DockedPart.h"
#include "TQFramework/ControlBase/LookDescriptor.h"
#include "TQFramework/ControlBase/VisualPart.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Renderer/FontText.h"
#include "TQFramework/Renderer/Renderer.h"
#include "TQFramework/Renderer/RgnLight.h"
#include "TQFramework/Renderer/Stencil.h"
#include "TQFramework/Utilities/Computation/Color.h"
#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Computation/RectT.h"
#include "TQFramework/Utilities/Computation/SizeT.h"
#include "TQFramework/Utilities/Storage/ConstRCPtrArray.h"
#include "TQFramework/Utilities/Storage/TQArray.h"

namespace TQ {

class LLook : public virtual LRefCountedObject {
public:
    // A look for the descriptor; wrapToFit wraps the label to the text box's width.
    static RCPtr<LLook> Create(ConstRCPtr<LLookDescriptor> const& descriptor, bool wrapToFit);

    // Each layer draws only where the region meets its parts and the renderer's clip.
    // DrawNonClientParts and DrawClientPart return 1 when some part's Draw returned non-zero,
    // else 0; DrawLabelText returns 1 without text, else 0. A label whose foreground part is an
    // image or a gradient throws a "not yet implemented" domain error.
    virtual TQResult DrawNonClientParts(RCPtr<LRenderer> const& renderer, CRgnLight const& region);
    virtual TQResult DrawClientPart(RCPtr<LRenderer> const& renderer, CRgnLight const& region);
    // Each line goes at its place in the text box minus textOffset.
    virtual TQResult DrawLabelText(RCPtr<LRenderer> const& renderer, CRgnLight const& region,
                                   PointT<double> const& textOffset);

    // Re-targets the look and places everything again; the font text (with its font and
    // string) is kept when the new descriptor also has text. Returns 0.
    TQResult SetLookDescriptor(ConstRCPtr<LLookDescriptor> const& descriptor, bool wrapToFit);
    // Places the parts and the text box for the size, once per size; returns 1.
    TQResult SetSize(SizeT<long> const& size);
    void CalcClientRect();
    TQResult CreateClientStencil();

    // Forward to the font text and return whether it changed; 1 and nothing done without text.
    TQResult SetFont(ConstRCPtr<LFont> const& font);
    TQResult SetText(StringT<> const& text);
    // A null part is refused with Result::InvalidArgument; otherwise 0.
    TQResult SetTextForegroundPart(ConstRCPtr<LVisualPart> const& part);
    // A null bitmap removes the overlay (0), or gives 1 when there was none; otherwise the
    // bitmap becomes the overlay, drawn over the client part or instead of it. 0.
    TQResult SetOverlayImage(ConstRCPtr<LBitmap> const& bitmap, LBitmap::ResizeType resizeType,
                             bool replacesClientPart);

    // Restricts what the look draws, in look coordinates; an empty region restricts nothing.
    void SetClippingRegion(CRgnLight const& region) { mClippingRegion = region; }
    void ClearClippingRegion() { mClippingRegion.Clear(); }
    CRgnLight const& GetClippingRegion() const { return mClippingRegion; }

    // The colour at a point of the look: non-client parts first (in order), then the overlay,
    // then the client part; transparent where nothing shows, which means no hit.
    Color GetColorAtPoint(PointT<long> const& point) const;

    ConstRCPtr<LLookDescriptor> const& GetLookDescriptor() const { return mDescriptor; }
    RCPtr<LFontText> const& GetFontText() const { return mFontText; }
    ConstRCPtr<LVisualPart> const& GetTextForegroundPart() const { return mTextForegroundPart; }
    RCPtr<LStencil> const& GetStencil() const { return mStencil; }
    SizeT<long> const& GetSize() const { return mSize; }
    RectT<long> const& GetClientRect() const { return mClientRect; }
    RectT<long> const& GetClientClipRect() const { return mClientClipRect; }
    // Where the non-client part i was placed (look coordinates).
    RectT<long> const& GetNonClientRect(unsigned long index) const { return mNonClientRects[index]; }
    PointT<long> const& GetTextOrigin() const { return mTextOrigin; }
    // The descriptor's docked parts.
    RCPtr<LDockedPart> const& GetClientPart() const;
    unsigned long GetNonClientPartsCount() const;
    // The shared null reference when index is not below the count.
    RCPtr<LDockedPart> const& GetNonClientPart(unsigned long index) const;

protected:
    LLook() = default;
    ~LLook() override = default;

private:
    // The area the drawing operations work on: the region argument, restricted by the
    // look's clipping region when it has one.
    CRgnLight MakeDrawRegion(RCPtr<LRenderer> const& renderer, CRgnLight const& region) const;
    // Calls draw(piece) for each rectangle of the draw region that, in look coordinates,
    // meets the target and the renderer's clip, with the piece of the target it covers.
    template <class Draw>
    void ForEachVisiblePiece(RCPtr<LRenderer> const& renderer, CRgnLight const& region, RectT<double> const& target,
                             Draw draw) const;
    // The colour the label takes from its foreground part; false when the part gives none.
    bool GetTextColor(ColorF& color) const;
    void PlaceNonClientPart(unsigned long index);
    void PlaceTextBox();

    ConstRCPtr<LLookDescriptor> mDescriptor;
    ConstRCPtr<LVisualPart> mTextForegroundPart;
    SizeT<long> mSize;
    RectT<long> mClientRect;
    Array<RectT<long>> mNonClientRects;
    ConstRCPtrArray<LVisualPart> mNonClientParts;
    ConstRCPtr<LVisualPart> mClientPart;
    RCPtr<LVisualPart> mOverlayPart;
    bool mOverlayReplacesClientPart = false;
    RectT<long> mClientClipRect;
    RCPtr<LStencil> mStencil;
    RCPtr<LFontText> mFontText;
    PointT<long> mTextOrigin;
    CRgnLight mClippingRegion;
};

}  // namespace TQ
