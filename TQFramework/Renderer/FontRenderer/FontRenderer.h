// Measures and draws text glyph by glyph through glyph processors.
//
// A font renderer is given two glyph processors; every operation uses the second (the
// renderer factory passes the same processor twice). The box of GetTextBoundingBox is
// relative to the pen position on the baseline of the first line, y growing downwards (its
// top is negative), and spans at least the font's ascent and descent.
//
// User-interface thread only.
#pragma once

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Renderer/FontRenderer/GlyphProcessor.h"
#include "TQFramework/Utilities/Computation/RectT.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LFont;

class LFontRenderer : public virtual LRefCountedObject {
public:
    // The box of the text's glyphs, widened to the font's ascent and descent, plus one pixel
    // on the right: (left, top, width, height). An empty text gives (0, ascent, 1, descent -
    // ascent); so does any text in a font that cannot be used.
    virtual RectT<float> GetTextBoundingBox(StringT<> const& text, ConstRCPtr<LFont> const& font);
    // Line height, ascent (negative) and descent (positive) in pixels; a failure when the
    // font cannot be used, and then nothing is written.
    virtual TQResult GetFontHeight(ConstRCPtr<LFont> const& font, int& height, int& ascent, int& descent) const = 0;
    // Walks the text's glyphs through the processor with the walk's flags
    // (LGlyphProcessor::RenderFlags). A positive limit stops the walk before the first glyph
    // whose right edge lies beyond it; 0 means no limit. Returns the character offset reached.
    virtual unsigned long ProcessTextGlyphsWith(StringT<> const& text, ConstRCPtr<LFont> const& font,
                                                RCPtr<LGlyphProcessor> const& processor, unsigned long startIndex,
                                                float limit, unsigned long flags) = 0;
    // The second processor's accumulated bounds, all zero without one.
    virtual void GetCurrentBounds(GLRect& out) const;

    // Walks the text through the second processor; with FLAG_BOUNDS the accumulated box is
    // stored in `bounds` as (left, top, width, height). Returns the walk's result.
    unsigned long RenderText(StringT<> const& text, ConstRCPtr<LFont> const& font, unsigned long startIndex,
                             float limit, RectT<float>& bounds, unsigned long flags);

    RCPtr<LGlyphProcessor> const& GetGlyphProcessor() const { return mGlyphProcessor; }

protected:
    LFontRenderer(RCPtr<LGlyphProcessor> const& first, RCPtr<LGlyphProcessor> const& second)
        : mFirstProcessor(first), mGlyphProcessor(second)
    {}
    ~LFontRenderer() override = default;

private:
    // The bounds a walk that reached `reached` accumulated: empty when it reached nothing.
    GLRect GetWalkBounds(unsigned long reached) const;

    RCPtr<LGlyphProcessor> mFirstProcessor;
    RCPtr<LGlyphProcessor> mGlyphProcessor;
};

}  // namespace TQ
