// What the updater's application object does differently per build.
#pragma once

#include "TQFramework/Renderer/Renderer.h"

namespace LApplicationPlatform {

// OpenGL in the Linux build, GDI+ in the Windows build.
extern TQ::LRenderer::RendererType const kRendererType;
// Between a folder and a settings file's name.
extern char const kPathSeparator[];

}  // namespace LApplicationPlatform
