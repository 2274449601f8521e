// The main window's placement in the user's preferences: written, read back, and left alone
// when a key is missing or out of range; a preferences file that cannot be read is not written.
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>

#include "TQFramework/Application/WindowPlacementUnix.h"
#include "TQFramework/IniFileManager/SettingsFileAccess.h"
#include "tests/support/EdgesTesting.h"
#include "tests/support/ScopedEnvironmentUnix.h"
#include "tests/support/TempFolder.h"

namespace {

using TQ::LTRB_Rect;

namespace WindowPlacement = TQ::WindowPlacement;

// Reads the whole file, byte for byte, into one string.
std::string ReadText(std::string const& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(std::string const& path, std::string const& text)
{
    std::ofstream(path) << text;
}

// Wraps the given key and value elements in a plist whose top element is a dict.
std::string Preferences(std::string const& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>\n";
}

TEST(WindowPlacement, LivesUnderTheConfigHome)
{
    TempFolder folder;
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", folder.Path().c_str());
    std::string const path = WindowPlacement::PreferencesPath();
    // rfind from position 0 only matches at the start, so this is a prefix check that the path
    // lies inside the configured folder.
    EXPECT_EQ(path.rfind(folder.Path().string() + "/", 0), 0u) << path;
    EXPECT_EQ(std::filesystem::path(path).filename(), "Preferences.plist");

    // Without XDG_CONFIG_HOME, the path must start under HOME's .config folder.
    environment.Set("XDG_CONFIG_HOME", nullptr);
    environment.Set("HOME", "/home/someone");
    EXPECT_EQ(WindowPlacement::PreferencesPath().rfind("/home/someone/.config/", 0), 0u);
}

TEST(WindowPlacement, SavedBoundsComeBackAndOtherKeysStay)
{
    TempFolder folder;
    std::string const path = (folder.Path() / "Vendor" / "Product" / "Preferences.plist").string();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteText(path, Preferences("<key>Other</key><string>kept</string>"));

    std::string reason;
    // Edges takes left, top, right, bottom. The negative left edge and the unrelated Other key
    // both have to survive the round trip.
    ASSERT_TRUE(WindowPlacement::Save(path, Edges(-20, 30, 412, 325), reason)) << reason;
    LTRB_Rect bounds;
    ASSERT_TRUE(WindowPlacement::Restore(path, bounds));
    EXPECT_EQ(bounds, Edges(-20, 30, 412, 325));
    std::string const text = ReadText(path);
    EXPECT_NE(text.find("<key>Other</key>"), std::string::npos);
    EXPECT_NE(text.find("<key>Main Window Top</key>"), std::string::npos);
}

TEST(WindowPlacement, SaveMakesTheFolders)
{
    TempFolder folder;
    std::string const path = (folder.Path() / "a" / "b" / "Preferences.plist").string();
    std::string reason;
    // Neither folder a nor folder b exists before this save.
    ASSERT_TRUE(WindowPlacement::Save(path, Edges(1, 2, 3, 4), reason)) << reason;
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(WindowPlacement, ValuesAreCutTo16Bits)
{
    TempFolder folder;
    std::string const path = (folder.Path() / "Preferences.plist").string();
    std::string reason;
    // 65536 + 100 keeps only its low 16 bits, so the right edge comes back as 100.
    ASSERT_TRUE(WindowPlacement::Save(path, Edges(0, 0, 65536 + 100, 200), reason));
    LTRB_Rect bounds;
    ASSERT_TRUE(WindowPlacement::Restore(path, bounds));
    EXPECT_EQ(bounds.right, 100);
}

struct RestoreCase {
    char const* name;
    std::string entries;
};

class WindowPlacementRefused : public testing::TestWithParam<RestoreCase> {};

TEST_P(WindowPlacementRefused, LeavesTheBoundsAsTheyWere)
{
    TempFolder folder;
    std::string const path = (folder.Path() / "Preferences.plist").string();
    WriteText(path, Preferences(GetParam().entries));
    // Restore must not write partial results: when any key is refused, the bounds keep these
    // values.
    LTRB_Rect bounds = Edges(7, 8, 9, 10);
    EXPECT_FALSE(WindowPlacement::Restore(path, bounds));
    EXPECT_EQ(bounds, Edges(7, 8, 9, 10));
}

// Three of the four keys, in an order unlike the rectangle's. Each refused case adds a bad Right
// key or none.
std::string const kThree = "<key>Main Window Top</key><integer>10</integer>"
                           "<key>Main Window Bottom</key><integer>300</integer>"
                           "<key>Main Window Left</key><integer>20</integer>";

// 32768 is one past the largest signed 16-bit value, and 400 as a string fails only on its type.
// Each case's name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowPlacementRefused,
    testing::Values(RestoreCase{"OneMissing", kThree},
                    RestoreCase{"TooLarge", kThree + "<key>Main Window Right</key><integer>32768</integer>"},
                    RestoreCase{"NotANumber", kThree + "<key>Main Window Right</key><string>400</string>"},
                    RestoreCase{"Garbage", "<key>"}),
    [](testing::TestParamInfo<RestoreCase> const& info) { return std::string(info.param.name); });

// Everything under `folder`: each entry's kind and, for a regular file, its bytes.
std::map<std::filesystem::path, std::string> FolderContent(std::filesystem::path const& folder)
{
    // Keys are paths relative to the folder, so two snapshots compare equal. symlink_status
    // describes a link itself rather than its target. Only regular files are read, so a FIFO is
    // never opened, which would block.
    std::map<std::filesystem::path, std::string> content;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::string& description = content[entry.path().lexically_relative(folder)];
        description = std::to_string(static_cast<int>(entry.symlink_status().type()));
        if (entry.is_regular_file())
            description += ":" + ReadText(entry.path());
    }
    return content;
}

struct UnreadableCase {
    char const* name;
    std::function<void(std::string const& path)> make;
};

// gtest prints a failing parameter through this, showing its name instead of the bytes of the
// std::function.
void PrintTo(UnreadableCase const& c, std::ostream* os)
{
    *os << c.name;
}

class WindowPlacementUnreadableFile : public testing::TestWithParam<UnreadableCase> {};

// Whatever else the file held would be lost if the placement were written over it.
TEST_P(WindowPlacementUnreadableFile, IsLeftAsItIsAndTheSaveFailsWithTheReason)
{
    TempFolder folder;
    std::string const path = (folder.Path() / "Preferences.plist").string();
    GetParam().make(path);
    auto const before = FolderContent(folder.Path());

    std::string reason;
    // The save must fail, name the path in its reason, and leave every entry under the folder as
    // it was.
    EXPECT_FALSE(WindowPlacement::Save(path, Edges(1, 2, 3, 4), reason));
    EXPECT_NE(reason.find(path), std::string::npos) << reason;
    EXPECT_EQ(FolderContent(folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowPlacementUnreadableFile,
    testing::Values(
        UnreadableCase{"DamagedXml",
                       [](std::string const& path) { WriteText(path, Preferences("<key>Other</key><string>kept")); }},
        UnreadableCase{"NoDictionaryAtTheTop",
                       [](std::string const& path) { WriteText(path, "<plist version=\"1.0\"><array/></plist>"); }},
        UnreadableCase{"OverTheSizeLimit",
                       [](std::string const& path) {
                           // The filler alone is kMaxFileBytes long, so with the plist around it
                           // the file exceeds the limit.
                           std::string const filler(TQ::SettingsFileAccess::kMaxFileBytes, 'x');
                           WriteText(path, Preferences("<key>Other</key><string>" + filler + "</string>"));
                       }},
        UnreadableCase{"Folder",
                       [](std::string const& path) {
                           std::filesystem::create_directory(path);
                           // The folder holds a file, so a save that replaced the folder would
                           // change the snapshot.
                           WriteText(path + "/inside", "kept");
                       }},
        UnreadableCase{"Fifo", [](std::string const& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }}),
    [](testing::TestParamInfo<UnreadableCase> const& info) { return std::string(info.param.name); });

TEST(WindowPlacement, NoFileNoBounds)
{
    TempFolder folder;
    LTRB_Rect bounds = Edges(7, 8, 9, 10);
    // A missing file is a failed restore, and the bounds stay untouched.
    EXPECT_FALSE(WindowPlacement::Restore((folder.Path() / "none.plist").string(), bounds));
    EXPECT_EQ(bounds, Edges(7, 8, 9, 10));
}

TEST(WindowPlacement, LowestSixteenBitValueIsAccepted)
{
    TempFolder folder;
    std::string const path = (folder.Path() / "Preferences.plist").string();
    // -32768, the lowest signed 16-bit value, is accepted, whereas 32768 is refused in the table
    // above.
    WriteText(path, Preferences(kThree + "<key>Main Window Right</key><integer>-32768</integer>"));
    LTRB_Rect bounds;
    ASSERT_TRUE(WindowPlacement::Restore(path, bounds));
    EXPECT_EQ(bounds, Edges(20, 10, -32768, 300));
}

}  // namespace
