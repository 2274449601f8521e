/*
 * Draws a control and its subtree through a renderer, spreads invalidation up the parent chain to
 * the root window, and keeps an optional offscreen surface for scrolled children. Draw clips to
 * the control, applies its alpha and hands over to DrawLooks, which layers each shown look and
 * draws the children in three runs taken in z order: not docked, docked in one dimension, docked
 * in both. Children that do not clip to their parent are never drawn by their parent; they are
 * collected in the topmost list for the root window to draw later. With the surface on,
 * invalidations mark surface-dirty rectangles inside its valid region. Draw moves them into
 * surfaceDirty, clears them, redraws the children into the surface and copies the surface to the
 * window where the window is dirty.
 */
#include <cmath>

#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/Renderer/AutoClip.h"

namespace TQ {

namespace {
// The whole pixels that cover a rectangle.
RectT<long> EnclosingPixels(RectT<double> const& rect)
{
    // Left and top round down and right and bottom round up. For example x 1.5 with width 2.2 ends
    // at 3.7, giving left 1 and width 4 - 1 = 3.
    double const left = std::floor(rect.GetLeft()), top = std::floor(rect.GetTop());
    return RectT<long>(RectT<double>(left, top, std::ceil(rect.GetRight()) - left, std::ceil(rect.GetBottom()) - top));
}

// Region edges are whole numbers, so this passes through RectT<long> before widening to double.
RectT<double> ToRect(LTRB_Rect const& edges)
{
    return RectT<double>(RectT<long>(edges));
}

// The side of the offscreen context made before its real size is known.
constexpr long kInitialOffscreenSide = 128;
}  // namespace

// ---- Drawing ----

TQResult LControl::Draw(RCPtr<LRenderer> const& renderer, CRgnLight const& dirty, RCPtrArray<LControl>& topmost,
                        bool asTopmost)
{
    // A control that clips to its parent may only be drawn with asTopmost false, and one that does
    // not only with asTopmost true; any other call is rejected.
    if (asTopmost == ClipsToParent())
        return Result::InvalidArgument;
    // A hidden control draws nothing and adds none of its topmost descendants to the list.
    if (!IsVisible(0))
        return Result::OK;

    RectT<double> drawRect = mRect;
    // Only a clipped control is cut to the renderer's current clip; a topmost one is drawn by the
    // root window outside its parent's clip.
    if (!asTopmost)
        drawRect.Intersect(renderer->GetClipRectangle());
    if (drawRect.IsEmpty()) {
        // Even when nothing of this control shows, its topmost descendants are still collected so
        // the root window can draw them.
        if (HasTopmostChildren())
            GetTopmostChildren(topmost, true, false);
        return Result::OK;
    }

    RectT<double> origin = mRect;
    // Rounding puts the local origin on a whole pixel; the clip then covers only the visible part,
    // drawRect.
    origin.Round();
    CAutoClip const clip(renderer, origin, drawRect, ConstRCPtr<LStencil>());
    // The factor is applied after the clip is set and before anything is drawn, so it reaches the
    // looks and the children too.
    renderer->FactorAlpha(mControlAlpha);
    // The dirty region is tested against the control's own size at the renderer's origin; with no
    // overlap the control draws nothing but still gathers its topmost descendants.
    if (!dirty.RectInRgn(RectT<double>(GetSize()), renderer->GetOrigin())) {
        if (HasTopmostChildren())
            GetTopmostChildren(topmost, true, false);
        return Result::OK;
    }

    CRgnLight surfaceDirty;
    // With the surface off, surfaceDirty stays empty. With it on, the dirty parts within the
    // exposed client area are taken out, in surface pixels, and cleared to transparent before the
    // children redraw into them.
    if (mOffscreen.enabled) {
        GetAndClearDirtyRegion(GetExposedClientRectScrollOffsetCoord(), surfaceDirty);
        ClearOffscreenDirtyRegions(renderer, surfaceDirty);
    }
    DrawLooks(renderer, dirty, surfaceDirty, topmost);

    // Children that do not clip to the parent belong to no run, so they are appended here and
    // drawn later by the root window.
    for (unsigned long i = 0; i < GetChildCount(); ++i) {
        RCPtr<LControl> const& child = GetChildAt(i, kZOrder);
        if (child->IsVisible(0) && !child->ClipsToParent())
            topmost.AppendItem(child);
    }
    return Result::OK;
}

// The looks in force draw in layers: every client part, then every non-client part, the
// dynamic content, then per look its label text and the children through its client area,
// and last the content drawn over the children.
void LControl::DrawLooks(RCPtr<LRenderer> const& renderer, CRgnLight const& dirty, CRgnLight const& surfaceDirty,
                         RCPtrArray<LControl>& topmost)
{
    auto const forEachShownLook = [&](auto draw) {
        for (unsigned long i = 0; i < mLooks.GetCount(); ++i) {
            // The negated test also skips an alpha that is NaN; each shown look draws under its
            // own clip scope with its alpha factored in.
            if (!mLooks[i] || !(mLookAlphas[i] > 0.0f))
                continue;
            CAutoClip const clip(renderer);
            renderer->FactorAlpha(mLookAlphas[i]);
            draw(i, *mLooks[i]);
        }
    };
    // Every look's client part goes down before any look's non-client parts, so frames lie over
    // every client area.
    forEachShownLook([&](unsigned long, LLook& look) { look.DrawClientPart(renderer, dirty); });
    forEachShownLook([&](unsigned long, LLook& look) { look.DrawNonClientParts(renderer, dirty); });
    // Dynamic content is drawn once per dirty rectangle, each time clipped to that rectangle.
    ForEachDirtyRectangle(renderer, dirty, [&] { DrawDynamicContent(renderer); });
    // The label moves with the client scroll only when mControlTextScrollsWithControl is set.
    PointT<double> const textOffset = mControlTextScrollsWithControl ? mClientScrollOffset : PointT<double>();
    forEachShownLook([&](unsigned long index, LLook& look) {
        look.DrawLabelText(renderer, dirty, textOffset);
        // Children draw once per shown look, through that look's client area, so with two shown
        // looks each child is drawn twice.
        if (GetChildCount() == 0)
            return;
        if (mOffscreen.enabled)
            DrawChildControlsOffscreen(renderer, surfaceDirty, dirty, index, topmost);
        else
            DrawChildControlsDirect(renderer, dirty, index, topmost);
    });
    // This runs after every look has drawn its children, so it lies over them.
    ForEachDirtyRectangle(renderer, dirty, [&] { DrawDynamicContentPostChildren(renderer); });
}

template <class DrawStep>
void LControl::ForEachDirtyRectangle(RCPtr<LRenderer> const& renderer, CRgnLight const& dirty, DrawStep draw)
{
    RectT<double> const own(GetSize());
    for (LTRB_Rect const* edges = dirty.GetFirst(); edges; edges = CRgnLight::GetNext(edges)) {
        // The dirty edges are shifted by the renderer's origin into local coordinates and cut to
        // the current clip; pieces outside it are skipped.
        RectT<double> piece = ToRect(*edges) + (-renderer->GetOrigin());
        if (!piece.Intersect(renderer->GetClipRectangle()))
            continue;
        CAutoClip const clip(renderer, own, piece, ConstRCPtr<LStencil>());
        draw();
    }
}

// ---- Children ----

bool LControl::BelongsToRun(LControl const& child, ChildRun run) const
{
    // A child that does not clip to its parent belongs to no run, so it ends whatever run reaches
    // it.
    if (!child.ClipsToParent())
        return false;
    switch (run) {
    case ChildRun::NotDocked: return !child.IsDocked(kDockedAny);
    case ChildRun::DockedInOneDimension: return child.IsDocked(kDockedOneDimension);
    case ChildRun::DockedInBothDimensions: return child.IsDocked(kDockedBoth);
    }
    // Only reached for a value outside the three listed runs.
    return false;
}

// Takes children from position onward while they belong to the run and returns the index just
// after them, so runs must follow each other in z order. For example, with z order [A not docked,
// B not docked, C docked in one dimension], the first run covers 0..1 and returns 2, and the next
// takes C and returns 3.
unsigned long LControl::DrawChildRun(ChildRun run, RCPtr<LRenderer> const& renderer, CRgnLight const& dirty,
                                     ClipParameters const& clip, unsigned long position, RCPtrArray<LControl>& topmost)
{
    unsigned long end = position;
    while (end < GetChildCount() && BelongsToRun(*GetChildAt(end, kZOrder), run))
        ++end;
    // An empty run returns position unchanged and sets no clip.
    if (end == position)
        return end;

    // A run clipped away entirely draws nothing, but the topmost descendants of its children
    // are still drawn by the root window.
    bool const clippedAway = run != ChildRun::DockedInBothDimensions && clip.flavor == ClipParameters::Rectangles &&
                             !RectT<double>(clip.clip).Intersect(renderer->GetClipRectangle());
    // Only a rectangle clip can rule a run out; the run docked in both dimensions is always drawn.
    if (clippedAway) {
        for (unsigned long i = position; i < end; ++i)
            GetChildAt(i, kZOrder)->GetTopmostChildren(topmost, true, false);
        return end;
    }
    // One clip serves the whole run, and each child is drawn as a clipped child, not as topmost.
    CAutoClip const pushed(renderer, clip);
    for (unsigned long i = position; i < end; ++i)
        GetChildAt(i, kZOrder)->Draw(renderer, dirty, topmost, false);
    return end;
}

void LControl::CalcClipParamsForChildControlsRendering(bool offscreen, bool scrolls, unsigned long lookIndex,
                                                       ClipParameters& out) const
{
    RectT<double> const client = GetClientRect(static_cast<int>(lookIndex));
    PointT<double> const& scroll = mClientScrollOffset;
    LLook const* const look = lookIndex < mLooks.GetCount() ? mLooks[lookIndex].Get() : nullptr;
    ConstRCPtr<LStencil> const stencil = look ? ConstRCPtr<LStencil>(look->GetStencil()) : ConstRCPtr<LStencil>();
    // For example, a surface rectangle at (0, 40) sized 200x100 gives the origin (0, -40, 200,
    // 140) and the clip (0, 0, 200, 100), so a child at y 40 lands on surface row 0.
    if (offscreen && scrolls) {
        // The surface's first pixel shows the surface rectangle's corner. The origin rectangle
        // also bounds the clip, so, like the window's, it reaches from that corner over the
        // whole surface.
        PointT<double> const corner = mOffscreen.rect.GetLocation();
        SizeT<double> const size = mOffscreen.rect.GetSize();
        RectT<double> const origin(-corner, size + SizeT<double>(corner.x, corner.y));
        out = ClipParameters(origin, RectT<double>(size), stencil);
    } else if (offscreen) {
        // Children in the surface that do not scroll only get the scroll taken back out of their
        // position.
        out = ClipParameters(-scroll);
    } else if (scrolls) {
        // For example, a client at (10, 20) sized 100x50 with scroll (0, 30) gives the origin (10,
        // -10, 100, 80); the clip is the look's client clip rectangle, or the client rectangle
        // without a look.
        RectT<double> const origin(client.GetLocation() - scroll, client.GetSize() + SizeT<double>(scroll.x, scroll.y));
        RectT<double> const clip = look ? RectT<double>(look->GetClientClipRect()) : client;
        out = ClipParameters(origin, clip, stencil);
    } else {
        // With no scrolling clip, the children are only offset by the client corner less the
        // scroll.
        out = ClipParameters(client.GetLocation() - scroll);
    }
}

void LControl::DrawChildControlsDirect(RCPtr<LRenderer> const& renderer, CRgnLight const& dirty, unsigned long look,
                                       RCPtrArray<LControl>& topmost)
{
    ClipParameters scrolling, fixed;
    CalcClipParamsForChildControlsRendering(false, true, look, scrolling);
    CalcClipParamsForChildControlsRendering(false, false, look, fixed);
    // Each run starts where the previous one ended; the two scrolling runs share one clip and the
    // run docked in both dimensions uses the fixed one.
    unsigned long position = DrawChildRun(ChildRun::NotDocked, renderer, dirty, scrolling, 0, topmost);
    position = DrawChildRun(ChildRun::DockedInOneDimension, renderer, dirty, scrolling, position, topmost);
    DrawChildRun(ChildRun::DockedInBothDimensions, renderer, dirty, fixed, position, topmost);
}

// The children that scroll are drawn into the surface where it is dirty, the surface is copied
// to the window where the window is dirty, and docked children go straight to the window.
void LControl::DrawChildControlsOffscreen(RCPtr<LRenderer> const& renderer, CRgnLight const& surfaceDirty,
                                          CRgnLight const& dirty, unsigned long look, RCPtrArray<LControl>& topmost)
{
    ClipParameters scrolling, fixed;
    CalcClipParamsForChildControlsRendering(true, true, look, scrolling);
    CalcClipParamsForChildControlsRendering(true, false, look, fixed);
    unsigned long position = 0;
    // The runs between RenderStart and RenderFinish draw with surfaceDirty, which is in surface
    // pixels, under a clip spanning the surface's full size.
    renderer->RenderStart(mOffscreen.context);
    {
        RectT<double> const surface(mOffscreen.size);
        CAutoClip const clip(renderer, surface, surface, ConstRCPtr<LStencil>());
        position = DrawChildRun(ChildRun::NotDocked, renderer, surfaceDirty, scrolling, position, topmost);
        // dockedChildrenDirect decides whether the docked runs go into the surface or onto the
        // window after the copy.
        if (!mOffscreen.dockedChildrenDirect) {
            position =
                DrawChildRun(ChildRun::DockedInOneDimension, renderer, surfaceDirty, scrolling, position, topmost);
            position = DrawChildRun(ChildRun::DockedInBothDimensions, renderer, surfaceDirty, fixed, position, topmost);
        }
    }
    renderer->RenderFinish(mOffscreen.context);
    // The copy comes before the direct docked runs, so those lie over the copied surface.
    CopyFromOffscreenRenderContext(renderer, dirty);
    if (mOffscreen.dockedChildrenDirect) {
        // The clips are computed again for the window, since the offscreen ones are in surface
        // coordinates.
        CalcClipParamsForChildControlsRendering(false, true, look, scrolling);
        CalcClipParamsForChildControlsRendering(false, false, look, fixed);
        position = DrawChildRun(ChildRun::DockedInOneDimension, renderer, dirty, scrolling, position, topmost);
        DrawChildRun(ChildRun::DockedInBothDimensions, renderer, dirty, fixed, position, topmost);
    }
}

// Returns how many controls were appended. The walk is depth first in z order, and each control
// comes before its descendants. With visibleOnly, a hidden control adds neither itself nor its
// subtree, and includeSelf is false only for the control the walk starts from.
unsigned long LControl::GetTopmostChildren(RCPtrArray<LControl>& out, bool visibleOnly, bool includeSelf)
{
    unsigned long const before = out.GetCount();
    bool const visible = !visibleOnly || IsVisible(0);
    if (includeSelf && !ClipsToParent() && visible)
        out.AppendItem(Self());
    if (!visible)
        return out.GetCount() - before;
    for (unsigned long i = 0; i < GetChildCount(); ++i)
        GetChildAt(i, kZOrder)->GetTopmostChildren(out, visibleOnly, true);
    return out.GetCount() - before;
}

// ---- Invalidation ----

void LControl::Invalidate()
{
    // The whole control is invalidated, clipped by the parent only if the control clips to it.
    InvalidateRect(RectT<double>(GetSize()), ClipsToParent());
}

TQResult LControl::InvalidateRect(RectT<double> const& rect, bool clip)
{
    RectT<double> windowRect;
    // The local rectangle is converted to window coordinates once; the overload below then climbs
    // the parents, carrying both forms.
    ClientRectToWindowRect(rect, windowRect);
    return InvalidateRect(windowRect, clip, rect);
}

TQResult LControl::InvalidateRect(RectT<double> const& windowRect, bool clip, RectT<double> const& localRect)
{
    // The surface is in scroll-offset coordinates, hence the added offset; this is skipped during
    // a scroll change or a pending rectangle change.
    if (mOffscreen.enabled && !IsScrollChangeInProgress() && !mPreRectChangePending) {
        RectT<double> surfaceRect;
        WindowRectToClientRect(windowRect, surfaceRect);
        InvalidateRectOffscreen(surfaceRect + mClientScrollOffset, false);
    }
    // A hidden control returns 1, not Result::OK, without invalidating the window.
    if (!IsVisible(0))
        return 1;
    RectT<double> local = localRect;
    bool const clipped = clip && ClipsToParent();
    // When clipped, the local rectangle is cut to the parent's rectangle in the control's own
    // coordinates; if nothing is left, the climb stops.
    if (clipped && !local.Intersect(GetParentRectSelfOuterCoordinates()))
        return 1;
    if (!!mParent)
        return mParent->InvalidateRect(windowRect, clipped, local + GetPositionInParentOuterCoordinates());
    if (HasRootWindow()) {
        RectT<double> area = windowRect;
        // At the top, the window area is cut to the carried local rectangle when clipped and
        // handed to the root window as whole pixels.
        if (!clipped || area.Intersect(local))
            mRootWindow->InvalidateRect(EnclosingPixels(area));
    }
    return Result::OK;
}

void LControl::InvalidateTopmost()
{
    // Without topmost descendants, only a control that is topmost itself repaints.
    if (!HasTopmostChildren()) {
        if (!ClipsToParent())
            Invalidate();
        return;
    }
    RCPtrArray<LControl> list;
    GetTopmostChildren(list, true, true);
    // The list holds this control first when it is topmost, then its descendants; they are
    // invalidated last to first.
    for (unsigned long i = list.GetCount(); i > 0; --i)
        list[i - 1]->Invalidate();
}

// ---- Offscreen surface ----

RectT<double> LControl::CalculateOffscreenSurfaceRectScrollOffsetCoord() const
{
    // The surface rectangle sits at the scroll offset with the client rectangle's size.
    return RectT<double>(mClientScrollOffset, GetClientRect(-1).GetSize());
}

RectT<long> LControl::GetExposedClientRectScrollOffsetCoord() const
{
    // Shifted by the scroll offset, so it shares coordinates with the surface rectangle and the
    // dirty region.
    return RectT<long>(GetClientRect(-1) + mClientScrollOffset);
}

TQResult LControl::EnableOffscreenRendering(bool enable)
{
    // Asking for the current state returns 1 and changes nothing.
    if (enable == mOffscreen.enabled)
        return 1;
    if (!enable) {
        DropOffscreenSurface();
        Invalidate();
        return Result::OK;
    }
    RCPtr<LRootWindow> const window = GetRootWindow();
    if (!window || !window->GetRenderer())
        return Result::Fail;
    RectT<long> const initial(0, 0, kInitialOffscreenSide, kInitialOffscreenSide);
    RCPtr<LRenderContextInfo> context;
    TQResult const made = window->GetRenderer()->InitRenderContextInfo(
        initial, reinterpret_cast<NativeWindow>(window->GetWindowHandle()), true, context);
    if (Result::Failed(made) || !context)
        return Result::Fail;
    mOffscreen.context = context;
    // The context is made at a 128-pixel side and then given the renderer's largest surface size.
    mOffscreen.size = SizeT<double>(context->GetMaxOffscreenSurfaceSize());
    if (!PlaceOffscreenSurface()) {
        DropOffscreenSurface();
        return Result::Fail;
    }
    mOffscreen.enabled = true;
    // The flag is set after PlaceOffscreenSurface has built the valid region, so the whole exposed
    // area is marked dirty and the window is invalidated.
    InvalidateRectOffscreen(RectT<double>(GetExposedClientRectScrollOffsetCoord()), true);
    return Result::OK;
}

bool LControl::PlaceOffscreenSurface()
{
    RectT<double> const rect = CalculateOffscreenSurfaceRectScrollOffsetCoord();
    // A client larger than the largest surface cannot be held. For example, a width of 3000
    // against a maximum of 2048 fails, and the callers then turn the surface off.
    if (rect.width > mOffscreen.size.width || rect.height > mOffscreen.size.height)
        return false;
    mOffscreen.rect = rect;
    // The surface's own pixels start at (0, 0): its viewport has the rectangle's size only.
    mOffscreen.context->SetViewportRect(RectT<long>(SizeT<long>(rect.GetSize())));
    mOffscreen.valid.Clear();
    // Only the valid region accepts dirty marks; it starts as the exposed area.
    mOffscreen.valid.AddRect(GetExposedClientRectScrollOffsetCoord());
    return true;
}

void LControl::DropOffscreenSurface()
{
    mOffscreen.enabled = false;
    mOffscreen.context.SetNull();
    mOffscreen.dirty.Clear();
    mOffscreen.valid.Clear();
}

void LControl::UpdateOffscreenSurfaceRect()
{
    // Used after the client size changes; if the new size no longer fits, the surface is turned
    // off and the control is invalidated.
    if (!mOffscreen.enabled)
        return;
    if (!PlaceOffscreenSurface()) {
        EnableOffscreenRendering(false);
        return;
    }
    // Old marks are dropped because the whole exposed area is marked again.
    mOffscreen.dirty.Clear();
    InvalidateRectOffscreen(RectT<double>(GetExposedClientRectScrollOffsetCoord()), true);
}

// The surface's content moves with the new offset; what scrolled into view and was not held
// yet is marked for drawing.
void LControl::ProcessScrollOffsetChange(PointT<double> const&, PointT<double> const&)
{
    if (!mOffscreen.enabled)
        return;
    RectT<double> const newRect = CalculateOffscreenSurfaceRectScrollOffsetCoord();
    // For example, a scroll from (0, 0) to (0, 30) gives moved (0, 30), so the content shifts up
    // 30 rows and the old row 30 becomes row 0.
    PointT<double> const moved = newRect.GetLocation() - mOffscreen.rect.GetLocation();
    // Without a renderer the pixels are not shifted, but the bookkeeping below still runs.
    if (RCPtr<LRootWindow> const window = GetRootWindow(); !!window && !!window->GetRenderer())
        window->GetRenderer()->ShiftRenderContextContent(mOffscreen.context, PointT<long>(-moved));

    CRgnLight keep;
    keep.AddRect(newRect);
    mOffscreen.valid.Intersect(keep);
    mOffscreen.rect = newRect;
    mOffscreen.context->SetViewportRect(RectT<long>(SizeT<long>(newRect.GetSize())));

    CRgnLight exposed;
    exposed.AddRect(GetExposedClientRectScrollOffsetCoord());
    // Only the newly exposed part that was not valid, such as the bottom 30 rows in that example,
    // becomes valid and dirty.
    exposed.Substract(mOffscreen.valid);
    mOffscreen.valid.Union(exposed);
    mOffscreen.dirty.Union(exposed);
}

void LControl::ProcessChildRectChange(RCPtr<LControl> const& child)
{
    if (!mOffscreen.enabled || !child)
        return;
    bool const changing = IsScrollChangeInProgress() || mPreRectChangePending;
    // During a scroll or a pending rectangle change, only docked children mark the surface.
    if (changing && !child->IsDocked(kDockedAny))
        return;
    InvalidateRectOffscreen(child->GetRect() + mClientScrollOffset, false);
}

void LControl::InvalidateRectOffscreen(RectT<double> const& rect, bool alsoWindow)
{
    // A rectangle that misses the valid region is dropped; one that meets it is stored as its
    // enclosing whole pixels.
    if (mOffscreen.valid.RectInRgn(rect, PointT<double>()))
        mOffscreen.dirty.AddRect(EnclosingPixels(rect));
    if (!alsoWindow)
        return;
    // For the window, the rectangle goes back to client coordinates, is cut to the client
    // rectangle and is invalidated with clipping.
    RectT<double> window = rect + (-mClientScrollOffset);
    if (window.Intersect(GetClientRect(-1)))
        InvalidateRect(window, true);
}

void LControl::GetAndClearDirtyRegion(RectT<long> const& rect, CRgnLight& out)
{
    out.Clear();
    CRgnLight area;
    area.AddRect(rect);
    CRgnLight remaining;
    for (LTRB_Rect const* edges = mOffscreen.dirty.GetFirst(); edges; edges = CRgnLight::GetNext(edges)) {
        // A dirty rectangle that RectInRgn reports for the area moves whole into out, not cut to
        // the area; the rest stay marked.
        if (area.RectInRgn(*edges))
            out.AddRect(*edges);
        else
            remaining.AddRect(*edges);
    }
    mOffscreen.dirty.Swap(remaining);
    mOffscreen.dirty.Optimize();
    out.Optimize();
    PointT<long> const surfaceOrigin(mOffscreen.rect.GetLocation());
    // Shifting by the surface corner gives surface pixels; for example, with the surface at (0,
    // 40), a dirty rectangle at y 50 becomes y 10.
    out.Offset(-surfaceOrigin.x, -surfaceOrigin.y);
}

void LControl::ClearOffscreenDirtyRegions(RCPtr<LRenderer> const& renderer, CRgnLight const& region)
{
    renderer->RenderStart(mOffscreen.context);
    {
        RectT<double> const surface(mOffscreen.size);
        CAutoClip const clip(renderer, surface, surface, ConstRCPtr<LStencil>());
        for (LTRB_Rect const* edges = region.GetFirst(); edges; edges = CRgnLight::GetNext(edges))
            renderer->FillRect(RectT<long>(*edges), ColorF(0, 0, 0, 0), false);
    }
    renderer->RenderFinish(mOffscreen.context);
}

void LControl::CopyFromOffscreenRenderContext(RCPtr<LRenderer> const& renderer, CRgnLight const& dirty)
{
    PointT<double> windowToClient;
    GetWindowToClientOffset(windowToClient);
    RectT<double> const client = GetClientRect(-1);
    // toSurface maps client points into the surface and is (0, 0) when the surface corner equals
    // the scroll offset.
    PointT<double> const toSurface = mClientScrollOffset - mOffscreen.rect.GetLocation();
    for (LTRB_Rect const* edges = dirty.GetFirst(); edges; edges = CRgnLight::GetNext(edges)) {
        // Each dirty window rectangle is taken into client coordinates, cut to the client area and
        // aligned before its surface source is computed.
        RectT<double> piece = ToRect(*edges) + windowToClient;
        if (!piece.Intersect(client))
            continue;
        piece.Align();
        RectT<long> const source(RectT<double>(piece.GetLocation() + toSurface, piece.GetSize()));
        renderer->CopyFromRenderContext(mOffscreen.context, PointT<long>(piece.GetLocation()), source);
    }
}

}  // namespace TQ
