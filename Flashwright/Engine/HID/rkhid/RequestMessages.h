// The requests the updater sends to a device in update mode.
#pragma once

#include "Flashwright/Engine/HID/rkhid/Message.h"

namespace rkhid {

// Asks for the device's capabilities (model name, software version).
class PollASIOCapsMessage : public Message {
public:
    PollASIOCapsMessage();
    ~PollASIOCapsMessage() override;
};

// Selects the device for an update.
class VerUpSelectMessage : public Message {
public:
    VerUpSelectMessage();
    ~VerUpSelectMessage() override;
};

// Tells the device to run the image it received.
class VerUpExecMessage : public Message {
public:
    VerUpExecMessage();
    ~VerUpExecMessage() override;
};

class EndOfTransmissionMessage : public Message {
public:
    EndOfTransmissionMessage();
    ~EndOfTransmissionMessage() override;
};

// One block of the firmware file; its message type tells first, middle and last block apart.
class VersionUpDataMessage : public Message {
public:
    enum DataType { FIRST_BLOCK = 0, MIDDLE_BLOCK = 1, LAST_BLOCK = 2 };

    // Carries the first min(count, 29) bytes of `data`; count must not be negative.
    VersionUpDataMessage(int type, std::uint8_t const* data, int count);
    ~VersionUpDataMessage() override;

    static int getMaxDataSize() { return kMaxDataSize; }

private:
    static constexpr int kMaxDataSize = 29;
};

}  // namespace rkhid
