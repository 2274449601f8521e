// The trailer of a firmware file, read and checked. A firmware file is the device image
// followed by the trailer of FirmwareTrailer.h.
#pragma once

#include <cstdint>

#include "Flashwright/Engine/DeviceSpecificInfo/FirmwareTrailer.h"
#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/Utilities/Storage/StringT.h"

class RavikFirmwareFileInfo {
public:
    RavikFirmwareFileInfo() = default;

    // 0 when the file at `path` has a trailer whose total length is the file's length and,
    // with `verifyCrc`, whose CRC matches. Result::InvalidArgument for a missing file (or a
    // folder) and a file shorter than the trailer; Result::Fail for a wrong length or CRC,
    // which keeps the fields read. The file layer's exceptions pass out.
    TQ::TQResult LoadFromFile(TQ::StringT<> const& path, bool verifyCrc);

    bool IsValid() const { return mValid; }
    TQ::StringT<> GetModelName() const;
    std::uint16_t GetVendorID() const { return mVendorId; }
    std::uint16_t GetProductID() const { return mProductId; }
    // As stored: major << 12 | minor.
    std::uint16_t GetFirmwareVersion() const { return mFirmwareVersion; }
    std::uint32_t GetTotalLength() const { return mTotalLength; }
    // The stored CRC-32; checked only by a load with `verifyCrc`.
    std::uint32_t GetCRC() const { return mCrc; }

private:
    bool mValid = false;
    char mModelName[FirmwareTrailer::kModelNameSize] = {};
    std::uint8_t mReserved = 0;
    std::uint16_t mVendorId = 0;
    std::uint16_t mProductId = 0;
    std::uint16_t mFirmwareVersion = 0;
    std::uint32_t mTotalLength = 0;
    // Kept so that the bytes uploaded later can be compared with the file that was verified.
    std::uint32_t mCrc = 0;
};
