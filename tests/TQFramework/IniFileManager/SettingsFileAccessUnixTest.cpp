// Rewrites of settings files on Linux: the temporary file is private and cannot be planted,
// links to the settings stay links, and what is no regular file is refused without waiting.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "TQFramework/IniFileManager/SettingsFileAccess.h"
#include "TQFramework/IniFileManager/SettingsTemporaryFileUnix.h"
#include "tests/support/TempFolder.h"

namespace Access = TQ::SettingsFileAccess;
namespace fs = std::filesystem;

namespace {

// The process's umask for one test.
class ScopedUmask {
public:
    // umask returns the previous mask, which the destructor restores. The mask is process-wide, so
    // it also applies to anything else running while the object lives. Copies are deleted so that
    // the restore happens once.
    explicit ScopedUmask(mode_t mask) : mSaved(umask(mask)) {}
    ~ScopedUmask() { umask(mSaved); }
    ScopedUmask(ScopedUmask const&) = delete;
    ScopedUmask& operator=(ScopedUmask const&) = delete;

private:
    mode_t mSaved;
};

std::string ReadBytes(fs::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// chmod runs after writing because the stream creates the file under the umask. ASSERT_EQ in a
// void helper only returns from the helper, not from the test.
void WriteBytes(fs::path const& path, std::string const& bytes, mode_t mode)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

mode_t ModeOf(fs::path const& path)
{
    struct stat status {};
    // Keeps the permission bits together with setuid, setgid and sticky. stat follows links, so a
    // link reports its target's mode, and a failed stat gives 0, which no tested mode equals.
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The temporary files a rewrite left in the folder.
int LeftoverTemporaryFiles(fs::path const& folder)
{
    int leftovers = 0;
    for (auto const& entry : fs::directory_iterator(folder))
        leftovers += entry.path().filename().string().find(".tmp-") != std::string::npos;
    return leftovers;
}

TEST(SettingsTemporaryFileTest, IsCreatedForItsOwnerAloneWhateverTheUmask)
{
    // With umask 0, a file created with ordinary permissions would be readable by everyone, yet
    // the temporary file must still be 0600.
    ScopedUmask const permissive(0);
    TempFolder const folder;
    std::string const target = (folder.Path() / "UserSettings.ini").string();
    Access::TemporaryFile first;
    Access::TemporaryFile second;
    std::string reason;
    ASSERT_TRUE(first.Create(target, reason)) << reason;
    ASSERT_TRUE(second.Create(target, reason)) << reason;
    EXPECT_EQ(ModeOf(first.Path()), mode_t(0600));
    EXPECT_EQ(first.Path().rfind(target + ".tmp-", 0), 0u) << first.Path();
    // The two temporary names must differ, and neither may be the name built from the process id
    // alone, which can be known in advance.
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_NE(first.Path(), target + ".tmp-" + std::to_string(getpid()));
}

TEST(SettingsTemporaryFileTest, IsPutInPlaceWithItsFinalPermissionsOrRemoved)
{
    TempFolder const folder;
    fs::path const target = folder.Path() / "UserSettings.ini";
    std::string reason;
    std::string abandoned;
    {
        Access::TemporaryFile temporary;
        ASSERT_TRUE(temporary.Create(target.string(), reason)) << reason;
        abandoned = temporary.Path();
    }
    EXPECT_FALSE(fs::exists(abandoned));
    Access::TemporaryFile temporary;
    ASSERT_TRUE(temporary.Create(target.string(), reason)) << reason;
    // PutInPlace gives the file the requested 0640 and moves it onto the target, leaving no
    // temporary file behind.
    ASSERT_TRUE(temporary.PutInPlace("new", 0640, reason)) << reason;
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(ModeOf(target), mode_t(0640));
    EXPECT_EQ(LeftoverTemporaryFiles(folder.Path()), 0);
}

TEST(SettingsFileAccessUnixTest, FirstFileGetsThePermissionsOfANewFileUnderTheUmask)
{
    struct Case {
        mode_t mask;
        mode_t expected;
    } const cases[] = {{022, 0644}, {027, 0640}, {077, 0600}, {0, 0644}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.mask);
        ScopedUmask const mask(c.mask);
        TempFolder const folder;
        fs::path const path = folder.Path() / "AppSettings.ini";
        std::string reason;
        ASSERT_TRUE(Access::ReplaceWholeFile(path.string(), "new", reason)) << reason;
        EXPECT_EQ(ModeOf(path), c.expected);
    }
}

TEST(SettingsFileAccessUnixTest, LinkPlantedAtTheTemporaryNameOfOldIsNotFollowed)
{
    TempFolder const folder;
    fs::path const path = folder.Path() / "UserSettings.ini";
    fs::path const victim = folder.Path() / "victim";
    WriteBytes(path, "old", 0600);
    WriteBytes(victim, "victim's own", 0644);
    // A link is placed in advance at the name the temporary file would get from the process id
    // alone. The rewrite must not write through it or remove it, and the settings path must end up
    // a regular file.
    fs::path const planted = path.string() + ".tmp-" + std::to_string(getpid());
    fs::create_symlink(victim, planted);
    std::string reason;
    ASSERT_TRUE(Access::ReplaceWholeFile(path.string(), "new", reason)) << reason;
    EXPECT_EQ(ReadBytes(victim), "victim's own");
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(ReadBytes(path), "new");
}

TEST(SettingsFileAccessUnixTest, SettingsFileThatIsALinkStaysALinkAndItsTargetIsWritten)
{
    struct Case {
        char const* name;
        std::string link;              // what the settings path links to
        char const* intermediate;      // a further link on the way, if any: its name and
        char const* intermediateLink;  // what it links to
        bool targetExists;
    } const cases[] = {
        {"absolute link", "", nullptr, nullptr, true},
        {"relative link", "dotfiles/UserSettings.ini", nullptr, nullptr, true},
        {"chain of links", "chain", "chain", "dotfiles/UserSettings.ini", true},
        {"link to a file not yet there", "dotfiles/UserSettings.ini", nullptr, nullptr, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder const folder;
        fs::path const target = folder.Path() / "dotfiles" / "UserSettings.ini";
        fs::create_directories(target.parent_path());
        if (c.targetExists)
            WriteBytes(target, "old", 0600);
        if (c.intermediate)
            fs::create_symlink(c.intermediateLink, folder.Path() / c.intermediate);
        fs::path const path = folder.Path() / "UserSettings.ini";
        // An empty link in a case stands for the absolute path of the target.
        fs::path const linked = c.link.empty() ? target : fs::path(c.link);
        fs::create_symlink(linked, path);
        std::string reason;
        ASSERT_TRUE(Access::ReplaceWholeFile(path.string(), "new", reason)) << reason;
        EXPECT_TRUE(fs::is_symlink(path));
        // The link's own text must be unchanged, so the rewrite went to the file it resolves to
        // and left the link itself alone.
        EXPECT_EQ(fs::read_symlink(path), linked);
        EXPECT_EQ(ReadBytes(target), "new");
        if (c.targetExists) {
            // The mode 0600 of an existing target must be kept; a target created by the rewrite
            // gets no mode check here.
            EXPECT_EQ(ModeOf(target), mode_t(0600));
        }
        // Both folders are checked because the temporary file may be created beside the resolved
        // target and not beside the link.
        EXPECT_EQ(LeftoverTemporaryFiles(folder.Path()) + LeftoverTemporaryFiles(target.parent_path()), 0);
    }
}

TEST(SettingsFileAccessUnixTest, LinksInACircleAreRefused)
{
    TempFolder const folder;
    fs::path const path = folder.Path() / "UserSettings.ini";
    // The two links point at each other, so resolving either one never reaches a file.
    fs::create_symlink("other", path);
    fs::create_symlink("UserSettings.ini", folder.Path() / "other");
    std::string reason;
    EXPECT_FALSE(Access::ReplaceWholeFile(path.string(), "new", reason));
    EXPECT_FALSE(reason.empty());
    // After the refusal, the link is still in place and no temporary file is left behind.
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(LeftoverTemporaryFiles(folder.Path()), 0);
}

// Neither reading nor writing waits on a FIFO at the path (its open would block until a writer
// came), and a rewrite does not put a file in its place or in a folder's.
TEST(SettingsFileAccessUnixTest, WhatIsNoRegularFileIsRefusedAtOnce)
{
    struct Case {
        char const* name;
        void (*make)(fs::path const&);
    } const cases[] = {
        {"FIFO", [](fs::path const& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"folder", [](fs::path const& path) { fs::create_directory(path); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder const folder;
        fs::path const path = folder.Path() / "UserSettings.ini";
        c.make(path);
        // symlink_status reports the type of the entry itself, so the check after the rewrite sees
        // whether the entry was replaced.
        fs::file_type const made = fs::symlink_status(path).type();
        std::string bytes;
        std::string reason;
        EXPECT_EQ(Access::ReadWholeFile(path.string(), bytes, reason), Access::ReadOutcome::Failed);
        EXPECT_NE(reason.find("not a regular file"), std::string::npos) << reason;
        reason.clear();
        EXPECT_FALSE(Access::ReplaceWholeFile(path.string(), "new", reason));
        EXPECT_NE(reason.find("not a regular file"), std::string::npos) << reason;
        // The refused rewrite must leave a FIFO as a FIFO and a folder as a folder.
        EXPECT_EQ(fs::symlink_status(path).type(), made);
        EXPECT_EQ(LeftoverTemporaryFiles(folder.Path()), 0);
    }
}

TEST(SettingsFileAccessUnixTest, DeviceIsNotReadAsASettingsFile)
{
    std::string bytes;
    std::string reason;
    // Opening /dev/null succeeds and reading it gives nothing, so only a check of the file's type
    // can refuse it.
    EXPECT_EQ(Access::ReadWholeFile("/dev/null", bytes, reason), Access::ReadOutcome::Failed);
    EXPECT_NE(reason.find("not a regular file"), std::string::npos) << reason;
}

}  // namespace
