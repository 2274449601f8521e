// The OpenGL render context: one native context (GLContextProvider.h) and what it draws into.
//
// A window context draws into its window. Where the platform's window does not keep its back
// buffer across swaps, it draws into a window-sized framebuffer of its own instead, copied to
// the back buffer before each swap, so that a paint of only the dirty region leaves the rest
// of the window as it was.
//
// An offscreen context draws into a framebuffer object with two colour textures (GL_RGBA, the
// current one attached) and a 16-bit depth buffer, made for the viewport's size. When the
// implementation refuses that size, the smaller side (the height on a tie) is grown to the next
// power of two above it and the buffers tried again, until both sides reach 64; then the
// context is left without buffers. A changed viewport makes new buffers at the next
// MakeCurrent.
//
// Contexts made with a share context share lists and textures with it; framebuffers are never
// shared, so a context deletes its own with its own context current. Failures of the platform
// are not thrown: the context stays usable as far as its native context exists. User-interface
// thread only.
#pragma once

#include <functional>
#include <memory>

#include "TQFramework/Renderer/OpenGL/GLContextProvider.h"
#include "TQFramework/Renderer/OpenGL/GLIncludes.h"
#include "TQFramework/Renderer/RenderContextInfo.h"

namespace TQ {

class LGLRenderContextInfo : public LRenderContextInfo {
public:
    // Whether the implementation accepts a framebuffer of the size (glCheckFramebufferStatus).
    using FramebufferCheck = std::function<bool(long width, long height)>;

    static RCPtr<LGLRenderContextInfo> Create(RectT<long> const& viewport, NativeWindow window, bool offscreen,
                                              GLNativeHandle shareContext);

    // Makes the native context current and binds what the context draws into, first making
    // new buffers when the viewport's size changed. True even when the platform refused (its
    // failure is only reported to its own error state).
    virtual bool MakeCurrent();
    // Presents a window's back buffer; nothing for an offscreen context.
    virtual bool SwapBuffers();
    // The colour texture drawn into; 0 for a window context.
    virtual GLuint GetCurrentTextureID() const;
    // Exchanges the two colour textures of an offscreen context, attaches the new current one
    // and clears it (colour and depth, inside the scissor box in force).
    virtual void SwapTextures();
    SizeT<long> GetMaxOffscreenSurfaceSize() const override { return mMaxOffscreenSize; }
    virtual GLNativeHandle GetNativeContext() const;

    // The viewport size the buffers were last made for, and the framebuffer (0: none).
    SizeT<long> GetBufferSize() const { return SizeT<long>(mBufferWidth, mBufferHeight); }
    GLuint GetFramebuffer() const { return mFramebuffer; }

    // Replaces the framebuffer completeness check (tests); an empty function restores GL's.
    static void SetFramebufferCheck(FramebufferCheck check);

protected:
    LGLRenderContextInfo(RectT<long> const& viewport, NativeWindow window, bool offscreen, GLNativeHandle shareContext);
    // Deletes the buffers with this context current, then makes the previous one current again.
    ~LGLRenderContextInfo() override;

private:
    bool HasOwnBuffers() const;
    void CreateGLBuffers();
    bool TryGLBuffers(long width, long height);
    void DeleteGLBuffers();
    void BindFramebuffer() const;
    void CopyOwnBufferToBackBuffer() const;

    SizeT<long> mMaxOffscreenSize;
    std::unique_ptr<CGLNativeContext> mContext;
    long mBufferWidth = 0;
    long mBufferHeight = 0;
    GLuint mFramebuffer = 0;
    GLuint mDepthBuffer = 0;
    GLuint mCurrentTexture = 0;
    GLuint mSpareTexture = 0;
};

// The smallest power of two not below n for n of 1 or more; 1 for 0; 0 for a negative n.
long NextPowerOfTwo(long n);

}  // namespace TQ
