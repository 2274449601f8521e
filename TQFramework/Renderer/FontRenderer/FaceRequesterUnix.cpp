// Linux face requester: fontconfig stands in for the system's font registry.
#include "TQFramework/Renderer/FontRenderer/FaceRequester.h"

#include <fontconfig/fontconfig.h>
#include <memory>
#include <string>

#include "TQFramework/Renderer/Font.h"

namespace TQ {

namespace {
// Lets unique_ptr destroy fontconfig patterns on every return path.
struct PatternDestroyer {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDestroyer>;

// Checks each family value of the match (index 0, 1, and so on, until the lookup stops) against
// the requested family, ignoring case. This rejects a match that fontconfig filled from another
// family.
bool MatchedFamilyIs(FcPattern* match, char const* family)
{
    FcChar8* matched = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matched) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(matched, reinterpret_cast<FcChar8 const*>(family)) == 0)
            return true;
    }
    return false;
}

// The file of the family; false when fontconfig knows no font of that family.
bool FindFontFile(std::string const& family, std::string& path)
{
    // If FcInit fails, no file is looked up and the lookup reports none.
    if (!FcInit())
        return false;
    PatternPtr const pattern(FcPatternCreate());
    if (!pattern || !FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<FcChar8 const*>(family.c_str())))
        return false;
    // The config and default substitutions fill in the pattern's defaults before FcFontMatch.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr const match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || !MatchedFamilyIs(match.get(), family.c_str()) ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return false;
    // The file string belongs to match, so it is copied into path before match is destroyed at
    // return.
    path = reinterpret_cast<char const*>(file);
    return true;
}
}  // namespace

// On Linux the face id is the font's unique id, 0 for no font.
int GetFaceID(ConstRCPtr<LFont> const& font)
{
    return LFont::GetUniqueID(font);
}

FT_Error sFaceRequesterCallback(FTC_FaceID faceId, FT_Library library, FT_Pointer, FT_Face* face)
{
    // Yields the registry's entry or the shared null. A font that has left the registry gives
    // null, and the request fails.
    RCPtr<LFont> const& font = LFont::GetFontFromUniqueID(FromFTCFaceID(faceId));
    std::string path;
    if (!font || !FindFontFile(font->GetName().Narrow(), path))
        return FT_Err_Cannot_Open_Resource;
    // Opens face index 0 and returns FreeType's error unchanged.
    return FT_New_Face(library, path.c_str(), 0, face);
}

}  // namespace TQ
