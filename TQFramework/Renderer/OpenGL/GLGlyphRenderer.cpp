/*
 * Connects the atlas glyph processor to OpenGL. CreateGL hands out an LGLGlyphRenderer, which
 * makes one LCachedFont per font. Each LCachedFont is both the font's atlas and its texture.
 * DrawCell only queues a source and destination rectangle; FlushCells sends the whole queue as one
 * GL_QUADS batch; LoadTexture uploads the atlas. The queue, mCells, is the state these three
 * share.
 */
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
    // Nothing is drawn here; the cell waits in mCells until FlushCells.
    mCells.push_back(Cell{source, destination});
}

void LGLGlyphRenderer::LCachedFont::FlushCells()
{
    if (mCells.empty())
        return;
    SizeT<float> const size = GetTextureSize();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, GetTextureName());
    glBegin(GL_QUADS);
    for (Cell const& cell : mCells) {
        // Atlas pixels become normalised coordinates: a source left of 32 in a 256-wide atlas
        // gives 0.125.
        float const left = cell.source.left / size.width;
        float const right = cell.source.right / size.width;
        float const top = cell.source.top / size.height;
        float const bottom = cell.source.bottom / size.height;
        // Corners go top-left, bottom-left, bottom-right, top-right, each texture coordinate
        // paired with its screen corner.
        glTexCoord2f(left, top);
        glVertex2f(cell.destination.left, cell.destination.top);
        glTexCoord2f(left, bottom);
        glVertex2f(cell.destination.left, cell.destination.bottom);
        glTexCoord2f(right, bottom);
        glVertex2f(cell.destination.right, cell.destination.bottom);
        glTexCoord2f(right, top);
        glVertex2f(cell.destination.right, cell.destination.top);
    }
    glEnd();
    // Texturing is switched off and the queue emptied, so the next walk starts with neither.
    glDisable(GL_TEXTURE_2D);
    mCells.clear();
}

void LGLGlyphRenderer::LCachedFont::LoadTexture(GlyphImage const& atlas)
{
    // Queued cells were placed for the old texture and are drawn before the upload, because the
    // upload may change the size they are divided by.
    FlushCells();
    CGLTexBuffer buffer;
    // Single-channel unsigned bytes starting at pixel 0,0, with rows stepped by the atlas stride.
    buffer.Load(atlas.GetPixelPtr(0, 0), atlas.GetStride(), 1, atlas.GetWidth(), atlas.GetHeight(), GL_ALPHA,
                GL_UNSIGNED_BYTE);
    Load(buffer, GL_ALPHA, kNearestFilter, 1.0f);
}

}  // namespace TQ
