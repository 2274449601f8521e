// What the WGL context provider shows beyond the provider interface (GLContextProvider.h).
#pragma once

#include "TQFramework/Renderer/OpenGL/GLIncludes.h"

namespace TQ::WGL {

// Whether the driver lists the WGL extension for the device context, as a whole word. An empty
// name, or one with a space, is never supported. Without wglGetExtensionsStringARB the
// answer is false, after an error box with the system's reason (WGLErrorBox.h).
bool IsWGLExtensionSupported(HDC deviceContext, char const* name);

}  // namespace TQ::WGL
