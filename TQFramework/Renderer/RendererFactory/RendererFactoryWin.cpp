// The Windows renderers: 0 OpenGL over WGL, drawing text through FreeType and the OpenGL glyph
// processor (which the font renderer uses for measuring and drawing alike), 1 GDI+ (what the
// application asks for), 2 the Direct3D 9 placeholder. Any other type throws a domain error
// without message; the rectangle is not used.
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Renderer/Direct3D9/D3D9Renderer.h"
#include "TQFramework/Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "TQFramework/Renderer/GDIPlus/GDIRenderer.h"
#include "TQFramework/Renderer/OpenGL/GLRenderer.h"

namespace TQ {

RCPtr<LRenderer> LRenderer::Create(RendererType type, RectT<long> const&, NativeWindow window)
{
    switch (type) {
    case OpenGL: {
        RCPtr<LGlyphProcessor> const glyphs = LGlyphProcessor::CreateGL();
        return LGLRenderer::Create(LFreetypeFontRenderer::Create(glyphs, glyphs), window);
    }
    case GDIPlus: return LGDIRenderer::Create();
    case Direct3D9: return LD3D9Renderer::Create();
    default: TQ_THROW_NO_MESSAGE(DomainError);
    }
}

}  // namespace TQ
