#include "TQFramework/Renderer/OpenGL/GLGlyphRenderer.h"

namespace TQ {

RCPtr<LGlyphProcessor> LGlyphProcessor::CreateGL()
{
    return LGLGlyphRenderer::Create();
}

RCPtr<LGLGlyphRenderer> LGLGlyphRenderer::Create()
{
    return RCPtr<LGLGlyphRenderer>(new LGLGlyphRenderer());
}

RCPtr<LGlyphAtlas> LGLGlyphRenderer::CreateCachedFont(ConstRCPtr<LFont> const& font)
{
    return LCachedFont::Create(font);
}

RCPtr<LGLGlyphRenderer::LCachedFont> LGLGlyphRenderer::LCachedFont::Create(ConstRCPtr<LFont> const& font)
{
    return RCPtr<LCachedFont>(new LCachedFont(font));
}

void LGLGlyphRenderer::LCachedFont::DrawCell(GLRect const& source, GLRect const& destination)
{
    Draw(source, destination);
}

void LGLGlyphRenderer::LCachedFont::LoadTexture(GlyphImage const& atlas)
{
    CGLTexBuffer buffer;
    buffer.Load(atlas.GetPixelPtr(0, 0), atlas.GetStride(), 1, atlas.GetWidth(), atlas.GetHeight(), GL_ALPHA,
                GL_UNSIGNED_BYTE);
    Load(buffer, GL_ALPHA, kNearestFilter, 1.0f);
}

}  // namespace TQ
