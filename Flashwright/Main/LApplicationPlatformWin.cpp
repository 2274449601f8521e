/*
 * Windows values: the GDI+ renderer and a backslash as the path separator.
 */
#include "Flashwright/Main/LApplicationPlatform.h"

namespace LApplicationPlatform {

TQ::LRenderer::RendererType const kRendererType = TQ::LRenderer::GDIPlus;
char const kPathSeparator[] = "\\";

}  // namespace LApplicationPlatform
