/*
 * Builds the 32-byte outgoing report. The constructor zeroes it, and the setters pack the header
 * into bytes 0 to 2. Bytes 3 onward are left as payload, which subclasses fill through
 * getDataPointer.
 */
#include "Flashwright/Engine/HID/rkhid/Message.h"

#include <cstring>

namespace rkhid {

Message::Message() { std::memset(mData, 0, sizeof mData); }

Message::~Message() = default;

void Message::setModelNumber(std::uint8_t value) { mData[0] = value; }

void Message::setUnitNumber(std::uint8_t value)
{
    // Keeps bits 3-0 and puts the unit in bits 7-4. For example, kAnyUnit 15 turns a zeroed byte 1
    // into 0xF0.
    mData[1] = static_cast<std::uint8_t>((mData[1] & 0x0F) | (value << 4));
}

void Message::setCommunicationType(std::uint8_t value)
{
    mData[1] = static_cast<std::uint8_t>((mData[1] & 0xF7) | (value << 3));
}

void Message::setMessageType(std::uint8_t value) { mData[1] = static_cast<std::uint8_t>((mData[1] & 0xF8) | value); }

void Message::setCommand(std::uint8_t value) { mData[2] = value; }

void Message::setHeader(std::uint8_t model, std::uint8_t unit, std::uint8_t communicationType,
                        std::uint8_t messageType, std::uint8_t command)
{
    setModelNumber(model);
    setUnitNumber(unit);
    setCommunicationType(communicationType);
    setMessageType(messageType);
    setCommand(command);
}

std::uint8_t* Message::getDataPointer() { return mData; }

}  // namespace rkhid
