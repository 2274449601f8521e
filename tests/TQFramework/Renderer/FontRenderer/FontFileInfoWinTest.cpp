// The Windows font-file table over folders of the test's own: registration by family and
// style, the style fallbacks, face ids and the face requester.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "FaceOpening.h"
#include "SyntheticFont.h"
#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Renderer/FontRenderer/FontFileInfo.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApplication.h"

using namespace TQ;

namespace {
// The application's system font is the family this test names.
class SystemFontApp : public ::TestApplication {
public:
    // This reads systemFamily at the moment of each call, so a test can change the fallback family
    // after the scan has run. The size and style it reports are fixed at 9 and 0.
    TQResult GetSystemFont(StringT<>& faceName, float& size, int& style) const override
    {
        faceName = systemFamily;
        size = 9;
        style = 0;
        return 0;
    }
    StringT<> systemFamily;
};

class FontFileInfoWinTest : public ::testing::Test {
protected:
    // The application object lives exactly as long as the fixture, so its system family is in
    // place for every lookup the test makes.
    FontFileInfoWinTest() : app(new SystemFontApp) {}

    StringT<> Write(std::string const& name, std::vector<std::uint8_t> const& bytes)
    {
        return folder.Write(name, bytes);
    }
    StringT<> WriteFont(std::string const& name, std::string const& family, std::string const& subfamily)
    {
        return Write(name, SyntheticFont::Windows(family, subfamily).Bytes());
    }
    // The scan fills the table that every lookup below reads. Each test therefore writes all of
    // its files first and scans once, and a nonzero result stops that test.
    void Scan() { ASSERT_EQ(0, LFontFileInfo::ScanFontFolder(TempFolder::ToString(folder.Path()))); }
    // A fresh font is created only for this lookup and released right after it. The style passes
    // through unchanged: in these tests 1 is bold, 2 italic, and 4 and 8 are the underline and
    // strike-out bits.
    int FileID(char const* family, int style) { return LFontFileInfo::GetFileID(LFont::Create(family, 10, style)); }
    StringT<> PathOf(char const* family, int style) { return LFontFileInfo::GetFilePath(FileID(family, style)); }

    TempFolder folder;
    RCPtr<SystemFontApp> app;
};
}  // namespace

TEST_F(FontFileInfoWinTest, AFamilyWithOnlyARegularFileUsesItForEveryStyleAndKeepsTheFills)
{
    StringT<> const regular = WriteFont("solo.ttf", "Solo", "Regular");
    Scan();
    EXPECT_EQ(regular, PathOf("Solo", 1));
    EXPECT_EQ(regular, PathOf("Solo", 2));
    EXPECT_EQ(regular, PathOf("Solo", 3));
    // Ids are index * 4 + style. Solo is the only family, so it has index 0, and slots 1 and 3 are
    // its bold and bold-italic entries, both filled with the regular file.
    EXPECT_EQ(regular, LFontFileInfo::GetFilePath(0 * 4 + 1));
    EXPECT_EQ(regular, LFontFileInfo::GetFilePath(0 * 4 + 3));
}

TEST_F(FontFileInfoWinTest, StylesFallBackInTheirOrder)
{
    StringT<> const bold = WriteFont("a-bold.ttf", "Fallbacks", "Bold");
    StringT<> const italic = WriteFont("b-italic.ttf", "Fallbacks", "Italic");
    Scan();
    EXPECT_EQ(bold, PathOf("Fallbacks", 0));    // regular: bold first
    EXPECT_EQ(bold, PathOf("Fallbacks", 3));    // bold italic: bold first
    EXPECT_EQ(italic, PathOf("Fallbacks", 2));  // italic has its own
}

TEST_F(FontFileInfoWinTest, OtherStylesRegisterAsRegularAndCollectionsComeAfterSingleFiles)
{
    // SemiBold is not one of the four styles, so it registers as the family's regular. Collections
    // are taken after single files, so the .ttc entry replaces the one from family.ttf.
    WriteFont("family.ttf", "Weights", "Regular");
    StringT<> const semibold =
        Write("weights.ttc", SyntheticCollection({SyntheticFont::Windows("Weights", "SemiBold")}));
    Scan();
    EXPECT_EQ(semibold, PathOf("Weights", 0));
}

TEST_F(FontFileInfoWinTest, ACollectionRegistersEachFamilyWithItsPath)
{
    StringT<> const ttc = Write("pair.ttc", SyntheticCollection({SyntheticFont::Windows("Left", "Regular"),
                                                                 SyntheticFont::Windows("Right", "Italic")}));
    Scan();
    EXPECT_EQ(ttc, PathOf("Left", 0));
    EXPECT_EQ(ttc, PathOf("Right", 2));
}

