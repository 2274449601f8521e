// The Windows rewrite of a settings file keeps what the user set on the file it replaces, takes
// no name that could have been prepared for it, never loses the settings when the replacement
// fails half-way, and nothing but a file is read as settings.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

#include "TQFramework/IniFileManager/SettingsFileAccess.h"
#include "TQFramework/IniFileManager/SettingsFileReplaceWin.h"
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

// The temporary files a rewrite left beside "UserSettings.ini".
std::vector<std::filesystem::path> TemporaryFiles(TempFolder const& folder)
{
    std::vector<std::filesystem::path> found;
    for (auto const& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().rfind("UserSettings.ini.tmp-", 0) == 0)
            found.push_back(entry.path());
    return found;
}

// What a failing ReplaceFileW has done with the file it was to replace.
enum class OldFile { Stays, Gone, Renamed };

struct HalfReplacementCase {
    char const* name;
    DWORD error;
    OldFile oldFile;
    // The new file is held open without sharing, as a virus scanner may, so it cannot be moved.
    bool newFileHeld;
};

void PrintTo(HalfReplacementCase const& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsFileAccessWinHalfReplacement : public testing::TestWithParam<HalfReplacementCase> {
protected:
    // Does to the files what ReplaceFileW does when it fails with the case's error.
    unsigned long FailingReplace(wchar_t const* target, wchar_t const* replacement)
    {
        HalfReplacementCase const& c = GetParam();
        switch (c.oldFile) {
        case OldFile::Stays: break;
        case OldFile::Gone: EXPECT_TRUE(DeleteFileW(target)); break;
        case OldFile::Renamed:
            EXPECT_TRUE(MoveFileW(target, mFolder.PathOf("UserSettings.ini.replaced").CStr()));
            break;
        }
        if (c.newFileHeld)
            mHeld = CreateFileW(replacement, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return c.error;
    }

    TempFolder const mFolder;
    HANDLE mHeld = INVALID_HANDLE_VALUE;
};

// After ERROR_UNABLE_TO_MOVE_REPLACEMENT(_2) the old file is no longer under its name: the new
// one is put there, or, when it cannot be moved either, kept as the one copy of the settings.
// After ERROR_UNABLE_TO_REMOVE_REPLACED both are under their own names: the old file stays.
TEST_P(SettingsFileAccessWinHalfReplacement, TheSettingsAreNeverLost)
{
    HalfReplacementCase const& c = GetParam();
    TQ::StringT<> const path = mFolder.Write("UserSettings.ini", {'o', 'l', 'd'});
    auto const previous = TQ::SettingsFileAccess::Native::UseReplaceExisting(
        [this](wchar_t const* target, wchar_t const* replacement) { return FailingReplace(target, replacement); });
    std::string reason;
    bool const replaced = Access::ReplaceWholeFile(path.Narrow(), "new", reason);
    TQ::SettingsFileAccess::Native::UseReplaceExisting(previous);
    if (mHeld != INVALID_HANDLE_VALUE)
        CloseHandle(mHeld);

    std::vector<std::filesystem::path> const temporaries = TemporaryFiles(mFolder);
    if (c.error == ERROR_UNABLE_TO_REMOVE_REPLACED) {
        EXPECT_FALSE(replaced);
        EXPECT_NE(reason.find(path.Narrow()), std::string::npos) << reason;
        EXPECT_EQ(ReadText(path.Narrow()), "old");
        EXPECT_TRUE(temporaries.empty());
    } else if (c.newFileHeld) {
        EXPECT_FALSE(replaced);
        ASSERT_EQ(temporaries.size(), 1u);
        EXPECT_EQ(ReadText(temporaries.front().string()), "new");
        EXPECT_NE(reason.find(temporaries.front().string()), std::string::npos) << reason;
    } else {
        EXPECT_TRUE(replaced) << reason;
        EXPECT_EQ(ReadText(path.Narrow()), "new");
        EXPECT_TRUE(temporaries.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFileAccessWinHalfReplacement,
    testing::Values(HalfReplacementCase{"NewNotRenamed", ERROR_UNABLE_TO_MOVE_REPLACEMENT, OldFile::Gone, false},
                    HalfReplacementCase{"NewNotMoved", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, OldFile::Renamed, false},
                    HalfReplacementCase{"NewNotRenamedAndHeld", ERROR_UNABLE_TO_MOVE_REPLACEMENT, OldFile::Gone, true},
                    HalfReplacementCase{"NewNotMovedAndHeld", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, OldFile::Renamed,
                                        true},
                    HalfReplacementCase{"OldNotRemoved", ERROR_UNABLE_TO_REMOVE_REPLACED, OldFile::Stays, false}),
    [](testing::TestParamInfo<HalfReplacementCase> const& info) { return std::string(info.param.name); });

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
