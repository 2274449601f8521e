#pragma once

#include <cstdint>

namespace rkhid {

// The capabilities a device reports; the updater reads the software version and model name.
struct ASIOCaps {
    std::uint8_t modelNumber;
    std::uint8_t unitNumber;
    std::uint16_t softwareVersion;  // bits 15-12 major, bits 11-0 minor
    std::uint8_t inputChannel;
    std::uint8_t outputChannel;
    std::uint8_t samplingFrequencyInfo;
    std::uint8_t samplingFrequency;
    std::uint8_t maximumAudioBitResolution;
    std::uint16_t audioBufferSize;
    std::uint8_t operationMode;
    char modelName[17];
};

}  // namespace rkhid
