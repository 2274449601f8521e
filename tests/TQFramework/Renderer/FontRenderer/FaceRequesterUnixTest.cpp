// Linux face requester: fontconfig finds the file by the font's family, and refuses the
// family it substitutes silently.
#include <gtest/gtest.h>

#include "FaceOpening.h"
#include "tests/support/FontconfigRelease.h"

using namespace TQ;

TEST(FaceRequesterUnixTest, ARegisteredFontOpensAsItsFamily)
{
    RCPtr<LFont> const font = LFont::Create("DejaVu Sans", 12, 0);
    EXPECT_EQ("DejaVu Sans", FamilyOfOpenedFace(font));
}

TEST(FaceRequesterUnixTest, AFamilyFontconfigDoesNotHaveIsNotSubstituted)
{
    RCPtr<LFont> const font = LFont::Create("No Such Family Anywhere", 12, 0);
    FT_Library library = nullptr;
    // FreeType is started here rather than through FamilyOfOpenedFace, because that helper reports
    // a requester error as a test failure, and this test expects an error.
    ASSERT_EQ(0, FT_Init_FreeType(&library));
    FT_Face face = nullptr;
    // A family that fontconfig lacks must make the requester return a nonzero error. The out face
    // must also stay null, so the family fontconfig would substitute never reaches the cache.
    EXPECT_NE(0, sFaceRequesterCallback(ToFTCFaceID(GetFaceID(font)), library, nullptr, &face));
    EXPECT_EQ(nullptr, face);
    FT_Done_FreeType(library);
}

TEST(FaceRequesterUnixTest, AnIdOfNoFontOpensNothing)
{
    FT_Library library = nullptr;
    ASSERT_EQ(0, FT_Init_FreeType(&library));
    FT_Face face = nullptr;
    // An id that names no font must also make the requester fail. No face is freed afterwards
    // because none is expected.
    EXPECT_NE(0, sFaceRequesterCallback(ToFTCFaceID(0x7FFFFFF0), library, nullptr, &face));
    FT_Done_FreeType(library);
}
