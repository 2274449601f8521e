// Firmware versions as major.minor.build, and the rule that decides whether to update.
#pragma once

#include <cstdint>

#include "TQFramework/Utilities/Storage/StringT.h"

struct FirmwareVersion {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t build = 0;

    // A version as stored by devices and firmware files: bits 15-12 major, 11-0 minor, no build.
    static FirmwareVersion FromPacked(std::uint16_t packed);
    // "major.minor.build"; each part read by the integer rule of the framework string (leading
    // digits, 0 when none); runs of dots count as one; missing parts are 0.
    static FirmwareVersion Parse(TQ::StringT<> const& text);

    // "major.minor.build" in plain decimal numbers.
    TQ::StringT<> ToString() const;

    // Compared as signed numbers: major first, then minor, then build.
    bool IsNewerThan(FirmwareVersion const& other) const;
};
