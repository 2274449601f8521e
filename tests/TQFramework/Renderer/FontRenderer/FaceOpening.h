// Opens a font's face the way FreeType's cache manager does, through the face requester.
#pragma once

#include <gtest/gtest.h>
#include <string>

#include "TQFramework/Renderer/Font.h"
#include "TQFramework/Renderer/FontRenderer/FaceRequester.h"

// The family FreeType reports for the font's face; the requester's error as a failure.
inline std::string FamilyOfOpenedFace(TQ::ConstRCPtr<TQ::LFont> const& font)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        ADD_FAILURE() << "FreeType does not start";
        return "";
    }
    FTC_FaceID const faceId = TQ::ToFTCFaceID(TQ::GetFaceID(font));
    EXPECT_NE(nullptr, faceId);
    FT_Face face = nullptr;
    FT_Error const error = TQ::sFaceRequesterCallback(faceId, library, nullptr, &face);
    std::string family;
    if (error == 0)
        family = face->family_name ? face->family_name : "";
    else
        ADD_FAILURE() << "the face requester failed with " << error;
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return family;
}
