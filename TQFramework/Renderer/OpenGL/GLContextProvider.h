// The platform's OpenGL contexts behind one interface, so that the renderer and its render
// contexts never see GLX, EGL or WGL.
//
// A process uses one provider, chosen once: the platform's own (GLX on Linux, WGL on Windows)
// unless a provider was installed before the first context was made (the headless tests
// install an EGL one). A native context is current on the calling thread; the provider keeps
// which of its contexts was made current last, so that code which has to make another context
// current for a moment (deleting that context's objects) can restore it. User-interface
// thread only.
#pragma once

#include <memory>

#include "TQFramework/Renderer/NativeWindow.h"

namespace TQ {

// The native context handle (GLXContext, EGLContext, HGLRC); null for none.
using GLNativeHandle = void*;

class CGLNativeContext {
public:
    CGLNativeContext() = default;
    CGLNativeContext(CGLNativeContext const&) = delete;
    CGLNativeContext& operator=(CGLNativeContext const&) = delete;
    // Stops being the recorded current context; the platform body destroys the native one.
    virtual ~CGLNativeContext();

    // Makes the context current (with its window's drawable, or none for offscreen contexts)
    // and records it; false when the platform refused.
    bool MakeCurrent();
    // The context made current last, or null (none yet, destroyed, or released).
    static CGLNativeContext* GetCurrent();
    // Called after the outermost frame: releases the current context from the thread where
    // the platform wants contexts current only while drawing (WGL); elsewhere it stays current.
    static void ReleaseAfterFrame();

    // Presents the window's back buffer; nothing for an offscreen context.
    virtual bool SwapBuffers() = 0;
    // Follows a moved or resized window; nothing where the platform does it by itself.
    virtual void Update() {}
    virtual GLNativeHandle GetHandle() const = 0;
    // True when the window's back buffer keeps what was drawn into it across a swap. Otherwise
    // the render context draws into a framebuffer of its own and copies it before each swap.
    virtual bool KeepsBackBuffer() const = 0;

protected:
    virtual bool DoMakeCurrent() = 0;
    // Releases the context from the thread; false where the platform keeps it current.
    virtual bool DoReleaseAfterFrame() { return false; }
};

class CGLContextProvider {
public:
    virtual ~CGLContextProvider() = default;

    // A context for the window (null window: an offscreen context, current without any
    // drawable), sharing lists and textures with the share context when given. Null when the
    // platform cannot make one.
    virtual std::unique_ptr<CGLNativeContext> CreateContext(NativeWindow window, bool offscreen,
                                                            GLNativeHandle shareContext) = 0;
    // An OpenGL entry point by name; null when unknown. Some platforms answer only while a
    // context is current.
    virtual void* GetProcAddress(char const* name) = 0;

    // The process's provider; the platform's own unless one was installed first.
    static CGLContextProvider& Get();
    // Installs the provider for the process. Refused (false) once a provider is in use.
    static bool Install(std::unique_ptr<CGLContextProvider> provider);
};

// The platform's own provider (each platform supplies the body).
std::unique_ptr<CGLContextProvider> CreatePlatformGLContextProvider();

}  // namespace TQ
