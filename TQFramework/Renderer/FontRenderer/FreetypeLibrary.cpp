/*
 * Counts the live CFreetypeUse objects so that the process has one FreeType library and one cache
 * manager. The first use prepares the platform font files and starts both, and the last one frees
 * both. The handles are file-scope globals read by the static getters, so they are null before the
 * first use, after the last one, or when starting failed.
 */
#include "TQFramework/Renderer/FontRenderer/FreetypeLibrary.h"

#include "TQFramework/Renderer/FontRenderer/FaceRequester.h"
#include "TQFramework/Renderer/FontRenderer/GlyphWalkPlatform.h"

namespace TQ {

namespace {
constexpr FT_UInt kMaxFaces = 8;
constexpr FT_UInt kMaxSizes = 16;
constexpr FT_ULong kMaxCacheBytes = 4 * 1024 * 1024;

FT_Library gFTLibrary = nullptr;
FTC_Manager gFTCacheManager = nullptr;
int gUseCount = 0;

void Start()
{
    GlyphWalkPlatform::PrepareFontFiles();
    if (FT_Init_FreeType(&gFTLibrary) != 0) {
        gFTLibrary = nullptr;
        return;
    }
    // This is reached only with a library. If the manager fails, the library stays started while
    // the manager handle is null.
    if (FTC_Manager_New(gFTLibrary, kMaxFaces, kMaxSizes, kMaxCacheBytes, &sFaceRequesterCallback, nullptr,
                        &gFTCacheManager) != 0)
        gFTCacheManager = nullptr;
}

void Stop()
{
    if (gFTCacheManager)
        FTC_Manager_Done(gFTCacheManager);
    if (gFTLibrary)
        FT_Done_FreeType(gFTLibrary);
    // Reset after freeing, so a later first use starts afresh and the getters never hand out freed
    // handles.
    gFTCacheManager = nullptr;
    gFTLibrary = nullptr;
}
}  // namespace

CFreetypeUse::CFreetypeUse()
{
    if (gUseCount++ == 0)
        Start();
}

CFreetypeUse::~CFreetypeUse()
{
    if (--gUseCount == 0)
        Stop();
}

FT_Library CFreetypeUse::GetLibrary()
{
    return gFTLibrary;
}

FTC_Manager CFreetypeUse::GetCacheManager()
{
    return gFTCacheManager;
}

int CFreetypeUse::GetUseCount()
{
    return gUseCount;
}

}  // namespace TQ
