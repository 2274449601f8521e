/*
 * Implements the fixed-function OpenGL renderer. A frame runs RenderStart (make the context
 * current, set a pixel projection for its viewport, scissor to the state's clip, push the
 * model-view matrix), then drawing calls, then RenderFinish, which pops the matrix, swaps or
 * flushes, and then either restores the outer context or purges the caches. Clip and translation
 * calls update the base LRenderer state first and then mirror it into the scissor box and the
 * model-view matrix, so GL state follows the base state. Polyline and rectangle-list draws go
 * through ReplayOrBeginList, which replays a cached display list or compiles the immediate-mode
 * calls that follow into a new one. Bitmaps are drawn through textures cached per bitmap key, and
 * offscreen contexts are read and shifted through their current colour texture.
 */
#include "TQFramework/Renderer/OpenGL/GLRenderer.h"

#include <algorithm>
#include <cmath>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Renderer/OpenGL/GLError.h"
#include "TQFramework/Renderer/OpenGL/GLPolygon.h"
#include "TQFramework/Renderer/OpenGL/GLRenderContextInfo.h"

namespace TQ {

namespace {

// Slot counts for the cache constructors: 256 is 2 to the 8 and 64 is 2 to the 6, the bit counts
// given in the cache types.
constexpr int kListCacheSlots = 256;
constexpr int kTextureCacheSlots = 64;
// Every render flag of the font renderer: measure, upload and draw.
constexpr unsigned long kRenderAllFlags = 15;

// Sets the current colour, alpha included; it stays in force for every later vertex until changed,
// including inside a display list being compiled.
void SetColor(ColorF const& color)
{
    glColor4f(color.r, color.g, color.b, color.a);
}

// Emits one quad; the caller chooses the colour and whether texturing is on.
void QuadLeftTopClockwise(RectT<double> const& r)
{
    glBegin(GL_QUADS);
    glVertex2d(r.GetLeft(), r.GetTop());
    glVertex2d(r.GetRight(), r.GetTop());
    glVertex2d(r.GetRight(), r.GetBottom());
    glVertex2d(r.GetLeft(), r.GetBottom());
    glEnd();
}

// Converts the integer rectangle to double and applies Align; the outline and the blended fill
// both go through it, so they use the same coordinates.
RectT<double> Snapped(RectT<long> const& rect)
{
    RectT<double> snapped(rect);
    snapped.Align();
    return snapped;
}

// Converts through RectT::GetGLRect into the GLRect form that the texture's Draw takes.
GLRect ToGLRect(RectT<long> const& rect)
{
    GLRect out;
    rect.GetGLRect(out);
    return out;
}

void MakeCurrent(RCPtr<LRenderContextInfo> const& context)
{
    // A context that is not an LGLRenderContextInfo is skipped, and no error is reported.
    if (auto* const gl = dynamic_cast<LGLRenderContextInfo*>(context.Get()))
        gl->MakeCurrent();
}

// The cache step of a drawing compiled into a display list: a list cached for the source is
// replayed (true: the drawing is done); otherwise a new list is stored in the source's slot and
// begun, so that the drawing that follows is compiled into it.
template <class Cache, class Source>
bool ReplayOrBeginList(Cache& cache, Source const& source, bool dirty, RCPtr<LGLDisplayList>& compiling)
{
    // The slot is a reference into the cache, so the assignment below stores the new list there; a
    // non-null slot means a list is cached for this source under the dirty flag passed in.
    RCPtr<LGLDisplayList>& slot = cache.LookupPurgableObject(source, dirty);
    if (!!slot) {
        slot->DrawList(0, 1);
        return true;
    }
    // compiling keeps the list so that EndAndDrawList can close it after the geometry;
    // BeginList(0) opens its only list.
    slot = LGLDisplayList::Create(1);
    compiling = slot;
    compiling->BeginList(0);
    return false;
}

// Ends a list begun by ReplayOrBeginList and draws it once.
void EndAndDrawList(RCPtr<LGLDisplayList> const& compiling)
{
    // When a list was replayed or caching is off, compiling is null and the geometry was drawn
    // directly, so nothing is left to do.
    if (!compiling)
        return;
    compiling->EndList();
    compiling->DrawList(0, 1);
}

// An offscreen OpenGL context, or null.
LGLRenderContextInfo* AsOffscreenGL(LRenderContextInfo* context)
{
    auto* const gl = dynamic_cast<LGLRenderContextInfo*>(context);
    return gl && gl->IsOffscreen() ? gl : nullptr;
}

// Draws the bound texture's (s0, t0)-(s1, t1) onto the rectangle, corners in the order
// left-top, left-bottom, right-bottom, right-top; texturing is off again afterwards.
void DrawTexturedQuad(GLuint texture, RectT<double> const& to, float s0, float t0, float s1, float t1)
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // White with GL_MODULATE (set in SetupOpenGLContext) passes the texel colours through
    // unchanged.
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex2d(to.GetLeft(), to.GetTop());
    glTexCoord2f(s0, t1);
    glVertex2d(to.GetLeft(), to.GetBottom());
    glTexCoord2f(s1, t1);
    glVertex2d(to.GetRight(), to.GetBottom());
    glTexCoord2f(s1, t0);
    glVertex2d(to.GetRight(), to.GetTop());
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

}  // namespace

RCPtr<LGLRenderer> LGLRenderer::Create(RCPtr<LFontRenderer> const& fontRenderer, NativeWindow window)
{
    return RCPtr<LGLRenderer>(new LGLRenderer(fontRenderer, window));
}

// Every cache is built with its slot count. The purge clock starts here, so the first purge
// happens at the first outermost finish more than kPurgeIntervalMSecs after creation.
LGLRenderer::LGLRenderer(RCPtr<LFontRenderer> const& fontRenderer, NativeWindow window)
    : mFontRenderer(fontRenderer), mWindow(window), mLastPurgeTime(ApplicationMilliseconds()),
      mFillPolygonCache(kListCacheSlots), mPolygonOutlineCache(kListCacheSlots), mLineSegmentCache(kListCacheSlots),
      mPathCache(kListCacheSlots), mRectListCache(kListCacheSlots), mTextureCache(kTextureCacheSlots)
{}

LGLRenderer::~LGLRenderer() = default;

std::uint32_t LGLRenderer::ApplicationMilliseconds()
{
    LFrameworkApp* const app = GetTheApp();
    // Without an app, both readings are 0, so the elapsed time never exceeds the interval and no
    // purge happens.
    return app ? static_cast<std::uint32_t>(app->GetSystemTimeMSecs()) : 0;
}

// Text

TQResult LGLRenderer::GetFontHeight(ConstRCPtr<LFont> const& font, int& height, int& ascent, int& descent) const
{
    // A renderer made without a font renderer reports failure and leaves the outputs untouched.
    if (!mFontRenderer)
        return Result::Fail;
    return mFontRenderer->GetFontHeight(font, height, ascent, descent);
}

RectT<float> LGLRenderer::GetTextBoundingBox(StringT<> const& text, ConstRCPtr<LFont> const& font) const
{
    if (!mFontRenderer)
        return RectT<float>();
    return mFontRenderer->GetTextBoundingBox(text, font);
}

void LGLRenderer::DrawText(StringT<> const& text, ConstRCPtr<LFont> const& font, PointT<long> const& position,
                           ColorF const& color)
{
    if (!mFontRenderer || text.IsEmpty())
        return;
    SetColor(color);
    // The font renderer draws at the model-view origin, so the position is applied as a
    // translation and undone afterwards. Going through TranslateCoordinateSystem also keeps the
    // base origin in step while the text is drawn.
    PointT<double> const offset(static_cast<double>(position.x), static_cast<double>(position.y));
    TranslateCoordinateSystem(offset);
    RectT<float> bounds;
    // bounds receives the rendered extent, which this method discards.
    mFontRenderer->RenderText(text, font, 0, 0, bounds, kRenderAllFlags);
    TranslateCoordinateSystem(-offset);
}

// Contexts and frames

TQResult LGLRenderer::InitRenderContextInfo(RectT<long> const& viewport, NativeWindow window, bool offscreen,
                                            RCPtr<LRenderContextInfo>& out)
{
    // The first call passes a null share handle, and its native context becomes the one every
    // later context shares with.
    RCPtr<LGLRenderContextInfo> context = LGLRenderContextInfo::Create(viewport, window, offscreen, mSharedContext);
    if (!mSharedContext)
        mSharedContext = context->GetNativeContext();
    // The fixed state is set on whichever context is current after Create, which by this method's
    // contract is the new one.
    SetupOpenGLContext();
    out = context;
    // A context made in the middle of a frame must not take the frame's drawing.
    if (GetContextStackDepth() > 0)
        MakeCurrent(GetCurrentContext());
    return Result::OK;
}

void LGLRenderer::SetupOpenGLContext()
{
    glClearColor(0, 0, 0, 0);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_LIGHTING);
    glDisable(GL_DITHER);
    glDisable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    // Rows are byte-aligned, so pixel data of any width is read tightly packed when uploaded.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Fully transparent fragments are discarded.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 1.0f / 255.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Scissoring must stay on for SetClipRectangleInternal's glScissor calls to clip at all.
    glEnable(GL_SCISSOR_TEST);
}

