// Where the Linux build's files differ from the Windows build's.
#include "TQFramework/Utilities/Storage/TQFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TQFileTestSupport.h"

namespace TQ {
namespace {

using Testing::ExpectFileError;

// Each test gets its own scratch folder from the base fixture, so the fixed file names used here
// never collide between tests.
class FileUnixTest : public Testing::ScratchFolder {
protected:
    void MakeFile(char const* name, std::string const& bytes)
    {
        // The temporary stream is flushed and closed at the end of this statement, so the bytes
        // are on disk before a File opens them.
        std::ofstream(Folder() / name, std::ios::binary) << bytes;
    }
};

TEST_F(FileUnixTest, AReadThatMeetsTheEndThrows)
{
    MakeFile("short.bin", "abc");
    File file(FolderString(), "short.bin", File::MODE_READ);
    char buffer[8];
    // Asking for 8 bytes from a 3-byte file throws with "read" instead of returning a short count,
    // while the read of exactly 3 bytes on the next line succeeds.
    ExpectFileError([&] { file.Read(buffer, 8, 0); }, "read");
    EXPECT_EQ(file.Read(buffer, 3, 0), 3u);
}

TEST_F(FileUnixTest, SeekReturnsZero)
{
    MakeFile("seek.bin", "0123456789");
    File file(FolderString(), "seek.bin", File::MODE_READ);
    // In this build Seek returns 0 on success, not the new position, and -1 when the move would go
    // before the start.
    EXPECT_EQ(file.Seek(5, File::SEEK_FROM_START), 0);
    EXPECT_EQ(file.Seek(-20, File::SEEK_FROM_CURRENT), -1);
}

TEST_F(FileUnixTest, TruncateModeChangesNothing)
{
    MakeFile("kept.bin", "kept");
    // Even with MODE_TRUNCATE the existing 4 bytes remain, so the length is still 4.
    File file(FolderString(), "kept.bin", File::MODE_READ | File::MODE_CREATE | File::MODE_TRUNCATE);
    EXPECT_EQ(file.GetLength(), 4u);
}

TEST_F(FileUnixTest, ErrorsNameTheCallsOfThisBuild)
{
    MakeFile("a.bin", "a");
    File file(FolderString(), "a.bin", File::MODE_READ);
    char byte;
    // An offset of 0x7FFFFFF0 lies far past the end of a one-byte file, which again throws with
    // "read".
    ExpectFileError([&] { file.Read(&byte, 1, 0x7FFFFFF0); }, "read");
    File closed = file;
    closed.Close();
    // After the copy is closed, GetLength reports its failure under the call name "GetEOF".
    ExpectFileError([&] { closed.GetLength(); }, "GetEOF");
}

}  // namespace
}  // namespace TQ
