#include "TQFramework/Renderer/FontRenderer/FontRenderer.h"

#include <algorithm>

#include "TQFramework/Renderer/Font.h"

namespace TQ {

namespace {
RectT<float> FromEdges(GLRect const& edges)
{
    return RectT<float>(edges.left, edges.top, edges.right - edges.left, edges.bottom - edges.top);
}
}  // namespace

GLRect LFontRenderer::GetWalkBounds(unsigned long reached) const
{
    // A walk that reached no character processed no glyph. When the font could not be used it
    // did not even start the processor, whose bounds are then still those of an earlier text.
    GLRect box;
    if (reached != 0)
        GetCurrentBounds(box);
    return box;
}

RectT<float> LFontRenderer::GetTextBoundingBox(StringT<> const& text, ConstRCPtr<LFont> const& font)
{
    GLRect box =
        GetWalkBounds(ProcessTextGlyphsWith(text, font, mGlyphProcessor, 0, 0, LGlyphProcessor::FLAGS_MEASURE_TEXT));
    if (!!font) {
        box.bottom = std::max(box.bottom, static_cast<float>(font->GetDescent()));
        box.top = std::min(box.top, static_cast<float>(font->GetAscent()));
    }
    box.right += 1.0f;
    return FromEdges(box);
}

void LFontRenderer::GetCurrentBounds(GLRect& out) const
{
    if (!!mGlyphProcessor)
        mGlyphProcessor->GetCurrentBounds(out);
    else
        out = GLRect();
}

unsigned long LFontRenderer::RenderText(StringT<> const& text, ConstRCPtr<LFont> const& font, unsigned long startIndex,
                                        float limit, RectT<float>& bounds, unsigned long flags)
{
    unsigned long const reached = ProcessTextGlyphsWith(text, font, mGlyphProcessor, startIndex, limit, flags);
    if (flags & LGlyphProcessor::FLAG_BOUNDS)
        bounds = FromEdges(GetWalkBounds(reached));
    return reached;
}

}  // namespace TQ
