/*
 * Fills one process-wide table of EXT framebuffer entry points by asking the installed context
 * provider for each name. Each call to GetGLFramebufferFunctions repeats the whole lookup while
 * any pointer is still null. Once all are found, the table is returned unchanged. Lookups need a
 * current context, so an early call can leave some fields null and a later call fills them.
 */
#include "TQFramework/Renderer/OpenGL/GLFramebufferFunctions.h"

#include "TQFramework/Renderer/OpenGL/GLContextProvider.h"

namespace TQ {

namespace {

template <class Function>
void Find(CGLContextProvider& provider, Function& function, char const* name)
{
    // The provider's untyped address is cast to the field's exact pointer type; a name that is not
    // found leaves the field null.
    function = reinterpret_cast<Function>(provider.GetProcAddress(name));
}

void FindAll(GLFramebufferFunctions& f)
{
    // Every field is overwritten on each pass, including the ones already found.
    CGLContextProvider& provider = CGLContextProvider::Get();
    Find(provider, f.GenFramebuffers, "glGenFramebuffersEXT");
    Find(provider, f.DeleteFramebuffers, "glDeleteFramebuffersEXT");
    Find(provider, f.BindFramebuffer, "glBindFramebufferEXT");
    Find(provider, f.FramebufferTexture2D, "glFramebufferTexture2DEXT");
    Find(provider, f.GenRenderbuffers, "glGenRenderbuffersEXT");
    Find(provider, f.DeleteRenderbuffers, "glDeleteRenderbuffersEXT");
    Find(provider, f.BindRenderbuffer, "glBindRenderbufferEXT");
    Find(provider, f.RenderbufferStorage, "glRenderbufferStorageEXT");
    Find(provider, f.FramebufferRenderbuffer, "glFramebufferRenderbufferEXT");
    Find(provider, f.CheckFramebufferStatus, "glCheckFramebufferStatusEXT");
    Find(provider, f.BlitFramebuffer, "glBlitFramebufferEXT");
}

}  // namespace

bool GLFramebufferFunctions::IsComplete() const
{
    return GenFramebuffers && DeleteFramebuffers && BindFramebuffer && FramebufferTexture2D && GenRenderbuffers &&
           DeleteRenderbuffers && BindRenderbuffer && RenderbufferStorage && FramebufferRenderbuffer &&
           CheckFramebufferStatus && BlitFramebuffer;
}

GLFramebufferFunctions const& GetGLFramebufferFunctions()
{
    static GLFramebufferFunctions functions;
    // The lookup is not latched: a call made before a context is current does not fix a partial
    // table for good.
    if (!functions.IsComplete())
        FindAll(functions);
    return functions;
}

}  // namespace TQ
