/*
 * Wraps one native context from the provider. When the context is offscreen or does not keep its
 * back buffer, it also holds a framebuffer object at the viewport size with two colour textures
 * and a 16-bit depth renderbuffer. MakeCurrent binds that framebuffer and rebuilds it when the
 * viewport size changes. SwapBuffers blits it to the window. SwapTextures alternates the colour
 * attachment for offscreen readers. A process-wide check set through SetFramebufferCheck can
 * replace the GL completeness query.
 */
#include "TQFramework/Renderer/OpenGL/GLRenderContextInfo.h"

#include <utility>

#include "TQFramework/Renderer/OpenGL/GLError.h"
#include "TQFramework/Renderer/OpenGL/GLFramebufferFunctions.h"

namespace TQ {

namespace {

// Both sides at least this large and still refused: the context gives up its buffers.
constexpr long kLargestRetriedSide = 64;

LGLRenderContextInfo::FramebufferCheck& FramebufferCheckOverride()
{
    static LGLRenderContextInfo::FramebufferCheck check;
    return check;
}

bool IsFramebufferComplete(long width, long height)
{
    // A set check takes over the GL query entirely, so it alone decides which sizes are accepted.
    if (FramebufferCheckOverride())
        return FramebufferCheckOverride()(width, height);
    // The query applies to the framebuffer currently bound, which TryGLBuffers has just bound.
    return GetGLFramebufferFunctions().CheckFramebufferStatus(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
}

GLuint MakeColorTexture(long width, long height)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
    // Storage is allocated without data, so the contents are undefined until drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    // Unbinding keeps later texture calls from changing this texture.
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace

long NextPowerOfTwo(long n)
{
    // Negative gives 0; otherwise the smallest power of two not below n: 0 gives 1, 5 gives 8, 8
    // stays 8.
    if (n < 0)
        return 0;
    long power = 1;
    while (power < n)
        power *= 2;
    return power;
}

RCPtr<LGLRenderContextInfo> LGLRenderContextInfo::Create(RectT<long> const& viewport, NativeWindow window,
                                                         bool offscreen, GLNativeHandle shareContext)
{
    return RCPtr<LGLRenderContextInfo>(new LGLRenderContextInfo(viewport, window, offscreen, shareContext));
}

void LGLRenderContextInfo::SetFramebufferCheck(FramebufferCheck check)
{
    FramebufferCheckOverride() = std::move(check);
}

LGLRenderContextInfo::LGLRenderContextInfo(RectT<long> const& viewport, NativeWindow window, bool offscreen,
                                           GLNativeHandle shareContext)
    : LRenderContextInfo(viewport, window, offscreen)
{
    // Without a context the object stays usable but draws nothing: MakeCurrent and SwapBuffers
    // just return true.
    mContext = CGLContextProvider::Get().CreateContext(window, offscreen, shareContext);
    if (!mContext)
        return;
    // The context must be current before buffers are made and before the viewport limit is
    // queried.
    mContext->MakeCurrent();
    if (HasOwnBuffers())
        CreateGLBuffers();
    GLint dims[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    CheckGLError();
    mMaxOffscreenSize = SizeT<long>(dims[0], dims[1]);
}

LGLRenderContextInfo::~LGLRenderContextInfo()
{
    if (!mContext)
        return;
    // GL names are deleted in whichever context is current, so this context is made current for
    // the deletion and the previous one restored after.
    CGLNativeContext* const previous = CGLNativeContext::GetCurrent();
    mContext->MakeCurrent();
    DeleteGLBuffers();
    // When the previous context was this one, nothing is restored, since it is destroyed next.
    if (previous && previous != mContext.get())
        previous->MakeCurrent();
    mContext.reset();
}

bool LGLRenderContextInfo::HasOwnBuffers() const
{
    // Window contexts that keep their back buffer draw into it directly; all others draw into
    // their own buffers.
    return mContext && (IsOffscreen() || !mContext->KeepsBackBuffer());
}

bool LGLRenderContextInfo::MakeCurrent()
{
    if (!mContext)
        return true;
    mContext->MakeCurrent();
    // Binding comes first; the size check below may then replace the framebuffer.
    BindFramebuffer();
    RectT<long> const& viewport = GetViewportRect();
    // A viewport going from 800x600 to 1024x600 deletes and recreates the buffers; DeleteGLBuffers
    // binds 0, so the new framebuffer is bound again.
    if (HasOwnBuffers() && (mBufferWidth != viewport.width || mBufferHeight != viewport.height)) {
        DeleteGLBuffers();
        CreateGLBuffers();
        BindFramebuffer();
    }
    if (!IsOffscreen())
        mContext->Update();
    return true;
}

bool LGLRenderContextInfo::SwapBuffers()
{
    if (IsOffscreen() || !mContext)
        return true;
    // mFramebuffer is 0 when own buffers are not used or could not be made, and the swap then
    // presents the back buffer as it is.
    if (mFramebuffer != 0)
        CopyOwnBufferToBackBuffer();
    return mContext->SwapBuffers();
}

GLuint LGLRenderContextInfo::GetCurrentTextureID() const
{
    return IsOffscreen() ? mCurrentTexture : 0;
}

void LGLRenderContextInfo::SwapTextures()
{
    if (!IsOffscreen() || mFramebuffer == 0)
        return;
    // The texture last drawn becomes the spare and stays readable, while drawing goes to the other
    // one, which is cleared.
    std::swap(mCurrentTexture, mSpareTexture);
    GetGLFramebufferFunctions().FramebufferTexture2D(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D,
                                                     mCurrentTexture, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

GLNativeHandle LGLRenderContextInfo::GetNativeContext() const
{
    return mContext ? mContext->GetHandle() : nullptr;
}

void LGLRenderContextInfo::BindFramebuffer() const
{
    GLFramebufferFunctions const& fbo = GetGLFramebufferFunctions();
    // The bind is skipped while the entry point has not been found.
    if (fbo.BindFramebuffer)
        fbo.BindFramebuffer(GL_FRAMEBUFFER_EXT, mFramebuffer);
}

void LGLRenderContextInfo::CreateGLBuffers()
{
    RectT<long> const& viewport = GetViewportRect();
    long width = viewport.width;
    long height = viewport.height;
    // Each refused size grows its shorter side: 10x20 refused gives 16x20, then 32x20, 32x32,
    // 32x64, 64x64, and a refusal there stops the loop.
    while (!TryGLBuffers(width, height)) {
        DeleteGLBuffers();
        // Breaking here leaves no buffers (they were just deleted), so mFramebuffer is 0.
        if (width >= kLargestRetriedSide && height >= kLargestRetriedSide)
            break;
        if (width < height)
            width = NextPowerOfTwo(width + 1);
        else
            height = NextPowerOfTwo(height + 1);
    }
    // The viewport size is recorded even when a larger size was used, so MakeCurrent does not
    // rebuild on every call, and the blit copies only the viewport area.
    mBufferWidth = viewport.width;
    mBufferHeight = viewport.height;
}

bool LGLRenderContextInfo::TryGLBuffers(long width, long height)
{
    GLFramebufferFunctions const& fbo = GetGLFramebufferFunctions();
    if (!fbo.IsComplete())
        return false;
    fbo.GenFramebuffers(1, &mFramebuffer);
    fbo.BindFramebuffer(GL_FRAMEBUFFER_EXT, mFramebuffer);
    mCurrentTexture = MakeColorTexture(width, height);
    fbo.FramebufferTexture2D(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, mCurrentTexture, 0);
    // The spare texture matches the attached one and stays unattached until SwapTextures.
    mSpareTexture = MakeColorTexture(width, height);
    fbo.GenRenderbuffers(1, &mDepthBuffer);
    fbo.BindRenderbuffer(GL_RENDERBUFFER_EXT, mDepthBuffer);
    fbo.RenderbufferStorage(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT16, static_cast<GLsizei>(width),
                            static_cast<GLsizei>(height));
    fbo.FramebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, mDepthBuffer);
    // Pending errors are drained, so the completeness check alone decides success.
    CheckGLError();
    return IsFramebufferComplete(width, height);
}

void LGLRenderContextInfo::DeleteGLBuffers()
{
    GLFramebufferFunctions const& fbo = GetGLFramebufferFunctions();
    // Each name is zeroed after deletion, so a repeated call deletes nothing twice.
    for (GLuint* texture : {&mCurrentTexture, &mSpareTexture}) {
        if (*texture != 0)
            glDeleteTextures(1, texture);
        *texture = 0;
    }
    if (mFramebuffer != 0) {
        fbo.BindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
        fbo.DeleteFramebuffers(1, &mFramebuffer);
    }
    mFramebuffer = 0;
    if (mDepthBuffer != 0)
        fbo.DeleteRenderbuffers(1, &mDepthBuffer);
    mDepthBuffer = 0;
}

void LGLRenderContextInfo::CopyOwnBufferToBackBuffer() const
{
    GLFramebufferFunctions const& fbo = GetGLFramebufferFunctions();
    GLint const width = static_cast<GLint>(mBufferWidth);
    GLint const height = static_cast<GLint>(mBufferHeight);
    // The read side is the own framebuffer and the draw side is the window's default framebuffer.
    fbo.BindFramebuffer(GL_READ_FRAMEBUFFER_EXT, mFramebuffer);
    fbo.BindFramebuffer(GL_DRAW_FRAMEBUFFER_EXT, 0);
    // A blit is cut by the scissor box; the whole buffer is presented.
    glPushAttrib(GL_SCISSOR_BIT);
    glDisable(GL_SCISSOR_TEST);
    // The same rectangle on both sides with nearest filtering gives a one-to-one copy.
    fbo.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glPopAttrib();
    // The own framebuffer is rebound for reading and drawing, so the next frame draws into it.
    fbo.BindFramebuffer(GL_FRAMEBUFFER_EXT, mFramebuffer);
    CheckGLError();
}

}  // namespace TQ
