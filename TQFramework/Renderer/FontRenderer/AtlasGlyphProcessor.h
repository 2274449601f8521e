// A glyph processor that caches glyphs per font in glyph atlases (GlyphAtlas.h) and draws
// each glyph as one cell of its font's atlas.
//
// The atlases of the 16 fonts used last are kept; a 17th font takes the slot of the font used
// least recently, whose atlas (and its glyphs) go, to be rebuilt from FreeType when that font
// is drawn again. A glyph found in the current font's atlas needs nothing from the font
// renderer; a new one needs everything and is copied into the atlas when processed.
//
// Glyphs are placed with the baseline |ascent| below the text origin (the font's ascent is
// measured through the application's measurement renderer). The accumulated bounds span, per
// glyph, from the pen position to its whole-pixel advance and from the top to the bottom of
// its box. Subclasses supply the atlas of a font. User-interface thread only.
#pragma once

#include "TQFramework/Renderer/Font.h"
#include "TQFramework/Renderer/FontRenderer/GlyphAtlas.h"
#include "TQFramework/Renderer/FontRenderer/GlyphProcessor.h"
#include "TQFramework/Utilities/Storage/PurgableObjectCache.h"

namespace TQ {

class LAtlasGlyphProcessor : public LGlyphProcessor {
public:
    static constexpr int kFontCacheSlots = 16;

    void ProcessingGlyphsBegin(ConstRCPtr<LFont> const& font, int flags) override;
    void ProcessingGlyphsEnd() override;
    int NeedGlyphInformation(SGlyph& glyph) override;
    void ProcessGlyph(SGlyph& glyph) override;
    void GetCurrentBounds(GLRect& out) const override;

protected:
    LAtlasGlyphProcessor() = default;
    ~LAtlasGlyphProcessor() override = default;

    // A new, empty atlas for the font.
    virtual RCPtr<LGlyphAtlas> CreateCachedFont(ConstRCPtr<LFont> const& font) = 0;

private:
    // Copies a new glyph's image into the current atlas and records where.
    void SetCurrentGlyphCachedBitmap(GlyphImage const& image);
    void AddToBounds(SGlyph const& glyph);

    using FontCache = PurgableObjectCache<LGlyphAtlas, ConstRCPtr<LFont>, int, &LFont::GetUniqueID, 8, &GetBits<8, 4>>;

    FontCache mFontCache{kFontCacheSlots};
    RCPtr<LGlyphAtlas> mCurrentFont;
    SCachedGlyph mCurrentGlyph;
    GLRect mCurrentBounds;
    int mFlags = 0;
};

}  // namespace TQ