TQResult LGLRenderer::SetViewport(RectT<long> const& viewport)
{
    LRenderer::SetViewport(viewport);
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.width),
               static_cast<GLsizei>(viewport.height));
    GLint actual[4] = {0, 0, 0, 0};
    // The viewport is read back, so the projection uses the size GL actually accepted, which GL
    // clamps to its maximum viewport dimensions.
    glGetIntegerv(GL_VIEWPORT, actual);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top 0 and bottom actual[3] flip y. For example, an 800x600 viewport maps (0,0) to the
    // top-left corner and (800,600) to the bottom-right.
    glOrtho(0, actual[2], actual[3], 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    return Result::OK;
}

TQResult LGLRenderer::RenderStart(RCPtr<LRenderContextInfo> const& context)
{
    // The base call comes first so that GetCurrentContext, read by ApplyStateClip, reports this
    // context.
    LRenderer::RenderStart(context);
    MakeCurrent(context);
    SetViewport(context->GetViewportRect());
    // A new context's scissor box is whatever its platform left; the state's clip decides.
    ApplyStateClip();
    glPushMatrix();
    return Result::OK;
}

TQResult LGLRenderer::RenderFinish(RCPtr<LRenderContextInfo> const& context)
{
    CheckGLError();
    glPopMatrix();
    // A null context takes the flush branch as well.
    if (!!context && !context->IsOffscreen()) {
        if (auto* const gl = dynamic_cast<LGLRenderContextInfo*>(context.Get()))
            gl->SwapBuffers();
        CheckGLError();
    } else {
        glFlush();
    }
    LRenderer::RenderFinish(context);
    // In a nested frame the base has already popped this context, so the outer one's GL context
    // and viewport are restored and its frame continues. Purging and release happen only after the
    // outermost frame.
    if (GetContextStackDepth() > 0) {
        RCPtr<LRenderContextInfo> const& outer = GetCurrentContext();
        MakeCurrent(outer);
        SetViewport(outer->GetViewportRect());
        return Result::OK;
    }
    std::uint32_t const now = ApplicationMilliseconds();
    // Unsigned subtraction keeps the elapsed time right across a wrap of the 32-bit clock. For
    // example, a last purge at 4294967000 and now 704 gives 1000.
    if (static_cast<std::uint32_t>(now - mLastPurgeTime) > kPurgeIntervalMSecs) {
        mLastPurgeTime = now;
        PurgeRenderGLCaches();
    }
    CGLNativeContext::ReleaseAfterFrame();
    return Result::OK;
}

