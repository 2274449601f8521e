/*
 * Converts face ids to FreeType cache face ids by adding 1 and back by subtracting 1. Id 0 becomes
 * pointer value 1, so the pointer is never null.
 */
#include "TQFramework/Renderer/FontRenderer/FaceRequester.h"

#include <cstdint>

namespace TQ {

FTC_FaceID ToFTCFaceID(int faceId)
{
    return reinterpret_cast<FTC_FaceID>(static_cast<std::intptr_t>(faceId) + 1);
}

int FromFTCFaceID(FTC_FaceID faceId)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(faceId) - 1);
}

}  // namespace TQ
