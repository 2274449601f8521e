// The drawing interface through which every root window and control paints.
//
// A renderer owns no pixels: it draws into render contexts (LRenderContextInfo). RenderStart
// and RenderFinish bracket a frame and nest strictly: the renderer keeps a stack of started
// contexts, and every state operation acts on the innermost one. Within a frame PushClip and
// PopClip must balance (CAutoClip does it by scope); they save and restore the context's
// render state (origin, clip, alpha, stencil).
//
// State operations with no started context throw "Render context is NULL". Misuse of
// RenderStart/RenderFinish throws and leaves the stack as it was. User-interface thread only.
#pragma once

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Renderer/MeasurementRenderer.h"
#include "TQFramework/Renderer/NativeWindow.h"
#include "TQFramework/Renderer/RenderContextInfo.h"
#include "TQFramework/Renderer/RenderState.h"
#include "TQFramework/Renderer/Stencil.h"
#include "TQFramework/Utilities/Computation/ColorF.h"
#include "TQFramework/Utilities/Computation/ColorRectListT.h"
#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Computation/PolylineT.h"
#include "TQFramework/Utilities/Computation/RectT.h"
#include "TQFramework/Utilities/Computation/SizeT.h"
#include "TQFramework/Utilities/Graphics/Bitmap.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LFont;

class LRenderer : public LMeasurementRenderer {
public:
    enum RendererType { OpenGL = 0, GDIPlus = 1, Direct3D9 = 2 };

    // The renderer of a type for a platform window. Each platform supplies the body with its
    // renderers; an unsupported type throws a domain error.
    static RCPtr<LRenderer> Create(RendererType type, RectT<long> const& rectangle, NativeWindow window);

    virtual RendererType GetType() const = 0;
    // Makes the context of a window or of an offscreen surface into `out`.
    virtual TQResult InitRenderContextInfo(RectT<long> const& viewport, NativeWindow window, bool offscreen,
                                           RCPtr<LRenderContextInfo>& out) = 0;
    virtual TQResult SetViewport(RectT<long> const& viewport);
    virtual TQResult SetStencil(ConstRCPtr<LStencil> const& stencil);
    // Appends the context to the stack; throws for a null context or one already started.
    virtual TQResult RenderStart(RCPtr<LRenderContextInfo> const& context);
    // Removes the context from the stack; throws unless it is the last one started.
    virtual TQResult RenderFinish(RCPtr<LRenderContextInfo> const& context);

    virtual void DrawText(StringT<> const& text, ConstRCPtr<LFont> const& font, PointT<long> const& position,
                          ColorF const& color) = 0;
    virtual void DrawRect(RectT<long> const& rect, ColorF const& color, float lineWidth) = 0;
    virtual void FillRect(RectT<long> const& rect, ColorF const& color, bool blend) = 0;
    virtual void DrawFilledRect(RectT<long> const& rect, ColorF const& fill, ColorF const& frame, float lineWidth) = 0;
    virtual void FillRects(ColorRectListT<float> const& rects, PointT<double> const& offset, bool useCache) = 0;
    virtual void DrawLine(PointT<float> const& from, PointT<float> const& to, ColorF const& color, float lineWidth) = 0;
    virtual void DrawLineSegments(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                                  SizeT<float> const& scale, bool useCache) = 0;
    virtual void DrawPath(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                          SizeT<float> const& scale, bool useCache) = 0;
    virtual void DrawPolygon(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                             SizeT<float> const& scale, bool useCache) = 0;
    virtual void FillPolygon(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                             SizeT<float> const& scale, bool useCache) = 0;
    virtual void DrawBitmap(ConstRCPtr<LBitmap> const& bitmap, RectT<long> const& destination,
                            LBitmap::ResizeType resizeType) = 0;
    virtual TQResult CopyFromRenderContext(ConstRCPtr<LRenderContextInfo> const& source,
                                           PointT<long> const& destination, RectT<long> const& sourceRect) = 0;
    virtual TQResult ShiftRenderContextContent(RCPtr<LRenderContextInfo> const& context,
                                               PointT<long> const& offset) = 0;

    // Saves the current state; nothing else changes.
    virtual void PushClip();
    // Saves the state, moves the origin to the origin rectangle's rounded top-left corner and
    // clips. Relative: both rectangles in current coordinates, the clip intersected with the
    // one in force. Absolute: the origin measured from the target's, the clip as given.
    virtual void PushClip(RectT<double> const& origin, RectT<double> const& clip, ConstRCPtr<LStencil> const& stencil,
                          bool relative);
    // Saves the state and moves the origin by the rounded offset, the clip staying in place
    // on the target. Does nothing while no state is saved.
    virtual void PushClip(PointT<double> const& offset);
    // Restores the last saved origin, clip, alpha and stencil; does nothing while none is saved.
    virtual void PopClip();
    // In the current coordinate system.
    virtual void SetClipRectangle(RectT<double> const& clip);
    virtual void TranslateCoordinateSystem(PointT<double> const& offset);

    RCPtr<LRenderContextInfo> const& GetCurrentContext() const;
    unsigned long GetContextStackDepth() const { return static_cast<unsigned long>(mContextStack.size()); }
    RenderState& GetContextRenderState() const;
    unsigned long GetStateStackDepth() const;
    PointT<double>& GetOrigin() const;
    RectT<double>& GetClipRectangle() const;
    void SetAlpha(float alpha);
    // Multiplies the state's alpha.
    void FactorAlpha(float factor);
    void EnableStencil(bool enabled);
    bool IsStencilEnabled() const;

protected:
    LRenderer() = default;
    ~LRenderer() override = default;

    // Throws "Render context is NULL" while no context is started.
    void EnsureRenderContextPresent() const;

private:
    std::vector<RCPtr<LRenderContextInfo>> mContextStack;
};

}  // namespace TQ
