#include "TQFramework/IniFileManager/SettingsFileAccess.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "TQFramework/IniFileManager/SettingsFileAccessPlatform.h"
#include "TQFramework/IniFileManager/SettingsTemporaryFileUnix.h"
#include "TQFramework/Platform/Unix/Descriptor.h"
#include "TQFramework/Platform/Unix/SymbolicLinkLimit.h"
#include "TQFramework/Platform/Unix/SystemFailure.h"

namespace TQ::SettingsFileAccess {
namespace {

using Platform::Descriptor;

// What a first file is created with before the umask narrows it.
constexpr mode_t kNewFileMode = 0644;

std::string Failure(std::string const& path)
{
    return Platform::SystemFailure(path, errno);
}

// A read of at most `size` bytes, tried again when a signal cut it short.
long ReadSomeOf(int descriptor, char* buffer, std::size_t size)
{
    for (;;) {
        ssize_t const count = read(descriptor, buffer, size);
        if (count >= 0 || errno != EINTR)
            return static_cast<long>(count);
    }
}

// The folder part of a path, with its last "/"; empty for a bare name.
std::string FolderOf(std::string const& path)
{
    std::size_t const slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file `path` finally names, its symbolic links followed (a relative link is taken from
// its own folder): a settings file kept as a link to elsewhere, as dotfile managers do, is
// written there and stays a link. A link to nothing names the file it would name.
bool FinalTarget(std::string path, std::string& target, std::string& reason)
{
    for (int followed = 0; followed <= Platform::kMaxSymbolicLinks; ++followed) {
        struct stat status {};
        bool const exists = lstat(path.c_str(), &status) == 0;
        if (!exists && errno != ENOENT) {
            reason = Failure(path);
            return false;
        }
        if (!exists || !S_ISLNK(status.st_mode)) {
            target = path;
            return true;
        }
        char link[PATH_MAX];
        ssize_t const length = readlink(path.c_str(), link, sizeof link);
        if (length < 0 || static_cast<std::size_t>(length) == sizeof link) {
            reason = length < 0 ? Failure(path) : path + ": link too long";
            return false;
        }
        std::string const next(link, static_cast<std::size_t>(length));
        path = !next.empty() && next.front() == '/' ? next : FolderOf(path) + next;
    }
    errno = ELOOP;
    reason = Failure(path);
    return false;
}

// The file-creation mask, read without setting it (umask() reads it only by changing it, which
// would race with another thread creating a file); as private as can be when it is not known.
mode_t CreationMask()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8)) & 0777;
    }
    return 077;
}

// The permissions of the file the new one replaces (a private 0600 file stays private); a
// first file gets those of a new file under the umask. Refused when the target is no file.
bool PermissionsFor(std::string const& target, mode_t& mode, std::string& reason)
{
    struct stat existing {};
    if (stat(target.c_str(), &existing) != 0) {
        if (errno != ENOENT) {
            reason = Failure(target);
            return false;
        }
        mode = kNewFileMode & ~CreationMask();
        return true;
    }
    if (!S_ISREG(existing.st_mode)) {
        reason = target + ": not a regular file";
        return false;
    }
    mode = existing.st_mode & 07777;
    return true;
}

}  // namespace

namespace Native {

ReadOutcome ReadRegularFile(std::string const& path, std::size_t readLimit, std::string& bytes, std::string& reason)
{
    // Without O_NONBLOCK the open of a FIFO waits for a writer that may never come.
    int const opened = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return ReadOutcome::Missing;
        reason = Failure(path);
        return ReadOutcome::Failed;
    }
    Descriptor const file(opened);
    struct stat status {};
    if (fstat(file.Get(), &status) != 0) {
        reason = Failure(path);
        return ReadOutcome::Failed;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = path + ": not a regular file";
        return ReadOutcome::Failed;
    }
    auto const readSome = [&file](char* buffer, std::size_t size) { return ReadSomeOf(file.Get(), buffer, size); };
    if (!ReadUpTo(readLimit, bytes, readSome)) {
        reason = Failure(path);
        return ReadOutcome::Failed;
    }
    return ReadOutcome::Read;
}

bool ReplaceRegularFile(std::string const& path, std::string const& bytes, std::string& reason)
{
    std::string target;
    mode_t mode = 0;
    TemporaryFile temporary;
    return FinalTarget(path, target, reason) && PermissionsFor(target, mode, reason) &&
           temporary.Create(target, reason) && temporary.PutInPlace(bytes, mode, reason);
}

}  // namespace Native
}  // namespace TQ::SettingsFileAccess
