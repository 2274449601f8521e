/*
 * Tests for how LControlFactory::LoadStringTables reads an application and a framework
 * string-table file and settles each one on a language. Load writes both documents into a
 * temporary folder, as UTF-16 or UTF-8, and loads them for a language id. Text then looks up one
 * id in a table the factory hands out. The cases cover the fallback language ids and per-file
 * language matching, both encodings, texts split into many pieces, merging, ignored elements,
 * copied tables, table ids, and malformed, empty and missing files.
 */
#include <gtest/gtest.h>

#include "StringTableDocuments.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "tests/support/TempFolder.h"

namespace TQ {
namespace {

using Testing::AsUtf16File;
using Testing::AsUtf8File;
using Testing::StringTableDocument;
using Testing::TestString;

// The shipped application file carries English and Simplified Chinese; the framework file
// nine languages, here English, German and Chinese.
std::string const kAppTables = StringTableDocument("|Cindrel",
                                                   {{"TITLE", {{"0x0009", "Updater"}, {"0x0004", "CN Updater"}}},
                                                    {"EXIT", {{"0x0009", "Exit"}, {"0x0004", "CN Exit"}}}},
                                                   "Cindrel");
// Only this document has German texts, so a request for 1031 finds German here and nothing in
// kAppTables.
std::string const kFrameworkTables = StringTableDocument(
    "Framework", {{"REMAINING", {{"0x0009", "Remaining"}, {"0x0007", "Verbleibend"}, {"0x0004", "CN Remaining"}}}});

// Each test gets a fresh folder and factory. Tests that loop create mFactory again on each pass so
// that one load's tables and locale cannot carry into the next.
class ControlFactoryStringTablesTest : public ::testing::Test {
protected:
    // Loads the two documents (UTF-16 files unless told otherwise) for the language id.
    TQResult Load(std::string const& app, std::string const& framework, int lcid, bool utf16 = true)
    {
        // Both helpers must share one signature for the conditional to choose between them; the
        // chosen one encodes both documents alike.
        auto const encode = utf16 ? AsUtf16File : AsUtf8File;
        // Both files go under fixed names, so a later Load in the same test overwrites them. A
        // zero result is expected even when the XML is malformed.
        return mFactory->LoadStringTables(mFolder.Write("StringTables.xml", encode(app)),
                                          mFolder.Write("FrameworkStrings.xml", encode(framework)), lcid);
    }

    std::string Text(RCPtr<LStringTable> const& table, char const* id) const
    {
        // The sentinel survives when the table is null or the id has no text, which is what the
        // expectations of "<absent>" rely on.
        StringT<> text("<absent>");
        if (!!table)
            table->GetString(id, text);
        return text.Narrow();
    }
    std::string AppText(char const* id) const { return Text(mFactory->GetAppStringTable(), id); }
    std::string FrameworkText(char const* id) const { return Text(mFactory->GetFrameworkStringTable(), id); }

