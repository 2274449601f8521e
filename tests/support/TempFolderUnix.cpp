#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A user that reads whatever the permissions say is still refused a write-only system file.
constexpr char kWriteOnlySystemFile[] = "/sys/bus/pci/rescan";

bool CanOpenForReading(char const* path)
{
    int const descriptor = open(path, O_RDONLY);
    if (descriptor >= 0)
        close(descriptor);
    return descriptor >= 0;
}
}  // namespace

UnreadableFile::UnreadableFile(TempFolder const& folder)
{
    TQ::StringT<> const path = folder.Write("unreadable.bin", std::vector<std::uint8_t>(64, 0x55));
    chmod(path.CStr(), 0);
    if (!CanOpenForReading(path.CStr()))
        mPath = path;
    else if (access(kWriteOnlySystemFile, F_OK) == 0 && !CanOpenForReading(kWriteOnlySystemFile))
        mPath = kWriteOnlySystemFile;
}

UnreadableFile::~UnreadableFile() = default;
