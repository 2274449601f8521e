#include "Flashwright/Engine/DeviceSpecificInfo/CRC32.h"

#include <zlib.h>

// zlib's crc32() computes the same table-driven checksum, several times faster; it takes and
// returns the complemented value, so the running value is complemented on the way in and out.
CRC32& CRC32::calc(void const* data, int count)
{
    if (count > 0)
        mValue = ~static_cast<std::uint32_t>(
            crc32(~mValue & 0xFFFFFFFFul, static_cast<Bytef const*>(data), static_cast<uInt>(count)));
    return *this;
}
