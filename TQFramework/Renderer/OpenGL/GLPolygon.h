// Fills a polygon through the GLU tessellator, which emits its triangles straight to OpenGL
// (odd winding rule). Edges that cross need a combine step the tessellator is not given: such a
// polygon is not drawn completely. The tessellator and its coordinate array are shared by the
// whole process, unlocked: user-interface thread only, with a current context.
#pragma once

#include "TQFramework/Utilities/Computation/PolylineT.h"

namespace TQ {

class CGLPolygon {
public:
    // Creates the shared tessellator on first use.
    CGLPolygon();
    virtual ~CGLPolygon() = default;

    // Tessellates the polyline as one contour and draws the triangles.
    void Draw(PolylineT<float> const& polyline);
};

}  // namespace TQ
