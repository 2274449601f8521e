// The arguments of one PushClip form, kept so a clip can be decided in one place and pushed
// in another (CAutoClip).
#pragma once

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Renderer/Stencil.h"
#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Computation/RectT.h"

namespace TQ {

struct ClipParameters {
    // Which PushClip the parameters are for.
    enum Flavor { PlainPush = 0, Rectangles = 1, Offset = 2 };

    ClipParameters() = default;
    // A relative push of the two rectangles.
    ClipParameters(RectT<double> const& originRect, RectT<double> const& clipRect,
                   ConstRCPtr<LStencil> const& stencilMask)
        : flavor(Rectangles), origin(originRect), clip(clipRect), stencil(stencilMask), relative(true)
    {}
    explicit ClipParameters(PointT<double> const& translation) : flavor(Offset), offset(translation) {}

    int flavor = PlainPush;
    RectT<double> origin;
    RectT<double> clip;
    ConstRCPtr<LStencil> stencil;
    bool relative = false;
    PointT<double> offset;
};

}  // namespace TQ
