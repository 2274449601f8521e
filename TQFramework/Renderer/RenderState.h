// The drawing state of a render context: origin, clip, alpha and stencil. A context holds one
// as its current state and saves copies on its own stack when clips are pushed.
#pragma once

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Renderer/Stencil.h"
#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Computation/RectT.h"

namespace TQ {

class RenderState {
public:
    // The unbounded clip, written as single-precision constants: the stored doubles are
    // -5000000136282112 and 10000000272564224.
    static constexpr float kUnboundedClipOrigin = -5e15f;
    static constexpr float kUnboundedClipExtent = 1e16f;

    RenderState() = default;
    RenderState(RenderState const&) = default;
    RenderState& operator=(RenderState const&) = default;
    virtual ~RenderState() = default;

    // The translation of the current coordinate system relative to the render target.
    PointT<double> origin;
    // In the current (translated) coordinate system.
    RectT<double> clip{kUnboundedClipOrigin, kUnboundedClipOrigin, kUnboundedClipExtent, kUnboundedClipExtent};
    // State only: renderers do not multiply colours by it.
    float alpha = 1.0f;
    bool stencilEnabled = false;
    ConstRCPtr<LStencil> stencil;
};

}  // namespace TQ
