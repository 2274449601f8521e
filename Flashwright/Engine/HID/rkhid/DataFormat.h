// Readers of the header fields of a 32-byte device report, and the replies the updater knows.
#pragma once

#include <cstdint>

namespace rkhid {

class DataFormat {
public:
    static std::uint8_t getModelNumber(std::uint8_t const* data) { return data[0]; }
    static std::uint8_t getUnitNumber(std::uint8_t const* data) { return static_cast<std::uint8_t>(data[1] >> 4); }
    static std::uint8_t getCommunicationType(std::uint8_t const* data)
    {
        return static_cast<std::uint8_t>((data[1] & 0x08) >> 3);
    }
    static std::uint8_t getMessageType(std::uint8_t const* data) { return static_cast<std::uint8_t>(data[1] & 0x07); }
    static std::uint8_t getCommand(std::uint8_t const* data) { return data[2]; }

    static bool isAck(std::uint8_t const* data) { return isReply(data, 1, 3, 0x06); }
    static bool isNak(std::uint8_t const* data) { return isReply(data, 1, 3, 0x15); }
    static bool isAsioCaps(std::uint8_t const* data) { return isReply(data, 0, 4, 0x21); }

    static std::uint16_t makeUInt16(std::uint8_t high, std::uint8_t low)
    {
        return static_cast<std::uint16_t>(high << 8 | low);
    }

private:
    // Replies are told apart by these three fields only; model and unit are not checked.
    static bool isReply(std::uint8_t const* data, std::uint8_t communicationType, std::uint8_t messageType,
                        std::uint8_t command)
    {
        return getCommunicationType(data) == communicationType && getMessageType(data) == messageType &&
               getCommand(data) == command;
    }
};

}  // namespace rkhid
