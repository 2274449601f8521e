/*
 * Runs one suite of settings-file tests against every manager that IniFileManagersOfThisBuild
 * lists. Each manager is made by its create function into a shared_ptr and torn down when that
 * pointer is released. The fixture writes files into its own temporary folder, opens them for a
 * product and version, and reads or sets values by dotted key paths with [n] indexes. Each test
 * checks one rule: which files are refused and left untouched, how paths resolve, when bytes reach
 * disk, how handles are checked, and which outputs a failure resets, as the preparesOutputs flag
 * says.
 */
#include "tests/TQFramework/IniFileManager/IniFileManagerTest.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "TQFramework/IniFileManager/IniFileManager.h"
#include "TQFramework/Utilities/Storage/StringT.h"
#include "tests/support/TempFolder.h"

using TQ::StringT;

// Wraps the reference-counted manager in a shared_ptr whose deleter calls Uninitialize, which
// saves the open files, and then drops the last reference. The lambda holds its own RCPtr, so the
// object lives while any copy of the shared_ptr does.
std::shared_ptr<TQ::IIniFileManager> CreateInitializedManager()
{
    TQ::RCPtr<TQ::LIniFileManager> manager = TQ::LIniFileManager::Create();
    manager->Initialize(StringT<>());
    return std::shared_ptr<TQ::IIniFileManager>(manager.Get(), [manager](TQ::IIniFileManager*) mutable {
        manager->Uninitialize();
        // Resetting inside the deleter releases the manager at that moment rather than whenever
        // the lambda itself is destroyed, which is also why the lambda is mutable.
        manager = TQ::RCPtr<TQ::LIniFileManager>();
    });
}

using TQ::TQResult;
namespace Result = TQ::Result;

