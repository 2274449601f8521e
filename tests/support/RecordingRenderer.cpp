/*
 * Turns each overridden renderer call into a text line and pairs it with the render state taken
 * before any base body runs, so a recorded PushClip shows the clip and stack depth it started
 * from. Record is the one place that fills both calls and log, and it does nothing while recording
 * is off. State-keeping calls forward to LRenderer after recording, while drawing calls only
 * record. InitRenderContextInfo hands out numbered RecordingRenderContext objects that ContextName
 * turns back into names.
 */
#include "tests/support/RecordingRenderer.h"

#include <sstream>

namespace TQTest {

namespace {
// Seventeen significant digits tell any two distinct doubles apart, so tests can match fractional
// clips exactly; whole values such as 100 still print without a point.
template <class T>
std::string Text(TQ::RectT<T> const& rect)
{
    std::ostringstream out;
    out.precision(17);
    out << rect.x << ',' << rect.y << ',' << rect.width << ',' << rect.height;
    return out.str();
}

template <class T>
std::string Text(TQ::PointT<T> const& point)
{
    std::ostringstream out;
    out.precision(17);
    out << point.x << ',' << point.y;
    return out.str();
}

// Default precision of six digits: components 1, 0.5, 0, 1 print as "1,0.5,0,1".
std::string Text(TQ::ColorF const& color)
{
    std::ostringstream out;
    out << color.r << ',' << color.g << ',' << color.b << ',' << color.a;
    return out.str();
}

std::string Text(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Names a set flag and writes "-" otherwise: Flag(false, "blend") gives "-".
char const* Flag(bool value, char const* name)
{
    return value ? name : "-";
}

// Non-recording contexts give "other" and a missing one "null", so every call still names
// something.
std::string ContextName(TQ::LRenderContextInfo const* context)
{
    auto const recording = dynamic_cast<RecordingRenderContext const*>(context);
    return recording ? recording->Name() : std::string(context ? "other" : "null");
}
}  // namespace

std::string RecordingRenderContext::Name() const
{
    // Window contexts carry 0; offscreen ones are numbered from 1 up.
    return number == 0 ? "window" : "offscreen " + std::to_string(number);
}

void RecordingRenderer::Record(std::string call) const
{
    if (!recording)
        return;
    // Without a started context the state stays default and the context name empty, so CallsIn("")
    // picks those calls out.
    RecordedState state;
    if (GetContextStackDepth() > 0) {
        TQ::RenderState const& current = GetContextRenderState();
        state.origin = current.origin;
        state.clip = current.clip;
        state.alpha = current.alpha;
        state.stencilEnabled = current.stencilEnabled;
        state.hasStencil = !!current.stencil;
        state.stateDepth = GetStateStackDepth();
        state.context = ContextName(GetCurrentContext().Get());
    }
    // The log gets a copy before the string is moved into calls, so both lists hold the same text
    // at the same index.
    log.push_back({call, state});
    calls.push_back(std::move(call));
}

// A linear pass over the log; matching calls keep their recorded order.
std::vector<std::string> RecordingRenderer::CallsIn(std::string const& context) const
{
    std::vector<std::string> found;
    for (RecordedCall const& call : log) {
        if (call.state.context == context)
            found.push_back(call.text);
    }
    return found;
}

TQ::TQResult RecordingRenderer::GetFontHeight(TQ::ConstRCPtr<TQ::LFont> const&, int&, int&, int&) const
{
    Record("GetFontHeight()");
    // Writes none of the outputs, so the caller's height, ascent and descent keep whatever they
    // held.
    return TQ::Result::NotImplemented;
}

TQ::RectT<float> RecordingRenderer::GetTextBoundingBox(TQ::StringT<> const& text,
                                                       TQ::ConstRCPtr<TQ::LFont> const&) const
{
    Record("GetTextBoundingBox(" + text.Narrow() + ")");
    // The default-constructed rectangle, whatever the text.
    return TQ::RectT<float>();
}

TQ::LRenderer::RendererType RecordingRenderer::GetType() const
{
    Record("GetType()");
    return OpenGL;
}

TQ::TQResult RecordingRenderer::InitRenderContextInfo(TQ::RectT<long> const& viewport, TQ::NativeWindow window,
                                                      bool offscreen, TQ::RCPtr<TQ::LRenderContextInfo>& out)
{
    // Recorded before the refusal check, so a refused offscreen request still appears among the
    // calls.
    Record("InitRenderContextInfo(" + Text(viewport) + " | " + Flag(offscreen, "offscreen") + ")");
    if (offscreen && refuseOffscreen)
        return TQ::Result::Fail;
    // Pre-increment: the first offscreen context is number 1, the next 2; window contexts take 0
    // and leave the count alone. The size limit is copied now, so later changes to
    // maxOffscreenSize reach only contexts made afterwards.
    auto const context = new RecordingRenderContext(viewport, window, offscreen, offscreen ? ++offscreenContexts : 0);
    context->maxOffscreenSize = maxOffscreenSize;
    // out is assigned only on success; a refused request leaves it as the caller passed it.
    out = TQ::RCPtr<TQ::LRenderContextInfo>(context);
    return TQ::Result::OK;
}

TQ::TQResult RecordingRenderer::SetViewport(TQ::RectT<long> const& viewport)
{
    Record("SetViewport(" + Text(viewport) + ")");
    // Recorded first, so the logged state is the one before the base applies the new viewport.
    return LRenderer::SetViewport(viewport);
}

TQ::TQResult RecordingRenderer::SetStencil(TQ::ConstRCPtr<TQ::LStencil> const& stencil)
{
    Record(std::string("SetStencil(") + (!stencil ? "null" : "stencil") + ")");
    return LRenderer::SetStencil(stencil);
}

TQ::TQResult RecordingRenderer::RenderStart(TQ::RCPtr<TQ::LRenderContextInfo> const& context)
{
    Record("RenderStart(" + ContextName(context.Get()) + ")");
    return LRenderer::RenderStart(context);
}

TQ::TQResult RecordingRenderer::RenderFinish(TQ::RCPtr<TQ::LRenderContextInfo> const& context)
{
    Record("RenderFinish(" + ContextName(context.Get()) + ")");
    return LRenderer::RenderFinish(context);
}

void RecordingRenderer::DrawText(TQ::StringT<> const& text, TQ::ConstRCPtr<TQ::LFont> const&,
                                 TQ::PointT<long> const& position, TQ::ColorF const& color)
{
    // The font is not recorded; the text appears narrowed.
    Record("DrawText(" + text.Narrow() + " | " + Text(position) + " | " + Text(color) + ")");
}

void RecordingRenderer::DrawRect(TQ::RectT<long> const& rect, TQ::ColorF const& color, float lineWidth)
{
    Record("DrawRect(" + Text(rect) + " | " + Text(color) + " | " + Text(lineWidth) + ")");
}

void RecordingRenderer::FillRect(TQ::RectT<long> const& rect, TQ::ColorF const& color, bool blend)
{
    Record("FillRect(" + Text(rect) + " | " + Text(color) + " | " + Flag(blend, "blend") + ")");
}

void RecordingRenderer::DrawFilledRect(TQ::RectT<long> const& rect, TQ::ColorF const& fill, TQ::ColorF const& frame,
                                       float lineWidth)
{
    Record("DrawFilledRect(" + Text(rect) + " | " + Text(fill) + " | " + Text(frame) + " | " + Text(lineWidth) + ")");
}

void RecordingRenderer::FillRects(TQ::ColorRectListT<float> const&, TQ::PointT<double> const& offset, bool useCache)
{
    // The rectangle list itself is not recorded, only its offset and whether the cache is asked
    // for.
    Record("FillRects(" + Text(offset) + " | " + Flag(useCache, "cache") + ")");
}

void RecordingRenderer::DrawLine(TQ::PointT<float> const& from, TQ::PointT<float> const& to, TQ::ColorF const& color,
                                 float lineWidth)
{
    Record("DrawLine(" + Text(from) + " | " + Text(to) + " | " + Text(color) + " | " + Text(lineWidth) + ")");
}

void RecordingRenderer::DrawLineSegments(TQ::PolylineT<float> const&, TQ::ColorF const& color,
                                         TQ::PointT<float> const& offset, TQ::SizeT<float> const&, bool useCache)
{
    Record("DrawLineSegments(" + Text(color) + " | " + Text(offset) + " | " + Flag(useCache, "cache") + ")");
}

void RecordingRenderer::DrawPath(TQ::PolylineT<float> const&, TQ::ColorF const& color, TQ::PointT<float> const& offset,
                                 TQ::SizeT<float> const&, bool useCache)
{
    Record("DrawPath(" + Text(color) + " | " + Text(offset) + " | " + Flag(useCache, "cache") + ")");
}

void RecordingRenderer::DrawPolygon(TQ::PolylineT<float> const&, TQ::ColorF const& color,
                                    TQ::PointT<float> const& offset, TQ::SizeT<float> const&, bool useCache)
{
    Record("DrawPolygon(" + Text(color) + " | " + Text(offset) + " | " + Flag(useCache, "cache") + ")");
}

void RecordingRenderer::FillPolygon(TQ::PolylineT<float> const&, TQ::ColorF const& color,
                                    TQ::PointT<float> const& offset, TQ::SizeT<float> const&, bool useCache)
{
    Record("FillPolygon(" + Text(color) + " | " + Text(offset) + " | " + Flag(useCache, "cache") + ")");
}

void RecordingRenderer::DrawBitmap(TQ::ConstRCPtr<TQ::LBitmap> const& bitmap, TQ::RectT<long> const& destination,
                                   TQ::LBitmap::ResizeType resizeType)
{
    // The resize type appears as its integer value.
    Record(std::string("DrawBitmap(") + (!bitmap ? "null" : "bitmap") + " | " + Text(destination) + " | " +
           std::to_string(static_cast<int>(resizeType)) + ")");
}

TQ::TQResult RecordingRenderer::CopyFromRenderContext(TQ::ConstRCPtr<TQ::LRenderContextInfo> const& source,
                                                      TQ::PointT<long> const& destination,
                                                      TQ::RectT<long> const& sourceRect)
{
    Record("CopyFromRenderContext(" + ContextName(source.Get()) + " | " + Text(destination) + " | " + Text(sourceRect) +
           ")");
    // Reports success without touching pixels, since recording contexts hold none.
    return TQ::Result::OK;
}

TQ::TQResult RecordingRenderer::ShiftRenderContextContent(TQ::RCPtr<TQ::LRenderContextInfo> const& context,
                                                          TQ::PointT<long> const& offset)
{
    Record("ShiftRenderContextContent(" + ContextName(context.Get()) + " | " + Text(offset) + ")");
    return TQ::Result::OK;
}

void RecordingRenderer::PushClip()
{
    Record("PushClip()");
    LRenderer::PushClip();
}

void RecordingRenderer::PushClip(TQ::RectT<double> const& origin, TQ::RectT<double> const& clip,
                                 TQ::ConstRCPtr<TQ::LStencil> const& stencil, bool relative)
{
    // Both rectangles and the relative flag are written as passed, before the base applies them.
    Record("PushClip(" + Text(origin) + " | " + Text(clip) + " | " + (!stencil ? "null" : "stencil") + " | " +
           (relative ? "relative" : "absolute") + ")");
    LRenderer::PushClip(origin, clip, stencil, relative);
}

void RecordingRenderer::PushClip(TQ::PointT<double> const& offset)
{
    Record("PushClip(" + Text(offset) + ")");
    LRenderer::PushClip(offset);
}

void RecordingRenderer::PopClip()
{
    // Like every clip call, the entry carries the stack depth from before the base changes it.
    Record("PopClip()");
    LRenderer::PopClip();
}

void RecordingRenderer::SetClipRectangle(TQ::RectT<double> const& clip)
{
    Record("SetClipRectangle(" + Text(clip) + ")");
    LRenderer::SetClipRectangle(clip);
}

void RecordingRenderer::TranslateCoordinateSystem(TQ::PointT<double> const& offset)
{
    Record("TranslateCoordinateSystem(" + Text(offset) + ")");
    LRenderer::TranslateCoordinateSystem(offset);
}

}  // namespace TQTest
