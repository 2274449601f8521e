/*
 * Rewrites a settings file on Unix through a temporary file beside it. Create opens the temporary
 * file, and PutInPlace writes it, sets its mode, flushes it, closes it and renames it over the
 * target, so Create must succeed before PutInPlace is called. The destructor closes a descriptor
 * that is still open and unlinks the temporary name unless the rename succeeded. mPlaced is set
 * only after the rename, because from then on the temporary name no longer refers to the written
 * file.
 */
#include "TQFramework/IniFileManager/SettingsTemporaryFileUnix.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TQFramework/IniFileManager/SettingsFileAccessPlatform.h"
#include "TQFramework/Platform/Unix/SystemFailure.h"

namespace TQ::SettingsFileAccess {
namespace {

// A write may take only part of the bytes, so the loop goes on from the offset written so far: for
// 10 bytes, a write of 6 leaves 4 for the next call. A call interrupted by a signal is retried. A
// zero count sets errno to EIO, so the caller's reason does not show an unrelated earlier error.
bool WriteAll(int descriptor, std::string const& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t const count = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            if (count == 0)
                errno = EIO;
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

TemporaryFile::~TemporaryFile()
{
    if (mDescriptor >= 0)
        close(mDescriptor);
    if (!mPath.empty() && !mPlaced)
        unlink(mPath.c_str());
}

// Reads errno, so it must be called right after the failing system call and before any other call
// can change errno.
bool TemporaryFile::Failed(std::string& reason) const
{
    reason = Platform::SystemFailure(mPath, errno);
    return false;
}

bool TemporaryFile::Create(std::string const& target, std::string& reason)
{
    std::string const path = TemporaryNameBeside(target);
    // Not following a link and failing on any existing name, so that nothing planted at the
    // name is written through; 0600 whatever the umask allows, as the settings may be private.
    int const descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        reason = Platform::SystemFailure(path, errno);
        return false;
    }
    mTarget = target;
    mPath = path;
    mDescriptor = descriptor;
    return true;
}

bool TemporaryFile::PutInPlace(std::string const& bytes, mode_t mode, std::string& reason)
{
    if (!WriteAll(mDescriptor, bytes) || fchmod(mDescriptor, mode) != 0 || fsync(mDescriptor) != 0)
        return Failed(reason);
    int const descriptor = mDescriptor;
    // The descriptor is cleared before close, so the destructor never closes it a second time,
    // even when close fails.
    mDescriptor = -1;
    if (close(descriptor) != 0)
        return Failed(reason);
    if (rename(mPath.c_str(), mTarget.c_str()) != 0) {
        // The reason names the target, because the rename into it is the step that failed.
        reason = Platform::SystemFailure(mTarget, errno);
        return false;
    }
    mPlaced = true;
    return true;
}

}  // namespace TQ::SettingsFileAccess
