// A renderer for tests that records every virtual call, in order, as text such as
// "PushClip(10.4,20.6,100,50 | 10.4,20.6,100,50 | stencil | relative)", together with the
// render state in force when the call was made (origin, clip, alpha, stencil, the depth of
// the render-state stack and the context drawn into). Operations with a base body (context
// stack, viewport, stencil, clips, translation) still run it, so the render state behaves as
// in a real renderer; drawing only records.
//
// Offscreen contexts are fakes that hold no pixels; each is numbered in the order made, and
// the calls that name a context say which ("RenderStart(offscreen 1)", window contexts are
// "window").
#pragma once

#include <string>
#include <vector>

#include "TQFramework/Renderer/Renderer.h"

namespace TQTest {

// A context that draws nowhere; its largest offscreen surface is settable. `number` names an
// offscreen context (0 for a window's).
class RecordingRenderContext : public TQ::LRenderContextInfo {
public:
    explicit RecordingRenderContext(TQ::RectT<long> const& viewport = TQ::RectT<long>(0, 0, 100, 100),
                                    TQ::NativeWindow window = nullptr, bool offscreen = false, int contextNumber = 0)
        : TQ::LRenderContextInfo(viewport, window, offscreen), number(contextNumber)
    {}
    TQ::SizeT<long> GetMaxOffscreenSurfaceSize() const override { return maxOffscreenSize; }
    // "window" or "offscreen <number>".
    std::string Name() const;

    TQ::SizeT<long> maxOffscreenSize{4096, 4096};
    int const number;
};

// The render state when a call was made; all defaults while no context is started.
struct RecordedState {
    TQ::PointT<double> origin;
    TQ::RectT<double> clip;
    float alpha = 1.0f;
    bool stencilEnabled = false;
    bool hasStencil = false;
    unsigned long stateDepth = 0;
    // The current context's name; empty with none.
    std::string context;
};

struct RecordedCall {
    std::string text;
    RecordedState state;
};

class RecordingRenderer : public TQ::LRenderer {
public:
    // Recorded by const operations (measuring) too: the texts, and the same calls with their states.
    mutable std::vector<std::string> calls;
    mutable std::vector<RecordedCall> log;
    // Off: nothing is recorded (the renderer then only keeps its state, as for timing).
    bool recording = true;
    // Offscreen contexts made so far; the next one made gets the next number.
    int offscreenContexts = 0;
    // The largest surface the offscreen contexts made from now on report.
    TQ::SizeT<long> maxOffscreenSize{4096, 4096};
    // Offscreen contexts cannot be made (InitRenderContextInfo fails) while set.
    bool refuseOffscreen = false;

    // The texts of the calls made while the named context was current.
    std::vector<std::string> CallsIn(std::string const& context) const;
    // Records "Mark(text)" with the state in force: a test's own step among the calls.
    void Mark(std::string const& text) const { Record("Mark(" + text + ")"); }

    TQ::TQResult GetFontHeight(TQ::ConstRCPtr<TQ::LFont> const& font, int& height, int& ascent,
                               int& descent) const override;
    TQ::RectT<float> GetTextBoundingBox(TQ::StringT<> const& text,
                                        TQ::ConstRCPtr<TQ::LFont> const& font) const override;

    RendererType GetType() const override;
    TQ::TQResult InitRenderContextInfo(TQ::RectT<long> const& viewport, TQ::NativeWindow window, bool offscreen,
                                       TQ::RCPtr<TQ::LRenderContextInfo>& out) override;
    TQ::TQResult SetViewport(TQ::RectT<long> const& viewport) override;
    TQ::TQResult SetStencil(TQ::ConstRCPtr<TQ::LStencil> const& stencil) override;
    TQ::TQResult RenderStart(TQ::RCPtr<TQ::LRenderContextInfo> const& context) override;
    TQ::TQResult RenderFinish(TQ::RCPtr<TQ::LRenderContextInfo> const& context) override;

    void DrawText(TQ::StringT<> const& text, TQ::ConstRCPtr<TQ::LFont> const& font, TQ::PointT<long> const& position,
                  TQ::ColorF const& color) override;
    void DrawRect(TQ::RectT<long> const& rect, TQ::ColorF const& color, float lineWidth) override;
    void FillRect(TQ::RectT<long> const& rect, TQ::ColorF const& color, bool blend) override;
    void DrawFilledRect(TQ::RectT<long> const& rect, TQ::ColorF const& fill, TQ::ColorF const& frame,
                        float lineWidth) override;
    void FillRects(TQ::ColorRectListT<float> const& rects, TQ::PointT<double> const& offset, bool useCache) override;
    void DrawLine(TQ::PointT<float> const& from, TQ::PointT<float> const& to, TQ::ColorF const& color,
                  float lineWidth) override;
    void DrawLineSegments(TQ::PolylineT<float> const& polyline, TQ::ColorF const& color,
                          TQ::PointT<float> const& offset, TQ::SizeT<float> const& scale, bool useCache) override;
    void DrawPath(TQ::PolylineT<float> const& polyline, TQ::ColorF const& color, TQ::PointT<float> const& offset,
                  TQ::SizeT<float> const& scale, bool useCache) override;
    void DrawPolygon(TQ::PolylineT<float> const& polyline, TQ::ColorF const& color, TQ::PointT<float> const& offset,
                     TQ::SizeT<float> const& scale, bool useCache) override;
    void FillPolygon(TQ::PolylineT<float> const& polyline, TQ::ColorF const& color, TQ::PointT<float> const& offset,
                     TQ::SizeT<float> const& scale, bool useCache) override;
    void DrawBitmap(TQ::ConstRCPtr<TQ::LBitmap> const& bitmap, TQ::RectT<long> const& destination,
                    TQ::LBitmap::ResizeType resizeType) override;
    TQ::TQResult CopyFromRenderContext(TQ::ConstRCPtr<TQ::LRenderContextInfo> const& source,
                                       TQ::PointT<long> const& destination, TQ::RectT<long> const& sourceRect) override;
    TQ::TQResult ShiftRenderContextContent(TQ::RCPtr<TQ::LRenderContextInfo> const& context,
                                           TQ::PointT<long> const& offset) override;

    void PushClip() override;
    void PushClip(TQ::RectT<double> const& origin, TQ::RectT<double> const& clip,
                  TQ::ConstRCPtr<TQ::LStencil> const& stencil, bool relative) override;
    void PushClip(TQ::PointT<double> const& offset) override;
    void PopClip() override;
    void SetClipRectangle(TQ::RectT<double> const& clip) override;
    void TranslateCoordinateSystem(TQ::PointT<double> const& offset) override;

private:
    void Record(std::string call) const;
};

}  // namespace TQTest
