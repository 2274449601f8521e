/*
 * Builds the text of framework exceptions: the standard what() text behind ExceptionBase, the
 * hexadecimal form of a failed result code, and the joined message that the throw macros give
 * every exception.
 */
#include "TQFramework/Defs/Exceptions/TQException.h"

#include <cinttypes>
#include <cstdio>

namespace TQ {

char const* ExceptionBase::What() const
{
    // Every framework exception also derives from std::exception; reach it by a cross cast.
    auto const* standardPart = dynamic_cast<std::exception const*>(this);
    // An ExceptionBase without a std::exception part yields an empty string rather than null.
    return standardPart ? standardPart->what() : "";
}

std::string FailedResultException::TQResultToString(TQResult code)
{
    char digits[16];
    // Example: 0x8000FFFF prints as 8000FFFF, giving "TQRESULT = 8000FFFF"; the 16 bytes hold the
    // eight digits.
    std::snprintf(digits, sizeof digits, "%" PRIX32, static_cast<std::uint32_t>(code));
    return std::string("TQRESULT = ") + digits;
}

namespace Detail {

std::string FormatThrowMessage(char const* kind, std::string const* message, std::string const& function,
                               char const* file, int line)
{
    std::string text(kind);
    text += " : ";
    if (message) {
        text += *message;
        text += " : ";
    }
    text += function;
    text += " : ";
    text += file;
    text += " : Line ";
    text += std::to_string(line);
    return text;
}

}  // namespace Detail

}  // namespace TQ
