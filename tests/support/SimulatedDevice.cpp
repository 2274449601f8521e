/*
 * Plays the device side of the update protocol for tests. Receive logs each request under the one
 * mutex and passes it to Answer. Answer picks a response by command and message type and updates
 * the collected image, the block count and the verified and executed flags. ApplyFault or
 * StrayAfter then lets the first matching fault change that response. A select request restarts
 * collection, and execute succeeds only when the image collected since then passed VerifyImage at
 * its last block; MakeFirmwareFile builds files whose blocks pass that check.
 */
#include "tests/support/SimulatedDevice.h"

#include <algorithm>
#include <cstring>

#include <zlib.h>

#include "Flashwright/Engine/DeviceSpecificInfo/FirmwareTrailer.h"

namespace sim {

namespace {
// Each block request carries its payload in bytes 3 to 31, which is the whole rest of the 32-byte
// report.
constexpr int kPayloadOffset = 3;
constexpr int kPayloadSize = 29;
constexpr std::size_t kTrailerSize = FirmwareTrailer::kSize;

std::uint8_t CommandOf(Report const& r) { return r[2]; }
// Bit 3 of byte 1 is the communication type and bits 0 to 2 are the message type, as Header packs
// them.
std::uint8_t CommunicationTypeOf(Report const& r) { return (r[1] >> 3) & 1; }
std::uint8_t MessageTypeOf(Report const& r) { return r[1] & 7; }

Report Header(std::uint8_t communicationType, std::uint8_t messageType, std::uint8_t command)
{
    Report r{};
    r[0] = 0xFF;
    // Puts a fixed upper nibble, the communication type in bit 3 and the message type in bits 0 to
    // 2; a message type of 8 or more would spill into bit 3.
    r[1] = static_cast<std::uint8_t>(15 << 4 | communicationType << 3 | messageType);
    r[2] = command;
    return r;
}

Report Ack() { return Header(1, 3, 0x06); }
Report Nak() { return Header(1, 3, 0x15); }

// CRC of the first `length` bytes with the last four (the stored CRC) taken as zero.
std::uint32_t FileCrc(std::uint8_t const* data, std::size_t length)
{
    // Requires a length of at least four. The CRC runs over the bytes before the stored CRC and
    // then over four zero bytes in its place, so the stored value never feeds into itself.
    static std::uint8_t const zeros[FirmwareTrailer::kCrcSize] = {};
    uLong crc = crc32(0, Z_NULL, 0);
    crc = crc32(crc, data, static_cast<uInt>(length - FirmwareTrailer::kCrcSize));
    return static_cast<std::uint32_t>(crc32(crc, zeros, FirmwareTrailer::kCrcSize));
}
}  // namespace

void WriteBigEndian(std::uint8_t* p, std::uint32_t value, int bytes)
{
    // Example: value 0x1234 with bytes 2 gives p[0] 0x12 and p[1] 0x34; higher bytes of value are
    // dropped.
    for (int i = 0; i < bytes; ++i)
        p[i] = static_cast<std::uint8_t>(value >> (8 * (bytes - 1 - i)));
}

SimulatedDevice::SimulatedDevice(std::uint16_t vendorId, std::uint16_t productId, std::string modelName,
                                 std::uint16_t softwareVersion)
    : mVendorId(vendorId), mProductId(productId), mModelName(std::move(modelName)), mSoftwareVersion(softwareVersion)
{
}

void SimulatedDevice::SetFault(Fault fault)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Unlike AddFault, assign with a count of 1 drops every earlier fault.
    mFaults.assign(1, fault);
}

void SimulatedDevice::AddFault(Fault fault)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mFaults.push_back(fault);
}

void SimulatedDevice::SetGoneAfterBlock(int blocks)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mGoneAfterBlock = blocks;
}

std::optional<Reply> SimulatedDevice::Receive(Report const& request)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A gone device neither answers nor records requests.
    if (mGone)
        return std::nullopt;
    mRequests.push_back(request);
    std::optional<Reply> reply = Answer(request);
    // The check follows Answer, so the block that reaches the limit is still collected but its
    // answer is dropped. With SetGoneAfterBlock(2), the second block is kept, mBlocks becomes 2,
    // and Receive returns nothing from then on. With 0, this happens at the very first request of
    // any kind, since mBlocks starts at 0.
    if (mGoneAfterBlock >= 0 && mBlocks >= mGoneAfterBlock)
        mGone = true;
    return mGone ? std::nullopt : reply;
}

std::optional<Reply> SimulatedDevice::Answer(Report const& request)
{
    std::uint8_t const command = CommandOf(request);
    std::uint8_t const messageType = MessageTypeOf(request);
    // Only a request of communication type 0 and message type 1 gets the capabilities reply.
    if (CommunicationTypeOf(request) == 0 && messageType == 1 && command == 0x21)
        return ApplyFault(request, CapabilitiesReply());
    // Message type 0 of this command is select: it starts a new transfer, dropping earlier blocks
    // and the verified flag, while mExecuted keeps its value.
    if (command == 0x40 && messageType == 0) {
        mImage.clear();
        mBlocks = 0;
        mVerified = false;
        return ApplyFault(request, Ack());
    }
    // Message types 4 to 6 all add their payload. Type 5, a middle block, gets no answer unless a
    // StrayReply fault applies, and only type 6 triggers verification.
    if (command == 0x40 && messageType >= 4 && messageType <= 6) {
        CollectBlock(request);
        if (messageType == 5)
            return StrayAfter(request);
        if (messageType == 6)
            mVerified = VerifyImage();
        return ApplyFault(request, Ack());
    }
    // This command is never answered, and no fault changes that.
    if (command == 0x04)
        return std::nullopt;
    if (command == 0x22) {
        // Execute succeeds only when the last block's check passed since the latest select.
        mExecuted = mVerified;
        return ApplyFault(request, mVerified ? Ack() : Nak());
    }
    // Anything unrecognised gets a NAK, which a matching fault may still replace.
    return ApplyFault(request, Nak());
}

