// The main window's placement in the user's preferences: written, read back, and left alone
// when a key is missing or out of range.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "TQFramework/Application/WindowPlacementUnix.h"
#include "tests/support/EdgesTesting.h"
#include "tests/support/ScopedEnvironmentUnix.h"
#include "tests/support/TempFolder.h"

namespace {

using TQ::LTRB_Rect;

namespace WindowPlacement = TQ::WindowPlacement;

std::string ReadText(std::string const& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(std::string const& path, std::string const& text)
{
    std::ofstream(path) << text;
}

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
    EXPECT_EQ(path.rfind(folder.Path().string() + "/", 0), 0u) << path;
    EXPECT_EQ(std::filesystem::path(path).filename(), "Preferences.plist");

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
    ASSERT_TRUE(WindowPlacement::Save(path, Edges(1, 2, 3, 4), reason)) << reason;
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(WindowPlacement, ValuesAreCutTo16Bits)
{
    TempFolder folder;
    std::string const path = (folder.Path() / "Preferences.plist").string();
    std::string reason;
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
    LTRB_Rect bounds = Edges(7, 8, 9, 10);
    EXPECT_FALSE(WindowPlacement::Restore(path, bounds));
    EXPECT_EQ(bounds, Edges(7, 8, 9, 10));
}

std::string const kThree = "<key>Main Window Top</key><integer>10</integer>"
                           "<key>Main Window Bottom</key><integer>300</integer>"
                           "<key>Main Window Left</key><integer>20</integer>";

INSTANTIATE_TEST_SUITE_P(
    Table, WindowPlacementRefused,
    testing::Values(RestoreCase{"OneMissing", kThree},
                    RestoreCase{"TooLarge", kThree + "<key>Main Window Right</key><integer>32768</integer>"},
                    RestoreCase{"NotANumber", kThree + "<key>Main Window Right</key><string>400</string>"},
                    RestoreCase{"Garbage", "<key>"}),
    [](testing::TestParamInfo<RestoreCase> const& info) { return std::string(info.param.name); });

TEST(WindowPlacement, NoFileNoBounds)
{
    TempFolder folder;
    LTRB_Rect bounds = Edges(7, 8, 9, 10);
    EXPECT_FALSE(WindowPlacement::Restore((folder.Path() / "none.plist").string(), bounds));
    EXPECT_EQ(bounds, Edges(7, 8, 9, 10));
}

TEST(WindowPlacement, LowestSixteenBitValueIsAccepted)
{
    TempFolder folder;
    std::string const path = (folder.Path() / "Preferences.plist").string();
    WriteText(path, Preferences(kThree + "<key>Main Window Right</key><integer>-32768</integer>"));
    LTRB_Rect bounds;
    ASSERT_TRUE(WindowPlacement::Restore(path, bounds));
    EXPECT_EQ(bounds, Edges(20, 10, -32768, 300));
}

}  // namespace
