/*
 * Extracts the family and subfamily name pairs of every font in a TrueType file or collection.
 * Reader wraps a FontFileBytes with length checks and big-endian decoding, and every step reads
 * through it, so an offset or count running past the file's end becomes false instead of a read.
 * ReadFontFamilyNames takes the font offsets from FontOffsets. For each font, ReadFontNames
 * locates the 'name' table through FindNameTable and pairs the strings that ReadNameString
 * decodes. A font that fails anywhere contributes none of its pairs, while the other fonts are
 * still read.
 */
#include "TQFramework/Renderer/FontRenderer/FontFileNames.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace TQ {

namespace {
constexpr std::uint32_t kCollectionTag = 0x74746366;  // "ttcf"
constexpr unsigned long kOffsetTableSize = 12;
constexpr unsigned long kTableRecordSize = 16;
// The name table's header holds format, count and storage offset; each record is six 16-bit
// fields.
constexpr unsigned long kNameHeaderSize = 6;
constexpr unsigned long kNameRecordSize = 12;
constexpr std::uint16_t kPlatformMacintosh = 1;
constexpr std::uint16_t kPlatformWindows = 3;
constexpr std::uint16_t kLanguageUSEnglish = 0x409;
constexpr std::uint16_t kNameFamily = 1;
constexpr std::uint16_t kNameSubfamily = 2;

// Big-endian numbers read from the file, each read checked.
class Reader {
public:
    explicit Reader(FontFileBytes& file) : mFile(file) {}

    bool Fits(std::uint64_t offset, std::uint64_t count) const
    {
        // Compares count with the room left after offset instead of adding them, so no sum can
        // wrap: length 100, offset 98, count 4 fails as 4 > 2.
        return offset <= mFile.GetLength() && count <= mFile.GetLength() - offset;
    }
    bool Bytes(std::uint64_t offset, void* out, std::uint64_t count)
    {
        return Fits(offset, count) &&
               mFile.Read(static_cast<unsigned long>(offset), out, static_cast<unsigned long>(count));
    }
    bool U16(std::uint64_t offset, std::uint16_t& value)
    {
        std::uint8_t bytes[2];
        if (!Bytes(offset, bytes, 2))
            return false;
        value = static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
        return true;
    }
    bool U32(std::uint64_t offset, std::uint32_t& value)
    {
        std::uint16_t high = 0;
        std::uint16_t low = 0;
        if (!U16(offset, high) || !U16(offset + 2, low))
            return false;
        value = std::uint32_t(high) << 16 | low;
        return true;
    }

private:
    FontFileBytes& mFile;
};

// The offsets of the file's fonts: one at 0, or those of a collection's header.
bool FontOffsets(Reader& reader, std::vector<std::uint32_t>& offsets)
{
    std::uint32_t tag = 0;
    if (!reader.U32(0, tag))
        return false;
    // Any tag other than the collection's is read as a single font at offset 0.
    if (tag != kCollectionTag) {
        offsets.assign(1, 0);
        return true;
    }
    std::uint32_t count = 0;
    // The whole offset array must fit before the vector is sized, so a huge count cannot allocate
    // beyond the file's length; count 3 needs bytes 12 to 23.
    if (!reader.U32(8, count) || !reader.Fits(12, std::uint64_t(count) * 4))
        return false;
    offsets.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!reader.U32(12 + std::uint64_t(i) * 4, offsets[i]))
            return false;
    }
    return true;
}

bool FindNameTable(Reader& reader, std::uint32_t fontOffset, std::uint32_t& tableOffset)
{
    std::uint16_t tableCount = 0;
    if (!reader.U16(fontOffset + 4ull, tableCount))
        return false;
    for (std::uint16_t i = 0; i < tableCount; ++i) {
        // Table records follow the 12-byte offset table; inside each record, the table's offset
        // comes after the tag and checksum, at byte 8.
        std::uint64_t const record = fontOffset + kOffsetTableSize + std::uint64_t(i) * kTableRecordSize;
        char tag[4];
        if (!reader.Bytes(record, tag, 4))
            return false;
        std::string lowered(tag, 4);
        for (char& c : lowered)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (lowered == "name")
            return reader.U32(record + 8, tableOffset);
    }
    return false;
}

