/*
 * Checks that the rkhid request classes build their fixed 32-byte reports and that Message packs
 * its header into the first three bytes. Byte 0 holds the model number and byte 2 the command.
 * Byte 1 holds the unit number in its high four bits, the communication type in bit 3 and the
 * message type in its low three bits. Each test builds a message, reads its bytes through
 * getDataPointer and compares them with an expected report.
 */
#include "Flashwright/Engine/HID/rkhid/HIDTransmission.h"
#include "Flashwright/Engine/HID/rkhid/RequestMessages.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies kReportSize bytes while Expected always builds 32, so every comparison also pins the
// report size to 32.
Bytes ReportOf(rkhid::Message& message)
{
    std::uint8_t const* data = message.getDataPointer();
    return Bytes(data, data + rkhid::Message::kReportSize);
}

// Pads the given leading bytes with zeros to a full 32-byte report.
Bytes Expected(std::initializer_list<std::uint8_t> head)
{
    Bytes report(head);
    report.resize(32, 0);
    return report;
}

struct RequestCase {
    char const* name;
    // A factory, so each case builds its own message, including the data blocks that need
    // constructor arguments.
    std::function<std::unique_ptr<rkhid::Message>()> make;
    Bytes expected;
};

TEST(RequestMessages, EveryRequestByteForByte)
{
    // A one-byte array gives the zero-length data blocks a valid pointer while their length stays
    // 0.
    std::uint8_t const none[1] = {};
    // Traced for select: FF F8 40 is model 0xFF, unit 15, communication type 1, message type 0 and
    // command 0x40. The unknown block type 7 encodes like a middle block, FD.
    RequestCase const cases[] = {
        {"poll capabilities", [] { return std::make_unique<rkhid::PollASIOCapsMessage>(); }, Expected({0xFF, 0xF1, 0x21})},
        {"select", [] { return std::make_unique<rkhid::VerUpSelectMessage>(); }, Expected({0xFF, 0xF8, 0x40})},
        {"first block", [&] { return std::make_unique<rkhid::VersionUpDataMessage>(rkhid::VersionUpDataMessage::FIRST_BLOCK, none, 0); },
         Expected({0xFF, 0xFC, 0x40})},
        {"middle block", [&] { return std::make_unique<rkhid::VersionUpDataMessage>(rkhid::VersionUpDataMessage::MIDDLE_BLOCK, none, 0); },
         Expected({0xFF, 0xFD, 0x40})},
        {"last block", [&] { return std::make_unique<rkhid::VersionUpDataMessage>(rkhid::VersionUpDataMessage::LAST_BLOCK, none, 0); },
         Expected({0xFF, 0xFE, 0x40})},
        {"unknown block type", [&] { return std::make_unique<rkhid::VersionUpDataMessage>(7, none, 0); }, Expected({0xFF, 0xFD, 0x40})},
        {"end of transmission", [] { return std::make_unique<rkhid::EndOfTransmissionMessage>(); }, Expected({0xFF, 0xFB, 0x04})},
        {"execute", [] { return std::make_unique<rkhid::VerUpExecMessage>(); }, Expected({0xFF, 0xF8, 0x22})},
    };
    for (auto const& c : cases) {
        auto message = c.make();
        EXPECT_EQ(ReportOf(*message), c.expected) << c.name;
    }
}

TEST(RequestMessages, DataBlockCarriesAtMost29Bytes)
{
    Bytes source(40);
    std::iota(source.begin(), source.end(), 1);
    // The source holds 40 bytes valued 1 to 40. Three header bytes plus 29 data bytes fill the
    // 32-byte report, so values 30 to 40 are dropped.
    rkhid::VersionUpDataMessage full(rkhid::VersionUpDataMessage::FIRST_BLOCK, source.data(), 40);
    Bytes expected = Expected({0xFF, 0xFC, 0x40});
    std::copy(source.begin(), source.begin() + 29, expected.begin() + 3);
    EXPECT_EQ(ReportOf(full), expected);

    // A 5-byte block copies just those bytes after the header and leaves the rest zero.
    rkhid::VersionUpDataMessage shortBlock(rkhid::VersionUpDataMessage::LAST_BLOCK, source.data(), 5);
    expected = Expected({0xFF, 0xFE, 0x40, 1, 2, 3, 4, 5});
    EXPECT_EQ(ReportOf(shortBlock), expected);

    EXPECT_EQ(rkhid::VersionUpDataMessage::getMaxDataSize(), 29);
    EXPECT_EQ(rkhid::HIDTransmission::getVersionUpDataSize(), 29);
}

TEST(Message, SetHeaderOnFreshMessage)
{
    rkhid::Message message;
    message.setHeader(0xFF, 15, 1, 3, 4);
    // Traced: unit 15 gives 0xF0, communication type 1 adds 0x08 and message type 3 adds 0x03, so
    // byte 1 is 0xFB; command 4 lands in byte 2.
    EXPECT_EQ(ReportOf(message), Expected({0xFF, 0xFB, 0x04}));
}

TEST(Message, CommunicationTypeTouchesOnlyItsBit)
{
    rkhid::Message message;
    message.setHeader(0xFF, 15, 1, 3, 4);
    message.setCommunicationType(0);
    // Clearing bit 3 turns 0xFB into 0xF3, and setting it again restores 0xFB.
    EXPECT_EQ(message.getDataPointer()[1], 0xF3);
    message.setCommunicationType(1);
    EXPECT_EQ(message.getDataPointer()[1], 0xFB);
}

TEST(Message, SettersReplaceOnlyTheirField)
{
    rkhid::Message message;
    message.setHeader(0x12, 0xA, 1, 5, 0x33);
    message.setUnitNumber(3);
    // Starting from 0xAD (unit 0xA, type 1, message 5), unit 3 gives 0x3D; message type 2 then
    // gives 0x3A.
    EXPECT_EQ(message.getDataPointer()[1], 0x3D);
    message.setMessageType(2);
    EXPECT_EQ(message.getDataPointer()[1], 0x3A);
    message.setUnitNumber(0x1F);  // only the low four bits of the unit fit
    EXPECT_EQ(message.getDataPointer()[1], 0xFA);
    EXPECT_EQ(message.getDataPointer()[0], 0x12);
    EXPECT_EQ(message.getDataPointer()[2], 0x33);
}

// setHeader goes through the virtual setters, so a subclass sees every field being set.
TEST(Message, SetHeaderCallsTheSettersInOrder)
{
    struct Recording : rkhid::Message {
        std::vector<int> calls;
        // Each override records its index and then forwards to the base setter, so the bytes are
        // still written.
        void setModelNumber(std::uint8_t v) override { calls.push_back(0), Message::setModelNumber(v); }
        void setUnitNumber(std::uint8_t v) override { calls.push_back(1), Message::setUnitNumber(v); }
        void setCommunicationType(std::uint8_t v) override { calls.push_back(2), Message::setCommunicationType(v); }
        void setMessageType(std::uint8_t v) override { calls.push_back(3), Message::setMessageType(v); }
        void setCommand(std::uint8_t v) override { calls.push_back(4), Message::setCommand(v); }
    } message;
    message.setHeader(1, 2, 1, 4, 5);
    EXPECT_EQ(message.calls, (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
