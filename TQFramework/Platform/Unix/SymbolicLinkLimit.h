// As many symbolic links as the kernel follows in one path name; code that follows links itself
// stops there too and takes more for a loop.
#pragma once

namespace TQ::Platform {

constexpr int kMaxSymbolicLinks = 40;

}  // namespace TQ::Platform
