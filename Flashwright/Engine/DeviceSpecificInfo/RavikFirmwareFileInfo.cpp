/*
 * Reads the 32-byte trailer from the end of a firmware file into fields and checks its stored
 * length against the file's own length. With `verifyCrc`, it also recomputes the CRC over the
 * file, counting the CRC bytes as zero.
 */
#include "Flashwright/Engine/DeviceSpecificInfo/RavikFirmwareFileInfo.h"

#include <cstring>

#include "Flashwright/Engine/DeviceSpecificInfo/CRC32.h"
#include "Flashwright/Engine/DeviceSpecificInfo/FirmwareTrailer.h"
#include "TQFramework/Utilities/Storage/TQFile.h"

using namespace FirmwareTrailer;

TQ::TQResult RavikFirmwareFileInfo::LoadFromFile(TQ::StringT<> const& path, bool verifyCrc)
{
    // Cleared first, so any failed load leaves the object invalid.
    mValid = false;
    if (!TQ::File::FileExists(path))
        return TQ::Result::InvalidArgument;
    TQ::File file(path, TQ::StringT<>(), TQ::File::MODE_READ);
    unsigned long const length = file.GetLength();
    if (length < kSize)
        return TQ::Result::InvalidArgument;

    std::uint8_t trailer[kSize];
    if (file.Read(trailer, kSize, length - kSize) != kSize)
        return TQ::Result::Fail;
    std::memcpy(mModelName, trailer + kModelNameOffset, kModelNameSize);
    // Forces a terminator, so the name stays a C string even when the file fills all 17 bytes.
    mModelName[kModelNameSize - 1] = 0;
    mReserved = trailer[kReservedOffset];
    mVendorId = ReadBigEndian16(trailer + kVendorIdOffset);
    mProductId = ReadBigEndian16(trailer + kProductIdOffset);
    mFirmwareVersion = ReadBigEndian16(trailer + kVersionOffset);
    mTotalLength = ReadBigEndian32(trailer + kTotalLengthOffset);
    mCrc = ReadBigEndian32(trailer + kCrcOffset);
    if (mTotalLength != length)
        return TQ::Result::Fail;

    if (verifyCrc) {
        static std::uint8_t const zeros[kCrcSize] = {};
        CRC32 crc;
        // Checksums everything before the last four bytes, then four zero bytes in place of the
        // stored CRC; for a 1000-byte file that is bytes 0-995 followed by the zeros.
        crc.calc(file, 0, static_cast<std::uint32_t>(length - kCrcSize)).calc(zeros, sizeof zeros);
        if (crc.get() != mCrc)
            return TQ::Result::Fail;
    }
    mValid = true;
    return TQ::Result::OK;
}

TQ::StringT<> RavikFirmwareFileInfo::GetModelName() const { return TQ::StringT<>(mModelName); }
