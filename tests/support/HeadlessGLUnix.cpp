/*
 * Sets up OpenGL for Linux tests without a display: installs the headless provider once per
 * process, makes offscreen contexts through it, and sets fixed-function state for drawing in pixel
 * units.
 */
#include "tests/support/HeadlessGL.h"

#include <cstdlib>

#include "TQFramework/Renderer/OpenGL/GLHeadlessContextProvider.h"

namespace TQTest {

bool UseHeadlessGL()
{
    // The lambda runs once, and later calls return its first answer, even when that answer is
    // false.
    static bool const installed = [] {
        // llvmpipe's rasteriser threads add nothing for tiny test surfaces.
        setenv("LP_NUM_THREADS", "0", 0);
        return TQ::CGLContextProvider::Install(TQ::CreateHeadlessGLContextProvider());
    }();
    return installed;
}

TQ::RCPtr<TQ::LGLRenderContextInfo> MakeOffscreenContext(long width, long height, TQ::GLNativeHandle share)
{
    if (!UseHeadlessGL())
        return nullptr;
    auto context = TQ::LGLRenderContextInfo::Create(TQ::RectT<long>(0, 0, width, height), nullptr, true, share);
    // A context without a native handle failed to be created; null is returned before anything is
    // made current.
    if (!context->GetNativeContext())
        return nullptr;
    context->MakeCurrent();
    return context;
}

void UsePixelDrawingState(long width, long height)
{
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top and bottom are swapped so that y runs down; one unit maps to one pixel of the viewport.
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    // Fragments with alpha at or below 1/255 are discarded.
    glAlphaFunc(GL_GREATER, 1.0f / 255);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1, 1, 1, 1);
}

}  // namespace TQTest
