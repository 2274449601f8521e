// The framebuffer-object entry points (EXT_framebuffer_object, EXT_framebuffer_blit), looked up
// through the process's context provider: Windows exports none of them, and looking them up
// works the same everywhere.
#pragma once

#include "TQFramework/Renderer/OpenGL/GLIncludes.h"

namespace TQ {

struct GLFramebufferFunctions {
    PFNGLGENFRAMEBUFFERSEXTPROC GenFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSEXTPROC DeleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFEREXTPROC BindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DEXTPROC FramebufferTexture2D = nullptr;
    PFNGLGENRENDERBUFFERSEXTPROC GenRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSEXTPROC DeleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFEREXTPROC BindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEEXTPROC RenderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC FramebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC CheckFramebufferStatus = nullptr;
    PFNGLBLITFRAMEBUFFEREXTPROC BlitFramebuffer = nullptr;

    // True when every entry point was found.
    bool IsComplete() const;
};

// The entry points, looked up on the first call that finds them all (a context must be current
// then); until then the missing ones stay null.
GLFramebufferFunctions const& GetGLFramebufferFunctions();

}  // namespace TQ
