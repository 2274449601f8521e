// The Windows rewrite of a settings file keeps what the user set on the file it replaces.
#include <gtest/gtest.h>
#include <windows.h>

#include "TQFramework/IniFileManager/SettingsFileAccess.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(SettingsFileAccessWinTest, RewriteKeepsTheAttributesOfTheFileItReplaces)
{
    TempFolder const folder;
    TQ::StringT<> const path = folder.Write("UserSettings.ini", {'o', 'l', 'd'});
    ASSERT_TRUE(SetFileAttributesW(path.CStr(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_EQ(GetFileAttributesW(path.CStr()) & FILE_ATTRIBUTE_HIDDEN, DWORD(FILE_ATTRIBUTE_HIDDEN));
    std::string reason;
    ASSERT_TRUE(TQ::SettingsFileAccess::ReplaceWholeFile(path.Narrow(), "new", reason)) << reason;
    EXPECT_EQ(GetFileAttributesW(path.CStr()) & FILE_ATTRIBUTE_HIDDEN, DWORD(FILE_ATTRIBUTE_HIDDEN));
    std::string bytes;
    EXPECT_EQ(TQ::SettingsFileAccess::ReadWholeFile(path.Narrow(), bytes, reason),
              TQ::SettingsFileAccess::ReadOutcome::Read);
    EXPECT_EQ(bytes, "new");
}

}  // namespace
