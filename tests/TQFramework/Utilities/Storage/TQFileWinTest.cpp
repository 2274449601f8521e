// Where the Windows build's files differ from the Linux build's, and its path services.
#include "TQFramework/Utilities/Storage/TQFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "TQFileTestSupport.h"
#include "TQFramework/Utilities/Storage/StringArrayT.h"

namespace TQ {
namespace {

using Testing::ExpectFileError;
using Testing::PathString;
using Testing::Utf8Path;
namespace fs = std::filesystem;

class FileWinTest : public Testing::ScratchFolder {
protected:
    // The name is given in UTF-8 and goes through Utf8Path, so non-ASCII names reach the file
    // system intact; the full path is returned for tests that hand it to File's static services.
    fs::path MakeFile(std::string const& utf8Name, std::string const& bytes)
    {
        fs::path const path = Folder() / Utf8Path(utf8Name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(FileWinTest, AReadThatMeetsTheEndReturnsWhatThereWas)
{
    MakeFile("short.bin", "abc");
    File file(FolderString(), "short.bin", File::MODE_READ);
    char buffer[8];
    // Reading 8 bytes at offset 1 of "abc" returns the 2 bytes there were instead of throwing; the
    // next read, given no offset, starts at the end and returns 0.
    EXPECT_EQ(file.Read(buffer, 8, 1), 2u);
    EXPECT_EQ(file.Read(buffer, 8), 0u);
}

TEST_F(FileWinTest, SeekReturnsTheNewPosition)
{
    MakeFile("seek.bin", "0123456789");
    File file(FolderString(), "seek.bin", File::MODE_READ);
    // Here Seek returns the new position: 5 from the start, then 10 - 2 = 8 from the end of the
    // 10-byte file.
    EXPECT_EQ(file.Seek(5, File::SEEK_FROM_START), 5);
    EXPECT_EQ(file.Seek(-2, File::SEEK_FROM_END), 8);
    // From position 8, moving back 20 would reach -12, before the start, so -1 is returned.
    EXPECT_EQ(file.Seek(-20, File::SEEK_FROM_CURRENT), -1);
}

TEST_F(FileWinTest, CreateWithTruncateFailsOnAnExistingFile)
{
    MakeFile("exists.bin", "x");
    // MODE_CREATE with MODE_TRUNCATE throws with "open" when the file already exists, yet opens a
    // name that does not exist yet.
    ExpectFileError([this] { File(FolderString(), "exists.bin", File::MODE_CREATE | File::MODE_TRUNCATE); }, "open");
    File created(FolderString(), "new.bin", File::MODE_CREATE | File::MODE_TRUNCATE);
    EXPECT_TRUE(created.IsOpen());
}

TEST_F(FileWinTest, ErrorsNameTheCallsOfThisBuild)
{
    MakeFile("a.bin", "a");
    File file(FolderString(), "a.bin", File::MODE_READ);
    File closed = file;
    closed.Close();
    // In this build the closed copy's GetLength error is named after "fstat".
    ExpectFileError([&] { closed.GetLength(); }, "fstat");
}

TEST_F(FileWinTest, FindFilesListsFilesNotFolders)
{
    MakeFile("one.ttf", "");
    MakeFile("tw\xC3\xB6.ttf", "");
    MakeFile("other.ttc", "");
    fs::create_directory(Folder() / "folder.ttf");
    StringArrayT files;
    // Only one.ttf and the non-ASCII name count: other.ttc does not match the pattern and
    // folder.ttf is a directory, so the count is 2.
    EXPECT_EQ(File::FindFiles(FolderString(), "*.ttf", files), 2);
    std::set<std::string> names;
    for (unsigned long i = 0; i < files.GetCount(); ++i)
        names.insert(files.GetAt(i).Narrow());
    // Each entry is a full path, the folder joined to the file name with a backslash.
    std::string const prefix = FolderString().Narrow() + "\\";
    EXPECT_EQ(names, (std::set<std::string>{prefix + "one.ttf", prefix + "tw\xC3\xB6.ttf"}));
}

TEST_F(FileWinTest, FindFilesOfAFileOrAnEmptyFolder)
{
    StringArrayT files;
    files.AppendItem("stale");
    fs::path const file = MakeFile("plain.bin", "");
    // A plain file given as the folder yields Result::NotImplemented, and the array is emptied
    // first, so the "stale" entry is gone.
    EXPECT_EQ(File::FindFiles(PathString(file), "*", files), Result::NotImplemented);
    EXPECT_EQ(files.GetCount(), 0u);
    fs::create_directory(Folder() / "empty");
    // A folder with no matches returns 0 rather than an error.
    EXPECT_EQ(File::FindFiles(PathString(Folder() / "empty"), "*.ttf", files), 0);
}

TEST_F(FileWinTest, LongPathNameAndFolderPart)
{
    fs::path const file = MakeFile("a long file name.bin", "");
    // GetLongPathName returns an existing long name unchanged, and StripFileName drops the last
    // component to leave the folder.
    EXPECT_EQ(File::GetLongPathName(PathString(file)).Narrow(), PathString(file).Narrow());
    EXPECT_EQ(File::StripFileName(PathString(file)).Narrow(), FolderString().Narrow());
    StringT<> const missing = PathString(Folder() / "missing.bin");
    // A path that does not exist also comes back unchanged.
    EXPECT_EQ(File::GetLongPathName(missing).Narrow(), missing.Narrow());
}

TEST_F(FileWinTest, MakeSurePathExistsTakesBackslashes)
{
    StringT<> const path = FolderString() + "\\x\\y\\z.bin";
    // With the second argument true, x and y are created as folders, while z.bin is created
    // neither as a file nor as a folder.
    EXPECT_TRUE(make_sure_path_exists(path, true));
    EXPECT_TRUE(fs::is_directory(Folder() / "x" / "y"));
    EXPECT_FALSE(fs::exists(Folder() / "x" / "y" / "z.bin"));
}

}  // namespace
}  // namespace TQ
