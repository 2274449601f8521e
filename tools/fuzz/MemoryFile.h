// A file held in memory for fuzzers whose readers take a path, so that the runs do not wait
// for a disk. Linux only, as the fuzz builds are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

class MemoryFile {
public:
    explicit MemoryFile(char const* name)
        : mFile(memfd_create(name, 0)), mPath("/proc/self/fd/" + std::to_string(mFile))
    {}
    MemoryFile(MemoryFile const&) = delete;
    MemoryFile& operator=(MemoryFile const&) = delete;
    ~MemoryFile() { close(mFile); }

    // Makes the bytes the whole file; false when that failed.
    bool Write(std::uint8_t const* data, std::size_t size)
    {
        return ftruncate(mFile, 0) == 0 && pwrite(mFile, data, size, 0) == static_cast<ssize_t>(size);
    }

    std::string const& Path() const { return mPath; }

private:
    int mFile;
    std::string mPath;
};
