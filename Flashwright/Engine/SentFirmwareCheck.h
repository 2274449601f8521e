// Checks, block by block as they are sent, that the bytes going to the device are the firmware
// file that was verified when it was chosen: same length and CRC-32, and a trailer inside the
// sent bytes that names that length and CRC. The file is read again at upload time, so it may
// have been replaced or damaged in between; such bytes must not be executed.
#pragma once

#include <cstdint>

#include "Flashwright/Engine/DeviceSpecificInfo/CRC32.h"
#include "Flashwright/Engine/DeviceSpecificInfo/RavikFirmwareFileInfo.h"

class SentFirmwareCheck {
public:
    // An invalid record matches nothing.
    explicit SentFirmwareCheck(RavikFirmwareFileInfo const& verified);

    // The next `count` bytes sent.
    void Feed(std::uint8_t const* data, long count);
    // Whether everything fed is the verified file.
    bool Matches() const;

private:
    bool mVerified;
    std::uint32_t mLength;
    std::uint32_t mCrc;
    std::uint64_t mSent = 0;
    CRC32 mRunningCrc;  // over the bytes before the stored CRC, which counts as zeros
    std::uint8_t mTrailer[FirmwareTrailer::kSize] = {};
};
