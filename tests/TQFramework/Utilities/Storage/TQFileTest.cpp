/*
 * Tests the framework file class inside a scratch folder from the test support. It covers opening
 * by mode flags, reads and writes at the current or an absolute position, seeking, copies sharing
 * one open file, and delete-on-close. It also covers the static existence, folder and path-name
 * helpers. Files are prepared and checked with std::ofstream and std::filesystem rather than the
 * class under test. Calls expected to fail are passed, with an error text, to ExpectFileError.
 */
#include "TQFramework/Utilities/Storage/TQFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TQFileTestSupport.h"

namespace TQ {
namespace {

using Testing::ExpectFileError;
using Testing::PathString;
using Testing::Utf8Path;
namespace fs = std::filesystem;

constexpr std::uint32_t kReadWriteCreate = File::MODE_READ | File::MODE_WRITE | File::MODE_CREATE;

class FileTest : public Testing::ScratchFolder {
protected:
    // A file of the scratch folder holding `bytes`, written without the file class.
    fs::path MakeFile(std::string const& utf8Name, std::string const& bytes)
    {
        fs::path const path = Folder() / Utf8Path(utf8Name);
        // The temporary stream is destroyed at the end of the statement, so the bytes are written
        // out before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static std::string ReadString(File& file, unsigned long count, unsigned long position = File::kCurrentPosition)
    {
        std::string bytes(count, '\0');
        // Sizes the string for count bytes, then shrinks it to what Read returned, so a short read
        // gives a shorter string.
        bytes.resize(file.Read(bytes.data(), count, position));
        return bytes;
    }
};

TEST_F(FileTest, WritesAndReadsAtTheCurrentOrAnAbsolutePosition)
{
    StringT<> const name("data file \xC3\xA9.bin");
    File file(FolderString(), name, kReadWriteCreate);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_GE(file.GetRef(), 0);
    EXPECT_EQ(file.Write("0123456789", 10), 10u);
    EXPECT_EQ(file.GetLength(), 10u);
    // After reading 4 bytes from 0, the current position is 4, giving 456. Position 8 is absolute.
    // Writing ab at 1 overwrites bytes 1 and 2, giving 0ab3.
    EXPECT_EQ(ReadString(file, 4, 0), "0123");
    EXPECT_EQ(ReadString(file, 3), "456");
    EXPECT_EQ(ReadString(file, 2, 8), "89");
    EXPECT_EQ(file.Write("ab", 2, 1), 2u);
    EXPECT_EQ(ReadString(file, 4, 0), "0ab3");
    file.Close();
    EXPECT_TRUE(fs::is_regular_file(Folder() / Utf8Path("data file \xC3\xA9.bin")));
    EXPECT_TRUE(File::FileExists(PathString(Folder() / Utf8Path("data file \xC3\xA9.bin"))));
}

TEST_F(FileTest, AnEmptyNameOpensTheFolderArgumentAsThePath)
{
    fs::path const path = MakeFile("whole path.bin", "xyz");
    // With an empty name, the folder argument is used as the whole path. Both empty fail with
    // invalid pathname.
    File file(PathString(path), StringT<>(), File::MODE_READ);
    EXPECT_EQ(ReadString(file, 3), "xyz");
    ExpectFileError([] { File(StringT<>(), StringT<>(), File::MODE_READ); }, "invalid pathname");
}

TEST_F(FileTest, OpenOfAMissingFileThrowsUnlessItMayBeCreated)
{
    // Without MODE_CREATE a missing file fails to open and no file is left behind. With it, an
    // empty file is made.
    ExpectFileError([this] { File(FolderString(), "missing.bin", File::MODE_READ); }, "open");
    EXPECT_FALSE(fs::exists(Folder() / "missing.bin"));
    File created(FolderString(), "missing.bin", File::MODE_READ | File::MODE_CREATE);
    EXPECT_TRUE(fs::exists(Folder() / "missing.bin"));
    EXPECT_EQ(created.GetLength(), 0u);
    // Only the file is created, not a missing folder on its way.
    ExpectFileError([this] { File(FolderString() + "/no folder", "x.bin", kReadWriteCreate); }, "open");
}

TEST_F(FileTest, AFolderIsNoFile)
{
    // An empty name makes the folder itself the path, and a folder cannot be opened as a file.
    ExpectFileError([this] { File(FolderString(), StringT<>(), File::MODE_READ); }, "open");
}

TEST_F(FileTest, OpenOnAnOpenFileReturnsOne)
{
    MakeFile("a.bin", "a");
    File file(FolderString(), "a.bin", File::MODE_READ);
    EXPECT_EQ(file.Open(FolderString(), "other.bin", File::MODE_READ), 1);
}

TEST_F(FileTest, WriteWithoutWriteModeIsRefusedBeforeTheDisk)
{
    fs::path const path = MakeFile("ro.bin", "keep");
    File file(FolderString(), "ro.bin", File::MODE_READ);
    // The mode check fails before anything is written, so the file still holds keep.
    ExpectFileError([&file] { file.Write("xx", 2, 0); }, "file is read only");
    file.Close();
    std::ifstream stream(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stream), {}), "keep");
}

TEST_F(FileTest, ClosedFilesRefuseEveryOperation)
{
    MakeFile("c.bin", "c");
    File file(FolderString(), "c.bin", File::MODE_READ | File::MODE_WRITE);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetRef(), -1);
    char byte;
    // Read and Write fail with errors and GetLength throws. Seek returns -1, and a second Close
    // returns 0.
    ExpectFileError([&] { file.Read(&byte, 1); }, "read");
    ExpectFileError([&] { file.Write(&byte, 1); }, "write");
    EXPECT_THROW(file.GetLength(), std::runtime_error);
    EXPECT_EQ(file.Seek(0, File::SEEK_FROM_START), -1);
    EXPECT_EQ(file.Close(), 0);
}

