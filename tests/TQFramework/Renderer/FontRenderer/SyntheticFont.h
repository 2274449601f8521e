// TrueType files for tests: an offset table with one 'name' table of the given records, and
// collections of such fonts. Only what the font-file scan reads is there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SyntheticNameRecord {
    std::uint16_t platform;
    std::uint16_t language;
    std::uint16_t nameId;
    std::string text;  // stored as is for Macintosh records, as UTF-16 big-endian (from ASCII) for Windows ones
};

struct SyntheticFont {
    std::vector<SyntheticNameRecord> records;
    std::string nameTag = "name";

    // A Windows family and subfamily in US English.
    static SyntheticFont Windows(std::string const& family, std::string const& subfamily);

    // The font's bytes when it starts at `offset` of its file.
    std::vector<std::uint8_t> Bytes(std::uint32_t offset = 0) const;
};

// A .ttc of the fonts, with a version 2 header.
std::vector<std::uint8_t> SyntheticCollection(std::vector<SyntheticFont> const& fonts);
