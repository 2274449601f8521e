// Files over POSIX descriptors. Paths are UTF-8 bytes, as the file system takes them.
#include "TQFramework/Utilities/Storage/TQFilePlatform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "TQFramework/Utilities/Storage/TQFile.h"

namespace TQ::FilePlatform {

// The exception words name the classic file-manager calls, not the POSIX ones used here.
char const* const kLengthFailure = "GetEOF";
char const* const kPositionFailure = "SetFPos";
// Linux reads must deliver the whole count, and Seek reports only 0 or -1.
bool const kShortReadFails = true;
bool const kSeekGivesPosition = false;

int OpenDescriptor(StringT<> const& path, std::uint32_t mode)
{
    // Only MODE_WRITE and MODE_CREATE change the flags; O_CLOEXEC keeps the descriptor from
    // leaking into started programs.
    int flags = O_CLOEXEC | ((mode & File::MODE_WRITE) ? O_RDWR : O_RDONLY);
    if (mode & File::MODE_CREATE)
        flags |= O_CREAT;
    // New files get read and write for everyone, less the process umask.
    int const descriptor = open(path.CStr(), flags, 0666);
    if (descriptor < 0)
        return -1;
    // A folder opens for reading here, but it is no file.
    struct stat status;
    // A failed fstat is treated like a folder: the descriptor is closed, not returned.
    if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
        close(descriptor);
        // Set after close so the caller sees why the open failed, not close's own errno.
        errno = EISDIR;
        return -1;
    }
    return descriptor;
}

void CloseDescriptor(int descriptor)
{
    close(descriptor);
}

void RemoveFile(StringT<> const& path)
{
    unlink(path.CStr());
}

long long SeekDescriptor(int descriptor, long long offset, int origin)
{
    return lseek(descriptor, static_cast<off_t>(offset), origin);
}

long ReadDescriptor(int descriptor, void* buffer, unsigned long count)
{
    ssize_t result;
    do {
        // A read broken by a signal is retried; other failures return -1 to the caller.
        result = read(descriptor, buffer, count);
    } while (result < 0 && errno == EINTR);
    return static_cast<long>(result);
}

long WriteDescriptor(int descriptor, void const* data, unsigned long count)
{
    ssize_t result;
    do {
        result = write(descriptor, data, count);
    } while (result < 0 && errno == EINTR);
    return static_cast<long>(result);
}

long long DescriptorLength(int descriptor)
{
    struct stat status;
    return fstat(descriptor, &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

PathKind KindOf(StringT<> const& path)
{
    struct stat status;
    // An empty path is None without asking the file system.
    if (path.IsEmpty() || stat(path.CStr(), &status) != 0)
        return PathKind::None;
    return S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::File;
}

void CreateOneFolder(StringT<> const& path)
{
    // Permission bits before the umask; an existing folder or failure is left to the caller to
    // test.
    mkdir(path.CStr(), 0777);
}

}  // namespace TQ::FilePlatform