namespace {

constexpr char kProduct[] = "RavikUpdater";
constexpr char kVersion[] = "1.0.0";
// A handle number used in these tests as one that names no open file.
constexpr int kBadHandle = 12345;

// A file of this product with a section for 1.0.0 and one for 0.9.0.
constexpr char kFixture[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>Application</key><string>RavikUpdater</string>
 <key>1_0_0</key><dict>
  <key>CurrentSkinIndex</key><integer>1</integer>
  <key>name</key><string>Deck</string>
  <key>a</key><dict><key></key><dict><key>b</key><string>empty middle</string></dict><key>n</key><integer>-7</integer></dict>
  <key>list</key><array><string>zero</string><string>one</string></array>
  <key>grid</key><array><array><string>g00</string><string>g01</string></array><array><string>g10</string></array></array>
  <key>big</key><integer>4294967296</integer>
  <key>empty</key><dict/>
 </dict>
 <key>0_9_0</key><dict><key>old</key><string>kept</string></dict>
</dict></plist>
)";

// Reads the whole file as raw bytes so tests can compare it byte for byte with what was written. A
// missing file gives an empty string.
std::string ReadBytes(StringT<> const& path)
{
    std::ifstream in(std::filesystem::u8path(path.Narrow()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(StringT<> const& path)
{
    return std::filesystem::exists(std::filesystem::u8path(path.Narrow()));
}

// Each test gets a fresh temporary folder and a fresh manager from the parameter's create
// function. mFolder is declared before mManager, so the manager is destroyed first and its saving
// runs while the folder still exists.
class IniFileManagerTest : public testing::TestWithParam<IniFileManagerUnderTest> {
protected:
    void SetUp() override { mManager = GetParam().create(); }

    TQ::IIniFileManager& Manager() { return *mManager; }

    StringT<> WriteFile(std::string const& name, std::string const& text)
    {
        return mFolder.Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    int Open(StringT<> const& path, char const* version = kVersion, char const* product = kProduct)
    {
        int handle = 0;
        // Uses EXPECT rather than ASSERT so the helper can return a value. A failed open is
        // recorded and the test goes on with handle 0.
        EXPECT_EQ(Manager().OpenIniFile(path, version, product, handle), Result::OK) << path.Narrow();
        EXPECT_NE(handle, 0);
        return handle;
    }

    int OpenFixture() { return Open(WriteFile("fixture.ini", kFixture)); }

    // Returns what the getter wrote to value, which starts at 0. The result is checked inside the
    // helper, so each table case stays a single call.
    long GetInt(int handle, char const* key, long defaultValue, TQResult expected)
    {
        long value = 0;
        EXPECT_EQ(Manager().GetIniValueInt(handle, key, defaultValue, value), expected) << key;
        return value;
    }

    std::string GetStr(int handle, char const* key, TQResult expected)
    {
        StringT<> value;
        // Every string read passes "default", so a returned "default" marks a path the getter
        // could not resolve to a string.
        EXPECT_EQ(Manager().GetIniValueStr(handle, key, "default", value), expected) << key;
        return value.Narrow();
    }

    TempFolder mFolder;
    std::shared_ptr<TQ::IIniFileManager> mManager;
};

TEST_P(IniFileManagerTest, MissingFileOpensEmptyAndIsWrittenOnlyBySavingClose)
{
    StringT<> const path = mFolder.PathOf("UserSettings.ini");
    int const handle = Open(path);
    // The file is missing, so the key is missing too: the getter answers 1 and hands back the
    // default 4.
    EXPECT_EQ(GetInt(handle, "CurrentSkinIndex", 4, 1), 4);
    EXPECT_FALSE(Exists(path)) << "opening wrote the file";
    EXPECT_EQ(Manager().CloseIniFile(handle, false), Result::OK);
    EXPECT_FALSE(Exists(path)) << "closing without save wrote the file";

    // A saving close writes even a file that was never given a value. The output holds the product
    // and the version's section, with the dots of 1.0.0 turned into underscores.
    int const second = Open(path);
    EXPECT_EQ(Manager().CloseIniFile(second, true), Result::OK);
    std::string const written = ReadBytes(path);
    EXPECT_NE(written.find("<key>Application</key>"), std::string::npos) << written;
    EXPECT_NE(written.find("<string>RavikUpdater</string>"), std::string::npos) << written;
    EXPECT_NE(written.find("<key>1_0_0</key>"), std::string::npos) << written;
    // The written file reopens and its section is empty, so the default comes back again.
    EXPECT_EQ(GetInt(Open(path), "CurrentSkinIndex", 4, 1), 4);
}

TEST_P(IniFileManagerTest, ProductNameWithMarkupCharactersIsStoredAsText)
{
    StringT<> const path = mFolder.PathOf("markup.ini");
    char const product[] = "Ravik & <Friends>";
    // The product is saved with its markup characters. If they were stored unescaped, the file
    // would not parse and the second open, which expects OK, would fail.
    EXPECT_EQ(Manager().CloseIniFile(Open(path, kVersion, product), true), Result::OK);
    Open(path, kVersion, product);
}

TEST_P(IniFileManagerTest, ProductIsComparedWithoutRegardToCase)
{
    // The fixture holds the product in mixed case, and the name in different case still opens it.
    int const handle = Open(WriteFile("case.ini", kFixture), kVersion, "RAVIKupdater");
    EXPECT_EQ(GetInt(handle, "CurrentSkinIndex", 0, Result::OK), 1);
}

TEST_P(IniFileManagerTest, FilesOfAnotherProductOrNoPropertyListAreRefusedAndLeftAlone)
{
    struct Case {
        char const* name;
        std::string content;
    } const cases[] = {
        {"other product", kFixture},
        {"not XML", "CurrentSkinIndex=1\n"},
        {"broken XML", "<dict><key>Application</key><string>RavikUpdater</string>"},
        {"no Application", "<dict><key>1_0_0</key><dict/></dict>"},
        {"Application not a string", "<dict><key>Application</key><integer>1</integer></dict>"},
        {"top is no dictionary", "<array><string>RavikUpdater</string></array>"},
        {"section is no dictionary",
         "<dict><key>Application</key><string>RavikUpdater</string><key>1_0_0</key><string>x</string></dict>"},
    };
    for (Case const& c : cases) {
        StringT<> const path = WriteFile("refused.ini", c.content);
        int handle = 77;
        // Only the first case is refused for the product asked for. Its content is the valid
        // fixture.
        char const* const product = std::string(c.name) == "other product" ? "OtherProduct" : kProduct;
        EXPECT_EQ(Manager().OpenIniFile(path, kVersion, product, handle), Result::Fail) << c.name;
        // Managers that prepare outputs reset the handle to 0 on failure. The others leave the
        // caller's 77 alone.
        EXPECT_EQ(handle, GetParam().preparesOutputs ? 0 : 77) << c.name;
        // Uninitialize saves whatever is open, so calling it here shows that a refused file was
        // never kept to be rewritten. The next check then sees the original bytes.
        EXPECT_EQ(Manager().Uninitialize(), Result::OK);
        EXPECT_EQ(ReadBytes(path), c.content) << c.name;
        // Initialize again so the next case starts with a working manager.
        Manager().Initialize(StringT<>());
    }
}

TEST_P(IniFileManagerTest, FileThatCannotBeReadIsRefusedNotReplaced)
{
    UnreadableFile const unreadable(mFolder);
    // An empty path means no unreadable file could be made here, so the test is skipped rather
    // than failed.
    if (unreadable.Path().IsEmpty())
        GTEST_SKIP() << "no unreadable file on this system";
    int handle = 77;
    EXPECT_EQ(Manager().OpenIniFile(unreadable.Path(), kVersion, kProduct, handle), Result::Fail);
    EXPECT_EQ(handle, GetParam().preparesOutputs ? 0 : 77);
}

// "Application" holds the product name; a section under that key could not be kept.
TEST_P(IniFileManagerTest, VersionNamedLikeTheProductKeyIsRefused)
{
    StringT<> const existing = WriteFile("existing.ini", kFixture);
    StringT<> const missing = mFolder.PathOf("missing.ini");
    for (StringT<> const& path : {existing, missing}) {
        int handle = 77;
        // Refused both for a file that exists and for one that does not, before anything is
        // created or changed.
        EXPECT_EQ(Manager().OpenIniFile(path, "Application", kProduct, handle), Result::Fail) << path.Narrow();
        EXPECT_EQ(handle, GetParam().preparesOutputs ? 0 : 77) << path.Narrow();
    }
    EXPECT_EQ(Manager().Uninitialize(), Result::OK);
    Manager().Initialize(StringT<>());
    // Even after Uninitialize saved everything open, the existing file keeps its bytes and the
    // missing one was never created.
    EXPECT_EQ(ReadBytes(existing), kFixture);
    EXPECT_FALSE(Exists(missing));

    // Keys are compared exactly: another spelling is a version like any other.
    int const handle = Open(missing, "application");
    EXPECT_EQ(Manager().SetIniValueInt(handle, "CurrentSkinIndex", 3), Result::OK);
    EXPECT_EQ(Manager().CloseIniFile(handle, true), Result::OK);
    // Reading back 3 after a reopen shows the section survived the save beside the Application
    // key.
    EXPECT_EQ(GetInt(Open(missing, "application"), "CurrentSkinIndex", 0, Result::OK), 3);
}

TEST_P(IniFileManagerTest, NewVersionAddsItsSectionAndKeepsTheOthers)
{
    StringT<> const path = WriteFile("versions.ini", kFixture);
    int const handle = Open(path, "2.0.0");
    // 2.0.0 has no section yet, so the getter answers 1 with the default 0.
    EXPECT_EQ(GetInt(handle, "CurrentSkinIndex", 0, 1), 0);
    EXPECT_EQ(Manager().CloseIniFile(handle, true), Result::OK) << "the added section makes the file dirty";
    std::string const written = ReadBytes(path);
    EXPECT_NE(written.find("<key>2_0_0</key>"), std::string::npos) << written;
    // The older sections survive the rewrite: 0.9.0 and 1.0.0 still give their values.
    EXPECT_EQ(GetStr(Open(path, "0.9.0"), "old", Result::OK), "kept");
    EXPECT_EQ(GetStr(Open(path, "1.0.0"), "name", Result::OK), "Deck");
}

TEST_P(IniFileManagerTest, GettersWalkKeyPaths)
{
    struct Case {
        char const* path;
        TQResult intResult;
        long intValue;
        TQResult strResult;
        char const* strValue;
    } const cases[] = {
        {"CurrentSkinIndex", Result::OK, 1, 1, "default"},
        {"name", 1, -5, Result::OK, "Deck"},
        {"a..b", 1, -5, Result::OK, "empty middle"},
        {"a.n", Result::OK, -7, 1, "default"},
        {"a.n.", Result::OK, -7, 1, "default"},
        {"list[0]", 1, -5, Result::OK, "zero"},
        {"list[1]", 1, -5, Result::OK, "one"},
        {"list[2]", 1, -5, 1, "default"},
        {"list[-1]", 1, -5, 1, "default"},
        {"list[x]", 1, -5, 1, "default"},
        {"list", 1, -5, 1, "default"},
        {"grid[0][1]", 1, -5, Result::OK, "g01"},
        {"grid[1][0]", 1, -5, Result::OK, "g10"},
        {"grid[1][1]", 1, -5, 1, "default"},
        {"grid[0]", 1, -5, 1, "default"},
        {"name[0]", 1, -5, 1, "default"},
        {"name.sub", 1, -5, 1, "default"},
        {"a", 1, -5, 1, "default"},
        {"missing", 1, -5, 1, "default"},
        {"old", 1, -5, 1, "default"},
        {"big", 1, -5, 1, "default"},
        {"", 1, -5, 1, "default"},
    };
    // Each path is tried with both getters. A key holding a string answers 1 to the number getter,
    // and the other way round. A trailing dot (a.n.) is ignored, and an empty segment (a..b) names
    // the key "". An index must be a number from 0 up to below the array size, and a path must end
    // at a value of the right kind. old belongs to another version's section, and big answers 1
    // because 4294967296 does not fit 32 bits.
    int const handle = OpenFixture();
    for (Case const& c : cases) {
        // -5 is the default passed, so every case that misses shows -5.
        EXPECT_EQ(GetInt(handle, c.path, -5, c.intResult), c.intValue) << c.path;
        EXPECT_EQ(GetStr(handle, c.path, c.strResult), c.strValue) << c.path;
    }
}

TEST_P(IniFileManagerTest, NodesAndCounts)
{
    struct Case {
        char const* path;
        bool exists;
        TQResult keyCountResult;
        long keyCount;
        TQResult arrayCountResult;
        long arrayCount;
    } const cases[] = {
        {"a", true, Result::OK, 2, 1, 0},
        {"a..b", true, 1, 0, 1, 0},
        {"empty", true, Result::OK, 0, 1, 0},
        {"list", true, 1, 0, Result::OK, 2},
        {"grid[0]", true, 1, 0, Result::OK, 2},
        {"list[1]", true, 1, 0, 1, 0},
        {"list[2]", false, 1, 0, 1, 0},
        {"missing", false, 1, 0, 1, 0},
        {"", true, 1, 0, 1, 0},
    };
    // DoesNodeExist is true for any kind of node, including list[1], and for the section itself at
    // the empty path. GetKeyCount answers OK only for dictionaries and GetArrayCount only for
    // arrays. Otherwise they answer 1 and set the count from 99 to 0.
    int const handle = OpenFixture();
    for (Case const& c : cases) {
        EXPECT_EQ(Manager().DoesNodeExist(handle, c.path), c.exists) << c.path;
        long count = 99;
        EXPECT_EQ(Manager().GetKeyCount(handle, c.path, count), c.keyCountResult) << c.path;
        EXPECT_EQ(count, c.keyCount) << c.path;
        count = 99;
        EXPECT_EQ(Manager().GetArrayCount(handle, c.path, count), c.arrayCountResult) << c.path;
        EXPECT_EQ(count, c.arrayCount) << c.path;
    }
}

TEST_P(IniFileManagerTest, SettersCreateSectionsReplaceElementsAndPersist)
{
    struct Case {
        char const* path;
        bool isNumber;
        long number;
        char const* text;
        TQResult expected;
    } const cases[] = {
        {"CurrentSkinIndex", true, 2, "", Result::OK},
        {"new.section.value", true, -2147483647 - 1, "", Result::OK},
        {"a..b", false, 0, "C:\\Firmware & <Tools>", Result::OK},
        {"a", true, 9, "", Result::OK},
        {"list[1]", false, 0, "uno", Result::OK},
        {"grid[1][0]", true, 10, "", Result::OK},
        {"list[2]", false, 0, "past the end", Result::Fail},
        {"list[-1]", false, 0, "negative", Result::Fail},
        {"name.sub", true, 1, "", Result::Fail},
        {"name[0]", true, 1, "", Result::Fail},
        {"", false, 0, "empty path", Result::Fail},
        {"control", false, 0, "bell\a", Result::Fail},
        {"bell\a.value", true, 1, "", Result::Fail},
        {"new.escape\x1b", false, 0, "text", Result::Fail},
        {"fresh\x02[0]", false, 0, "text", Result::Fail},
    };
    // Each case starts from a fresh copy of the fixture so no set carries into the next. Setting a
    // replaces a whole dictionary with a number. list[2], negative indexes, paths through a
    // string, the empty path and control characters in a key or value all fail.
    for (Case const& c : cases) {
        StringT<> const path = WriteFile("set.ini", kFixture);
        int const handle = Open(path);
        TQResult const result = c.isNumber ? Manager().SetIniValueInt(handle, c.path, c.number)
                                           : Manager().SetIniValueStr(handle, c.path, c.text);
        EXPECT_EQ(result, c.expected) << c.path;
        // The file is closed with saving even after a refused set. A refused set must leave
        // nothing to write, so the bytes checked below are the fixture's own.
        EXPECT_EQ(Manager().CloseIniFile(handle, true), Result::OK) << c.path;
        if (c.expected != Result::OK) {
            EXPECT_EQ(ReadBytes(path), kFixture) << c.path;
            // list is still an array of two: a refused set neither replaced it nor changed its
            // length.
            EXPECT_EQ(GetInt(Open(path), "list", 0, 1), 0) << c.path;
            long count = 0;
            EXPECT_EQ(Manager().GetArrayCount(Open(path), "list", count), Result::OK);
            EXPECT_EQ(count, 2) << c.path;
            continue;
        }
        // A successful set must survive the saving close and a reopen with the same type and
        // value.
        int const reopened = Open(path);
        if (c.isNumber)
            EXPECT_EQ(GetInt(reopened, c.path, 0, Result::OK), c.number) << c.path;
        else
            EXPECT_EQ(GetStr(reopened, c.path, Result::OK), c.text) << c.path;
        // name is read back to show that the rest of the section survived each write.
        EXPECT_EQ(GetStr(reopened, "name", Result::OK), "Deck") << c.path;
    }
}

TEST_P(IniFileManagerTest, SetterWithMissingArrayAddsTheArrayButStoresNothing)
{
    int const handle = OpenFixture();
    // The missing array fresh is created first. Index 0 is then past its end, so the set fails but
    // leaves the empty array behind.
    EXPECT_EQ(Manager().SetIniValueStr(handle, "fresh[0]", "x"), Result::Fail);
    long count = 99;
    // The array exists with 0 items, so the partial change stays in memory even though the set
    // answered Fail.
    EXPECT_EQ(Manager().GetArrayCount(handle, "fresh", count), Result::OK);
    EXPECT_EQ(count, 0);
}

TEST_P(IniFileManagerTest, ValuesStayInMemoryUntilWritten)
{
    StringT<> const path = WriteFile("memory.ini", kFixture);
    int const handle = Open(path);
    EXPECT_EQ(Manager().SetIniValueInt(handle, "CurrentSkinIndex", 3), Result::OK);
    EXPECT_EQ(GetInt(handle, "CurrentSkinIndex", 0, Result::OK), 3);
    // The set changed only memory. The file keeps its original bytes until WriteIniFile.
    EXPECT_EQ(ReadBytes(path), kFixture);
    EXPECT_EQ(Manager().WriteIniFile(handle), Result::OK);
    EXPECT_EQ(GetInt(Open(path), "CurrentSkinIndex", 0, Result::OK), 3);
}

TEST_P(IniFileManagerTest, CloseWithoutSaveDiscardsAndInvalidatesTheHandle)
{
    StringT<> const path = WriteFile("discard.ini", kFixture);
    int const handle = Open(path);
    EXPECT_EQ(Manager().SetIniValueInt(handle, "CurrentSkinIndex", 3), Result::OK);
    EXPECT_EQ(Manager().CloseIniFile(handle, false), Result::OK);
    // The first close freed the handle, so a second close finds nothing and answers
    // InvalidArgument.
    EXPECT_EQ(Manager().CloseIniFile(handle, false), Result::InvalidArgument);
    EXPECT_EQ(ReadBytes(path), kFixture);
}

// The reader takes files up to a size; a value whose escaped text would make the file larger is
// not written, or no later open could read the file and every setting in it would be lost.
TEST_P(IniFileManagerTest, WriteTheReaderCouldNotReadBackIsRefusedAndLeavesTheFile)
{
    struct Case {
        char const* name;
        std::size_t ampersands;  // each written as "&amp;"
        TQResult expected;
    } const cases[] = {
        {"escaped within the limit", 3u << 20, Result::OK},
        {"escaped past the limit", 4u << 20, Result::Fail},
    };
    // Each '&' is written as five bytes. 3 MiB of them escapes to 15 MiB and is written, while 4
    // MiB escapes to 20 MiB and is refused, so the reader's limit lies between the two.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        StringT<> const path = WriteFile("large.ini", kFixture);
        int const handle = Open(path);
        std::string const value(c.ampersands, '&');
        // The set succeeds whatever the size; only the write measures the escaped text.
        EXPECT_EQ(Manager().SetIniValueStr(handle, "FirmwareLastFolderPath", value.c_str()), Result::OK);
        EXPECT_EQ(Manager().WriteIniFile(handle), c.expected);
        // The saving close tries the write again and answers the same way.
        EXPECT_EQ(Manager().CloseIniFile(handle, true), c.expected) << "a refused write leaves the file dirty";
        int const reopened = Open(path);
        EXPECT_EQ(GetStr(reopened, "name", Result::OK), "Deck");
        if (c.expected == Result::OK) {
            EXPECT_TRUE(GetStr(reopened, "FirmwareLastFolderPath", Result::OK) == value);
        } else {
            // The refused writes left the fixture's bytes untouched, so every other setting is
            // still readable.
            EXPECT_TRUE(ReadBytes(path) == kFixture);
        }
        EXPECT_EQ(Manager().CloseIniFile(reopened, false), Result::OK);
    }
}

TEST_P(IniFileManagerTest, FailedWriteIsReportedAndKeepsTheValuesDirty)
{
    // The folder does not exist yet, so the first write fails. Creating it lets the same handle
    // write its still dirty values.
    std::filesystem::path const folder = mFolder.Path() / "not yet there";
    StringT<> const path = TempFolder::ToString(folder / "UserSettings.ini");
    int const handle = Open(path);
    EXPECT_EQ(Manager().SetIniValueInt(handle, "CurrentSkinIndex", 5), Result::OK);
    EXPECT_EQ(Manager().WriteIniFile(handle), Result::Fail);
    std::filesystem::create_directory(folder);
    EXPECT_EQ(Manager().WriteIniFile(handle), Result::OK);
    EXPECT_EQ(GetInt(Open(path), "CurrentSkinIndex", 0, Result::OK), 5);
}

TEST_P(IniFileManagerTest, SavingCloseReportsAFailedWriteAndStillClosesTheFile)
{
    StringT<> const path = TempFolder::ToString(mFolder.Path() / "missing folder" / "UserSettings.ini");
    int const handle = Open(path);
    EXPECT_EQ(Manager().SetIniValueInt(handle, "CurrentSkinIndex", 5), Result::OK);
    // The failed write is reported, but the handle is gone anyway: closing again answers
    // InvalidArgument.
    EXPECT_EQ(Manager().CloseIniFile(handle, true), Result::Fail);
    EXPECT_EQ(Manager().CloseIniFile(handle, true), Result::InvalidArgument);
}

TEST_P(IniFileManagerTest, UninitializeSavesEveryFileTheFirstOpenedLast)
{
    StringT<> const shared = WriteFile("shared.ini", kFixture);
    StringT<> const other = WriteFile("other.ini", kFixture);
    // Two handles on one file hold independent copies. At teardown each is written, and the first
    // opened is written last, so its 10 is what the file keeps.
    int const first = Open(shared);
    int const second = Open(shared);
    int const third = Open(other);
    EXPECT_EQ(Manager().SetIniValueInt(first, "CurrentSkinIndex", 10), Result::OK);
    EXPECT_EQ(Manager().SetIniValueInt(second, "CurrentSkinIndex", 20), Result::OK);
    EXPECT_EQ(GetInt(first, "CurrentSkinIndex", 0, Result::OK), 10) << "two opens are independent";
    EXPECT_EQ(Manager().SetIniValueStr(third, "name", "Other"), Result::OK);
    // Releasing the shared_ptr runs the deleter, which uninitializes the manager and so saves
    // every open file.
    mManager.reset();
    mManager = GetParam().create();
    EXPECT_EQ(GetInt(Open(shared), "CurrentSkinIndex", 0, Result::OK), 10) << "the first opened is written last";
    EXPECT_EQ(GetStr(Open(other), "name", Result::OK), "Other");
}

TEST_P(IniFileManagerTest, HandleThatNamesNoFileIsRefusedEverywhere)
{
    bool const prepares = GetParam().preparesOutputs;
    int const open = OpenFixture();
    // 0, a number never handed out and the handle just after the open one all name no file.
    for (int const handle : {0, kBadHandle, open + 1}) {
        SCOPED_TRACE(handle);
        EXPECT_TRUE(Manager().DoesNodeExist(handle, "name"));
        EXPECT_EQ(Manager().WriteIniFile(handle), Result::InvalidArgument);
        EXPECT_EQ(Manager().CloseIniFile(handle, true), Result::InvalidArgument);
        long number = 77;
        EXPECT_EQ(Manager().GetIniValueInt(handle, "name", 5, number), Result::InvalidArgument);
        // Managers that prepare outputs set them to the default or to empty before refusing. The
        // others leave the caller's 77 and "kept" as they were.
        EXPECT_EQ(number, prepares ? 5 : 77);
        EXPECT_EQ(Manager().SetIniValueInt(handle, "name", 1), Result::InvalidArgument);
        StringT<> text("kept");
        EXPECT_EQ(Manager().GetIniValueStr(handle, "name", "default", text), Result::InvalidArgument);
        EXPECT_EQ(text.Narrow(), prepares ? "default" : "kept");
        EXPECT_EQ(Manager().SetIniValueStr(handle, "name", "x"), Result::InvalidArgument);
        long count = 77;
        EXPECT_EQ(Manager().GetKeyCount(handle, "a", count), Result::InvalidArgument);
        EXPECT_EQ(count, prepares ? 0 : 77);
        count = 77;
        EXPECT_EQ(Manager().GetArrayCount(handle, "list", count), Result::InvalidArgument);
        EXPECT_EQ(count, prepares ? 0 : 77);
        text = "kept";
        EXPECT_EQ(Manager().GetKeyNameAt(handle, "a", 0, text), Result::InvalidArgument);
        EXPECT_EQ(text.Narrow(), prepares ? "" : "kept");
        text = "kept";
        EXPECT_EQ(Manager().GetArrayItemAt(handle, "list", 0, text), Result::InvalidArgument);
        EXPECT_EQ(text.Narrow(), prepares ? "" : "kept");
        EXPECT_EQ(Manager().SetArrayCount(handle, "list", 1), Result::InvalidArgument);
        EXPECT_EQ(Manager().SetArrayItemAt(handle, "list", 0, "x"), Result::InvalidArgument);
        EXPECT_EQ(Manager().RemoveArrayItemAt(handle, "list", 0), Result::InvalidArgument);
    }
}

TEST_P(IniFileManagerTest, ArrayAndKeyNameOperationsAreNotImplemented)
{
    int const handle = OpenFixture();
    StringT<> text("kept");
    // These calls answer NotImplemented but still clear the text output.
    EXPECT_EQ(Manager().GetKeyNameAt(handle, "a", 0, text), Result::NotImplemented);
    EXPECT_TRUE(text.IsEmpty());
    text = "kept";
    EXPECT_EQ(Manager().GetArrayItemAt(handle, "list", 0, text), Result::NotImplemented);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(Manager().SetArrayCount(handle, "list", 1), Result::NotImplemented);
    EXPECT_EQ(Manager().SetArrayItemAt(handle, "list", 0, "x"), Result::NotImplemented);
    EXPECT_EQ(Manager().RemoveArrayItemAt(handle, "list", 0), Result::NotImplemented);
    // The same element stays readable through the path syntax of the getter.
    EXPECT_EQ(GetStr(handle, "list[0]", Result::OK), "zero");
}

// Names each instantiation after the parameter's name so a failure shows which manager ran.
INSTANTIATE_TEST_SUITE_P(ThisBuild, IniFileManagerTest, testing::ValuesIn(IniFileManagersOfThisBuild()),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
