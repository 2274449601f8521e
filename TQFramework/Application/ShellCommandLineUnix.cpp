#include "TQFramework/Application/ShellCommandLineUnix.h"

#include <cstring>
#include <string>

namespace TQ::ShellCommandLine {

StringT<> Join(int argc, char const* const* argv)
{
    std::string line;
    for (int i = 0; i < argc; ++i) {
        if (i > 0)
            line += ' ';
        bool const quoted = std::strchr(argv[i], ' ') != nullptr;
        if (quoted)
            line += '"';
        line += argv[i];
        if (quoted)
            line += '"';
    }
    return line.c_str();
}

}  // namespace TQ::ShellCommandLine
