// The process's FreeType library and cache manager, shared by every font renderer.
//
// Each font renderer holds a CFreetypeUse for its lifetime: the first use starts FreeType and
// the cache manager (at most 8 faces, 16 sizes, 4 MiB, the face requester), the last one frees
// both. Faces and sizes stay cached across renderers, so a second window's text does not open
// its fonts again. A failing start is not reported: the handles stay null and every lookup
// through them fails. User-interface thread only (not locked).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

namespace TQ {

class CFreetypeUse {
public:
    CFreetypeUse();
    ~CFreetypeUse();
    CFreetypeUse(CFreetypeUse const&) = delete;
    CFreetypeUse& operator=(CFreetypeUse const&) = delete;

    // Null when FreeType did not start.
    static FT_Library GetLibrary();
    static FTC_Manager GetCacheManager();
    // How many uses hold the library now.
    static int GetUseCount();
};

}  // namespace TQ