    TempFolder mFolder;
    RCPtr<LControlFactory> mFactory = LControlFactory::Create("Cindrel");
};

TEST_F(ControlFactoryStringTablesTest, FallbackLanguages)
{
    struct Case {
        int lcid;
        int fallback;
    } const cases[] = {{1033, 9}, {1031, 7}, {2052, 4}, {1028, 0x7C04}, {3076, 0x7C04}, {5124, 0x7C04}, {9, 9}};
    for (Case const& c : cases)
        EXPECT_EQ(LControlFactory::GetFallbackLCID(c.lcid), c.fallback) << c.lcid;
}

// The fallback runs per file: each document settles on one language.
TEST_F(ControlFactoryStringTablesTest, LocalePasses)
{
    struct Case {
        int lcid;
        int settled;
        char const* title;
        char const* remaining;
    } const cases[] = {
        {1033, 9, "Updater", "Remaining"},        // pass 2 matches with 9
        {1031, 9, "Updater", "Remaining"},        // no German application texts: the framework in 9 too
        {2052, 4, "CN Updater", "CN Remaining"},  // pass 2 finds 4
        {1028, 9, "Updater", "Remaining"},        // through 0x7C04 to 9
        {4, 4, "CN Updater", "CN Remaining"},
    };
    for (Case const& c : cases) {
        // A new factory on each pass, so the settled locale comes from this case's load alone.
        mFactory = LControlFactory::Create("Cindrel");
        EXPECT_EQ(Load(kAppTables, kFrameworkTables, c.lcid), 0);
        EXPECT_EQ(mFactory->GetLocaleID(), c.settled) << c.lcid;
        EXPECT_EQ(AppText("TITLE"), c.title) << c.lcid;
        EXPECT_EQ(FrameworkText("REMAINING"), c.remaining) << c.lcid;
    }
}

TEST_F(ControlFactoryStringTablesTest, TraditionalChineseLooksFor7C04)
{
    std::string const app =
        StringTableDocument("|Cindrel", {{"TITLE", {{"0x0009", "Updater"}, {"0x7c04", "TW Updater"}}}}, "Cindrel");
    // 3076 falls back to 0x7C04, which only the application document has.
    EXPECT_EQ(Load(app, kFrameworkTables, 3076), 0);
    EXPECT_EQ(AppText("TITLE"), "TW Updater");
    // No 0x7C04 framework texts: English, where the load then ends.
    EXPECT_EQ(FrameworkText("REMAINING"), "Remaining");
    // The application texts came from 0x7C04, yet the reported id is 9, the language the framework
    // document settled on.
    EXPECT_EQ(mFactory->GetLocaleID(), 9);
}

TEST_F(ControlFactoryStringTablesTest, OneMatchingStringShutsOutTheEnglishOfTheOthers)
{
    std::string const app = StringTableDocument(
        "|Cindrel", {{"TITLE", {{"0x0009", "Updater"}, {"0x0007", "Aktualisierer"}}}, {"EXIT", {{"0x0009", "Exit"}}}},
        "Cindrel");
    EXPECT_EQ(Load(app, kFrameworkTables, 7), 0);
    EXPECT_EQ(AppText("TITLE"), "Aktualisierer");
    // EXIT has only an English text, and the document has already settled on 7 through TITLE, so
    // EXIT gets no text at all.
    EXPECT_EQ(AppText("EXIT"), "<absent>");
    EXPECT_EQ(FrameworkText("REMAINING"), "Verbleibend");
}

TEST_F(ControlFactoryStringTablesTest, Utf8AndUtf16FilesReadAlike)
{
    // The text holds an entity, two UTF-8 characters and a double space; the read-back must decode
    // the entity and keep every byte and space.
    std::string const app =
        StringTableDocument("|Cindrel", {{"TITLE", {{"0x0009", "Caf\xC3\xA9 &amp; \xE2\x82\xAC  x"}}}}, "Cindrel");
    for (bool const utf16 : {true, false}) {
        mFactory = LControlFactory::Create("Cindrel");
        EXPECT_EQ(Load(app, kFrameworkTables, 9, utf16), 0);
        EXPECT_EQ(AppText("TITLE"), "Caf\xC3\xA9 & \xE2\x82\xAC  x") << utf16;
    }
}

// expat hands over each entity reference and each line as a piece of its own.
TEST_F(ControlFactoryStringTablesTest, ATextOfManyPiecesComesWhole)
{
    std::string written;
    std::string expected;
    // There are 100000 repetitions with a newline after every thousandth, so 100 newlines in all.
    // Each "&lt;&#x20AC;" becomes '<' plus three UTF-8 bytes, giving an expected 400100 bytes.
    for (int i = 0; i < 100000; ++i) {
        written += i % 1000 == 999 ? "&lt;&#x20AC;\n" : "&lt;&#x20AC;";
        expected += i % 1000 == 999 ? "<\xE2\x82\xAC\n" : "<\xE2\x82\xAC";
    }
    std::string const app = StringTableDocument("|Cindrel", {{"LONG", {{"0x0009", written}}}}, "Cindrel");
    for (bool const utf16 : {true, false}) {
        mFactory = LControlFactory::Create("Cindrel");
        EXPECT_EQ(Load(app, kFrameworkTables, 9, utf16), 0);
        // Comparing with == keeps a failure from printing two strings of 400 KB.
        EXPECT_TRUE(AppText("LONG") == expected) << utf16;
    }
}

TEST_F(ControlFactoryStringTablesTest, TwoMatchingLocalesAppendAndTwoTablesOfOneIdMerge)
{
    std::string const app =
        "<Root><Application Name='Cindrel'>"
        "<StringTable ID='|Cindrel'><String ID='A'><Locale LCID='9'>one</Locale><Locale LCID='0x0009'>two</Locale>"
        "</String></StringTable>"
        "<StringTable ID='|Cindrel'><String ID='B'><Locale LCID='9'>three</Locale></String>"
        "<String><Locale LCID='9'>four</Locale></String></StringTable>"
        "</Application></Root>";
    EXPECT_EQ(Load(app, kFrameworkTables, 9), 0);
    // Both "9" and "0x0009" match language 9, so their texts are appended in document order. The
    // second table with id "|Cindrel" adds to the first rather than replacing it.
    EXPECT_EQ(AppText("A"), "onetwo");
    EXPECT_EQ(AppText("B"), "threefour");  // a "String" without "ID" keeps the previous id
}

TEST_F(ControlFactoryStringTablesTest, ElementsOutOfPlaceAreIgnored)
{
    // The stray Locale and the text come before any StringTable, and one Locale has no LCID. None
    // of these may produce a string.
    std::string const app =
        "<Root><Locale LCID='9'>before any table</Locale>text"
        "<StringTable ID='T'><String ID='A'><Locale>no language</Locale><Locale LCID='9'>kept</Locale>"
        "<Locale LCID='7'>other language</Locale></String></StringTable></Root>";
    EXPECT_EQ(Load(app, kFrameworkTables, 9), 0);
    RCPtr<LStringTable> const table = mFactory->GetStringTableWithID("T");
    ASSERT_FALSE(!table);
    EXPECT_EQ(Text(table, "A"), "kept");
    LStringTable::StringPairs strings;
    table->GetStrings(strings);
    // Only "A" was stored: the LCID 7 text does not match the requested 9, and no other entry
    // crept in.
    EXPECT_EQ(strings.GetCount(), 1u);
}

TEST_F(ControlFactoryStringTablesTest, TablesHandedOutAreCopies)
{
    ASSERT_EQ(Load(kAppTables, kFrameworkTables, 9), 0);
    RCPtr<LStringTable> const first = mFactory->GetAppStringTable();
    ASSERT_FALSE(!first);
    // The change lands only in the returned copy; the factory's own table still answers "Updater".
    first->SetString("TITLE", "changed");
    EXPECT_EQ(AppText("TITLE"), "Updater");
    // An unknown id yields a null table, not an empty one.
    EXPECT_TRUE(!mFactory->GetStringTableWithID("|Nobody"));
}

TEST_F(ControlFactoryStringTablesTest, TheApplicationElementRenamesTheApplication)
{
    // The factory is created under another name; after the load the Application element's Name
    // replaces it, and the "|Cindrel" table is still found as the application table.
    mFactory = LControlFactory::Create("Other");
    ASSERT_EQ(Load(kAppTables, kFrameworkTables, 9), 0);
    EXPECT_EQ(mFactory->GetApplicationName(), "Cindrel");
    EXPECT_EQ(AppText("EXIT"), "Exit");
}

TEST_F(ControlFactoryStringTablesTest, TableIds)
{
    // A table id is the two parts joined by '|'.
    EXPECT_EQ(LControlFactory::GetStringTableID("Cindrel", "mainControl"), "Cindrel|mainControl");
    EXPECT_EQ(LControlFactory::GetStringTableID("Framework.ProgressBar", "timeRemainingLabel"),
              "Framework.ProgressBar|timeRemainingLabel");
}

TEST_F(ControlFactoryStringTablesTest, MalformedXmlKeepsWhatWasReadAndTheError)
{
    std::string const app = "<Root><StringTable ID='|Cindrel'><String ID='A'><Locale LCID='9'>kept</Locale>"
                            "</String>\n<String ID='B'>\n<Locale LCID='9'>lost</Loc></String></StringTable></Root>";
    // The load still returns 0, and the strings read before the bad tag are kept.
    EXPECT_EQ(Load(app, kFrameworkTables, 9), 0);
    EXPECT_EQ(AppText("A"), "kept");
    EXPECT_EQ(mFactory->GetLastErrorText(), "mismatched tag");
    // The document's third line, with the bad "</Loc>", counts as 4 because the declaration comes
    // first.
    EXPECT_EQ(mFactory->GetLastErrorLine(), 4);          // the file's declaration is line 1
    EXPECT_EQ(FrameworkText("REMAINING"), "Remaining");  // the load went on
}

// An empty file is read as exactly its 0 bytes: a malformed document whose passes find nothing.
TEST_F(ControlFactoryStringTablesTest, AnEmptyFileFindsNothing)
{
    // An empty buffer is written directly, with no encoding helper, so the file has no
    // declaration. 1031 finds nothing here, and the framework document ends on 9.
    EXPECT_EQ(mFactory->LoadStringTables(mFolder.Write("StringTables.xml", {}),
                                         mFolder.Write("FrameworkStrings.xml", AsUtf16File(kFrameworkTables)), 1031),
              0);
    EXPECT_EQ(mFactory->GetLastErrorText(), "no element found");
    EXPECT_TRUE(!mFactory->GetAppStringTable());
    EXPECT_EQ(mFactory->GetLocaleID(), 9);
    EXPECT_EQ(FrameworkText("REMAINING"), "Remaining");
}

TEST_F(ControlFactoryStringTablesTest, AMissingFileThrows)
{
    StringT<> const framework = mFolder.Write("FrameworkStrings.xml", AsUtf16File(kFrameworkTables));
    // A missing file throws std::runtime_error for either argument, unlike malformed or empty
    // content, which returns 0.
    EXPECT_THROW(mFactory->LoadStringTables(mFolder.PathOf("missing.xml"), framework, 9), std::runtime_error);
    EXPECT_THROW(mFactory->LoadStringTables(framework, mFolder.PathOf("missing.xml"), 9), std::runtime_error);
}

}  // namespace
}  // namespace TQ
