// The face requester of the FreeType text path: FreeType's cache manager asks it for the face
// behind a face id and it opens the font's file, face index 0 (the first font of a
// collection).
//
// A font's face id is, on Linux, its unique id, whose file fontconfig finds by the font's name
// (the lookup fails when fontconfig matched another family, which it does silently); on
// Windows the id of its file in the table of the Fonts folder (LFontFileInfo::GetFileID).
// FreeType's cache takes face ids as pointers and never a null one, so an id becomes an
// FTC_FaceID as id + 1.
//
// User-interface thread only.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include "TQFramework/ObjectBase/RCPtr.h"

namespace TQ {

class LFont;

FTC_FaceID ToFTCFaceID(int faceId);
int FromFTCFaceID(FTC_FaceID faceId);

// The face id of the font (see above); the Windows build throws the runtime error of
// LFontFileInfo::GetFileID when neither the font's family nor the system font's has a file.
int GetFaceID(ConstRCPtr<LFont> const& font);

// FreeType's FTC_Face_Requester: FreeType's error for opening the file, or the error of the
// failed lookup (no face is opened then).
FT_Error sFaceRequesterCallback(FTC_FaceID faceId, FT_Library library, FT_Pointer requestData, FT_Face* face);

}  // namespace TQ