TEST_F(FileTest, WritingPastTheEndFillsTheGapWithZeros)
{
    File file(FolderString(), "gap.bin", kReadWriteCreate);
    // One byte at position 4 of an empty file makes it 5 bytes long, with bytes 0 to 3 zero.
    file.Write("z", 1, 4);
    EXPECT_EQ(file.GetLength(), 5u);
    EXPECT_EQ(ReadString(file, 5, 0), std::string("\0\0\0\0z", 5));
}

TEST_F(FileTest, SeekMovesRelativeToStartCurrentOrEnd)
{
    MakeFile("s.bin", "0123456789");
    File file(FolderString(), "s.bin", File::MODE_READ);
    // -3 from the end of 10 bytes is 7, and the read moves to 8. -4 from there is 4. Then the
    // position is set to 2 from the start.
    EXPECT_GE(file.Seek(-3, File::SEEK_FROM_END), 0);
    EXPECT_EQ(ReadString(file, 1), "7");
    EXPECT_GE(file.Seek(-4, File::SEEK_FROM_CURRENT), 0);
    EXPECT_EQ(ReadString(file, 1), "4");
    EXPECT_GE(file.Seek(2, File::SEEK_FROM_START), 0);
    // An origin that is none of the three changes nothing.
    EXPECT_LT(file.Seek(0, 7), 0);
    EXPECT_EQ(ReadString(file, 1), "2");
}

TEST_F(FileTest, CopiesShareTheFileUntilTheLastCloses)
{
    MakeFile("shared.bin", "abc");
    File first(FolderString(), "shared.bin", File::MODE_READ);
    // The copy shares the open file and its ref. Closing one copy leaves the other open and
    // readable.
    File second = first;
    EXPECT_EQ(second.GetRef(), first.GetRef());
    second.Close();
    EXPECT_FALSE(second.IsOpen());
    EXPECT_TRUE(first.IsOpen());
    EXPECT_EQ(ReadString(first, 3, 0), "abc");
    first.Close();
    EXPECT_FALSE(first.IsOpen());
}

TEST_F(FileTest, DeleteOnCloseWaitsForTheLastHolder)
{
    fs::path const path = Folder() / "temporary file.bin";
    {
        File file(FolderString(), "temporary file.bin", kReadWriteCreate | File::MODE_DELETE_ON_CLOSE);
        File copy = file;
        // The copy still holds the file, so closing the first keeps it on disk. It is deleted when
        // the copy goes away at the end of the block.
        file.Close();
        EXPECT_TRUE(fs::exists(path));
        copy.Write("x", 1);
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(FileTest, ExistenceTests)
{
    fs::path const file = MakeFile("exists \xE2\x82\xAC.txt", "1");
    EXPECT_TRUE(File::FileExists(PathString(file)));
    EXPECT_TRUE(File::PathExists(PathString(file)));
    // A folder is a path but not a file, and an empty path is no file.
    EXPECT_FALSE(File::FileExists(FolderString()));
    EXPECT_TRUE(File::PathExists(FolderString()));
    EXPECT_FALSE(File::PathExists(PathString(Folder() / "nothing")));
    EXPECT_FALSE(File::FileExists(StringT<>()));
}

TEST_F(FileTest, CreateFolderMakesTheMissingParents)
{
    fs::path const nested = Folder() / Utf8Path("one \xC3\xBC") / "two" / "three";
    // Returns 0 when it creates the folders and 1 when they already exist. Fail comes back when a
    // file is in the way or lies on the path.
    EXPECT_EQ(File::CreateFolder(PathString(nested)), 0);
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(File::CreateFolder(PathString(nested)), 1);
    fs::path const file = MakeFile("in the way", "");
    EXPECT_EQ(File::CreateFolder(PathString(file)), Result::Fail);
    EXPECT_EQ(File::CreateFolder(PathString(file / "below")), Result::Fail);
}

TEST_F(FileTest, MakeSurePathExistsForAFileLeavesItsLastPartAlone)
{
    fs::path const file = Folder() / "a" / "b" / "c.bin";
    // With true, the last part is taken as a file name, so only a/b is made. With false, c.bin is
    // made as a folder.
    EXPECT_TRUE(make_sure_path_exists(PathString(file), true));
    EXPECT_TRUE(fs::is_directory(Folder() / "a" / "b"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(make_sure_path_exists(PathString(file), false));
    EXPECT_TRUE(fs::is_directory(file));
}

TEST(FilePaths, StripPath)
{
    struct Case {
        char const* path;
        char const* expected;
    };
    Case const cases[] = {
        {"/a/b\\c.bin", "c.bin"}, {"c.bin", "c.bin"}, {"/a/b/", "/a/b/"}, {"a\\b/c\\d", "d"}, {"", ""},
    };
    for (Case const& c : cases)
        EXPECT_EQ(File::StripPath(c.path).Narrow(), c.expected) << c.path;
}

TEST(FilePaths, MakeLegalFileName)
{
    // Each unit of \/:*?"<>|&;,^() becomes _, while non-ASCII UTF-8 bytes pass unchanged.
    EXPECT_EQ(File::MakeLegalFileName("a:b/c?.txt").Narrow(), "a_b_c_.txt");
    EXPECT_EQ(File::MakeLegalFileName("\\/:*?\"<>|&;,^()x").Narrow(), "_______________x");
    EXPECT_EQ(File::MakeLegalFileName("Telso \xC3\xA9").Narrow(), "Telso \xC3\xA9");
}

}  // namespace
}  // namespace TQ
