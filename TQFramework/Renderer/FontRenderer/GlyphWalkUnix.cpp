// Linux glyph walk: UTF-8 text; fontconfig finds font files on demand. No desktop preference
// sets the anti-alias threshold, so the default of (4 + 1) x 0.75 points holds.
#include "TQFramework/Renderer/FontRenderer/GlyphWalkPlatform.h"

namespace TQ::GlyphWalkPlatform {

float const kAntiAliasThresholdPoints = 3.75f;

std::uint32_t ReadCodePoint(StringT<> const& text, unsigned long& index)
{
    return static_cast<std::uint32_t>(text.GetUCS4Char(index));
}

void PrepareFontFiles()
{}

}  // namespace TQ::GlyphWalkPlatform
