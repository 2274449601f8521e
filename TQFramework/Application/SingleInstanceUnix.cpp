/*
 * Keeps one instance per user. The folder is opened once and its descriptor is kept, so the lock
 * file is opened relative to it. An exclusive non-blocking flock on that file decides whether this
 * start is the first. A first start then listens on the socket beside the lock, and a second start
 * only opens the folder and sends over that socket. Every failure leaves its reason in mFailure.
 */
#include "TQFramework/Application/SingleInstanceUnix.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TQFramework/Application/PrivateFolderUnix.h"
#include "TQFramework/Utilities/Storage/TQFile.h"
#include "TQFramework/Platform/Unix/SystemFailure.h"

namespace TQ {

namespace {

constexpr char kLockFile[] = "lock";
constexpr char kSocketFile[] = "socket";

}  // namespace

SingleInstanceUnix::SingleInstanceUnix(StringT<> const& instanceName)
    : SingleInstanceUnix(PrivateFolder::UserHome(), instanceName, kHandOverTime)
{
}

SingleInstanceUnix::SingleInstanceUnix(std::string home, StringT<> const& instanceName,
                                       std::chrono::milliseconds handOverTime)
    : mHome(std::move(home)),
      mName(File::MakeLegalFileName(instanceName).Narrow()),
      mFolder(PrivateFolder::PathOf(mHome, mName)),
      mHandOverTime(handOverTime)
{
}

SingleInstanceUnix::~SingleInstanceUnix()
{
    // The socket goes before the lock, while its folder is still open: a next first instance
    // makes its own.
    mServer.reset();
    // mLock stays -1 when the lock was never taken or was given up. Closing it is what releases
    // the flock.
    if (mLock >= 0)
        close(mLock);
}

int SingleInstanceUnix::OpenFolder()
{
    if (mFolderDescriptor.Get() < 0)
        mFolderDescriptor = Platform::Descriptor(PrivateFolder::Open(mHome, mName, mFailure));
    return mFolderDescriptor.Get();
}

bool SingleInstanceUnix::OpenLock()
{
    std::string const path = mFolder + "/" + kLockFile;
    // The lock is opened through the folder's descriptor, so it is the one in the checked folder.
    // O_NOFOLLOW refuses a symbolic link named "lock".
    mLock = openat(mFolderDescriptor.Get(), kLockFile, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (mLock < 0) {
        mFailure = Platform::SystemFailure("the lock " + path + " could not be opened", errno);
        return false;
    }
    struct stat status {};
    // Anything other than a regular file owned by this user is refused. mLock is reset to -1 so
    // the destructor does not close it a second time.
    if (fstat(mLock, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != getuid()) {
        mFailure = "the lock " + path + " is not a file of the user's own";
        close(mLock);
        mLock = -1;
        return false;
    }
    return true;
}

SingleInstanceUnix::Claim SingleInstanceUnix::ClaimFirstInstance(CommandLineHandler onCommandLine)
{
    if (OpenFolder() < 0 || !OpenLock())
        return Claim::Failed;
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting. errno is saved
    // before close() can change it.
    if (flock(mLock, LOCK_EX | LOCK_NB) != 0) {
        int const error = errno;
        close(mLock);
        mLock = -1;
        if (error == EWOULDBLOCK)
            return Claim::Second;
        mFailure = Platform::SystemFailure("the lock in " + mFolder + " could not be taken", error);
        return Claim::Failed;
    }
    auto server = std::make_unique<CommandLineHandOverUnix>(std::move(onCommandLine), mHandOverTime);
    // If Listen fails, mServer stays null but the claim is still First, with the reason in
    // mFailure.
    if (server->Listen(Socket(), mFailure))
        mServer = std::move(server);
    return Claim::First;
}

bool SingleInstanceUnix::HandOverToFirstInstance(StringT<> const& commandLine)
{
    return OpenFolder() >= 0 && CommandLineHandOverUnix::Send(Socket(), commandLine, mHandOverTime, mFailure);
}

SocketInFolder SingleInstanceUnix::Socket() const
{
    return {mFolderDescriptor.Get(), mFolder, kSocketFile};
}

}  // namespace TQ
