/*
 * Builds the whole file in one string: the fixed header, then the tree written depth-first by
 * AppendValue with one tab per nesting level, then the footer. Containers recurse through
 * AppendValue. Dictionary entries come out in the map's order, each as a <key> line followed by
 * its value. Empty containers and empty scalar contents become self-closing elements.
 * IsStorableText walks a text one UTF-8 sequence at a time.
 */
#include "TQFramework/IniFileManager/PropertyListWriter.h"

#include <cstdint>

#include "TQFramework/Utilities/Storage/UTFConversion.h"

namespace TQ {
namespace {

constexpr char kHeader[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr char kFooter[] = "</plist>\n";

// Content is only ever element text, never an attribute, so quotes stay as they are.
void AppendEscaped(std::string& out, std::string const& text)
{
    for (char const c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // A raw carriage return would be read back as a line feed.
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
}

void AppendElement(std::string& out, int depth, char const* element, std::string const& text)
{
    // One tab per level: depth 2 gives two tabs.
    out.append(static_cast<std::size_t>(depth), '\t');
    // Empty text gives a self-closing tag, such as <true/> for an Other value of element true with
    // no content; an integer's text is never empty.
    if (text.empty()) {
        out.append("<").append(element).append("/>\n");
        return;
    }
    out.append("<").append(element).append(">");
    AppendEscaped(out, text);
    out.append("</").append(element).append(">\n");
}

void AppendValue(std::string& out, PropertyListValue const& value, int depth);

void AppendContainer(std::string& out, PropertyListValue const& value, int depth)
{
    // Called only for dictionaries and arrays, so anything that is not an array is written as a
    // dict.
    char const* const element = value.IsArray() ? "array" : "dict";
    bool const empty = value.IsArray() ? value.GetArray().empty() : value.GetDictionary().empty();
    if (empty)
        return AppendElement(out, depth, element, std::string());
    out.append(static_cast<std::size_t>(depth), '\t').append("<").append(element).append(">\n");
    if (value.IsArray()) {
        for (PropertyListValue const& item : value.GetArray())
            AppendValue(out, item, depth + 1);
    } else {
        for (auto const& [key, item] : value.GetDictionary()) {
            // A key sits one level below its dict, on the same level as its value.
            out.append(static_cast<std::size_t>(depth + 1), '\t').append("<key>");
            AppendEscaped(out, key);
            out.append("</key>\n");
            AppendValue(out, item, depth + 1);
        }
    }
    out.append(static_cast<std::size_t>(depth), '\t').append("</").append(element).append(">\n");
}

void AppendValue(std::string& out, PropertyListValue const& value, int depth)
{
    switch (value.GetKind()) {
    case PropertyListValue::Kind::Dictionary:
    case PropertyListValue::Kind::Array: return AppendContainer(out, value, depth);
    case PropertyListValue::Kind::String:
        // An empty string is written <string></string>, as other writers do.
        out.append(static_cast<std::size_t>(depth), '\t').append("<string>");
        AppendEscaped(out, value.GetText());
        out.append("</string>\n");
        return;
    case PropertyListValue::Kind::Integer:
        return AppendElement(out, depth, "integer", std::to_string(value.GetInteger()));
    case PropertyListValue::Kind::Other: return AppendElement(out, depth, value.GetElement().c_str(), value.GetText());
    }
}

bool IsXmlControlCharacter(unsigned char c)
{
    // Bytes below 0x20 other than tab, LF and CR: 0x01 is refused, while 0x7F passes.
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// U+FFFE and U+FFFF are no XML characters either.
bool IsNonCharacter(std::uint8_t const* sequence, int length)
{
    return length == 3 && sequence[0] == 0xEF && sequence[1] == 0xBF && (sequence[2] == 0xBE || sequence[2] == 0xBF);
}

}  // namespace

std::string WritePropertyList(PropertyListValue const& root)
{
    std::string out(kHeader);
    AppendValue(out, root, 0);
    out += kFooter;
    return out;
}

bool IsStorableText(std::string const& text)
{
    auto const* bytes = reinterpret_cast<std::uint8_t const*>(text.data());
    std::size_t const size = text.size();
    // Steps one whole sequence at a time, so the control check sees only lead bytes; continuation
    // bytes are 0x80 and above anyway.
    for (std::size_t i = 0; i < size;) {
        if (IsXmlControlCharacter(bytes[i]))
            return false;
        // The lead byte's count of trailing bytes plus one: for é, C3 A9, the length is 2.
        int const length = UTF::TrailingBytesForUTF8(bytes[i]) + 1;
        // Refused: a length beyond 4, a sequence cut off by the end of the text, an illegal
        // sequence, and U+FFFE or U+FFFF.
        if (length > 4 || i + static_cast<std::size_t>(length) > size || !UTF::isLegalUTF8(bytes + i, length) ||
            IsNonCharacter(bytes + i, length))
            return false;
        i += static_cast<std::size_t>(length);
    }
    // An empty text passes.
    return true;
}

}  // namespace TQ
