/*
 * Builds string-table XML in memory from TestString entries, then turns it into file bytes.
 * StringTableDocument makes the element text, and AsUtf16File or AsUtf8File puts the matching XML
 * declaration in front and encodes the result. Ids, language ids, texts and the application name
 * go into the markup as given, with no escaping, so they must already be valid XML text.
 */
#include "StringTableDocuments.h"

#include "TQFramework/Utilities/Storage/UTFConversion.h"

namespace TQ::Testing {

std::string StringTableDocument(std::string const& tableID, std::vector<TestString> const& strings,
                                std::string const& applicationName)
{
    // The table is built first so that an application element can wrap it whole.
    std::string body = "  <StringTable ID=\"" + tableID + "\">\n";
    for (TestString const& string : strings) {
        body += "    <String ID=\"" + string.id + "\">\n";
        for (auto const& [lcid, text] : string.texts)
            body += "      <Locale LCID=\"" + lcid + "\">" + text + "</Locale>\n";
        body += "    </String>\n";
    }
    body += "  </StringTable>\n";
    // An empty name means no Application element, and the table sits directly under the root
    // element.
    if (!applicationName.empty())
        body = "<Application Name=\"" + applicationName + "\">\n" + body + "</Application>\n";
    return "<Zelvo_StringTable_Definitions>\n" + body + "</Zelvo_StringTable_Definitions>\n";
}

std::vector<std::uint8_t> AsUtf16File(std::string const& utf8Document)
{
    std::string const document = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + utf8Document;
    // One UTF-16 unit per UTF-8 byte is always enough room, since an n-byte UTF-8 sequence gives
    // at most n units: one, two or three bytes give one unit, four bytes give two.
    std::vector<std::uint16_t> units(document.size());
    auto const* source = reinterpret_cast<std::uint8_t const*>(document.data());
    std::uint16_t* target = units.data();
    UTF::ConvertUTF8toUTF16(source, source + document.size(), target, target + units.size(), UTF::strictConversion);
    // The converter moves target past the last unit written; trimming to it drops the spare room,
    // e.g. "é" is two bytes but one unit.
    units.resize(static_cast<std::size_t>(target - units.data()));
    // FF FE is the little-endian byte-order mark, and each unit then goes low byte first, so '<'
    // (0x003C) becomes 3C 00.
    std::vector<std::uint8_t> bytes{0xFF, 0xFE};
    for (std::uint16_t const unit : units) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

std::vector<std::uint8_t> AsUtf8File(std::string const& utf8Document)
{
    std::string const document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + utf8Document;
    return std::vector<std::uint8_t>(document.begin(), document.end());
}

}  // namespace TQ::Testing
