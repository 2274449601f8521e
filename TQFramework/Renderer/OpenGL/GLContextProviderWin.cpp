// The program's contexts on Windows: WGL on the window's device context (the platform window
// handed to the renderer is the HWND). An offscreen context is made current on a hidden
// 1 x 1 window of its own, as WGL needs a device context.
//
// The pixel format is chosen once, for the first window (or hidden window) a context is made
// for: the one ChoosePixelFormat gives for a double-buffered RGBA window format that copies on
// swap, tried on a hidden probe window; when that format does not both double-buffer and copy
// on swap, the driver's first WGL_ARB_pixel_format format that does replaces it, unless it is a
// generic one (WGLPixelFormat.h). Every context's device context is then given that format.
// Each failing step shows its error box (WGLErrorBox.h; the probe window none) and throws a
// runtime error.
//
// Contexts are current only while a frame is drawn (and while contexts are made): the render
// pass releases them from the thread after the outermost frame. A window's back buffer is kept
// across swaps only by a double-buffered format that copies on swap; otherwise the render
// context keeps its content in a framebuffer of its own.
#include "TQFramework/Renderer/OpenGL/GLContextProviderWin.h"

#include <GL/wglext.h>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Renderer/OpenGL/GLContextProvider.h"
#include "TQFramework/Renderer/OpenGL/WGLErrorBox.h"
#include "TQFramework/Renderer/OpenGL/WGLPixelFormat.h"

namespace TQ {

namespace {

constexpr int kARBFormatsAsked = 64;

struct PixelFormat {
    int index = 0;
    PIXELFORMATDESCRIPTOR descriptor{};
    WGLPixelFormat::Buffering buffering;
};

PIXELFORMATDESCRIPTOR RequestedDescriptor()
{
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = WGLPixelFormat::kRequestedFlags;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = 32;
    return descriptor;
}

// What SetPixelFormat is given for a context's device context: only size and version.
PIXELFORMATDESCRIPTOR BareDescriptor()
{
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    return descriptor;
}

// A hidden 1 x 1 window and its device context; invalid when the window could not be made.
class HiddenWindow {
public:
    HiddenWindow()
        : mWindow(CreateWindowExW(0, L"STATIC", L"", WS_POPUPWINDOW, 0, 0, 1, 1, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr)),
          mDC(mWindow ? ::GetDC(mWindow) : nullptr)
    {}
    ~HiddenWindow()
    {
        if (mDC)
            ReleaseDC(mWindow, mDC);
        if (mWindow)
            DestroyWindow(mWindow);
    }
    HiddenWindow(HiddenWindow const&) = delete;
    HiddenWindow& operator=(HiddenWindow const&) = delete;

    bool IsValid() const { return mDC != nullptr; }
    HDC GetDC() const { return mDC; }

private:
    HWND mWindow;
    HDC mDC;
};

// A window's device context, released unless handed on.
class WindowDC {
public:
    explicit WindowDC(HWND window) : mWindow(window), mDC(::GetDC(window)) {}
    ~WindowDC()
    {
        if (mDC)
            ReleaseDC(mWindow, mDC);
    }
    WindowDC(WindowDC const&) = delete;
    WindowDC& operator=(WindowDC const&) = delete;

    HDC Get() const { return mDC; }
    HDC Release() { return std::exchange(mDC, nullptr); }

private:
    HWND mWindow;
    HDC mDC;
};

// A context used only while choosing: released from the thread and deleted at the end.
class ScopedContext {
public:
    explicit ScopedContext(HGLRC context) : mContext(context) {}
    ~ScopedContext()
    {
        if (!mContext)
            return;
        if (wglGetCurrentContext() == mContext)
            wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(mContext);
    }
    ScopedContext(ScopedContext const&) = delete;
    ScopedContext& operator=(ScopedContext const&) = delete;

