// The Windows rewrite of a settings file keeps what the user set on the file it replaces, takes
// no name that could have been prepared for it, and nothing but a file is read as settings.
#include <gtest/gtest.h>
#include <string>
#include <windows.h>

#include "TQFramework/IniFileManager/SettingsFileAccess.h"
#include "tests/support/TempFolder.h"

namespace Access = TQ::SettingsFileAccess;

namespace {

std::string ReadText(std::string const& path)
{
    std::string bytes;
    std::string reason;
    EXPECT_EQ(Access::ReadWholeFile(path, bytes, reason), Access::ReadOutcome::Read) << reason;
    return bytes;
}

TEST(SettingsFileAccessWinTest, RewriteKeepsTheAttributesOfTheFileItReplaces)
{
    TempFolder const folder;
    TQ::StringT<> const path = folder.Write("UserSettings.ini", {'o', 'l', 'd'});
    ASSERT_TRUE(SetFileAttributesW(path.CStr(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_EQ(GetFileAttributesW(path.CStr()) & FILE_ATTRIBUTE_HIDDEN, DWORD(FILE_ATTRIBUTE_HIDDEN));
    std::string reason;
    ASSERT_TRUE(Access::ReplaceWholeFile(path.Narrow(), "new", reason)) << reason;
    EXPECT_EQ(GetFileAttributesW(path.CStr()) & FILE_ATTRIBUTE_HIDDEN, DWORD(FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(ReadText(path.Narrow()), "new");
}

// The name the temporary file once had, from the process id, could be made ready by anyone.
TEST(SettingsFileAccessWinTest, FilePlantedAtTheTemporaryNameOfOldIsLeftAlone)
{
    TempFolder const folder;
    TQ::StringT<> const path = folder.Write("UserSettings.ini", {'o', 'l', 'd'});
    std::string const plantedName = "UserSettings.ini.tmp-" + std::to_string(GetCurrentProcessId());
    TQ::StringT<> const planted = folder.Write(plantedName, {'p', 'l', 'a', 'n', 't', 'e', 'd'});
    std::string reason;
    ASSERT_TRUE(Access::ReplaceWholeFile(path.Narrow(), "new", reason)) << reason;
    EXPECT_EQ(ReadText(planted.Narrow()), "planted");
    EXPECT_EQ(ReadText(path.Narrow()), "new");
}

// A read from a pipe waits until its server writes.
TEST(SettingsFileAccessWinTest, PipeAtTheSettingsPathIsRefusedAtOnce)
{
    std::string const name = "\\\\.\\pipe\\tq-settings-" + std::to_string(GetCurrentProcessId());
    HANDLE const server = CreateNamedPipeW(TQ::StringT<>(name.c_str()).CStr(), PIPE_ACCESS_OUTBOUND,
                                           PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    std::string bytes;
    std::string reason;
    EXPECT_EQ(Access::ReadWholeFile(name, bytes, reason), Access::ReadOutcome::Failed);
    EXPECT_NE(reason.find("not a regular file"), std::string::npos) << reason;
    CloseHandle(server);
}

}  // namespace
