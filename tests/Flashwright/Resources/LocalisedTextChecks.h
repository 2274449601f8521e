// What a translation must keep of its English text.
#pragma once

#include <cctype>
#include <string>

namespace TQTest {

// The printf conversions of a text, in order ("%d %s "); a lone percent sign is none.
inline std::string Conversions(std::string const& text)
{
    std::string found;
    for (std::size_t at = text.find('%'); at != std::string::npos && at + 1 < text.size();
         at = text.find('%', at + 1)) {
        if (std::isalpha(static_cast<unsigned char>(text[at + 1])))
            found += text.substr(at, 2) + " ";
    }
    return found;
}

// Whether a UTF-8 text has a character beyond ASCII: every text of a Chinese, Japanese or
// Korean table does.
inline bool HasNonAscii(std::string const& text)
{
    for (unsigned char const c : text) {
        if (c >= 0x80)
            return true;
    }
    return false;
}

}  // namespace TQTest