    HGLRC Get() const { return mContext; }

private:
    HGLRC mContext;
};

// The driver's first format that double-buffers and copies on swap, set on the window's device
// context; the chosen format stays when the driver has none, or none that may be taken.
void TryARBFormat(HDC windowDC, PixelFormat& chosen)
{
    if (!WGL::IsWGLExtensionSupported(windowDC, "WGL_ARB_pixel_format"))
        return;
    auto const choose = reinterpret_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(
        reinterpret_cast<void*>(wglGetProcAddress("wglChoosePixelFormatARB")));
    if (!choose)
        return;
    int const attributes[] = {
        WGL_DRAW_TO_WINDOW_ARB, 1, WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB, WGL_DOUBLE_BUFFER_ARB, 1, WGL_SWAP_METHOD_ARB,
        WGL_SWAP_COPY_ARB,      0};
    int formats[kARBFormatsAsked] = {};
    UINT count = 0;
    if (!choose(windowDC, attributes, nullptr, kARBFormatsAsked, formats, &count) || count == 0)
        return;
    PixelFormat candidate;
    candidate.index = formats[0];
    DescribePixelFormat(windowDC, candidate.index, sizeof candidate.descriptor, &candidate.descriptor);
    candidate.descriptor.dwFlags = WGLPixelFormat::ARBCandidateFlags(candidate.index, candidate.descriptor.dwFlags);
    if (!WGLPixelFormat::IsUsableARBFormat(candidate.descriptor.dwFlags))
        return;
    if (!SetPixelFormat(windowDC, candidate.index, &candidate.descriptor)) {
        WGL::ShowStepErrorBox("GL_ERROR_MESSAGE_SET_PIXEL_FORMAT");
        TQ_THROW_NO_MESSAGE(RuntimeError);
    }
    ScopedContext const check(wglCreateContext(windowDC));
    if (!check.Get())
        return;
    candidate.buffering = WGLPixelFormat::OfARBFormat(candidate.descriptor.dwFlags);
    chosen = candidate;
}

PixelFormat ChoosePixelFormatFor(HDC windowDC)
{
    PIXELFORMATDESCRIPTOR const requested = RequestedDescriptor();
    PixelFormat chosen;
    chosen.index = ChoosePixelFormat(windowDC, &requested);
    if (chosen.index == 0) {
        WGL::ShowStepErrorBox("GL_ERROR_MESSAGE_CHOOSE_PIXEL_FORMAT");
        TQ_THROW_NO_MESSAGE(RuntimeError);
    }
    HiddenWindow const probe;
    if (!probe.IsValid())
        TQ_THROW_NO_MESSAGE(RuntimeError);
    if (!SetPixelFormat(probe.GetDC(), chosen.index, &requested)) {
        WGL::ShowStepErrorBox("GL_ERROR_MESSAGE_SET_PIXEL_FORMAT");
        TQ_THROW_NO_MESSAGE(RuntimeError);
    }
    ScopedContext const context(wglCreateContext(probe.GetDC()));
    if (!context.Get()) {
        WGL::ShowStepErrorBox("GL_ERROR_MESSAGE_CREATE_CONTEXT");
        TQ_THROW_NO_MESSAGE(RuntimeError);
    }
    DescribePixelFormat(probe.GetDC(), chosen.index, sizeof chosen.descriptor, &chosen.descriptor);
    chosen.buffering = WGLPixelFormat::OfChosenFormat(chosen.descriptor.dwFlags);
    // The extension list and the ARB entry points are answered only with a context current.
    wglMakeCurrent(probe.GetDC(), context.Get());
    if (WGLPixelFormat::NeedsARBFormat(chosen.buffering))
        TryARBFormat(windowDC, chosen);
    wglMakeCurrent(nullptr, nullptr);
    return chosen;
}

class CWGLContext : public CGLNativeContext {
public:
    CWGLContext(HWND window, HDC dc, HGLRC context, std::unique_ptr<HiddenWindow> hidden,
                WGLPixelFormat::Buffering buffering)
        : mWindow(window), mDC(dc), mContext(context), mHidden(std::move(hidden)), mBuffering(buffering)
    {}
    ~CWGLContext() override
    {
        if (wglGetCurrentContext() == mContext)
            wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(mContext);
        if (mWindow)
            ReleaseDC(mWindow, mDC);
    }

