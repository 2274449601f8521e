// OpenGL 1.x and GLU as both builds see them; the Windows headers need windows.h first.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif
#include <GL/gl.h>
#include <GL/glu.h>