void LGLRenderer::PurgeRenderGLCaches()
{
    mTextureCache.PurgeObjectsNotAccessedSinceMarkAndReset();
    // The four polyline caches share one type, so one loop covers them; the rectangle-list and
    // texture caches have their own types.
    for (PolylineCache* cache : {&mFillPolygonCache, &mPolygonOutlineCache, &mLineSegmentCache, &mPathCache})
        cache->PurgeObjectsNotAccessedSinceMarkAndReset();
    mRectListCache.PurgeObjectsNotAccessedSinceMarkAndReset();
}

// Clipping and translation

void LGLRenderer::SetClipRectangle(RectT<double> const& clip)
{
    LRenderer::SetClipRectangle(clip);
    // The scissor box follows the base state just updated.
    ApplyStateClip();
}

void LGLRenderer::ApplyStateClip()
{
    RectT<double> const& clip = GetClipRectangle();
    SetClipRectangleInternal(clip + GetOrigin());
}

void LGLRenderer::SetClipRectangleInternal(RectT<double> const& rect)
{
    RectT<long> const& viewport = GetCurrentContext()->GetViewportRect();
    double x = std::round(rect.GetLeft());
    // GL's scissor origin is the bottom-left corner. For example, with a viewport height of 600, a
    // rectangle at top 100 with height 50 has its bottom at 150, so y is 450.
    double y = static_cast<double>(viewport.height) - std::round(rect.GetBottom());
    double width = std::round(rect.width);
    double height = std::round(rect.height);
    // An edge past the left or bottom is clamped to 0 and the size shrinks by the overhang: x -20
    // with width 100 becomes x 0 with width 80.
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    if (width > 0 && height > 0) {
        // Beyond the viewport the box clips nothing more; bounding it keeps the unbounded
        // default clip inside GLsizei as the whole viewport.
        double const maxWidth = std::max<double>(static_cast<double>(viewport.width) - x, 1);
        double const maxHeight = std::max<double>(static_cast<double>(viewport.height) - y, 1);
        // Capping x and y at 1e9 keeps the GLint conversion in range.
        glScissor(static_cast<GLint>(std::min(x, 1e9)), static_cast<GLint>(std::min(y, 1e9)),
                  static_cast<GLsizei>(std::min(width, maxWidth)), static_cast<GLsizei>(std::min(height, maxHeight)));
    } else {
        // One pixel just right of the viewport: nothing is drawn.
        glScissor(static_cast<GLint>(viewport.width), 0, 1, 1);
    }
}