    bool SwapBuffers() override
    {
        if (mHidden)
            return true;
        if (!mBuffering.doubleBuffered) {
            glFlush();
            return true;
        }
        return wglSwapLayerBuffers(mDC, WGL_SWAP_MAIN_PLANE) != FALSE;
    }
    GLNativeHandle GetHandle() const override { return mContext; }
    bool KeepsBackBuffer() const override { return mBuffering.doubleBuffered && mBuffering.swapCopies; }

protected:
    bool DoMakeCurrent() override { return wglMakeCurrent(mDC, mContext) != FALSE; }
    bool DoReleaseAfterFrame() override
    {
        wglMakeCurrent(nullptr, nullptr);
        return true;
    }

private:
    HWND mWindow;
    HDC mDC;
    HGLRC mContext;
    std::unique_ptr<HiddenWindow> mHidden;
    WGLPixelFormat::Buffering mBuffering;
};

class CWGLContextProvider : public CGLContextProvider {
public:
    std::unique_ptr<CGLNativeContext> CreateContext(NativeWindow window, bool offscreen,
                                                    GLNativeHandle shareContext) override
    {
        HWND const hwnd = offscreen ? nullptr : static_cast<HWND>(window);
        std::unique_ptr<HiddenWindow> hidden;
        if (!hwnd) {
            hidden = std::make_unique<HiddenWindow>();
            if (!hidden->IsValid())
                TQ_THROW_NO_MESSAGE(RuntimeError);
        }
        WindowDC windowDC(hwnd);
        HDC const dc = hwnd ? windowDC.Get() : hidden->GetDC();
        if (mFormat.index == 0)
            mFormat = ChoosePixelFormatFor(dc);
        PIXELFORMATDESCRIPTOR const bare = BareDescriptor();
        if (!SetPixelFormat(dc, mFormat.index, &bare)) {
            WGL::ShowStepErrorBox("GL_ERROR_MESSAGE_SET_PIXEL_FORMAT");
            TQ_THROW_NO_MESSAGE(RuntimeError);
        }
        HGLRC const context = wglCreateContext(dc);
        if (!context) {
            WGL::ShowStepErrorBox("GL_ERROR_MESSAGE_CREATE_CONTEXT");
            TQ_THROW_NO_MESSAGE(RuntimeError);
        }
        if (shareContext)
            wglShareLists(static_cast<HGLRC>(shareContext), context);
        return std::make_unique<CWGLContext>(hwnd, hwnd ? windowDC.Release() : dc, context, std::move(hidden),
                                             mFormat.buffering);
    }

    // Entry points beyond OpenGL 1.1 come from the driver (with a context current); 1.1's own
    // only from opengl32.dll. Some drivers answer small numbers or -1 for names they lack.
    void* GetProcAddress(char const* name) override
    {
        auto const address = reinterpret_cast<std::uintptr_t>(reinterpret_cast<void*>(wglGetProcAddress(name)));
        if (address > 3 && address != UINTPTR_MAX)
            return reinterpret_cast<void*>(address);
        return reinterpret_cast<void*>(::GetProcAddress(GetModuleHandleW(L"opengl32.dll"), name));
    }

private:
    PixelFormat mFormat;
};

}  // namespace

namespace WGL {

bool IsWGLExtensionSupported(HDC deviceContext, char const* name)
{
    if (!name || *name == '\0' || std::strchr(name, ' '))
        return false;
    auto const getExtensions = reinterpret_cast<PFNWGLGETEXTENSIONSSTRINGARBPROC>(
        reinterpret_cast<void*>(wglGetProcAddress("wglGetExtensionsStringARB")));
    if (!getExtensions) {
        ShowGetProcAddressErrorBox(GetLastError());
        return false;
    }
    return WGLPixelFormat::IsExtensionInList(getExtensions(deviceContext), name);
}

}  // namespace WGL

std::unique_ptr<CGLContextProvider> CreatePlatformGLContextProvider()
{
    return std::make_unique<CWGLContextProvider>();
}

}  // namespace TQ
