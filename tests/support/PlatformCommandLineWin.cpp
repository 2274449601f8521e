/*
 * Joins arguments with single blanks and quotes only those that hold a blank.
 */
#include "tests/support/PlatformCommandLine.h"

namespace TQTest {

TQ::StringT<> PlatformCommandLine(std::vector<TQ::StringT<>> const& arguments)
{
    TQ::StringT<> const blank(" ");
    TQ::StringT<> const quote("\"");
    TQ::StringT<> line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            line += blank;
        // Any blank encloses the whole argument: {"a b", "c"} gives "\"a b\" c".
        bool const enclosed = arguments[i].IndexOf(blank) >= 0;
        line += enclosed ? quote + arguments[i] + quote : arguments[i];
    }
    return line;
}

}  // namespace TQTest