void LGLRenderer::TranslateCoordinateSystem(PointT<double> const& offset)
{
    LRenderer::TranslateCoordinateSystem(offset);
    // A zero offset skips the GL call, but the base origin is still updated above.
    if (offset.x != 0 || offset.y != 0)
        glTranslatef(static_cast<float>(offset.x), static_cast<float>(offset.y), 0);
}

// Lines and rectangles

void LGLRenderer::DrawLine(PointT<float> const& from, PointT<float> const& to, ColorF const& color, float lineWidth)
{
    glLineWidth(lineWidth);
    SetColor(color);
    glBegin(GL_LINES);
    glVertex2f(from.x, from.y);
    glVertex2f(to.x, to.y);
    glEnd();
}

void LGLRenderer::DrawRect(RectT<long> const& rect, ColorF const& color, float lineWidth)
{
    glLineWidth(lineWidth);
    SetColor(color);
    RectT<double> const r = Snapped(rect);
    // The closing vertex repeats the first so that the strip draws all four sides.
    glBegin(GL_LINE_STRIP);
    glVertex2d(r.GetLeft(), r.GetTop());
    glVertex2d(r.GetRight(), r.GetTop());
    glVertex2d(r.GetRight(), r.GetBottom());
    glVertex2d(r.GetLeft(), r.GetBottom());
    glVertex2d(r.GetLeft(), r.GetTop());
    glEnd();
}

