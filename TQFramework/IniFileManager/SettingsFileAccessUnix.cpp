#include "TQFramework/IniFileManager/SettingsFileAccess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace TQ::SettingsFileAccess {
namespace {

bool WriteAll(int descriptor, std::string const& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t const count = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// The new file gets the permissions of the one it replaces (a private 0600 file stays private);
// a first file gets the default, narrowed by the umask.
bool TakeOverPermissions(int descriptor, std::string const& path)
{
    struct stat existing {};
    if (stat(path.c_str(), &existing) != 0)
        return errno == ENOENT;
    return fchmod(descriptor, existing.st_mode & 07777) == 0;
}

}  // namespace

bool ReplaceWholeFile(std::string const& path, std::string const& bytes, std::string& reason)
{
    std::string const temporary = path + ".tmp-" + std::to_string(getpid());
    int const descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        reason = temporary + ": " + std::strerror(errno);
        return false;
    }
    bool const written =
        TakeOverPermissions(descriptor, path) && WriteAll(descriptor, bytes) && fsync(descriptor) == 0;
    int const writeError = errno;
    bool const closed = close(descriptor) == 0;
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        reason = (written && closed ? path : temporary) + ": " + std::strerror(written && closed ? errno : writeError);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace TQ::SettingsFileAccess
