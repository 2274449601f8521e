// The Linux renderer: 0 OpenGL, drawing text through FreeType and the OpenGL glyph processor,
// which the font renderer uses for measuring and drawing alike. Any other type throws a domain
// error; the rectangle is not used.
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "TQFramework/Renderer/OpenGL/GLRenderer.h"

namespace TQ {

RCPtr<LRenderer> LRenderer::Create(RendererType type, RectT<long> const&, NativeWindow window)
{
    if (type != OpenGL)
        TQ_THROW_NO_MESSAGE(DomainError);
    RCPtr<LGlyphProcessor> const glyphs = LGlyphProcessor::CreateGL();
    return LGLRenderer::Create(LFreetypeFontRenderer::Create(glyphs, glyphs), window);
}

}  // namespace TQ
