/*
 * Linux values: the OpenGL renderer and "/" as the path separator.
 */
#include "Flashwright/Main/LApplicationPlatform.h"

namespace LApplicationPlatform {

TQ::LRenderer::RendererType const kRendererType = TQ::LRenderer::OpenGL;
char const kPathSeparator[] = "/";

}  // namespace LApplicationPlatform
