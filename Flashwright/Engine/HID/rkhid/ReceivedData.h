// Views of a received 32-byte report. They keep the caller's pointer and neither copy nor own
// the bytes, so the buffer must outlive the view.
#pragma once

#include <cstdint>

#include "Flashwright/Engine/HID/rkhid/ASIOCaps.h"

namespace rkhid {

class ReceivedData {
public:
    explicit ReceivedData(std::uint8_t const* data) : mData(data) {}
    virtual ~ReceivedData();

    virtual std::uint8_t getModelNumber() const;
    virtual std::uint8_t getUnitNumber() const;
    virtual std::uint8_t getCommunicationType() const;
    virtual std::uint8_t getMessageType() const;
    virtual std::uint8_t getCommand() const;

protected:
    std::uint8_t const* mData;
};

// The capabilities reply.
class ReceivedASIOCaps : public ReceivedData {
public:
    using ReceivedData::ReceivedData;
    ~ReceivedASIOCaps() override;

    // Fills every field of `caps`; callers zero the record first.
    virtual void getASIOCaps(ASIOCaps* caps) const;
    virtual std::uint16_t getSoftwareVersion() const;
    virtual std::uint8_t getInputChannel() const;
    virtual std::uint8_t getOutputChannel() const;
    virtual std::uint8_t getSamplingFrequencyInfo() const;
    virtual std::uint8_t getSamplingFrequency() const;
    virtual std::uint8_t getMaximumAudioBitResolution() const;
    virtual std::uint16_t getAudioBufferSize() const;
    virtual std::uint8_t getOperationMode() const;
    // With `out` null: the name's length. Otherwise copies at most size - 1 characters and
    // writes NUL into out[size - 1], the buffer's last byte; `size` must be at least 1.
    virtual int getModelName(char* out, int size) const;
};

}  // namespace rkhid
