#include "TQFramework/Renderer/OpenGL/GLError.h"

#include "TQFramework/Renderer/OpenGL/GLIncludes.h"

namespace TQ {

void CheckGLError()
{
    // A lost context keeps answering GL_CONTEXT_LOST-like codes forever on some drivers; the
    // bound keeps a broken context from hanging the caller.
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i) {}
}

}  // namespace TQ
