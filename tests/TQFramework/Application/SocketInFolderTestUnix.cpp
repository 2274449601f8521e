// The address of a socket in an opened folder: through /proc it reaches the folder however long
// its path; without /proc, or with a /proc that leads elsewhere, the folder's path is the address
// when it fits, and otherwise there is none, with the reason. Every address made is bound and
// connected to, so that it is seen to reach the folder's socket.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TQFramework/Application/SocketInFolderUnix.h"
#include "tests/support/NestedPath.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using TQ::SocketInFolder;

constexpr char kName[] = "socket";
// The longest path an address holds.
constexpr std::size_t kLongestAddress = sizeof(sockaddr_un::sun_path) - 1;
// The folder's length at which the socket's path is the longest an address holds.
constexpr std::size_t kFolderOfLongestAddress = kLongestAddress - sizeof("/socket") + 1;

enum class Proc { Real, Missing, LeadingElsewhere };
enum class Address { ThroughProc, ThroughPath, None };

class FolderSocket : public ::testing::Test {
protected:
    // An opened folder of `length` characters' path, in place of the one opened before.
    SocketInFolder OpenedFolder(std::size_t length)
    {
        fs::path const folder = NestedPathOfLength(mTemp.Path(), length);
        fs::create_directories(folder);
        CloseFolder();
        mFolder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        EXPECT_GE(mFolder, 0) << strerror(errno);
        return {mFolder, folder.string(), kName};
    }

    // A /proc as `proc` says, for the folder open as `folder`.
    std::string ProcFolder(Proc proc, int folder) const
    {
        if (proc == Proc::Real)
            return "/proc";
        if (proc == Proc::Missing)
            return (mTemp.Path() / "no-proc").string();
        fs::path const fake = mTemp.Path() / "fake-proc";
        fs::create_directories(fake / "self" / "fd" / std::to_string(folder));
        return fake.string();
    }

    ~FolderSocket() override { CloseFolder(); }

    void CloseFolder()
    {
        if (mFolder >= 0)
            close(mFolder);
        mFolder = -1;
    }

    TempFolder mTemp;
    int mFolder = -1;
};

TEST_F(FolderSocket, TheAddressReachesTheFolderOrThereIsNoneWithTheReason)
{
    struct Case {
        char const* name;
        std::size_t folderLength;
        Proc proc;
        Address expected;
    };
    Case const cases[] = {
        {"short path, /proc", 60, Proc::Real, Address::ThroughProc},
        {"long path, /proc", 300, Proc::Real, Address::ThroughProc},
        {"no /proc, the longest path that fits", kFolderOfLongestAddress, Proc::Missing, Address::ThroughPath},
        {"no /proc, a path one too long", kFolderOfLongestAddress + 1, Proc::Missing, Address::None},
        {"a /proc leading elsewhere, a path that fits", 60, Proc::LeadingElsewhere, Address::ThroughPath},
        {"a /proc leading elsewhere, a long path", 300, Proc::LeadingElsewhere, Address::None},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SocketInFolder const place = OpenedFolder(c.folderLength);
        std::string const proc = ProcFolder(c.proc, place.folder);
        sockaddr_un address{};
        std::string failure;
        bool const made = TQ::MakeSocketAddress(place, proc, address, failure);
        ASSERT_EQ(made, c.expected != Address::None) << failure;
        if (!made) {
            EXPECT_NE(failure.find(place.Path()), std::string::npos) << failure;
            continue;
        }
        if (c.expected == Address::ThroughProc)
            EXPECT_EQ(std::string(address.sun_path), "/proc/self/fd/" + std::to_string(place.folder) + "/socket");
        else
            EXPECT_EQ(std::string(address.sun_path), place.Path());

        int const listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr const*>(&address), sizeof(address)), 0) << strerror(errno);
        ASSERT_EQ(listen(listener, 1), 0);
        struct stat found {};
        EXPECT_EQ(fstatat(place.folder, kName, &found, AT_SYMLINK_NOFOLLOW), 0);
        EXPECT_TRUE(S_ISSOCK(found.st_mode)) << "the socket is not in the folder";
        int const client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(connect(client, reinterpret_cast<sockaddr const*>(&address), sizeof(address)), 0) << strerror(errno);
        EXPECT_EQ(send(client, "x", 1, MSG_NOSIGNAL), 1);
        int const served = accept(listener, nullptr, nullptr);
        char byte = 0;
        EXPECT_EQ(recv(served, &byte, 1, 0), 1);
        close(served);
        close(client);
        close(listener);
        EXPECT_EQ(unlinkat(place.folder, kName, 0), 0);
    }
}

}  // namespace
