// Windows glyph walk: UTF-16 text; the face ids index the table of the Fonts folder, which is
// scanned once per process, since a rescan would change what the ids of faces FreeType keeps
// cached mean.
#include "TQFramework/Renderer/FontRenderer/FontFileInfo.h"
#include "TQFramework/Renderer/FontRenderer/GlyphWalkPlatform.h"
#include "TQFramework/Utilities/Storage/UTF16Surrogates.h"

namespace TQ::GlyphWalkPlatform {

float const kAntiAliasThresholdPoints = 8.0f;

std::uint32_t ReadCodePoint(StringT<> const& text, unsigned long& index)
{
    unsigned long const length = text.GetLength();
    if (index >= length)
        return 0;
    wchar_t const* const units = text.CStr();
    std::uint32_t const first = static_cast<std::uint16_t>(units[index++]);
    if (!UTF::IsHighSurrogate(first) || index >= length)
        return first;
    std::uint32_t const second = static_cast<std::uint16_t>(units[index]);
    if (!UTF::IsLowSurrogate(second))
        return first;
    ++index;
    return UTF::CharacterOfPair(first, second);
}

void PrepareFontFiles()
{
    static bool const scanned = (LFontFileInfo::ScanFontFolder(), true);
    (void)scanned;
}

}  // namespace TQ::GlyphWalkPlatform
