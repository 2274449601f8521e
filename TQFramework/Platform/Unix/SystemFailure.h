// The reason a failed system call keeps for the log: what failed, then the system's text for
// the error number it left.
#pragma once

#include <cstring>
#include <string>

namespace TQ::Platform {

inline std::string SystemFailure(std::string const& what, int error)
{
    return what + ": " + std::strerror(error);
}

}  // namespace TQ::Platform
