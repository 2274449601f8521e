// Names read from TrueType files and collections, and files that are not what they claim.
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "SyntheticFont.h"
#include "TQFramework/Renderer/FontRenderer/FontFileNames.h"

using namespace TQ;

namespace {
using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs NamesOf(std::vector<std::uint8_t> const& bytes)
{
    FontFileMemory file(bytes.data(), static_cast<unsigned long>(bytes.size()));
    Pairs pairs;
    // Each name is narrowed to std::string so that the results compare as plain pairs.
    for (FontFamilyName const& name : ReadFontFamilyNames(file))
        pairs.emplace_back(name.family.Narrow(), name.subfamily.Narrow());
    return pairs;
}
}  // namespace

TEST(FontFileNamesTest, AWindowsFontGivesItsFamilyAndLowerCasedStyle)
{
    // The subfamily comes back lower-cased, while the family keeps its case.
    EXPECT_EQ((Pairs{{"Test Sans", "bold italic"}}),
              NamesOf(SyntheticFont::Windows("Test Sans", "Bold Italic").Bytes()));
}

TEST(FontFileNamesTest, OnlyMacintoshLanguageZeroAndWindowsUSEnglishRecordsCount)
{
    // Each record is platform, language, name id and string. Only name ids 1 and 2 count, and only
    // from Macintosh language 0 or Windows 0x409. A pair is emitted once both a family and a
    // subfamily are held.
    SyntheticFont const font{{
        {3, 0x407, 1, "German"},        // other language
        {0, 0, 1, "Unicode"},           // other platform
        {1, 0, 4, "Full Name"},         // other name id
        {1, 0, 1, ""},                  // empty: ignored
        {1, 0, 1, "Mac Family"},        //
        {3, 0x409, 1, "Later Family"},  // a family is already held
        {1, 0, 2, "Regular"},           // pair complete
        {3, 0x409, 2, "Italic"},        // held until a family comes
        {3, 0x409, 1, "Win Family"},
    }};
    EXPECT_EQ((Pairs{{"Mac Family", "regular"}, {"Win Family", "italic"}}), NamesOf(font.Bytes()));
}

TEST(FontFileNamesTest, TheNameTableTagIsFoundInAnyCase)
{
    SyntheticFont font = SyntheticFont::Windows("Upper", "Regular");
    // The table tag is matched without regard to case. A tag with other letters means there is no
    // name table, so no names are read.
    font.nameTag = "NAME";
    EXPECT_EQ((Pairs{{"Upper", "regular"}}), NamesOf(font.Bytes()));
    font.nameTag = "nome";
    EXPECT_EQ(Pairs{}, NamesOf(font.Bytes()));
}

TEST(FontFileNamesTest, CollectionsGiveEveryFontsNames)
{
    std::vector<std::uint8_t> const ttc =
        SyntheticCollection({SyntheticFont::Windows("First", "Regular"), SyntheticFont::Windows("Second", "Bold")});
    EXPECT_EQ((Pairs{{"First", "regular"}, {"Second", "bold"}}), NamesOf(ttc));
}

TEST(FontFileNamesTest, FontsReachingPastTheFileContributeNothing)
{
    std::vector<std::uint8_t> const good = SyntheticFont::Windows("Family", "Regular").Bytes();
    std::vector<std::uint8_t> farTable = good;
    farTable[20] = 0x7F;  // the name table's offset, far past the end
    std::vector<std::uint8_t> manyTables = good;
    manyTables[4] = manyTables[5] = 0xFF;  // 65535 table records, the only one there not "name"
    manyTables[12] = 'x';
    std::vector<std::uint8_t> manyRecords = good;
    // With a single table record, the name table begins at 12 + 16 = 28. Bytes 2 and 3 of that
    // table hold the record count, set here to 65535.
    manyRecords[28 + 2] = manyRecords[28 + 3] = 0xFF;
    std::vector<std::uint8_t> longString = good;
    longString[28 + 6 + 8] = 0xFF;  // the first record's length
    std::vector<std::uint8_t> manyFonts = SyntheticCollection({SyntheticFont::Windows("Family", "Regular")});
    // Byte 8 is the high byte of the collection's big-endian font count.
    manyFonts[8] = 0x40;  // a billion font offsets

    struct Case {
        char const* name;
        std::vector<std::uint8_t> bytes;
    };
    Case const cases[] = {
        {"empty", {}},
        {"three bytes", {0, 1, 0}},
        {"cut in the name table", std::vector<std::uint8_t>(good.begin(), good.end() - 5)},
        {"name table past the end", farTable},
        {"table count past the end", manyTables},
        {"record count past the end", manyRecords},
        {"string past the end", longString},
        {"font count past the end", manyFonts},
    };
    // Every malformed input must give no pairs rather than read beyond the vector; the case name
    // labels any failure.
    for (Case const& c : cases)
        EXPECT_EQ(Pairs{}, NamesOf(c.bytes)) << c.name;
}

TEST(FontFileNamesTest, ACollectionsBrokenFontLeavesTheOthers)
{
    std::vector<std::uint8_t> ttc =
        SyntheticCollection({SyntheticFont::Windows("First", "Regular"), SyntheticFont::Windows("Second", "Bold")});
    // Setting this high byte pushes the first font past the end of the file. Only that font is
    // dropped, and the second font's names still come through.
    ttc[12] = 0x7F;  // the first font's offset
    EXPECT_EQ((Pairs{{"Second", "bold"}}), NamesOf(ttc));
}

TEST(FontFileNamesTest, DejaVuSansNamesItsFamily)
{
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    if (!in)
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    std::vector<std::uint8_t> const bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Pairs const pairs = NamesOf(bytes);
    ASSERT_FALSE(pairs.empty());
    EXPECT_EQ("DejaVu Sans", pairs.front().first);
    // DejaVu Sans names its regular style "Book", which the reader returns lower-cased.
    EXPECT_EQ("book", pairs.front().second);
}
