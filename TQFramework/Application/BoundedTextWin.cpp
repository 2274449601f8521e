/*
 * Converts text from outside the program to StringT without reading past the given bound, stopping
 * at the first NUL within it.
 */
#include "TQFramework/Application/BoundedTextWin.h"

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>
#include <windows.h>

namespace TQ {

StringT<> ReadBoundedUtf8(char const* bytes, std::size_t size)
{
    if (!bytes || size == 0)
        return StringT<>();
    auto const* const end = static_cast<char const*>(std::memchr(bytes, 0, size));
    int const length = static_cast<int>(end ? end - bytes : static_cast<std::ptrdiff_t>(size));
    // Without MB_ERR_INVALID_CHARS the system puts U+FFFD in place of every invalid sequence.
    int const units = MultiByteToWideChar(CP_UTF8, 0, bytes, length, nullptr, 0);
    // One extra zero element terminates the text, as a call given an explicit length does not
    // write a terminator.
    std::vector<wchar_t> text(static_cast<std::size_t>(units) + 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes, length, text.data(), units);
    return StringT<>(text.data());
}

StringT<> ReadBoundedUtf16(wchar_t const* units, std::size_t count)
{
    if (!units)
        return StringT<>();
    wchar_t const* const end = std::wmemchr(units, L'\0', count);
    // Without a NUL in range, all `count` units are taken.
    return StringT<>(std::wstring(units, end ? static_cast<std::size_t>(end - units) : count).c_str());
}

}  // namespace TQ
