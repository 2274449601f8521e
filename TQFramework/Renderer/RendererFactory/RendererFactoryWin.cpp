// The Windows renderers: 1 GDI+ (what the application asks for), 2 the Direct3D 9 placeholder.
// The OpenGL renderer (type 0) is not part of the Windows build yet: asking for it throws a
// domain error that says so; any other type throws one without message.
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Renderer/Direct3D9/D3D9Renderer.h"
#include "TQFramework/Renderer/GDIPlus/GDIRenderer.h"

namespace TQ {

RCPtr<LRenderer> LRenderer::Create(RendererType type, RectT<long> const&, NativeWindow)
{
    switch (type) {
    case GDIPlus: return LGDIRenderer::Create();
    case Direct3D9: return LD3D9Renderer::Create();
    case OpenGL: TQ_THROW(DomainError, "The OpenGL renderer is not available in this build");
    default: TQ_THROW_NO_MESSAGE(DomainError);
    }
}

}  // namespace TQ
