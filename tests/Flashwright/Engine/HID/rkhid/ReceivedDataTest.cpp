/*
 * Checks how received 32-byte reports are read. DataFormat classifies ack, nak and capabilities
 * replies, and ReceivedData splits the three header bytes into their fields. ReceivedASIOCaps
 * decodes a capabilities reply into an ASIOCaps struct and copies out its model name. Each report
 * is built by ReportOf from a few leading bytes followed by zeros.
 */
#include "Flashwright/Engine/HID/rkhid/DataFormat.h"
#include "Flashwright/Engine/HID/rkhid/ReceivedData.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

using Report = std::array<std::uint8_t, 32>;

Report ReportOf(std::initializer_list<std::uint8_t> head)
{
    Report r{};
    std::copy(head.begin(), head.end(), r.begin());
    return r;
}

struct ReplyCase {
    Report report;
    bool ack, nak, caps;
};

// Per the table, only three things decide: byte 1's communication type and message type, and byte
// 2's command. An ack is type 1, message 3, command 0x06; a nak is the same with 0x15; a
// capabilities reply is type 0, message 4, command 0x21.
TEST(DataFormat, RecognisesRepliesByTheirThreeFieldsOnly)
{
    ReplyCase const cases[] = {
        {ReportOf({0xFF, 0xFB, 0x06}), true, false, false},
        {ReportOf({0x00, 0x0B, 0x06}), true, false, false},  // model and unit are not checked
        {ReportOf({0xFF, 0xFB, 0x15}), false, true, false},
        {ReportOf({0xFF, 0xF3, 0x06}), false, false, false},  // communication type 0
        {ReportOf({0x00, 0x04, 0x21}), false, false, true},
        {ReportOf({0x7E, 0xA4, 0x21}), false, false, true},
        {ReportOf({0xFF, 0xFC, 0x21}), false, false, false},  // communication type 1
        {ReportOf({0xFF, 0xFB, 0x07}), false, false, false},
        {ReportOf({}), false, false, false},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(rkhid::DataFormat::isAck(c.report.data()), c.ack);
        EXPECT_EQ(rkhid::DataFormat::isNak(c.report.data()), c.nak);
        EXPECT_EQ(rkhid::DataFormat::isAsioCaps(c.report.data()), c.caps);
    }
}

TEST(DataFormat, HeaderFields)
{
    // 0xAD splits into unit 0xA (high nibble), communication type 1 (bit 3) and message type 5
    // (low three bits). makeUInt16 puts its first argument in the high byte.
    Report const r = ReportOf({0x42, 0xAD, 0x77});
    rkhid::ReceivedData view(r.data());
    EXPECT_EQ(view.getModelNumber(), 0x42);
    EXPECT_EQ(view.getUnitNumber(), 0xA);
    EXPECT_EQ(view.getCommunicationType(), 1);
    EXPECT_EQ(view.getMessageType(), 5);
    EXPECT_EQ(view.getCommand(), 0x77);
    EXPECT_EQ(rkhid::DataFormat::makeUInt16(0x12, 0x34), 0x1234);
}

Report CapsReply(char const* name)
{
    // Layout checked below: bytes 3 and 4 hold the version 0x200A, high byte first. Byte 5 holds
    // the input channels, 6 the output channels, 7 the sampling info, 8 the frequency and 9 the
    // bit resolution. Bytes 10 and 11 hold buffer size 0x0100 and byte 12 the operation mode. The
    // name fills up to 16 bytes from byte 16 and has no terminator when it fills them all.
    Report r = ReportOf({0x00, 0xF4, 0x21, 0x20, 0x0A, 2, 4, 1, 48, 24, 0x01, 0x00, 3});
    std::memcpy(&r[16], name, std::min<std::size_t>(std::strlen(name), 16));
    return r;
}

TEST(ReceivedASIOCaps, DecodesEveryField)
{
    Report const r = CapsReply("RAVIK DJ-5");
    rkhid::ASIOCaps caps{};
    rkhid::ReceivedASIOCaps(r.data()).getASIOCaps(&caps);
    EXPECT_EQ(caps.modelNumber, 0);
    EXPECT_EQ(caps.unitNumber, 15);
    EXPECT_EQ(caps.softwareVersion, 0x200A);
    // The version's top four bits give 2 and its low twelve bits give 10.
    EXPECT_EQ(caps.softwareVersion >> 12, 2);
    EXPECT_EQ(caps.softwareVersion & 0xFFF, 10);
    EXPECT_EQ(caps.inputChannel, 2);
    EXPECT_EQ(caps.outputChannel, 4);
    EXPECT_EQ(caps.samplingFrequencyInfo, 1);
    EXPECT_EQ(caps.samplingFrequency, 48);
    EXPECT_EQ(caps.maximumAudioBitResolution, 24);
    EXPECT_EQ(caps.audioBufferSize, 0x0100);
    EXPECT_EQ(caps.operationMode, 3);
    EXPECT_STREQ(caps.modelName, "RAVIK DJ-5");
}

TEST(ReceivedASIOCaps, ModelNameLengthWithoutBuffer)
{
    Report const full = CapsReply("ABCDEFGHIJKLMNOP");
    Report const shortName = CapsReply("DJ");
    // With no buffer, the call returns the name's length: 16 when the field is full, 2 for DJ,
    // whose name ends at the first zero byte.
    EXPECT_EQ(rkhid::ReceivedASIOCaps(full.data()).getModelName(nullptr, 0), 16);
    EXPECT_EQ(rkhid::ReceivedASIOCaps(shortName.data()).getModelName(nullptr, 0), 2);
}

TEST(ReceivedASIOCaps, SixteenCharacterNameIsTerminated)
{
    Report const r = CapsReply("ABCDEFGHIJKLMNOP");
    rkhid::ASIOCaps caps{};
    rkhid::ReceivedASIOCaps(r.data()).getASIOCaps(&caps);
    // The report holds no NUL after a 16-byte name, yet the decoded name still ends right after
    // its 16 characters.
    EXPECT_EQ(std::string(caps.modelName), "ABCDEFGHIJKLMNOP");
}

// The copy stops before the buffer's last byte, which always receives the NUL.
TEST(ReceivedASIOCaps, ModelNameIntoSmallBuffer)
{
    Report const r = CapsReply("ABCDEFGH");
    char out[5];
    std::memset(out, 'x', sizeof out);
    // Once a buffer is given, the call returns 0 rather than a length.
    EXPECT_EQ(rkhid::ReceivedASIOCaps(r.data()).getModelName(out, 5), 0);
    EXPECT_EQ(std::string(out, 5), std::string("ABCD\0", 5));

    char one = 'x';
    rkhid::ReceivedASIOCaps(r.data()).getModelName(&one, 1);
    // A one-byte buffer can hold nothing but the terminator.
    EXPECT_EQ(one, 0);
}

TEST(ReceivedASIOCaps, NulTerminatedNameInZeroedBuffer)
{
    Report const r = CapsReply("DJ");
    char out[17] = {};
    rkhid::ReceivedASIOCaps(r.data()).getModelName(out, 17);
    EXPECT_STREQ(out, "DJ");
}

}  // namespace
