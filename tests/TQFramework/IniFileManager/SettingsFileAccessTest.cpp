// The size limit that the settings files' reader and writer share: what could not be read back
// is not written.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "TQFramework/IniFileManager/SettingsFileAccess.h"
#include "tests/support/TempFolder.h"

namespace Access = TQ::SettingsFileAccess;

namespace {

TEST(SettingsFileAccessTest, WriterRefusesWhatTheReaderWouldRefuseAndLeavesTheFile)
{
    // The limit itself is written and read back; one byte more is refused with a reason, and the
    // old content stays in place.
    struct Case {
        char const* name;
        std::size_t size;
        bool written;
    } const cases[] = {
        {"at the limit", Access::kMaxFileBytes, true},
        {"one byte past it", Access::kMaxFileBytes + 1, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder const folder;
        // A fresh folder in each case holds a file containing "old", so a refused write can be
        // told apart from a written one.
        std::string const path = folder.Write("UserSettings.ini", {'o', 'l', 'd'}).Narrow();
        std::string reason;
        EXPECT_EQ(Access::ReplaceWholeFile(path, std::string(c.size, 'x'), reason), c.written) << reason;
        // The reason must be empty exactly when the write succeeded.
        EXPECT_EQ(reason.empty(), c.written) << reason;
        std::string bytes;
        // The read must succeed in both cases because a file is there either way, whether it was
        // rewritten or kept.
        ASSERT_EQ(Access::ReadWholeFile(path, bytes, reason), Access::ReadOutcome::Read) << reason;
        if (c.written)
            EXPECT_EQ(bytes.size(), c.size);
        else
            EXPECT_EQ(bytes, "old");
    }
}

TEST(SettingsFileAccessTest, FileLargerThanTheLimitIsNotRead)
{
    TempFolder const folder;
    std::filesystem::path const path = folder.Path() / "UserSettings.ini";
    // Written with a plain stream rather than ReplaceWholeFile, which would refuse a file of this
    // size.
    std::ofstream(path, std::ios::binary) << std::string(Access::kMaxFileBytes + 1, 'x');
    std::string bytes;
    std::string reason;
    EXPECT_EQ(Access::ReadWholeFile(TempFolder::ToString(path).Narrow(), bytes, reason), Access::ReadOutcome::Failed);
    // The reason must name the size, not just report a failure.
    EXPECT_NE(reason.find("larger than a settings file can be"), std::string::npos) << reason;
}

}  // namespace
