/*
 * Maps the POSIX locale variables to a Windows language id and to a fontconfig language.
 * MessagesLocale picks the variable. LanguageId and FontLanguage both classify Chinese first
 * through ChineseScript, then match two-letter prefixes case-insensitively, falling back to
 * English.
 */
#include "TQFramework/Application/LocaleUnix.h"

#include <cstdlib>
#include <string>
#include <strings.h>

namespace TQ::Locale {

namespace {

constexpr unsigned long kEnglish = 9;
constexpr unsigned long kSimplifiedChinese = 2052;
constexpr unsigned long kTraditionalChinese = 3076;
constexpr unsigned long kOtherChinese = 4;

bool BeginsWith(std::string const& text, char const* prefix)
{
    // Only the prefix's length is compared and case is ignored, so "EN_us" begins with "en".
    return strncasecmp(text.c_str(), prefix, std::char_traits<char>::length(prefix)) == 0;
}

enum class Chinese { No, Simplified, Traditional, Other };

// The territory follows the language after "_" ("zh_TW.UTF-8").
Chinese ChineseScript(std::string const& locale)
{
    if (!BeginsWith(locale, "zh"))
        return Chinese::No;
    // The territory prefixes include the underscore, so "zh" or "zh.UTF-8" matches none of them
    // and falls through to Other.
    for (char const* territory : {"zh_CN", "zh_SG"}) {
        if (BeginsWith(locale, territory))
            return Chinese::Simplified;
    }
    for (char const* territory : {"zh_TW", "zh_HK", "zh_MO"}) {
        if (BeginsWith(locale, territory))
            return Chinese::Traditional;
    }
    return Chinese::Other;
}

}  // namespace

std::string MessagesLocale()
{
    for (char const* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        char const* const value = std::getenv(name);
        // A set but empty variable is skipped: with LC_ALL="" and LANG="fr_FR" the result is
        // "fr_FR".
        if (value && *value)
            return value;
    }
    return std::string();
}

unsigned long LanguageId(std::string const& locale)
{
    switch (ChineseScript(locale)) {
    case Chinese::Simplified: return kSimplifiedChinese;
    case Chinese::Traditional: return kTraditionalChinese;
    case Chinese::Other: return kOtherChinese;
    case Chinese::No: break;
    }
    struct Language {
        char const* prefix;
        unsigned long id;
    };
    // The first prefix that matches decides: "es_MX" gives 10.
    static constexpr Language kLanguages[] = {{"en", 9},  {"fr", 12}, {"de", 7}, {"ja", 17},
                                              {"it", 16}, {"ko", 18}, {"es", 10}};
    for (Language const& language : kLanguages) {
        if (BeginsWith(locale, language.prefix))
            return language.id;
    }
    // An unmatched locale, such as "C", "pt_BR" or an empty one, gives English, 9.
    return kEnglish;
}

std::string FontLanguage(std::string const& locale)
{
    switch (ChineseScript(locale)) {
    case Chinese::Traditional: return "zh-tw";
    case Chinese::Simplified:
    // A Chinese locale of unknown territory shares the simplified font language.
    case Chinese::Other: return "zh-cn";
    case Chinese::No: break;
    }
    if (BeginsWith(locale, "ja"))
        return "ja";
    if (BeginsWith(locale, "ko"))
        return "ko";
    return "en";
}

}  // namespace TQ::Locale
