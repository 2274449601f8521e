// Windows face requester: the file comes from the table of the Fonts folder.
#include "TQFramework/Renderer/FontRenderer/FaceRequester.h"

#include "TQFramework/Renderer/FontRenderer/FontFileInfo.h"

namespace TQ {

int GetFaceID(ConstRCPtr<LFont> const& font)
{
    return LFontFileInfo::GetFileID(font);
}

FT_Error sFaceRequesterCallback(FTC_FaceID faceId, FT_Library library, FT_Pointer, FT_Face* face)
{
    return FT_New_Face(library, LFontFileInfo::GetFilePath(FromFTCFaceID(faceId)).Narrow().c_str(), 0, face);
}

}  // namespace TQ