Fault const* SimulatedDevice::FaultFor(Report const& request) const
{
    // Faults are tried in the order added. The first one whose command and message type filters
    // both match wins, and -1 in a filter matches anything.
    for (Fault const& fault : mFaults)
        if ((fault.onlyCommand < 0 || fault.onlyCommand == CommandOf(request)) &&
            (fault.onlyMessageType < 0 || fault.onlyMessageType == MessageTypeOf(request)))
            return &fault;
    return nullptr;
}

std::optional<Reply> SimulatedDevice::StrayAfter(Report const& request) const
{
    Fault const* const fault = FaultFor(request);
    // Only a StrayReply fault turns the missing middle-block answer into an ACK, delayed by its
    // delayMs.
    if (!fault || fault->kind != FaultKind::StrayReply)
        return std::nullopt;
    return Reply{Ack(), fault->delayMs};
}

Reply SimulatedDevice::ApplyFault(Report const& request, Report answer) const
{
    Fault const* const fault = FaultFor(request);
    if (!fault)
        return Reply{answer, 0};
    switch (fault->kind) {
    case FaultKind::NoReply:
        // The answer is kept but delayed by the largest unsigned value, ~0u milliseconds.
        return Reply{answer, ~0u};
    case FaultKind::Nak:
        return Reply{Nak(), 0};
    case FaultKind::WrongReplyType:
        return Reply{Header(1, 3, 0x07), 0};
    case FaultKind::SlowReply:
        return Reply{answer, fault->delayMs};
    // These two leave the answer unchanged here; StrayReply acts only through StrayAfter.
    case FaultKind::None:
    case FaultKind::StrayReply:
        break;
    }
    return Reply{answer, 0};
}

Report SimulatedDevice::CapabilitiesReply() const
{
    Report r = Header(0, 4, 0x21);
    // The software version goes big-endian into bytes 3 and 4. The model name goes into bytes 16
    // to 31, cut at 16 bytes and without a terminator when it fills them.
    WriteBigEndian(&r[3], mSoftwareVersion, 2);
    std::memcpy(&r[16], mModelName.data(), std::min<std::size_t>(mModelName.size(), 16));
    return r;
}

void SimulatedDevice::CollectBlock(Report const& request)
{
    // Appends all 29 payload bytes, padding included, so the image grows by 29 with every block.
    mImage.insert(mImage.end(), request.begin() + kPayloadOffset, request.begin() + kPayloadOffset + kPayloadSize);
    ++mBlocks;
}

// The last block is padded with zeros, so the file's end lies within its last 29 bytes: the
// device accepts a length there whose trailer names that length and whose CRC matches.
bool SimulatedDevice::VerifyImage() const
{
    std::size_t const collected = mImage.size();
    // Example: two blocks give 58 bytes, so lengths 30 to 58 are tried. With fewer than 29 bytes
    // the search starts at the trailer size, and taking the max with it keeps length -
    // kTrailerSize from wrapping. If fewer bytes than one trailer were collected, the loop never
    // runs and the check fails.
    std::size_t const shortest = collected >= kPayloadSize ? collected - kPayloadSize + 1 : kTrailerSize;
    for (std::size_t length = std::max(shortest, kTrailerSize); length <= collected; ++length) {
        std::uint8_t const* const trailer = mImage.data() + length - kTrailerSize;
        // The first candidate length whose trailer names exactly that length and carries its CRC
        // is accepted.
        if (FirmwareTrailer::ReadBigEndian32(trailer + FirmwareTrailer::kTotalLengthOffset) == length &&
            FirmwareTrailer::ReadBigEndian32(trailer + FirmwareTrailer::kCrcOffset) == FileCrc(mImage.data(), length))
            return true;
    }
    return false;
}

bool SimulatedDevice::IsGone() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mGone;
}

// Each accessor locks the mutex and returns a copy, so a test may read while a server thread
// drives Receive.
std::vector<Report> SimulatedDevice::Requests() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mRequests;
}

std::vector<std::uint8_t> SimulatedDevice::ReceivedImage() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mImage;
}

int SimulatedDevice::BlocksReceived() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mBlocks;
}

bool SimulatedDevice::ImageVerified() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mVerified;
}

bool SimulatedDevice::Executed() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mExecuted;
}

std::vector<std::uint8_t> MakeFirmwareFile(std::vector<std::uint8_t> const& image, std::string const& modelName,
                                           std::uint16_t vendorId, std::uint16_t productId, std::uint16_t version)
{
    // The trailer is appended zero-filled after the image, so any field left unwritten stays zero
    // and a short model name is zero-padded.
    std::vector<std::uint8_t> file(image);
    std::size_t const length = image.size() + kTrailerSize;
    file.resize(length, 0);
    std::uint8_t* const trailer = file.data() + image.size();
    using namespace FirmwareTrailer;
    std::memcpy(trailer + kModelNameOffset, modelName.data(), std::min(modelName.size(), kModelNameSize));
    WriteBigEndian(trailer + kVendorIdOffset, vendorId, 2);
    WriteBigEndian(trailer + kProductIdOffset, productId, 2);
    WriteBigEndian(trailer + kVersionOffset, version, 2);
    // The total length counts image and trailer. It is written before the CRC, which is computed
    // over the bytes already in place.
    WriteBigEndian(trailer + kTotalLengthOffset, static_cast<std::uint32_t>(length), 4);
    WriteBigEndian(trailer + kCrcOffset, FileCrc(file.data(), length), 4);
    return file;
}

}  // namespace sim
