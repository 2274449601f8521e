#include "Flashwright/Engine/DeviceSpecificInfo/CRC32.h"

#include <vector>

#include <zlib.h>

#include "TQFramework/Utilities/Storage/TQFile.h"

namespace {
// Large pieces keep the file checksum near zlib's own speed; 1 KiB pieces made it 8 times slower.
constexpr std::uint32_t kFileChunkSize = 64 * 1024;
}

// zlib's crc32() computes the same table-driven checksum, several times faster; it takes and
// returns the complemented value, so the running value is complemented on the way in and out.
CRC32& CRC32::calc(void const* data, int count)
{
    if (count > 0)
        mValue = ~static_cast<std::uint32_t>(
            crc32(~mValue & 0xFFFFFFFFul, static_cast<Bytef const*>(data), static_cast<uInt>(count)));
    return *this;
}

CRC32& CRC32::calc(TQ::File& file, std::uint32_t offset, std::uint32_t length)
{
    if (static_cast<std::int32_t>(length) <= 0)
        return *this;
    file.Seek(static_cast<long>(offset), TQ::File::SEEK_FROM_START);
    std::vector<unsigned char> chunk(kFileChunkSize);
    for (std::uint32_t remaining = length; remaining > 0;) {
        std::uint32_t const wanted = remaining < kFileChunkSize ? remaining : kFileChunkSize;
        std::uint32_t const got = static_cast<std::uint32_t>(file.Read(chunk.data(), wanted));
        calc(chunk.data(), static_cast<int>(got));
        if (got < wanted)
            break;
        remaining -= got;
    }
    return *this;
}
