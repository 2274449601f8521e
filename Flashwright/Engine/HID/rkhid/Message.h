// An outgoing device report: 32 bytes holding the model and unit addressed, the communication
// and message types, the command and up to 29 payload bytes.
#pragma once

#include <cstdint>

namespace rkhid {

class Message {
public:
    static constexpr int kReportSize = 32;

    Message();
    virtual ~Message();

    // Each setter replaces only its own field; byte 1 carries three of them.
    virtual void setModelNumber(std::uint8_t value);
    virtual void setUnitNumber(std::uint8_t value);
    virtual void setCommunicationType(std::uint8_t value);
    virtual void setMessageType(std::uint8_t value);
    virtual void setCommand(std::uint8_t value);
    virtual void setHeader(std::uint8_t model, std::uint8_t unit, std::uint8_t communicationType,
                           std::uint8_t messageType, std::uint8_t command);
    virtual std::uint8_t* getDataPointer();

    std::uint8_t const* getDataPointer() const { return mData; }

protected:
    // Every report the updater sends is addressed to this model and unit.
    static constexpr std::uint8_t kAnyModel = 0xFF;
    static constexpr std::uint8_t kAnyUnit = 15;

private:
    std::uint8_t mData[kReportSize];
};

}  // namespace rkhid
