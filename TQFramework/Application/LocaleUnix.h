// The user's language in the Linux build, read from the POSIX locale variables.
#pragma once

#include <string>

namespace TQ::Locale {

// The locale that names the messages' language: the first of $LC_ALL, $LC_MESSAGES and $LANG
// that is set and not empty; empty when none is.
std::string MessagesLocale();

// The Windows language id of a POSIX locale name ("de_DE.UTF-8" gives 7), by its first two
// letters in any case: en 9, fr 12, de 7, ja 17, it 16, ko 18, es 10; zh with the territory
// CN or SG 2052, TW, HK or MO 3076, another or none 4; anything else ("C", empty) 9.
unsigned long LanguageId(std::string const& locale);

// The fontconfig language whose script the interface font must cover: ja, ko, zh-cn (also for
// a Chinese locale of no known territory), zh-tw, else en.
std::string FontLanguage(std::string const& locale);

}  // namespace TQ::Locale
