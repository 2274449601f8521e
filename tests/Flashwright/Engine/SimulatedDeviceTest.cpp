// The simulated device must speak the device side correctly, or the engine's tests prove nothing.
#include "tests/support/SimulatedDevice.h"

#include "Flashwright/Engine/HID/rkhid/DataFormat.h"
#include "Flashwright/Engine/HID/rkhid/ReceivedData.h"
#include "Flashwright/Engine/HID/rkhid/RequestMessages.h"

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

namespace {

// Builds the report the device receives by copying exactly one report's worth of bytes from the
// message's buffer, so every message passed here must hold at least that many bytes.
sim::Report ReportOf(rkhid::Message const& message)
{
    sim::Report r;
    std::memcpy(r.data(), message.getDataPointer(), r.size());
    return r;
}

// Sends the file the way the engine does: select, blocks, end of transmission, execute.
std::vector<std::optional<sim::Reply>> Upload(sim::SimulatedDevice& device, std::vector<std::uint8_t> const& file)
{
    std::vector<std::optional<sim::Reply>> replies;
    replies.push_back(device.Receive(ReportOf(rkhid::VerUpSelectMessage())));
    // Rounds up, so a file one byte past a whole number of blocks gets one more short block. An
    // empty file gives zero blocks and no data messages, only select, end of transmission and
    // execute.
    int const size = rkhid::VersionUpDataMessage::getMaxDataSize();
    int const blocks = static_cast<int>((file.size() + size - 1) / size);
    for (int i = 0; i < blocks; ++i) {
        // The first block is FIRST_BLOCK even when it is also the last, and a two-block file has
        // no middle block.
        int const type = i == 0 ? rkhid::VersionUpDataMessage::FIRST_BLOCK
                         : i == blocks - 1 ? rkhid::VersionUpDataMessage::LAST_BLOCK
                                           : rkhid::VersionUpDataMessage::MIDDLE_BLOCK;
        // Every block is full except possibly the last, which carries the remainder. With a size
        // of 10 and a 25-byte file, the counts are 10, 10 and 5.
        int const count = std::min<int>(size, static_cast<int>(file.size()) - i * size);
        // Every reply is stored, empty or not, so each index matches the message that was sent.
        replies.push_back(device.Receive(ReportOf(rkhid::VersionUpDataMessage(type, file.data() + i * size, count))));
    }
    replies.push_back(device.Receive(ReportOf(rkhid::EndOfTransmissionMessage())));
    replies.push_back(device.Receive(ReportOf(rkhid::VerUpExecMessage())));
    return replies;
}

// Bytes follow i*7+1 and wrap at 256 (1, 8, 15, ...), so neighbouring bytes differ and a misplaced
// byte changes the content.
std::vector<std::uint8_t> Image(std::size_t size)
{
    std::vector<std::uint8_t> image(size);
    for (std::size_t i = 0; i < size; ++i)
        image[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return image;
}

TEST(SimulatedDevice, AnswersCapabilityPoll)
{
    sim::SimulatedDevice device(0x1234, 0x5022, "DJ-CONTROL", 0x1005);
    auto reply = device.Receive(ReportOf(rkhid::PollASIOCapsMessage()));
    ASSERT_TRUE(reply);
    ASSERT_TRUE(rkhid::DataFormat::isAsioCaps(reply->report.data()));
    rkhid::ASIOCaps caps{};
    rkhid::ReceivedASIOCaps(reply->report.data()).getASIOCaps(&caps);
    EXPECT_STREQ(caps.modelName, "DJ-CONTROL");
    EXPECT_EQ(caps.softwareVersion, 0x1005);
}

TEST(SimulatedDevice, AcceptsAndExecutesAValidFileOfEveryBlockRemainder)
{
    // The sizes sit at and around block boundaries, and include the empty image.
    for (std::size_t imageSize : {0, 1, 28, 29, 30, 100, 1000}) {
        sim::SimulatedDevice device(0x1234, 0x5022, "DJ", 0x1000);
        auto const file = sim::MakeFirmwareFile(Image(imageSize), "DJ", 0x1234, 0x5022, 0x1001);
        auto const replies = Upload(device, file);
        EXPECT_TRUE(device.ImageVerified()) << imageSize;
        EXPECT_TRUE(device.Executed()) << imageSize;
        ASSERT_TRUE(replies.back());
        EXPECT_TRUE(rkhid::DataFormat::isAck(replies.back()->report.data()));
        auto received = device.ReceivedImage();
        // Only the first file.size() bytes of the received image are compared, so the device must
        // hold at least that many.
        EXPECT_TRUE(std::equal(file.begin(), file.end(), received.begin()));
    }
}

TEST(SimulatedDevice, RefusesToExecuteACorruptImage)
{
    sim::SimulatedDevice device(0x1234, 0x5022, "DJ", 0x1000);
    auto file = sim::MakeFirmwareFile(Image(100), "DJ", 0x1234, 0x5022, 0x1001);
    // Flips the lowest bit of one byte after the file is built, so the device's check fails and
    // the execute command is answered with a NAK.
    file[10] ^= 1;
    auto const replies = Upload(device, file);
    EXPECT_FALSE(device.Executed());
    ASSERT_TRUE(replies.back());
    EXPECT_TRUE(rkhid::DataFormat::isNak(replies.back()->report.data()));
}

TEST(SimulatedDevice, MiddleBlocksAndEndOfTransmissionGetNoReply)
{
    sim::SimulatedDevice device(0x1234, 0x5022, "DJ", 0x1000);
    auto const replies = Upload(device, sim::MakeFirmwareFile(Image(100), "DJ", 1, 2, 3));
    ASSERT_EQ(replies.size(), 8u);  // select, 5 blocks, end of transmission, execute
    // Only the first block (index 1) and the last block (index 5) are answered.
    EXPECT_TRUE(replies[1] && replies[5]);
    // The three middle blocks and end of transmission must leave their slots empty.
    EXPECT_FALSE(replies[2] || replies[3] || replies[4] || replies[6]);
}

TEST(SimulatedDevice, FaultSwitches)
{
    sim::SimulatedDevice device(0x1234, 0x5022, "DJ", 0x1000);
    auto const select = ReportOf(rkhid::VerUpSelectMessage());

    // Each SetFault changes how the next select is answered, as the differing replies below show.
    device.SetFault({sim::FaultKind::Nak});
    EXPECT_TRUE(rkhid::DataFormat::isNak(device.Receive(select)->report.data()));

    device.SetFault({sim::FaultKind::WrongReplyType});
    auto wrong = device.Receive(select)->report;
    EXPECT_FALSE(rkhid::DataFormat::isAck(wrong.data()) || rkhid::DataFormat::isNak(wrong.data()) ||
                 rkhid::DataFormat::isAsioCaps(wrong.data()));

    device.SetFault({sim::FaultKind::NoReply});
    // A reply object still comes back; its all-ones delay is what marks the missing reply.
    EXPECT_EQ(device.Receive(select)->delayMs, ~0u);

    // SlowReply carries a command selector (0x22) and a delay of 300 ms.
    device.SetFault({sim::FaultKind::SlowReply, 0x22, 300});
    EXPECT_EQ(device.Receive(select)->delayMs, 0u);  // the fault names the execute command only
    EXPECT_EQ(device.Receive(ReportOf(rkhid::VerUpExecMessage()))->delayMs, 300u);
}

TEST(SimulatedDevice, GoneAfterBlock)
{
    sim::SimulatedDevice device(0x1234, 0x5022, "DJ", 0x1000);
    // The device goes away after its second block. Upload keeps sending, but only two blocks count
    // and execute never happens.
    device.SetGoneAfterBlock(2);
    Upload(device, sim::MakeFirmwareFile(Image(100), "DJ", 1, 2, 3));
    EXPECT_TRUE(device.IsGone());
    EXPECT_EQ(device.BlocksReceived(), 2);
    EXPECT_FALSE(device.Executed());
}

}  // namespace
