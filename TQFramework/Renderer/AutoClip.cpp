/*
 * Each constructor pushes one clip on the renderer, and the destructor pops it, so pushes and pops
 * pair once per scope. The renderer stays referenced until the pop.
 */
#include "TQFramework/Renderer/AutoClip.h"

#include "TQFramework/Defs/Exceptions/TQException.h"

namespace TQ {

CAutoClip::CAutoClip(RCPtr<LRenderer> const& renderer) : mRenderer(renderer)
{
    mRenderer->PushClip();
}

// Delegates with the one rectangle as both origin and clip, and with relative true.
CAutoClip::CAutoClip(RCPtr<LRenderer> const& renderer, RectT<double> const& rect, ConstRCPtr<LStencil> const& stencil)
    : CAutoClip(renderer, rect, rect, stencil, true)
{}

CAutoClip::CAutoClip(RCPtr<LRenderer> const& renderer, RectT<double> const& origin, RectT<double> const& clip,
                     ConstRCPtr<LStencil> const& stencil, bool relative)
    : mRenderer(renderer)
{
    mRenderer->PushClip(origin, clip, stencil, relative);
}

CAutoClip::CAutoClip(RCPtr<LRenderer> const& renderer, ClipParameters const& parameters) : mRenderer(renderer)
{
    // flavor is a plain int, so any value can arrive here.
    switch (parameters.flavor) {
    case ClipParameters::PlainPush: mRenderer->PushClip(); break;
    case ClipParameters::Rectangles:
        mRenderer->PushClip(parameters.origin, parameters.clip, parameters.stencil, parameters.relative);
        break;
    case ClipParameters::Offset: mRenderer->PushClip(parameters.offset); break;
    // Nothing has been pushed yet. Throwing from the constructor means the destructor never runs,
    // so no unmatched PopClip happens.
    default: TQ_THROW(RuntimeError, "Unknown PushClip flavor");
    }
}

CAutoClip::~CAutoClip()
{
    mRenderer->PopClip();  // the destructor is noexcept: an exception here terminates
}

}  // namespace TQ
