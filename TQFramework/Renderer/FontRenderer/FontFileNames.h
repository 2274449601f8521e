// The family and style names of the fonts in a TrueType file (.ttf) or collection (.ttc),
// read from each font's 'name' table.
//
// Only the names a font-file table registers are read: family (name id 1) and subfamily
// (name id 2) of Macintosh records in language 0 and of Windows records in US English.
// Every count and offset is checked against the file's length: a font whose tables do not
// lie inside the file contributes nothing, and a collection's other fonts are still read.
#pragma once

#include <vector>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

// Bytes of one font file, read at absolute offsets.
class FontFileBytes {
public:
    virtual ~FontFileBytes() = default;
    virtual unsigned long GetLength() const = 0;
    // Reads exactly `count` bytes at `offset`; false when they are not all there.
    virtual bool Read(unsigned long offset, void* out, unsigned long count) = 0;
};

// A font file held in memory (the bytes are not copied and must outlive the reader).
class FontFileMemory : public FontFileBytes {
public:
    FontFileMemory(void const* bytes, unsigned long length) : mBytes(bytes), mLength(length) {}
    unsigned long GetLength() const override { return mLength; }
    bool Read(unsigned long offset, void* out, unsigned long count) override;

private:
    void const* mBytes;
    unsigned long mLength;
};

struct FontFamilyName {
    StringT<> family;     // as stored
    StringT<> subfamily;  // lower-cased
};

// Each font's family/subfamily pairs in file order: a pair is complete as soon as a family
// and a subfamily string have been seen (the first of each), so a font that carries its names
// for both platforms gives two pairs.
std::vector<FontFamilyName> ReadFontFamilyNames(FontFileBytes& file);

}  // namespace TQ
