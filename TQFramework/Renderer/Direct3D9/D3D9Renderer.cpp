/*
 * Holds the factories for the Direct3D 9 renderer and its context info, and renderer methods that
 * do no work. Measuring reports success with empty results. Drawing calls return at once. Copying
 * or shifting context content answers Result::NotImplemented.
 */
#include "TQFramework/Renderer/Direct3D9/D3D9Renderer.h"

namespace TQ {

// Every call builds a new context info; its constructor is private, so this is the only way to get
// one.
RCPtr<LD3D9RenderContextInfo> LD3D9RenderContextInfo::Create(RectT<long> const& viewport, NativeWindow window,
                                                             bool offscreen)
{
    return RCPtr<LD3D9RenderContextInfo>(new LD3D9RenderContextInfo(viewport, window, offscreen));
}

RCPtr<LD3D9Renderer> LD3D9Renderer::Create()
{
    return RCPtr<LD3D9Renderer>(new LD3D9Renderer());
}

// Reports OK without writing any output. LFont::GetLineHeight starts height at -1 and keeps a
// result only when the height is non-negative. After this call the height is still -1, so fonts
// stay unmeasured and are measured again on each request.
TQResult LD3D9Renderer::GetFontHeight(ConstRCPtr<LFont> const&, int&, int&, int&) const
{
    return Result::OK;
}

// An empty box at the origin, whatever the text or font.
RectT<float> LD3D9Renderer::GetTextBoundingBox(StringT<> const&, ConstRCPtr<LFont> const&) const
{
    return RectT<float>(0, 0, 0, 0);
}

// Always succeeds. out is replaced by a new context info even when it already held one.
TQResult LD3D9Renderer::InitRenderContextInfo(RectT<long> const& viewport, NativeWindow window, bool offscreen,
                                              RCPtr<LRenderContextInfo>& out)
{
    out = LD3D9RenderContextInfo::Create(viewport, window, offscreen);
    return Result::OK;
}

// The drawing calls below ignore all of their arguments.
void LD3D9Renderer::DrawText(StringT<> const&, ConstRCPtr<LFont> const&, PointT<long> const&, ColorF const&)
{}
void LD3D9Renderer::DrawRect(RectT<long> const&, ColorF const&, float)
{}
void LD3D9Renderer::FillRect(RectT<long> const&, ColorF const&, bool)
{}
void LD3D9Renderer::DrawFilledRect(RectT<long> const&, ColorF const&, ColorF const&, float)
{}
void LD3D9Renderer::FillRects(ColorRectListT<float> const&, PointT<double> const&, bool)
{}
void LD3D9Renderer::DrawLine(PointT<float> const&, PointT<float> const&, ColorF const&, float)
{}
void LD3D9Renderer::DrawLineSegments(PolylineT<float> const&, ColorF const&, PointT<float> const&, SizeT<float> const&,
                                     bool)
{}
void LD3D9Renderer::DrawPath(PolylineT<float> const&, ColorF const&, PointT<float> const&, SizeT<float> const&, bool)
{}
void LD3D9Renderer::DrawPolygon(PolylineT<float> const&, ColorF const&, PointT<float> const&, SizeT<float> const&, bool)
{}
void LD3D9Renderer::FillPolygon(PolylineT<float> const&, ColorF const&, PointT<float> const&, SizeT<float> const&, bool)
{}
void LD3D9Renderer::DrawBitmap(ConstRCPtr<LBitmap> const&, RectT<long> const&, LBitmap::ResizeType)
{}

// Gives the failure code Result::NotImplemented for any arguments. ShiftRenderContextContent below
// answers the same way.
TQResult LD3D9Renderer::CopyFromRenderContext(ConstRCPtr<LRenderContextInfo> const&, PointT<long> const&,
                                              RectT<long> const&)
{
    return Result::NotImplemented;
}

TQResult LD3D9Renderer::ShiftRenderContextContent(RCPtr<LRenderContextInfo> const&, PointT<long> const&)
{
    return Result::NotImplemented;
}

}  // namespace TQ
