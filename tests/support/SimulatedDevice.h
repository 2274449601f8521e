// A device in update mode, seen from the device's side of the protocol: it answers the
// capability poll, acknowledges select, first and last block and execute, collects the blocks,
// and checks the collected image (total length and CRC of its trailer) before it executes.
// Fault switches make it misbehave the ways real devices do. Thread-safe: a transport fake
// may drive it from a server thread while the test reads its state.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sim {

using Report = std::array<std::uint8_t, 32>;

struct Reply {
    Report report;
    unsigned delayMs;  // how long after the request the reply becomes readable
};

enum class FaultKind {
    None,
    NoReply,         // requests are taken, nothing comes back
    Nak,             // every handshake is refused
    WrongReplyType,  // an answer that is neither ACK, NAK nor capabilities
    SlowReply,       // the right answer, `delayMs` late
    StrayReply,      // an ACK, `delayMs` after a request that gets no answer (a middle block)
};

struct Fault {
    FaultKind kind = FaultKind::None;
    int onlyCommand = -1;  // the request command the fault applies to; -1 for all
    unsigned delayMs = 0;
    int onlyMessageType = -1;  // the request message type it applies to (select 0, first block 4, last block 6); -1 for all
};

class SimulatedDevice {
public:
    SimulatedDevice(std::uint16_t vendorId, std::uint16_t productId, std::string modelName,
                    std::uint16_t softwareVersion);

    std::uint16_t VendorId() const { return mVendorId; }
    std::uint16_t ProductId() const { return mProductId; }

    // Replaces the faults by this one; AddFault adds another. The first fault that applies to
    // a request decides its answer.
    void SetFault(Fault fault);
    void AddFault(Fault fault);
    // After this many data blocks the device leaves the bus; -1 keeps it.
    void SetGoneAfterBlock(int blocks);

    // Takes one 32-byte request; returns the answer the device sends, if any. A gone device
    // takes nothing (check IsGone first).
    std::optional<Reply> Receive(Report const& request);

    bool IsGone() const;
    std::vector<Report> Requests() const;
    std::vector<std::uint8_t> ReceivedImage() const;
    int BlocksReceived() const;
    bool ImageVerified() const;
    bool Executed() const;

private:
    std::optional<Reply> Answer(Report const& request);
    Fault const* FaultFor(Report const& request) const;
    Reply ApplyFault(Report const& request, Report answer) const;
    std::optional<Reply> StrayAfter(Report const& request) const;
    Report CapabilitiesReply() const;
    void CollectBlock(Report const& request);
    bool VerifyImage() const;

    std::uint16_t const mVendorId;
    std::uint16_t const mProductId;
    std::string const mModelName;
    std::uint16_t const mSoftwareVersion;

    mutable std::mutex mMutex;
    std::vector<Fault> mFaults;
    int mGoneAfterBlock = -1;
    bool mGone = false;
    std::vector<Report> mRequests;
    std::vector<std::uint8_t> mImage;
    int mBlocks = 0;
    bool mVerified = false;
    bool mExecuted = false;
};

// Stores the low `bytes` bytes of `value` at `p`, most significant first.
void WriteBigEndian(std::uint8_t* p, std::uint32_t value, int bytes);

// Builds a firmware file: `image` followed by the trailer, total length and CRC filled in.
std::vector<std::uint8_t> MakeFirmwareFile(std::vector<std::uint8_t> const& image, std::string const& modelName,
                                           std::uint16_t vendorId, std::uint16_t productId, std::uint16_t version);

}  // namespace sim