void LGLRenderer::FillRect(RectT<long> const& rect, ColorF const& color, bool blend)
{
    // A blended fill draws a coloured quad with texturing off, and texturing stays off afterwards.
    if (blend) {
        SetColor(color);
        glDisable(GL_TEXTURE_2D);
        QuadLeftTopClockwise(Snapped(rect));
        return;
    }
    // glClear obeys only the scissor box and not the matrix. So the box is narrowed to the
    // rectangle moved by the origin, the buffer is cleared to the clear colour, and the state's
    // clip is applied again.
    SetClipRectangleInternal(RectT<double>(rect) + GetOrigin());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ApplyStateClip();
}

void LGLRenderer::DrawFilledRect(RectT<long> const& rect, ColorF const& fill, ColorF const& frame, float lineWidth)
{
    // The fill comes first so the frame lies on top; a part with zero alpha is skipped.
    if (fill.a > 0)
        FillRect(rect, fill, true);
    if (frame.a > 0)
        DrawRect(rect, frame, lineWidth);
}

void LGLRenderer::FillRects(ColorRectListT<float> const& rects, PointT<double> const& offset, bool useCache)
{
    glPushMatrix();
    // The translation is applied before any list begins, so it is not compiled into the list, and
    // a cached list replays correctly at a new offset.
    glTranslatef(static_cast<float>(offset.x), static_cast<float>(offset.y), 0);
    RCPtr<LGLDisplayList> compiling;
    if (useCache) {
        // GetAndClearIsDirty clears the flag, so the next cached call with unchanged rectangles
        // replays the list.
        if (ReplayOrBeginList(mRectListCache, rects, rects.GetAndClearIsDirty(), compiling)) {
            glPopMatrix();
            return;
        }
    } else {
        // An uncached draw drops any cached list, so a later cached draw compiles afresh instead
        // of replaying stale geometry.
        mRectListCache.PurgeObject(rects);
    }
    // Runs from the last index down: with 3 rectangles the order is 2, 1, 0, so index 0 ends up on
    // top.
    for (unsigned long i = rects.GetCount(); i-- > 0;)
        FillRect(RectT<long>(rects.GetRectScaled(i)), rects.GetColor(i), true);
    EndAndDrawList(compiling);
    glPopMatrix();
}

// Polylines

template <class Geometry>
void LGLRenderer::DrawPolylineCached(PolylineOperation const& operation, PolylineT<float> const& polyline,
                                     ColorF const& color, PointT<float> const& offset, SizeT<float> const& scale,
                                     bool useCache, Geometry const& geometry)
{
    glPushMatrix();
    glTranslatef(offset.x, offset.y, 0);
    glScalef(scale.width, scale.height, 1);
    SetColor(color);
    // The translation, scale and colour are set before any list begins, so a replayed list uses
    // the offset, scale and colour of the current call. Only the outline leaves texturing as it
    // was.
    if (operation.disablesTexturing)
        glDisable(GL_TEXTURE_2D);
    RCPtr<LGLDisplayList> compiling;
    if (useCache) {
        // Whichever polygon operation sees the change first clears the flag, so it drops the
        // other one's list too.
        bool const dirty = polyline.GetAndClearIsDirty();
        if (dirty && operation.partner)
            operation.partner->PurgeObject(polyline);
        if (ReplayOrBeginList(operation.cache, polyline, dirty, compiling)) {
            glPopMatrix();
            return;
        }
    } else {
        operation.cache.PurgeObject(polyline);
        if (operation.partner)
            operation.partner->PurgeObject(polyline);
    }
    // Draws directly, or into the list opened by ReplayOrBeginList.
    geometry();
    EndAndDrawList(compiling);
    glPopMatrix();
}

