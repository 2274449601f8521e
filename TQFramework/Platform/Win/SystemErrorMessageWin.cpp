/*
 * Asks the system for the text of an error code and trims the line ends from it. An empty result
 * becomes "error <code>".
 */
#include <windows.h>

#include "TQPlatform.h"

namespace TQ::Platform {

std::string SystemErrorMessage(unsigned long error)
{
    char text[256] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                  sizeof text, nullptr);
    // Trims from the end, so a 20-character text that ends in "\r\n" leaves 18.
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n'))
        --length;
    return length ? std::string(text, length) : "error " + std::to_string(error);
}

}  // namespace TQ::Platform
