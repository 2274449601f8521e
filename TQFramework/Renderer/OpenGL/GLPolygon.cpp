/*
 * Keeps one GLU tessellator for the whole process, made by the first CGLPolygon constructed. Its
 * callbacks forward straight to glBegin, glVertex3dv and glEnd, so triangles go to the current
 * context in immediate mode. Draw copies a polyline into a shared array of doubles and tessellates
 * it as a single contour.
 */
#include "TQFramework/Renderer/OpenGL/GLPolygon.h"

#include <vector>

#include "TQFramework/Renderer/OpenGL/GLIncludes.h"

namespace TQ {

namespace {

using TessCallback = void(APIENTRY*)();

GLUtesselator* sTess = nullptr;
// The vertices must stay put until the polygon ends: the tessellator keeps pointers to them.
std::vector<GLdouble> sPointArr;

}  // namespace

CGLPolygon::CGLPolygon()
{
    // Later instances reuse the tessellator; it is never deleted.
    if (sTess)
        return;
    sTess = gluNewTess();
    // A fixed +z normal suits input that always lies in z = 0 and spares the tessellator from
    // working one out.
    gluTessNormal(sTess, 0, 0, 1);
    gluTessProperty(sTess, GLU_TESS_TOLERANCE, 1.0);
    // glVertex3dv receives the data pointer given as the third argument of gluTessVertex, which
    // here is the vertex itself.
    gluTessCallback(sTess, GLU_TESS_VERTEX, reinterpret_cast<TessCallback>(&glVertex3dv));
    gluTessCallback(sTess, GLU_TESS_BEGIN, reinterpret_cast<TessCallback>(&glBegin));
    gluTessCallback(sTess, GLU_TESS_END, reinterpret_cast<TessCallback>(&glEnd));
}

void CGLPolygon::Draw(PolylineT<float> const& polyline)
{
    unsigned long const count = polyline.GetPointCount();
    // The array only grows: 10 points need 30 doubles, and a later 4-point polygon reuses the
    // first 12.
    if (sPointArr.size() < 3 * count)
        sPointArr.resize(3 * count);
    // Set on each draw so the output is filled triangles rather than outline loops.
    gluTessProperty(sTess, GLU_TESS_BOUNDARY_ONLY, GL_FALSE);
    gluTessBeginPolygon(sTess, nullptr);
    gluTessBeginContour(sTess);
    for (unsigned long i = 0; i < count; ++i) {
        // The resize happens before the loop, so no pointer handed to the tessellator moves during
        // the polygon.
        GLdouble* const vertex = &sPointArr[3 * i];
        vertex[0] = polyline.GetPoint(i).x;
        vertex[1] = polyline.GetPoint(i).y;
        vertex[2] = 0;
        gluTessVertex(sTess, vertex, vertex);
    }
    gluTessEndContour(sTess);
    gluTessEndPolygon(sTess);
}

}  // namespace TQ
