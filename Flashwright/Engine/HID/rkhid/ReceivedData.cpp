/*
 * Decodes a received report in place, without copying it. Header fields go through DataFormat's
 * readers. The capabilities reply is read from fixed offsets: 16-bit values are high byte first,
 * and the model name sits at bytes 16 to 31. getASIOCaps gathers every field into the caller's
 * record.
 */
#include "Flashwright/Engine/HID/rkhid/ReceivedData.h"

#include "Flashwright/Engine/HID/rkhid/DataFormat.h"

namespace rkhid {

namespace {
constexpr int kModelNameOffset = 16;
constexpr int kModelNameMaxLength = 16;
}  // namespace

ReceivedData::~ReceivedData() = default;

std::uint8_t ReceivedData::getModelNumber() const { return DataFormat::getModelNumber(mData); }
std::uint8_t ReceivedData::getUnitNumber() const { return DataFormat::getUnitNumber(mData); }
std::uint8_t ReceivedData::getCommunicationType() const { return DataFormat::getCommunicationType(mData); }
std::uint8_t ReceivedData::getMessageType() const { return DataFormat::getMessageType(mData); }
std::uint8_t ReceivedData::getCommand() const { return DataFormat::getCommand(mData); }

ReceivedASIOCaps::~ReceivedASIOCaps() = default;

void ReceivedASIOCaps::getASIOCaps(ASIOCaps* caps) const
{
    caps->modelNumber = getModelNumber();
    caps->unitNumber = getUnitNumber();
    caps->softwareVersion = getSoftwareVersion();
    caps->inputChannel = getInputChannel();
    caps->outputChannel = getOutputChannel();
    caps->samplingFrequencyInfo = getSamplingFrequencyInfo();
    caps->samplingFrequency = getSamplingFrequency();
    caps->maximumAudioBitResolution = getMaximumAudioBitResolution();
    caps->audioBufferSize = getAudioBufferSize();
    caps->operationMode = getOperationMode();
    getModelName(caps->modelName, sizeof caps->modelName);
}

// Bytes 3 and 4, high byte first. For example, 0x12 and 0x34 give 0x1234, which the packed format
// splits into major 1 and minor 0x234.
std::uint16_t ReceivedASIOCaps::getSoftwareVersion() const { return DataFormat::makeUInt16(mData[3], mData[4]); }
std::uint8_t ReceivedASIOCaps::getInputChannel() const { return mData[5]; }
std::uint8_t ReceivedASIOCaps::getOutputChannel() const { return mData[6]; }
std::uint8_t ReceivedASIOCaps::getSamplingFrequencyInfo() const { return mData[7]; }
std::uint8_t ReceivedASIOCaps::getSamplingFrequency() const { return mData[8]; }
std::uint8_t ReceivedASIOCaps::getMaximumAudioBitResolution() const { return mData[9]; }
std::uint16_t ReceivedASIOCaps::getAudioBufferSize() const { return DataFormat::makeUInt16(mData[10], mData[11]); }
std::uint8_t ReceivedASIOCaps::getOperationMode() const { return mData[12]; }

int ReceivedASIOCaps::getModelName(char* out, int size) const
{
    // The name is at most 16 bytes and need not end in NUL. Both branches stop at the first NUL or
    // after 16 bytes, so neither reads past the 32-byte report.
    std::uint8_t const* const name = mData + kModelNameOffset;
    if (!out) {
        int length = 0;
        while (length < kModelNameMaxLength && name[length] != 0)
            ++length;
        return length;
    }
    // Copies up to the name's end and leaves the bytes between it and out[size - 1] as they were.
    // A 17-byte buffer holds all 16 characters plus the NUL.
    for (int i = 0; i < size - 1 && i < kModelNameMaxLength && name[i] != 0; ++i)
        out[i] = static_cast<char>(name[i]);
    out[size - 1] = 0;
    return 0;
}

}  // namespace rkhid
