// The layout of the 32 bytes that end every firmware file: model name (17 bytes, NUL-padded),
// a reserved byte, USB vendor id, product id, firmware version (bits 15-12 major, 11-0 minor),
// total length of the file and CRC-32, all multi-byte fields big-endian. The CRC covers the
// whole file with its own four bytes taken as zero.
#pragma once

#include <cstddef>
#include <cstdint>

namespace FirmwareTrailer {

constexpr std::uint32_t kSize = 32;

constexpr std::size_t kModelNameOffset = 0;
constexpr std::size_t kModelNameSize = 17;
constexpr std::size_t kReservedOffset = 17;
constexpr std::size_t kVendorIdOffset = 18;
constexpr std::size_t kProductIdOffset = 20;
constexpr std::size_t kVersionOffset = 22;
constexpr std::size_t kTotalLengthOffset = 24;
constexpr std::size_t kCrcOffset = 28;
constexpr std::uint32_t kCrcSize = 4;

inline std::uint16_t ReadBigEndian16(std::uint8_t const* p)
{
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

inline std::uint32_t ReadBigEndian32(std::uint8_t const* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

}  // namespace FirmwareTrailer