bool ReadNameString(Reader& reader, std::uint64_t at, std::uint16_t length, std::uint16_t platform, StringT<>& out)
{
    std::vector<std::uint8_t> bytes(length);
    if (!reader.Bytes(at, bytes.data(), length))
        return false;
    // Macintosh strings are taken byte for byte through c_str, so each ends at its first zero
    // byte.
    if (platform == kPlatformMacintosh) {
        out = StringT<>(std::string(bytes.begin(), bytes.end()).c_str());
        return true;
    }
    // Windows strings are big-endian UTF-16; an odd last byte is dropped, and the extra zero unit
    // ends the string.
    std::vector<Platform::Utf16Unit> units(length / 2 + 1, 0);
    for (std::size_t i = 0; i < length / 2u; ++i)
        units[i] = static_cast<Platform::Utf16Unit>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
    out = StringT<>(units.data());
    return true;
}

// The pairs of one font; false when its names do not lie inside the file.
bool ReadFontNames(Reader& reader, std::uint32_t fontOffset, std::vector<FontFamilyName>& pairs)
{
    std::uint32_t tableOffset = 0;
    std::uint16_t recordCount = 0;
    std::uint16_t storageOffset = 0;
    if (!FindNameTable(reader, fontOffset, tableOffset) || !reader.U16(tableOffset + 2ull, recordCount) ||
        !reader.U16(tableOffset + 4ull, storageOffset))
        return false;
    StringT<> family;
    StringT<> subfamily;
    for (std::uint16_t i = 0; i < recordCount; ++i) {
        std::uint64_t const record = tableOffset + kNameHeaderSize + std::uint64_t(i) * kNameRecordSize;
        std::uint16_t fields[6];  // platform, encoding, language, name id, length, offset
        for (int f = 0; f < 6; ++f) {
            if (!reader.U16(record + 2 * f, fields[f]))
                return false;
        }
        std::uint16_t const platform = fields[0];
        std::uint16_t const language = fields[2];
        std::uint16_t const nameId = fields[3];
        bool const wanted = ((platform == kPlatformMacintosh && language == 0) ||
                             (platform == kPlatformWindows && language == kLanguageUSEnglish)) &&
                            (nameId == kNameFamily || nameId == kNameSubfamily);
        StringT<>& held = nameId == kNameFamily ? family : subfamily;
        // The first string of each kind is held until both are present; an empty decoded string
        // leaves its place open for a later record.
        if (!wanted || !held.IsEmpty())
            continue;
        if (!ReadNameString(reader, std::uint64_t(tableOffset) + storageOffset + fields[5], fields[4], platform, held))
            return false;
        // A Macintosh family and subfamily followed by the Windows ones make this fire twice,
        // giving two pairs; a family left without a subfamily at the end is dropped.
        if (!family.IsEmpty() && !subfamily.IsEmpty()) {
            pairs.push_back(FontFamilyName{family, subfamily.ToLower()});
            family.Clear();
            subfamily.Clear();
        }
    }
    return true;
}
}  // namespace

bool FontFileMemory::Read(unsigned long offset, void* out, unsigned long count)
{
    // Same check as Reader::Fits, so offset + count is never formed.
    if (offset > mLength || count > mLength - offset)
        return false;
    if (count > 0)  // an empty name string reads nothing, into no buffer
        std::memcpy(out, static_cast<std::uint8_t const*>(mBytes) + offset, count);
    return true;
}

std::vector<FontFamilyName> ReadFontFamilyNames(FontFileBytes& file)
{
    Reader reader(file);
    std::vector<std::uint32_t> offsets;
    std::vector<FontFamilyName> names;
    if (!FontOffsets(reader, offsets))
        return names;
    for (std::uint32_t const offset : offsets) {
        std::vector<FontFamilyName> fontNames;
        // fontNames is per font, so pairs pushed before a later record failed are discarded with
        // it.
        if (ReadFontNames(reader, offset, fontNames))
            names.insert(names.end(), fontNames.begin(), fontNames.end());
    }
    return names;
}

}  // namespace TQ