namespace {

void DrawVertexArray(PolylineT<float> const& polyline, GLenum mode)
{
    glLineWidth(polyline.GetLineWidth());
    // The line width set above is still applied, or compiled, for an empty polyline; no points
    // means nothing is drawn.
    if (polyline.GetPointCount() == 0)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    // When a list is being compiled, GL reads the client array at compile time, so the list keeps
    // its own copy of the points.
    glVertexPointer(2, GL_FLOAT, 0, polyline.GetData());
    glDrawArrays(mode, 0, static_cast<GLsizei>(polyline.GetPointCount()));
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace

void LGLRenderer::DrawLineSegments(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                                   SizeT<float> const& scale, bool useCache)
{
    // No partner: line segments and paths share no slot with another cache.
    DrawPolylineCached({mLineSegmentCache, nullptr, true}, polyline, color, offset, scale, useCache,
                       [&] { DrawVertexArray(polyline, GL_LINES); });
}

void LGLRenderer::DrawPath(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                           SizeT<float> const& scale, bool useCache)
{
    DrawPolylineCached({mPathCache, nullptr, true}, polyline, color, offset, scale, useCache,
                       [&] { DrawVertexArray(polyline, GL_LINE_STRIP); });
}

void LGLRenderer::DrawPolygon(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                              SizeT<float> const& scale, bool useCache)
{
    // The width is set outside the list, so each call, replay included, uses the polyline's
    // current line width.
    glLineWidth(polyline.GetLineWidth());
    DrawPolylineCached({mPolygonOutlineCache, &mFillPolygonCache, false}, polyline, color, offset, scale, useCache,
                       [&] {
                           // The strip joins the points in order; nothing is added to join the
                           // last point back to the first.
                           glBegin(GL_LINE_STRIP);
                           for (unsigned long i = 0; i < polyline.GetPointCount(); ++i)
                               glVertex2f(polyline.GetPoint(i).x, polyline.GetPoint(i).y);
                           glEnd();
                       });
}

void LGLRenderer::FillPolygon(PolylineT<float> const& polyline, ColorF const& color, PointT<float> const& offset,
                              SizeT<float> const& scale, bool useCache)
{
    DrawPolylineCached({mFillPolygonCache, &mPolygonOutlineCache, true}, polyline, color, offset, scale, useCache,
                       [&] { CGLPolygon().Draw(polyline); });
}

// Bitmaps and contexts

void LGLRenderer::DrawBitmap(ConstRCPtr<LBitmap> const& bitmap, RectT<long> const& destination,
                             LBitmap::ResizeType resizeType)
{
    if (!bitmap)
        TQ_CHECK_RESULT(Result::InvalidArgument);
    RectT<long> const source = bitmap->GetRectInParent();
    // Passing false means a cached texture is reused while it is valid, and recreated only when
    // the slot is empty or invalid.
    RCPtr<LGLTexture>& slot = mTextureCache.LookupPurgableObject(bitmap, false);
    if (!slot || !slot->IsValid())
        slot = LGLTexture::Create(bitmap);
    RCPtr<LGLTexture> const texture = slot;
    glColor4f(1, 1, 1, 1);
    // At equal sizes a stretch draws one to one, so tile and centre reduce to it: a 32x32 bitmap
    // into a 32x32 destination is drawn once.
    if (destination.GetSize() == source.GetSize())
        resizeType = LBitmap::RESIZE_STRETCH;
    // The source is the bitmap's rectangle within its parent image, which the texture covers.
    GLRect const from = ToGLRect(source);
    switch (resizeType) {
    case LBitmap::RESIZE_STRETCH: texture->Draw(from, ToGLRect(destination)); break;
    case LBitmap::RESIZE_TILE:
        // An empty bitmap would never advance.
        if (source.width <= 0 || source.height <= 0)
            break;
        // Tiles are always full bitmap size, starting at the top-left corner. With a destination
        // width of 100 and a bitmap width of 30, tiles start at 0, 30, 60 and 90, and the last one
        // reaches 120.
        for (long x = destination.GetLeft(); x < destination.GetRight(); x += source.width)
            for (long y = destination.GetTop(); y < destination.GetBottom(); y += source.height)
                texture->Draw(from, ToGLRect(RectT<long>(x, y, source.width, source.height)));
        break;
    case LBitmap::RESIZE_CENTER: {
        // Integer halving: a destination width of 100 and a bitmap width of 31 give an offset of
        // 34. A larger bitmap gets a negative offset and overhangs both sides.
        long const x = destination.GetLeft() + (destination.width - source.width) / 2;
        long const y = destination.GetTop() + (destination.height - source.height) / 2;
        texture->Draw(from, ToGLRect(RectT<long>(x, y, source.width, source.height)));
        break;
    }
    default: TQ_THROW(LogicError, "Invalid ResizeType passed to DrawBitmap!");
    }
}

TQResult LGLRenderer::CopyFromRenderContext(ConstRCPtr<LRenderContextInfo> const& source,
                                            PointT<long> const& destination, RectT<long> const& sourceRect)
{
    // AsOffscreenGL takes a non-const pointer, but the result here is only read.
    LGLRenderContextInfo const* const gl = AsOffscreenGL(const_cast<LRenderContextInfo*>(source.Get()));
    if (!gl)
        return Result::InvalidArgument;
    // The texture's rows run bottom-up.
    RectT<long> const& viewport = gl->GetViewportRect();
    float const width = static_cast<float>(viewport.width);
    float const height = static_cast<float>(viewport.height);
    // With an 800x600 viewport and a source at x 100, y 100, height 200: s0 is 0.125, t0 is
    // 500/600 and t1 is 300/600.
    float const s0 = static_cast<float>(sourceRect.x) / width;
    float const s1 = static_cast<float>(sourceRect.GetRight()) / width;
    float const t0 = static_cast<float>(viewport.height - sourceRect.y) / height;
    float const t1 = static_cast<float>(viewport.height - sourceRect.y - sourceRect.height) / height;
    RectT<double> const to(static_cast<double>(destination.x), static_cast<double>(destination.y),
                           static_cast<double>(sourceRect.width), static_cast<double>(sourceRect.height));
    DrawTexturedQuad(gl->GetCurrentTextureID(), to, s0, t0, s1, t1);
    return Result::OK;
}

TQResult LGLRenderer::ShiftRenderContextContent(RCPtr<LRenderContextInfo> const& context, PointT<long> const& offset)
{
    LGLRenderContextInfo* const gl = AsOffscreenGL(context.Get());
    if (!gl)
        return Result::InvalidArgument;
    // RenderStart makes the offscreen context current and starts a frame on it; the RenderFinish
    // below ends that frame and restores any outer context.
    RenderStart(context);
    RectT<double> const viewport(gl->GetViewportRect());
    // The clip is widened to the whole viewport before SwapTextures, whose clear is bounded by the
    // scissor box in force.
    PushClip(viewport, viewport, nullptr, false);
    // The ID is read before the swap: afterwards this texture is the spare one, still holding the
    // old content, while the new current one is cleared.
    GLuint const content = gl->GetCurrentTextureID();
    gl->SwapTextures();
    // The content replaces what lies below it, transparent pixels included.
    glBlendFunc(GL_ONE, GL_ZERO);
    RectT<double> const to(static_cast<double>(offset.x), static_cast<double>(offset.y), viewport.width,
                           viewport.height);
    // The full texture is drawn with t running from 1 at the top to 0 at the bottom, matching its
    // bottom-up rows.
    DrawTexturedQuad(content, to, 0, 1, 1, 0);
    // Restores the blend function that SetupOpenGLContext set.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    PopClip();
    RenderFinish(context);
    return Result::OK;
}

}  // namespace TQ
