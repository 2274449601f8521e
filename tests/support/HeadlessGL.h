// OpenGL for tests without an X server: the process's contexts come from EGL's surfaceless
// platform, and what was drawn is read back from the bound framebuffer (GLReadBack.h). Linux
// only.
#pragma once

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Renderer/OpenGL/GLRenderContextInfo.h"
#include "tests/support/GLReadBack.h"

namespace TQTest {

// Installs the headless provider once per process; false when this machine has no EGL
// surfaceless display (or another provider is already in use). llvmpipe draws on the calling
// thread only, which keeps the thread sanitizer's view of the process simple.
bool UseHeadlessGL();

// An offscreen context of the size, made current; null without headless GL.
TQ::RCPtr<TQ::LGLRenderContextInfo> MakeOffscreenContext(long width, long height, TQ::GLNativeHandle share = nullptr);

// The GL renderer's drawing state, set up by hand for code that draws beside it: one unit per
// pixel of a width x height viewport with y running down, blending, fully transparent fragments
// discarded, and textures tinting the current colour (white).
void UsePixelDrawingState(long width, long height);

}  // namespace TQTest
