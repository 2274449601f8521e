// OpenGL 1.x, GLU and the extension names as both builds see them; the Windows headers need
// windows.h first. Extension entry points are never called by their exported names: they are
// looked up through the context provider (GLFramebufferFunctions.h).
//
// windows.h names DrawText as a macro, which would rename the renderer's method: it is dropped
// here, so include this header instead of windows.h wherever the renderer is seen.
#pragma once

#ifdef _WIN32
#include <windows.h>
#undef DrawText
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
