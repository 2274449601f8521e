#include "Flashwright/Engine/DeviceSpecificInfo/RavikFirmwareFileInfo.h"

#include <cstring>

#include "Flashwright/Engine/DeviceSpecificInfo/CRC32.h"
#include "TQFramework/Utilities/Storage/TQFile.h"

namespace {

// Trailer field offsets.
constexpr std::size_t kModelNameSize = 17;
constexpr std::size_t kReservedOffset = 17;
constexpr std::size_t kVendorIdOffset = 18;
constexpr std::size_t kProductIdOffset = 20;
constexpr std::size_t kVersionOffset = 22;
constexpr std::size_t kTotalLengthOffset = 24;
constexpr std::size_t kCrcOffset = 28;

std::uint16_t BigEndian16(unsigned char const* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

std::uint32_t BigEndian32(unsigned char const* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

}  // namespace

TQ::TQResult RavikFirmwareFileInfo::LoadFromFile(TQ::StringT<> const& path, bool verifyCrc)
{
    mValid = false;
    if (!TQ::File::FileExists(path))
        return TQ::Result::InvalidArgument;
    TQ::File file(path, TQ::StringT<>(), TQ::File::MODE_READ);
    unsigned long const length = file.GetLength();
    if (length < kTrailerSize)
        return TQ::Result::InvalidArgument;

    unsigned char trailer[kTrailerSize];
    if (file.Read(trailer, kTrailerSize, length - kTrailerSize) != kTrailerSize)
        return TQ::Result::Fail;
    std::memcpy(mModelName, trailer, kModelNameSize);
    mModelName[kModelNameSize - 1] = 0;
    mReserved = trailer[kReservedOffset];
    mVendorId = BigEndian16(trailer + kVendorIdOffset);
    mProductId = BigEndian16(trailer + kProductIdOffset);
    mFirmwareVersion = BigEndian16(trailer + kVersionOffset);
    mTotalLength = BigEndian32(trailer + kTotalLengthOffset);
    mCrc = BigEndian32(trailer + kCrcOffset);
    if (mTotalLength != length)
        return TQ::Result::Fail;

    if (verifyCrc) {
        static unsigned char const zeros[4] = {};
        CRC32 crc;
        crc.calc(file, 0, static_cast<std::uint32_t>(length - 4)).calc(zeros, sizeof zeros);
        if (crc.get() != mCrc)
            return TQ::Result::Fail;
    }
    mValid = true;
    return TQ::Result::OK;
}

TQ::StringT<> RavikFirmwareFileInfo::GetModelName() const { return TQ::StringT<>(mModelName); }
