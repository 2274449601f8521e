// Pushes a clip on a renderer for the life of a scope and pops it at the end.
#pragma once

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Renderer/ClipParameters.h"
#include "TQFramework/Renderer/Renderer.h"

namespace TQ {

class CAutoClip {
public:
    // PushClip().
    explicit CAutoClip(RCPtr<LRenderer> const& renderer);
    // A relative push with the rectangle as origin and clip.
    CAutoClip(RCPtr<LRenderer> const& renderer, RectT<double> const& rect, ConstRCPtr<LStencil> const& stencil);
    CAutoClip(RCPtr<LRenderer> const& renderer, RectT<double> const& origin, RectT<double> const& clip,
              ConstRCPtr<LStencil> const& stencil, bool relative = true);
    // The push the parameters' flavour names; an unknown flavour throws "Unknown PushClip flavor".
    CAutoClip(RCPtr<LRenderer> const& renderer, ClipParameters const& parameters);
    // PopClip; a failure there ends the program, since it cannot leave a destructor.
    ~CAutoClip();

    CAutoClip(CAutoClip const&) = delete;
    CAutoClip& operator=(CAutoClip const&) = delete;

private:
    RCPtr<LRenderer> mRenderer;
};

}  // namespace TQ
