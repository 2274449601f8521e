// Paths and polygons: one GDI+ path per polyline handle, built once and reused until the
// polyline is marked dirty or drawn with the cache off. Scaling transforms a temporary clone.
#include <cmath>

#include "TQFramework/Renderer/GDIPlus/GDIRenderer.h"

namespace TQ {

using namespace GDIP;

namespace {
// Scale factors closer to 1 than this draw the path unscaled.
constexpr float kUnitScaleTolerance = 1.1920929e-6f;

// Both axes must lie within the tolerance: a scale of (1.0000005, 1) draws unscaled and makes no
// matrix, while (1, 2) draws through a scaling matrix.
bool IsUnitScale(SizeT<float> const& scale)
{
    return std::fabs(scale.width - 1.0f) < kUnitScaleTolerance && std::fabs(scale.height - 1.0f) < kUnitScaleTolerance;
}

GpPointF PointAt(PolylineT<float> const& polyline, unsigned long index)
{
    PointT<float> const& point = polyline.GetPoint(index);
    return GpPointF{point.x, point.y};
}
}  // namespace

// Counts each path constructed, including those whose GDI+ path could not be made.
unsigned long LGDIRenderer::LGraphicsPath::sCreatedCount = 0;

RCPtr<LGDIRenderer::LGraphicsPath> LGDIRenderer::LGraphicsPath::Create()
{
    return RCPtr<LGraphicsPath>(new LGraphicsPath());
}

LGDIRenderer::LGraphicsPath::LGraphicsPath()
{
    GpPath* path = nullptr;
    // When GDI+ cannot make the path, mPath stays empty and Fill and Draw hand an empty path on to
    // GDI+.
    if (GdipCreatePath(FillModeAlternate, &path) == Ok)
        mPath.reset(path);
    ++sCreatedCount;
}

namespace {
// The path itself, or a clone transformed by the matrix.
template <class Paint>
void PaintPath(GpPath* path, GpMatrix* matrix, Paint const& paint)
{
    // Without a matrix the cached path is painted directly, so nothing is copied.
    if (!matrix) {
        paint(path);
        return;
    }
    // The transform goes on a clone so that the cached path keeps its unscaled coordinates;
    // transforming it in place would compound the scale on every draw. When cloning fails nothing
    // is painted.
    GpPath* clone = nullptr;
    if (GdipClonePath(path, &clone) != Ok)
        return;
    PathPtr const owner(clone);
    GdipTransformPath(clone, matrix);
    paint(clone);
}
}  // namespace

void LGDIRenderer::LGraphicsPath::Fill(GpGraphics* graphics, GpBrush* brush, GpMatrix* matrix) const
{
    PaintPath(mPath.get(), matrix, [&](GpPath* path) { GdipFillPath(graphics, brush, path); });
}

void LGDIRenderer::LGraphicsPath::Draw(GpGraphics* graphics, GpPen* pen, GpMatrix* matrix) const
{
    PaintPath(mPath.get(), matrix, [&](GpPath* path) { GdipDrawPath(graphics, pen, path); });
}

// For Segments, each pair of points becomes its own figure, so segments never join. With 5 points
// the lines run 0 to 1 and 2 to 3, and point 4 is ignored.
void LGDIRenderer::BuildPath(GpPath* path, PolylineT<float> const& polyline, PathKind kind)
{
    unsigned long const count = polyline.GetPointCount();
    if (kind == PathKind::Segments) {
        for (unsigned long i = 0; i + 1 < count; i += 2) {
            GpPointF const from = PointAt(polyline, i);
            GpPointF const to = PointAt(polyline, i + 1);
            GdipStartPathFigure(path);
            GdipAddPathLine(path, from.X, from.Y, to.X, to.Y);
        }
        return;
    }
    // Open paths and polygons hand the points to GDI+ as one array; polygons are closed by GDI+.
    if (count == 0)
        return;
    // Points lie as consecutive x, y pairs, as GpPointF does.
    auto const* const points = reinterpret_cast<GpPointF const*>(polyline.GetData());
    if (kind == PathKind::OpenPath)
        GdipAddPathLine2(path, points, static_cast<INT>(count));
    else
        GdipAddPathPolygon(path, points, static_cast<INT>(count));
}

void LGDIRenderer::DrawPolyline(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                                SizeT<float> const& scale, bool useCache, PathKind kind, bool fill)
{
    GpGraphics* const graphics = CurrentGraphics();
    if (!graphics)
        return;
    RCPtr<LGraphicsPath>& cached = mPathCache.LookupPurgableObject(polyline, false);
    // Reading the dirty flag also clears it, and the stale path is dropped so it is rebuilt below.
    if (polyline.GetAndClearIsDirty())
        cached.SetNull();
    // The kind is used only when the path is built, so a cached path is reused whatever kind it
    // was built with.
    if (!cached) {
        cached = LGraphicsPath::Create();
        BuildPath(cached->GetPath(), polyline, kind);
    }
    RCPtr<LGraphicsPath> const path = cached;
    // Filling uses only a brush, and stroking only a pen of the polyline's line width.
    PenPtr const pen = fill ? PenPtr() : MakePen(color.GetARGB(), polyline.GetLineWidth());
    BrushPtr const brush = fill ? MakeSolidBrush(color.GetARGB()) : BrushPtr();

    PointT<double> const shift(offset.x, offset.y);
    // The offset moves the coordinate system before the scale applies to the path, so with offset
    // (3, 4) and scale (2, 2) the point (10, 5) lands at (23, 14). The shift is undone after
    // painting.
    TranslateCoordinateSystem(shift);
    MatrixPtr matrix;
    if (!IsUnitScale(scale)) {
        GpMatrix* scaling = nullptr;
        // When GDI+ cannot make the matrix, the path is painted unscaled.
        if (GdipCreateMatrix(&scaling) == Ok) {
            matrix.reset(scaling);
            GdipScaleMatrix(scaling, scale.width, scale.height, MatrixOrderPrepend);
        }
    }
    if (fill)
        path->Fill(graphics, brush.get(), matrix.get());
    else
        path->Draw(graphics, pen.get(), matrix.get());
    TranslateCoordinateSystem(-shift);
    // With the cache off the path is still built for this draw, then dropped so the next draw
    // rebuilds it.
    if (!useCache)
        cached.SetNull();
}

void LGDIRenderer::DrawLineSegments(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                                    SizeT<float> const& scale, bool useCache)
{
    DrawPolyline(polyline, color, offset, scale, useCache, PathKind::Segments, false);
}

void LGDIRenderer::DrawPath(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                            SizeT<float> const& scale, bool useCache)
{
    DrawPolyline(polyline, color, offset, scale, useCache, PathKind::OpenPath, false);
}

void LGDIRenderer::DrawPolygon(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                               SizeT<float> const& scale, bool useCache)
{
    DrawPolyline(polyline, color, offset, scale, useCache, PathKind::Polygon, false);
}

void LGDIRenderer::FillPolygon(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                               SizeT<float> const& scale, bool useCache)
{
    // Of the four entry points, only this one fills; the others stroke.
    DrawPolyline(polyline, color, offset, scale, useCache, PathKind::Polygon, true);
}

}  // namespace TQ
