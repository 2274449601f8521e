#include "TQFramework/Application/ShellCommandLineUnix.h"

#include <cstring>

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

DebugConsoleTarget ParseDebugConsole(StringT<> const& commandLine)
{
    static constexpr char kSwitch[] = "-DEBUG_CONSOLE:";
    std::string const line = commandLine.ToUpper().Narrow();
    DebugConsoleTarget target;
    std::string::size_type const found = line.find(kSwitch);
    if (found == std::string::npos)
        return target;
    std::string::size_type const start = found + sizeof(kSwitch) - 1;
    std::string::size_type end = line.find(' ', start);
    if (end == std::string::npos)
        end = line.size();
    std::string::size_type colon = line.find(':', start);
    if (colon == std::string::npos || colon > end)
        colon = end;
    if (colon <= start + 1)
        return target;
    // The port's digits up to the first other character, as atoi reads them; a run of digits
    // longer than any port stops growing instead of overflowing.
    for (std::string::size_type i = start; i < colon && line[i] >= '0' && line[i] <= '9' && target.port < 100000; ++i)
        target.port = target.port * 10 + (line[i] - '0');
    if (colon + 1 < end)
        target.host = line.substr(colon + 1, end - colon - 1);
    target.redirect = true;
    return target;
}

}  // namespace TQ::ShellCommandLine
