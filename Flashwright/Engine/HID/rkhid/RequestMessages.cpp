/*
 * Each request's constructor writes its header, addressed to any model and unit. Only the
 * communication type, message type and command tell the requests apart. The version-up data
 * message also copies its block into the payload from byte 3.
 */
#include "Flashwright/Engine/HID/rkhid/RequestMessages.h"

#include <algorithm>
#include <cstring>

namespace rkhid {

namespace {
constexpr std::uint8_t kCommandAsioCaps = 0x21;
constexpr std::uint8_t kCommandVersionUp = 0x40;
constexpr std::uint8_t kCommandExecute = 0x22;
constexpr std::uint8_t kCommandEndOfTransmission = 0x04;

constexpr std::uint8_t kMessageTypeFirstBlock = 4;
constexpr std::uint8_t kMessageTypeMiddleBlock = 5;
constexpr std::uint8_t kMessageTypeLastBlock = 6;
constexpr int kPayloadOffset = 3;

// Maps the caller's block kind to the message type sent: FIRST_BLOCK 0 to 4, LAST_BLOCK 2 to 6,
// and anything else, MIDDLE_BLOCK included, to 5.
std::uint8_t BlockMessageType(int type)
{
    switch (type) {
    case VersionUpDataMessage::FIRST_BLOCK:
        return kMessageTypeFirstBlock;
    case VersionUpDataMessage::LAST_BLOCK:
        return kMessageTypeLastBlock;
    default:
        return kMessageTypeMiddleBlock;
    }
}
}  // namespace

PollASIOCapsMessage::PollASIOCapsMessage() { setHeader(kAnyModel, kAnyUnit, 0, 1, kCommandAsioCaps); }
PollASIOCapsMessage::~PollASIOCapsMessage() = default;

VerUpSelectMessage::VerUpSelectMessage() { setHeader(kAnyModel, kAnyUnit, 1, 0, kCommandVersionUp); }
VerUpSelectMessage::~VerUpSelectMessage() = default;

VerUpExecMessage::VerUpExecMessage() { setHeader(kAnyModel, kAnyUnit, 1, 0, kCommandExecute); }
VerUpExecMessage::~VerUpExecMessage() = default;

EndOfTransmissionMessage::EndOfTransmissionMessage() { setHeader(kAnyModel, kAnyUnit, 1, 3, kCommandEndOfTransmission); }
EndOfTransmissionMessage::~EndOfTransmissionMessage() = default;

VersionUpDataMessage::VersionUpDataMessage(int type, std::uint8_t const* data, int count)
{
    setHeader(kAnyModel, kAnyUnit, 1, BlockMessageType(type), kCommandVersionUp);
    // The count is clamped to 0..29. A count of 40 gives a 29-byte block, and a negative count
    // copies nothing. Bytes 3 to 31 hold exactly 29 bytes.
    int const carried = std::clamp(count, 0, kMaxDataSize);
    if (carried > 0)
        std::memcpy(getDataPointer() + kPayloadOffset, data, static_cast<std::size_t>(carried));
}
VersionUpDataMessage::~VersionUpDataMessage() = default;

}  // namespace rkhid
