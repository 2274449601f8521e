// The font renderer over FreeType: glyph indexes, metrics, kerning and coverage images come
// from FreeType's faces, opened through its cache manager (FreetypeLibrary.h) by the face
// requester.
//
// The walk asks the processor first what it lacks for each glyph and loads from FreeType only
// that: a caching processor makes FreeType's work once per font and character. Characters
// without a glyph, or whose glyph cannot be loaded or rendered, are skipped without moving
// the pen. Fonts below the platform's anti-alias threshold get black-and-white coverage
// (0 or 255), others grey coverage.
//
// User-interface thread only.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include "TQFramework/Renderer/FontRenderer/FontRenderer.h"
#include "TQFramework/Renderer/FontRenderer/FreetypeLibrary.h"

namespace TQ {

class LFreetypeFontRenderer : public LFontRenderer {
public:
    static RCPtr<LFreetypeFontRenderer> Create(RCPtr<LGlyphProcessor> const& first,
                                               RCPtr<LGlyphProcessor> const& second);

    // The font's scaler: its face id, its size in 26.6 points at 96 dpi.
    static void FillScalerStruct(ConstRCPtr<LFont> const& font, FTC_ScalerRec* scaler);

    // Height: the largest of FreeType's line height, the size in pixels and descent - ascent.
    TQResult GetFontHeight(ConstRCPtr<LFont> const& font, int& height, int& ascent, int& descent) const override;
    unsigned long ProcessTextGlyphsWith(StringT<> const& text, ConstRCPtr<LFont> const& font,
                                        RCPtr<LGlyphProcessor> const& processor, unsigned long startIndex, float limit,
                                        unsigned long flags) override;

    // Glyphs loaded from FreeType by this renderer's walks so far.
    unsigned long GetGlyphLoadCount() const { return mGlyphLoads; }

private:
    using LFontRenderer::LFontRenderer;
    ~LFreetypeFontRenderer() override = default;

    CFreetypeUse mFreetype;
    unsigned long mGlyphLoads = 0;
};

}  // namespace TQ
