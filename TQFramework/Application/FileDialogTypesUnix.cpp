/*
 * Turns a Windows-style filter into bare extensions, and an extension into a glob that matches it
 * in any letter case. FromFilter walks the filter pair by pair and hands each pattern, the text
 * between a bar and the next bar, to AddPatternExtensions. The default extension is used only when
 * the patterns yield nothing.
 */
#include "TQFramework/Application/FileDialogTypesUnix.h"

#include <cctype>

namespace TQ::FileDialogTypes {

namespace {

// Each "." of a pattern starts an extension that runs to the next ";" or the pattern's end.
void AddPatternExtensions(std::string const& pattern, std::vector<std::string>& extensions)
{
    std::string::size_type dot = pattern.find('.');
    while (dot != std::string::npos) {
        std::string::size_type const end = pattern.find(';', dot);
        // For "*.bin;*.hex" the first pass takes "bin" (dot 1, end 5, length 3), and the next
        // search for "." starts at the ";".
        std::string extension = pattern.substr(dot + 1, end == std::string::npos ? std::string::npos : end - dot - 1);
        if (extension != "*")
            extensions.push_back(std::move(extension));
        if (end == std::string::npos)
            break;
        dot = pattern.find('.', end);
    }
}

}  // namespace

std::vector<std::string> FromFilter(std::string const& filter, std::string const& defaultExtension)
{
    std::vector<std::string> extensions;
    std::string::size_type descriptionStart = 0;
    while (descriptionStart < filter.size()) {
        // A filter with no bar, or a last description with no bar after it, ends the walk.
        std::string::size_type const bar = filter.find('|', descriptionStart);
        if (bar == std::string::npos)
            break;
        // For "A|*.a|B|*.b" the bars at 1 and 5 give the pattern "*.a", and the walk restarts at
        // 6; the last pattern runs to the end.
        std::string::size_type const patternEnd = filter.find('|', bar + 1);
        AddPatternExtensions(
            filter.substr(bar + 1, patternEnd == std::string::npos ? std::string::npos : patternEnd - bar - 1),
            extensions);
        if (patternEnd == std::string::npos)
            break;
        descriptionStart = patternEnd + 1;
    }
    if (extensions.empty()) {
        std::string::size_type const dot = defaultExtension.find('.');
        std::string const extension = dot == std::string::npos ? std::string() : defaultExtension.substr(dot + 1);
        // "*.*" or "*." name no type: every file stays choosable.
        if (!extension.empty() && extension != "*")
            extensions.push_back(extension);
    }
    return extensions;
}

std::string CaseFreePattern(std::string const& extension)
{
    std::string pattern = "*.";
    for (unsigned char const unit : extension) {
        // A unit in brackets matches itself, so a "*" or "?" in an extension stays literal.
        pattern += '[';
        pattern += static_cast<char>(unit);
        // Only letters get their other case added; a digit stays alone in its brackets, as "[7]".
        if (std::isalpha(unit))
            pattern += static_cast<char>(std::islower(unit) ? std::toupper(unit) : std::tolower(unit));
        pattern += ']';
    }
    return pattern;
}

}  // namespace TQ::FileDialogTypes
