// The OpenGL glyph processor: each font's glyph atlas is an 8-bit alpha texture, and every
// glyph is one textured quad from it, tinted by the current colour (the alpha texture
// modulates it). The quads of one walk go to OpenGL together, in one glBegin/glEnd with the
// texture bound once: per glyph, texturing switched on and off around a single quad costs
// software rasterisers far more than the quad. Texturing is off again after every walk. The
// caching, the font slots and the atlas placement are those of LAtlasGlyphProcessor.
//
// Needs the current OpenGL context of the render context being drawn for every walk, since
// atlases upload, draw and are deleted (a dropped font) inside walks. User-interface thread only.
#pragma once

#include <vector>

#include "TQFramework/Renderer/FontRenderer/AtlasGlyphProcessor.h"
#include "TQFramework/Renderer/OpenGL/GLTexture.h"

namespace TQ {

class LGLGlyphRenderer : public LAtlasGlyphProcessor {
public:
    static RCPtr<LGLGlyphRenderer> Create();

    // A font's atlas and the texture it is uploaded into.
    class LCachedFont : public LGLTexture, public LGlyphAtlas {
    public:
        static RCPtr<LCachedFont> Create(ConstRCPtr<LFont> const& font);

        void DrawCell(GLRect const& source, GLRect const& destination) override;
        void FlushCells() override;

    protected:
        using LGlyphAtlas::LGlyphAtlas;
        ~LCachedFont() override = default;

        // The whole atlas as GL_ALPHA bytes, nearest filtering, no mipmaps; cells collected
        // before are drawn first, with the texture size they were placed for.
        void LoadTexture(GlyphImage const& atlas) override;

    private:
        struct Cell {
            GLRect source;
            GLRect destination;
        };
        std::vector<Cell> mCells;
    };

protected:
    LGLGlyphRenderer() = default;
    ~LGLGlyphRenderer() override = default;

    RCPtr<LGlyphAtlas> CreateCachedFont(ConstRCPtr<LFont> const& font) override;
};

}  // namespace TQ
