// The receiver of a glyph walk. A font renderer walks the characters of a text and hands each
// glyph to a glyph processor, which draws it, measures it or both; a processor that caches
// glyphs answers the walk's questions itself so that FreeType is asked only once per glyph.
//
// A walk is ProcessingGlyphsBegin, then per character NeedGlyphInformation and (when the
// character has a glyph) ProcessGlyph, then ProcessingGlyphsEnd. User-interface thread only.
#pragma once

#include <cstdint>

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Utilities/Computation/GLRect.h"
#include "TQFramework/Utilities/Computation/RectT.h"
#include "TQFramework/Utilities/Storage/PixelBuffer.h"

namespace TQ {

class LFont;

class LGlyphProcessor : public virtual LRefCountedObject {
public:
    // The flags of a walk. Both callers set FLAG_WALK, which nothing examines.
    enum RenderFlags {
        FLAG_WALK = 1,
        FLAG_BOUNDS = 2,  // accumulate the bounding rectangle of the processed glyphs
        FLAG_UPLOAD = 4,  // upload the glyph atlas when it changed
        FLAG_DRAW = 8,    // draw the glyphs
        FLAGS_MEASURE_TEXT = FLAG_WALK | FLAG_BOUNDS,
        FLAGS_DRAW_TEXT = FLAG_WALK | FLAG_BOUNDS | FLAG_UPLOAD | FLAG_DRAW,
    };

    // What NeedGlyphInformation asks the walk for; 0 when the processor has filled the glyph's
    // metrics and glyph index itself.
    enum GlyphNeeds {
        NEED_GLYPH_INDEX = 1,
        NEED_BOUNDS = 2,
        NEED_IMAGE = 4,
        NEED_ALL = NEED_GLYPH_INDEX | NEED_BOUNDS | NEED_IMAGE,
    };

    using GlyphImage = LPixelBuffer<unsigned char>;

    // A glyph's pixel box relative to the pen position on the baseline, y growing downwards,
    // and its pen advance in 1/64 pixel (x in the low half, y in the high half of a word, each
    // a signed 16-bit number). The box keeps 16 bits per edge: glyphs of large fonts reach
    // beyond the 127 pixels a byte holds.
    struct SGlyphMetrics {
        std::int16_t left = 0;
        std::int16_t top = 0;
        std::int16_t right = 0;
        std::int16_t bottom = 0;
        std::uint32_t advance = 0;

        void Clear() { *this = SGlyphMetrics(); }
        // The advance word from FreeType's 26.6 advance vector.
        void SetAdvance(long x, long y)
        {
            advance = (static_cast<std::uint32_t>(y) << 16) | (static_cast<std::uint32_t>(x) & 0xFFFF);
        }
        std::int16_t GetAdvanceX() const { return static_cast<std::int16_t>(advance & 0xFFFF); }
        std::int16_t GetAdvanceY() const { return static_cast<std::int16_t>(advance >> 16); }
        // (left, top, width, height).
        RectT<float> GetBounds() const { return RectT<float>(left, top, right - left, bottom - top); }
    };

    // One glyph as the walk hands it over. Codes are whole code points in both builds.
    struct SGlyph {
        unsigned long characterIndex = 0;  // the character's offset in the text
        std::uint32_t code = 0;
        float x = 0;
        float y = 0;
        SGlyphMetrics metrics;
        std::uint32_t glyphIndex = 0;
        RCPtr<GlyphImage> image;  // coverage, one byte per pixel; null unless asked for
    };

    // A glyph kept by a caching processor; a code of 0 means "not cached".
    struct SCachedGlyph {
        std::uint32_t code = 0;
        std::uint32_t glyphIndex = 0;
        SGlyphMetrics metrics;
        std::uint16_t atlasX = 0;
        std::uint16_t atlasY = 0;

        static std::uint32_t GetUniqueID(SCachedGlyph const& glyph) { return glyph.code; }
        static SCachedGlyph const Empty;
    };

    // The OpenGL glyph processor (defined by the OpenGL renderer's library).
    static RCPtr<LGlyphProcessor> CreateGL();

    virtual void ProcessingGlyphsBegin(ConstRCPtr<LFont> const& font, int flags) = 0;
    virtual void ProcessingGlyphsEnd() = 0;
    // A set of GlyphNeeds.
    virtual int NeedGlyphInformation(SGlyph& glyph) = 0;
    virtual void ProcessGlyph(SGlyph& glyph) = 0;
    // The rectangle accumulated since ProcessingGlyphsBegin (FLAG_BOUNDS).
    virtual void GetCurrentBounds(GLRect& out) const = 0;

protected:
    LGlyphProcessor() = default;
    ~LGlyphProcessor() override = default;
};

}  // namespace TQ
