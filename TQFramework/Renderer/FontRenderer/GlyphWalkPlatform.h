// What the glyph walk asks of the platform: the text's code points, the size below which
// glyphs are rendered without anti-aliasing, and the font files behind the face ids.
#pragma once

#include <cstdint>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ::GlyphWalkPlatform {

// Font sizes (points) below this are rendered in black and white.
extern float const kAntiAliasThresholdPoints;

// The code point at `index`, which moves past it. UTF-8 text gives what its sequence encodes;
// UTF-16 text gives a surrogate pair as one code point and an unpaired surrogate as itself.
std::uint32_t ReadCodePoint(StringT<> const& text, unsigned long& index);

// Makes the font files known before the first face id is handed out (once per process).
void PrepareFontFiles();

}  // namespace TQ::GlyphWalkPlatform
