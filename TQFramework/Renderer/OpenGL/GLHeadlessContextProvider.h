// Contexts without any display server, for tests: EGL on Mesa's surfaceless platform. Every
// context, window contexts included, is current without a surface and draws into framebuffer
// objects; swapping presents nothing. Install it before the first context is made:
//     TQ::CGLContextProvider::Install(TQ::CreateHeadlessGLContextProvider());
// Null when the EGL display cannot be opened. Linux only.
#pragma once

#include <memory>

#include "TQFramework/Renderer/OpenGL/GLContextProvider.h"

namespace TQ {

std::unique_ptr<CGLContextProvider> CreateHeadlessGLContextProvider();

}  // namespace TQ
