/*
 * Builds TrueType fonts and collections in memory, byte by byte, for tests. Put16 and Put32 append
 * big-endian integers, and Stored gives the bytes a record's text takes in the name table. Bytes
 * writes an offset table with one directory entry, followed by the name table. SyntheticCollection
 * lays fonts out after a collection header and passes each one its absolute start, so that its
 * table offset points into the whole file.
 */
#include "SyntheticFont.h"

namespace {
// Appends the low 16 bits with the most significant byte first; any higher bits are dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// 0x00010000 becomes the bytes 00 01 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    Put16(out, value >> 16);
    Put16(out, value);
}

// Platform 3 records put a zero byte before each char, so "Ab" is stored as 00 41 00 62. Other
// platforms keep the text's bytes.
std::string Stored(SyntheticNameRecord const& record)
{
    if (record.platform != 3)
        return record.text;
    std::string utf16;
    for (char c : record.text) {
        utf16.push_back(0);
        utf16.push_back(c);
    }
    return utf16;
}
}  // namespace

SyntheticFont SyntheticFont::Windows(std::string const& family, std::string const& subfamily)
{
    return SyntheticFont{{{3, 0x409, 1, family}, {3, 0x409, 2, subfamily}}};
}

std::vector<std::uint8_t> SyntheticFont::Bytes(std::uint32_t offset) const
{
    // The name table follows the 12-byte offset table and the single 16-byte directory entry.
    constexpr std::uint32_t kNameTableStart = 12 + 16;
    std::vector<std::uint8_t> out;
    Put32(out, 0x00010000);  // TrueType outlines
    Put16(out, 1);           // one table
    // searchRange, entrySelector and rangeShift for a single table.
    Put16(out, 16);
    Put16(out, 0);
    Put16(out, 0);
    out.insert(out.end(), nameTag.begin(), nameTag.end());
    Put32(out, 0);  // checksum
    // The offset is absolute in the file, so a font starting at 32 has its name table at 60.
    Put32(out, offset + kNameTableStart);
    std::vector<std::uint8_t> table;
    Put16(table, 0);
    Put16(table, static_cast<std::uint32_t>(records.size()));
    // String storage begins after the 6-byte header and 12 bytes per record, which is 30 for two
    // records.
    Put16(table, static_cast<std::uint32_t>(6 + 12 * records.size()));
    std::string strings;
    for (SyntheticNameRecord const& record : records) {
        std::string const stored = Stored(record);
        Put16(table, record.platform);
        Put16(table, record.platform == 3 ? 1 : 0);
        Put16(table, record.language);
        Put16(table, record.nameId);
        Put16(table, static_cast<std::uint32_t>(stored.size()));
        // Each string's offset is relative to the storage start: the length of the strings
        // appended so far.
        Put16(table, static_cast<std::uint32_t>(strings.size()));
        strings += stored;
    }
    table.insert(table.end(), strings.begin(), strings.end());
    Put32(out, static_cast<std::uint32_t>(table.size()));
    out.insert(out.end(), table.begin(), table.end());
    return out;
}

std::vector<std::uint8_t> SyntheticCollection(std::vector<SyntheticFont> const& fonts)
{
    std::vector<std::uint8_t> out = {'t', 't', 'c', 'f'};
    Put32(out, 0x20000);
    Put32(out, static_cast<std::uint32_t>(fonts.size()));
    // The first body follows the 12 header bytes, 4 bytes per offset and 12 DSIG bytes, so two
    // fonts start at 32.
    std::uint32_t offset = static_cast<std::uint32_t>(12 + 4 * fonts.size() + 12);
    std::vector<std::uint8_t> bodies;
    for (SyntheticFont const& font : fonts) {
        Put32(out, offset + static_cast<std::uint32_t>(bodies.size()));
        // Bytes gets the same absolute start that was written as this font's offset.
        std::vector<std::uint8_t> const bytes = font.Bytes(offset + static_cast<std::uint32_t>(bodies.size()));
        bodies.insert(bodies.end(), bytes.begin(), bytes.end());
    }
    out.insert(out.end(), 12, 0);  // DSIG fields of a version 2 header
    out.insert(out.end(), bodies.begin(), bodies.end());
    return out;
}
