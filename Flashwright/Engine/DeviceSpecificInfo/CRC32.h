// CRC-32 of IEEE 802.3 (the checksum of zlib and PNG), fed in pieces.
#pragma once

#include <cstdint>

namespace TQ {
class File;
}

class CRC32 {
public:
    CRC32() { reset(); }

    void reset() { mValue = 0xFFFFFFFFu; }

    // Feeds `count` bytes; a count of 0 or less changes nothing.
    CRC32& calc(void const* data, int count);
    // Feeds `length` bytes of `file` from `offset` on, read piece by piece; stops early when
    // the file ends. A length whose signed value is negative reads nothing. The file layer's
    // exceptions pass out.
    CRC32& calc(TQ::File& file, std::uint32_t offset, std::uint32_t length);

    // The finished checksum of everything fed since the last reset.
    std::uint32_t get() const { return ~mValue; }

private:
    // The running value before the final complement.
    std::uint32_t mValue;
};
