/*
 * Keeps a stack of render contexts between RenderStart and RenderFinish and applies origin, clip,
 * alpha and stencil changes to the state of the top context. Each PushClip saves a copy of that
 * state on the context's own stack before changing it, and PopClip restores the saved fields.
 * Pushes and pops must therefore pair within one context. Every state access throws a RuntimeError
 * when no context has been started.
 */
#include "TQFramework/Renderer/Renderer.h"

#include <algorithm>

#include "TQFramework/Defs/Exceptions/TQException.h"

namespace TQ {

namespace {
// The common part of two rectangles; where they do not meet, an empty one. The negative size
// of a plain intersection would be turned round by Align into a clip outside both.
RectT<double> IntersectOrNothing(RectT<double> const& a, RectT<double> const& b)
{
    RectT<double> common;
    RectT<double>::Intersect(common, a, b);
    common.width = std::max(common.width, 0.0);
    common.height = std::max(common.height, 0.0);
    return common;
}
}  // namespace

// Context stack

TQResult LRenderer::RenderStart(RCPtr<LRenderContextInfo> const& context)
{
    if (!context)
        TQ_THROW(RuntimeError, "Render context is NULL");
    // A context may not be started again while it is on the stack, though different contexts can
    // nest.
    if (std::find(mContextStack.begin(), mContextStack.end(), context) != mContextStack.end())
        TQ_THROW(RuntimeError, "Render context reentered.");
    mContextStack.push_back(context);
    return Result::OK;
}

TQResult LRenderer::RenderFinish(RCPtr<LRenderContextInfo> const& context)
{
    // Contexts must finish in reverse order of starting; finishing any other context throws and
    // leaves the stack unchanged.
    if (mContextStack.empty() || mContextStack.back() != context)
        TQ_THROW(RuntimeError, "RenderFinish context does not match RenderStart context");
    mContextStack.pop_back();
    return Result::OK;
}

void LRenderer::EnsureRenderContextPresent() const
{
    if (mContextStack.empty())
        TQ_THROW(RuntimeError, "Render context is NULL");
}

RCPtr<LRenderContextInfo> const& LRenderer::GetCurrentContext() const
{
    EnsureRenderContextPresent();
    return mContextStack.back();
}

// State of the current context

RenderState& LRenderer::GetContextRenderState() const
{
    return GetCurrentContext()->GetRenderState();
}

unsigned long LRenderer::GetStateStackDepth() const
{
    return GetCurrentContext()->GetStateStackDepth();
}

PointT<double>& LRenderer::GetOrigin() const
{
    return GetContextRenderState().origin;
}

RectT<double>& LRenderer::GetClipRectangle() const
{
    return GetContextRenderState().clip;
}

void LRenderer::SetAlpha(float alpha)
{
    GetContextRenderState().alpha = alpha;
}

void LRenderer::FactorAlpha(float factor)
{
    GetContextRenderState().alpha *= factor;
}

void LRenderer::EnableStencil(bool enabled)
{
    GetContextRenderState().stencilEnabled = enabled;
}

bool LRenderer::IsStencilEnabled() const
{
    return GetContextRenderState().stencilEnabled;
}

TQResult LRenderer::SetViewport(RectT<long> const& viewport)
{
    GetCurrentContext()->SetViewportRect(viewport);
    return Result::OK;
}

TQResult LRenderer::SetStencil(ConstRCPtr<LStencil> const& stencil)
{
    GetContextRenderState().stencil = stencil;
    return Result::OK;
}

void LRenderer::SetClipRectangle(RectT<double> const& clip)
{
    GetContextRenderState().clip = clip;
}

void LRenderer::TranslateCoordinateSystem(PointT<double> const& offset)
{
    PointT<double>& origin = GetOrigin();
    origin = origin + offset;
}

// Clip stack

void LRenderer::PushClip()
{
    GetCurrentContext()->PushRenderState();
}

void LRenderer::PushClip(RectT<double> const& origin, RectT<double> const& clip, ConstRCPtr<LStencil> const& stencil,
                         bool relative)
{
    RenderState const before = GetContextRenderState();
    // The shift is the new origin relative to the current one: taken as given when relative, else
    // reduced by the current origin.
    PointT<double> shift = origin.GetLocation();
    if (!relative)
        shift = shift - before.origin;
    // The shift is rounded before use, so the origin and the clip below move by the same amount.
    shift.Round();
    GetCurrentContext()->PushRenderState();

    // An absolute clip is taken unchanged, without meeting the current clip.
    RectT<double> newClip = clip;
    // Example: an origin at 10,20 sized 100 by 50 and a clip at 0,0 sized 200 by 200, under the
    // unbounded clip, give a clip at 10,20 sized 100 by 50. The offset below moves it to 0,0 in
    // the new coordinates.
    if (relative)
        newClip = IntersectOrNothing(IntersectOrNothing(clip, origin), before.clip);
    newClip.Align();
    SetClipRectangle(newClip);
    TranslateCoordinateSystem(shift);
    if (relative)
        GetClipRectangle().Offset(-shift.x, -shift.y);

    if (!stencil)
        return;
    // While a stencil is in use, a clone of the given one is set; the saved copy still holds the
    // earlier stencil for PopClip.
    if (IsStencilEnabled()) {
        SetStencil(stencil->Clone());
    } else {
        SetStencil(stencil);
        EnableStencil(true);
    }
}

void LRenderer::PushClip(PointT<double> const& offset)
{
    // Without a saved state this push does nothing, so it only works nested in an earlier push.
    if (GetStateStackDepth() == 0)
        return;
    GetCurrentContext()->PushRenderState();
    PointT<double> shift = offset;
    shift.Round();
    TranslateCoordinateSystem(shift);
    // The clip moves opposite to the origin, so it stays in the same place on the target.
    GetClipRectangle().Offset(-shift.x, -shift.y);
}

void LRenderer::PopClip()
{
    RenderState saved;
    // Popping with nothing saved changes nothing.
    if (!GetCurrentContext()->PopRenderState(saved))
        return;
    TranslateCoordinateSystem(saved.origin - GetOrigin());
    // The difference above need not add back exactly in floating point; the saved origin does.
    GetOrigin() = saved.origin;
    // The remaining fields come back one by one from the saved copy into the current context's
    // state.
    GetContextRenderState().alpha = saved.alpha;
    SetClipRectangle(saved.clip);
    SetStencil(saved.stencil);
    EnableStencil(saved.stencilEnabled);
}

}  // namespace TQ
