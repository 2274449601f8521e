/*
 * Defines the shared empty cached glyph (code 0) returned when a lookup misses.
 */
#include "TQFramework/Renderer/FontRenderer/GlyphProcessor.h"

namespace TQ {

LGlyphProcessor::SCachedGlyph const LGlyphProcessor::SCachedGlyph::Empty;

}  // namespace TQ
