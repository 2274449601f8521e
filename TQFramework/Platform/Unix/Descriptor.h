// A file descriptor closed when its holder goes; -1 holds nothing.
#pragma once

#include <unistd.h>
#include <utility>

namespace TQ::Platform {

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : mFd(fd) {}
    ~Descriptor()
    {
        if (mFd >= 0)
            close(mFd);
    }
    Descriptor(Descriptor&& other) noexcept : mFd(std::exchange(other.mFd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(mFd, other.mFd);
        return *this;
    }

    int Get() const { return mFd; }

private:
    int mFd;
};

}  // namespace TQ::Platform