TEST_F(FontFileInfoWinTest, FaceIdsAreIndexTimesFourPlusStyle)
{
    StringT<> const ttc =
        Write("four.ttc",
              SyntheticCollection({SyntheticFont::Windows("F0", "Regular"), SyntheticFont::Windows("F1", "Regular"),
                                   SyntheticFont::Windows("F2", "Regular"), SyntheticFont::Windows("F3", "Italic")}));
    Scan();
    // F3 has index 3 and italic is style 2, so its id is 3 * 4 + 2 = 14. Id 13 is F3's bold slot,
    // which stays empty here. Id 16 lies past the four families and -1 lies below them.
    EXPECT_EQ(ttc, LFontFileInfo::GetFilePath(14));
    EXPECT_TRUE(LFontFileInfo::GetFilePath(13).IsEmpty());
    EXPECT_TRUE(LFontFileInfo::GetFilePath(16).IsEmpty());
    EXPECT_TRUE(LFontFileInfo::GetFilePath(-1).IsEmpty());
    EXPECT_EQ(0, FileID("F0", 0));
    EXPECT_EQ(14, FileID("F3", 2));
    // The first family's regular face, id 0, is still a face FreeType's cache can hold.
    EXPECT_NE(nullptr, ToFTCFaceID(0));
    EXPECT_EQ(0, FromFTCFaceID(ToFTCFaceID(0)));
}

TEST_F(FontFileInfoWinTest, UnderlineAndStrikeOutKeepTheFamilysFiles)
{
    WriteFont("a.ttf", "First", "Regular");
    StringT<> const second = WriteFont("b.ttf", "Second", "Regular");
    StringT<> const secondBold = WriteFont("c.ttf", "Second", "Bold");
    Scan();
    // The family's index is its regular id divided by four, whatever order the scan gave the two
    // families.
    int const secondIndex = FileID("Second", 0) / 4;
    // Style 4 maps to the same id as regular, so the underline bit does not choose a file.
    EXPECT_EQ(secondIndex * 4, FileID("Second", 4));
    EXPECT_EQ(second, PathOf("Second", 8));
    EXPECT_EQ(secondBold, PathOf("Second", 1 | 4));
    // A style of -1 has every bit set, yet it gets the regular file rather than the bold one.
    EXPECT_EQ(second, PathOf("Second", -1));
}

TEST_F(FontFileInfoWinTest, FamiliesMatchWithTheirCaseElseTheSystemFontServes)
{
    StringT<> const system = WriteFont("system.ttf", "System Face", "Regular");
    WriteFont("exact.ttf", "Exact Case", "Regular");
    app->systemFamily = "System Face";
    Scan();
    // Family names match with their case, so "exact case" misses "Exact Case", and the system
    // family's file serves instead.
    EXPECT_EQ(system, PathOf("exact case", 0));
    app->systemFamily = "Missing";
    // When the system family is missing as well, the lookup throws instead of returning an id.
    EXPECT_THROW(FileID("Nowhere", 0), std::runtime_error);
}

TEST_F(FontFileInfoWinTest, TheMapFollowsTheFontNotItsAddress)
{
    StringT<> const one = WriteFont("one.ttf", "One", "Regular");
    StringT<> const two = WriteFont("two.ttf", "Two", "Regular");
    Scan();
    EXPECT_EQ(one, PathOf("One", 0));  // that font is released again at once
    EXPECT_EQ(two, PathOf("Two", 0));  // a new font, perhaps at the same address
}

TEST_F(FontFileInfoWinTest, MalformedFilesAreSkipped)
{
    // These six bytes are too short for a table directory, and the .ttc written next is empty. The
    // scan must pass over both files and still return 0.
    Write("broken.ttf", {0, 1, 0, 0, 0xFF, 0xFF});
    Write("empty.ttc", {});
    StringT<> const good = WriteFont("good.ttf", "Good", "Regular");
    Scan();
    EXPECT_EQ(good, PathOf("Good", 0));
    // A skipped file takes no index, so the one good family gets index 0.
    EXPECT_EQ(0, FileID("Good", 0));
}

TEST_F(FontFileInfoWinTest, ARegisteredFontOpensAsItsFamily)
{
    // The real font is copied into the test folder, because the table only knows files found in
    // the folders it scanned.
    std::ifstream in("Z:/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    if (!in)
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    Write("DejaVuSans.ttf",
          std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    Scan();
    EXPECT_EQ("DejaVu Sans", FamilyOfOpenedFace(LFont::Create("DejaVu Sans", 12, 0)));
}
