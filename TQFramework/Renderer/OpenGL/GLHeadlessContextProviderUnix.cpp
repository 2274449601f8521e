/*
 * Makes OpenGL contexts with no display server through EGL on Mesa's surfaceless platform.
 * OpenSurfacelessDisplay opens and initialises the display. CreateHeadlessGLContextProvider picks
 * one RGBA8 config with a 16-bit depth buffer and gives the display and config to the provider.
 * The provider makes a CEGLContext per request and ignores the window and offscreen flags. Every
 * context is bound with no surface, and all of them share the one display.
 */
#include "TQFramework/Renderer/OpenGL/GLHeadlessContextProvider.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace TQ {

namespace {

class CEGLContext : public CGLNativeContext {
public:
    CEGLContext(EGLDisplay display, EGLContext context) : mDisplay(display), mContext(context) {}
    ~CEGLContext() override
    {
        // If this thread still has the context current, it is released first, so the thread is not
        // left bound to a destroyed context.
        if (eglGetCurrentContext() == mContext)
            eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(mDisplay, mContext);
    }

    // There is nothing to present; true lets callers treat the swap as done.
    bool SwapBuffers() override { return true; }
    GLNativeHandle GetHandle() const override { return mContext; }
    // False makes LGLRenderContextInfo::HasOwnBuffers true for window contexts too, so every
    // context draws into framebuffer objects.
    bool KeepsBackBuffer() const override { return false; }

protected:
    bool DoMakeCurrent() override
    {
        // No draw or read surface is bound, so the default framebuffer cannot be drawn to.
        return eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, mContext) == EGL_TRUE;
    }

private:
    EGLDisplay mDisplay;
    EGLContext mContext;
};

class CEGLContextProvider : public CGLContextProvider {
public:
    CEGLContextProvider(EGLDisplay display, EGLConfig config) : mDisplay(display), mConfig(config) {}

    // The display stays initialised for the life of the process: contexts of other providers'
    // objects may still reference it while static destructors run.
    std::unique_ptr<CGLNativeContext> CreateContext(NativeWindow, bool, GLNativeHandle shareContext) override
    {
        // The bound API is per-thread EGL state and is set before each creation, so the context is
        // desktop OpenGL rather than EGL's default, OpenGL ES.
        eglBindAPI(EGL_OPENGL_API);
        // An empty attribute list takes the default version and flags.
        EGLint const attributes[] = {EGL_NONE};
        EGLContext const context =
            eglCreateContext(mDisplay, mConfig, shareContext ? shareContext : EGL_NO_CONTEXT, attributes);
        if (context == EGL_NO_CONTEXT)
            return nullptr;
        return std::make_unique<CEGLContext>(mDisplay, context);
    }

    // EGL resolves both core and extension names here; unknown names give null.
    void* GetProcAddress(char const* name) override { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

private:
    EGLDisplay mDisplay;
    EGLConfig mConfig;
};

EGLDisplay OpenSurfacelessDisplay()
{
    // The platform-display call is looked up at run time; when the library lacks it, no provider
    // is made.
    auto const getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return EGL_NO_DISPLAY;
    EGLDisplay const display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // A null display and a failed initialisation both give EGL_NO_DISPLAY; the version numbers are
    // not requested.
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return EGL_NO_DISPLAY;
    return display;
}

}  // namespace

std::unique_ptr<CGLContextProvider> CreateHeadlessGLContextProvider()
{
    EGLDisplay const display = OpenSurfacelessDisplay();
    if (display == EGL_NO_DISPLAY)
        return nullptr;
    // Desktop GL with 8 bits per colour channel and alpha plus 16-bit depth; the pbuffer bit only
    // filters configs, since no surface is ever made.
    EGLint const attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 16,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Only the first matching config is taken; a count of 0 means none matched.
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1)
        return nullptr;
    return std::make_unique<CEGLContextProvider>(display, config);
}

}  // namespace TQ
