// The hidapi transport's own code against simulated devices behind the fake hidapi.
#include "Flashwright/Engine/HID/HIDTransport.h"

#include "Flashwright/Engine/HID/rkhid/DataFormat.h"
#include "Flashwright/Engine/HID/rkhid/RequestMessages.h"
#include "tests/support/FakeHIDAPI.h"

#include <gtest/gtest.h>

namespace {

using TQ::TQResult;

// Each test starts and ends with the fake hidapi emptied, so devices, recorded writes, read
// timeouts and counts of calls do not carry into the next test.
class HIDTransportUnix : public ::testing::Test {
protected:
    void SetUp() override { fakehid::Reset(); }
    void TearDown() override { fakehid::Reset(); }

    std::shared_ptr<sim::SimulatedDevice> Add(std::string const& path, std::uint16_t vid, std::uint16_t pid)
    {
        auto device = std::make_shared<sim::SimulatedDevice>(vid, pid, "DJ-" + path, 0x1002);
        fakehid::AddDevice(path, device);
        return device;
    }

    // Builds the matcher the transport calls for each listed device with that device's ids. It
    // answers OK only for the one pair, and it records each pair asked, in decimal as "vid:pid"
    // and in the order asked.
    static HIDTransport::DeviceMatcher Matching(std::uint32_t vid, std::uint32_t pid, std::vector<std::string>* asked = nullptr)
    {
        return [=](std::uint32_t v, std::uint32_t p) {
            if (asked)
                asked->push_back(std::to_string(v) + ":" + std::to_string(p));
            return v == vid && p == pid ? TQ::Result::OK : TQ::Result::Fail;
        };
    }

    HIDTransport transport;
};

TEST_F(HIDTransportUnix, NoDeviceFailsAtOnce)
{
    EXPECT_EQ(transport.SetHIDDevicePath(HIDTransport::TARGET_BOOTLOADER, Matching(1, 2)), TQ::Result::Fail);
    EXPECT_EQ(transport.LastError(), "No HID devices found in the system.");  // hidapi's words
    EXPECT_EQ(transport.TransferDataToDeviceNoVerify(rkhid::VerUpSelectMessage().getDataPointer(), 32), TQ::Result::Fail);
    // After a failed search every transfer fails with the transport's own message, not hidapi's.
    EXPECT_EQ(transport.LastError(), "no device has been found");
}

TEST_F(HIDTransportUnix, NormalModeIsNeverSearched)
{
    Add("a", 1, 2);
    EXPECT_EQ(transport.SetHIDDevicePath(HIDTransport::TARGET_NORMAL_MODE, Matching(1, 2)), TQ::Result::Fail);
    // The normal-mode target fails without listing devices at all, even while a matching device is
    // present.
    EXPECT_EQ(fakehid::EnumerateCalls(), 0);
}

TEST_F(HIDTransportUnix, ChoosesTheMatchingDeviceAmongSeveral)
{
    Add("mouse", 0x046D, 0xC077);
    Add("keyboard", 0x046D, 0xC31C);
    auto target = Add("bootloader", 0x1234, 0x5022);
    Add("after", 0x9999, 0x0001);
    std::vector<std::string> asked;
    // Devices are asked in the order they were added: mouse, keyboard, then bootloader, which
    // matches, so "after" is never asked.
    EXPECT_EQ(transport.SetHIDDevicePath(HIDTransport::TARGET_BOOTLOADER, Matching(0x1234, 0x5022, &asked)), TQ::Result::OK);
    EXPECT_EQ(asked.size(), 3u);  // the search stops at the match

    ASSERT_EQ(transport.TransferDataToDeviceNoVerify(rkhid::PollASIOCapsMessage().getDataPointer(), 32), TQ::Result::OK);
    auto const writes = fakehid::Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].path, "bootloader");
    EXPECT_EQ(target->Requests().size(), 1u);
}

TEST_F(HIDTransportUnix, FirstOfTwoMatchingDevicesWins)
{
    auto first = Add("first", 0x1234, 0x5022);
    auto second = Add("second", 0x1234, 0x5022);
    // Both devices match, and the transfer reaches only the one added first.
    ASSERT_EQ(transport.SetHIDDevicePath(HIDTransport::TARGET_BOOTLOADER, Matching(0x1234, 0x5022)), TQ::Result::OK);
    transport.TransferDataToDeviceNoVerify(rkhid::VerUpSelectMessage().getDataPointer(), 32);
    EXPECT_EQ(first->Requests().size(), 1u);
    EXPECT_TRUE(second->Requests().empty());
}

TEST_F(HIDTransportUnix, UnreadableFirmwareFileAnswerOfTheLastDeviceIsReturned)
{
    Add("a", 1, 2);
    // Every device is answered with Unexpected. The transport passes that answer on instead of
    // turning it into Fail.
    auto const unreadable = [](std::uint32_t, std::uint32_t) { return TQ::Result::Unexpected; };
    EXPECT_EQ(transport.SetHIDDevicePath(HIDTransport::TARGET_BOOTLOADER, unreadable), TQ::Result::Unexpected);
}

TEST_F(HIDTransportUnix, WritesReportIdZeroThenTheThirtyTwoBytes)
{
    Add("d", 0x1234, 0x5022);
    ASSERT_EQ(transport.SetHIDDevicePath(HIDTransport::TARGET_BOOTLOADER, Matching(0x1234, 0x5022)), TQ::Result::OK);
    std::uint8_t payload[29];
    for (int i = 0; i < 29; ++i)
        payload[i] = static_cast<std::uint8_t>(0x80 + i);
    // A 29-byte payload fills a 32-byte message. hidapi must receive 33 bytes: report id 0 first,
    // then the message exactly as built.
    rkhid::VersionUpDataMessage block(rkhid::VersionUpDataMessage::MIDDLE_BLOCK, payload, 29);
    ASSERT_EQ(transport.TransferDataToDeviceNoVerify(block.getDataPointer(), 32), TQ::Result::OK);
    auto const bytes = fakehid::Writes().at(0).bytes;
    ASSERT_EQ(bytes.size(), 33u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_TRUE(std::equal(bytes.begin() + 1, bytes.end(), block.getDataPointer()));
}

TEST_F(HIDTransportUnix, ReadsTheReplyAndHandsTheTimeOutToHidapi)
{
    Add("d", 0x1234, 0x5022);
    ASSERT_EQ(transport.SetHIDDevicePath(HIDTransport::TARGET_BOOTLOADER, Matching(0x1234, 0x5022)), TQ::Result::OK);
    transport.TransferDataToDeviceNoVerify(rkhid::VerUpSelectMessage().getDataPointer(), 32);
    std::uint8_t reply[32] = {};
    // The simulated device acknowledges the select message written just before.
    ASSERT_EQ(transport.TransferDataFromDevice(reply, 32, 100), TQ::Result::OK);
    EXPECT_TRUE(rkhid::DataFormat::isAck(reply));
    EXPECT_EQ(transport.TransferDataFromDevice(reply, 32, 15000), TQ::Result::Fail);  // nothing more to read
    EXPECT_EQ(transport.LastError(), "no report within 15000 ms");
    // Each time-out given to TransferDataFromDevice reaches hidapi's read unchanged.
    EXPECT_EQ(fakehid::ReadTimeouts(), (std::vector<int>{100, 15000}));
}

TEST_F(HIDTransportUnix, LateReplyFailsTheShortWaitAndArrivesForTheLongerOne)
{
    auto device = Add("d", 0x1234, 0x5022);
    // The reply is made late enough to miss the 100 ms wait but not the 1000 ms one.
    device->SetFault({sim::FaultKind::SlowReply, -1, 300});
    ASSERT_EQ(transport.SetHIDDevicePath(HIDTransport::TARGET_BOOTLOADER, Matching(0x1234, 0x5022)), TQ::Result::OK);
    transport.TransferDataToDeviceNoVerify(rkhid::VerUpSelectMessage().getDataPointer(), 32);
    std::uint8_t reply[32] = {};
    std::uint8_t untouched[32] = {};
    EXPECT_EQ(transport.TransferDataFromDevice(reply, 32, 100), TQ::Result::Fail);
    // A read that times out leaves the caller's buffer as it was.
    EXPECT_TRUE(std::equal(reply, reply + 32, untouched));
    EXPECT_EQ(transport.TransferDataFromDevice(reply, 32, 1000), TQ::Result::OK);
    EXPECT_TRUE(rkhid::DataFormat::isAck(reply));
}

TEST_F(HIDTransportUnix, DeviceGoneFailsTransfers)
{
    auto device = Add("d", 0x1234, 0x5022);
    // The device vanishes after the first data block. The next read fails with the system's
    // reason, and the following write fails on reopening, leaving no handle open.
    device->SetGoneAfterBlock(1);
    ASSERT_EQ(transport.SetHIDDevicePath(HIDTransport::TARGET_BOOTLOADER, Matching(0x1234, 0x5022)), TQ::Result::OK);
    std::uint8_t const payload[1] = {7};
    rkhid::VersionUpDataMessage block(rkhid::VersionUpDataMessage::FIRST_BLOCK, payload, 1);
    transport.TransferDataToDeviceNoVerify(block.getDataPointer(), 32);
    std::uint8_t reply[32];
    EXPECT_EQ(transport.TransferDataFromDevice(reply, 32, 100), TQ::Result::Fail);
    EXPECT_EQ(transport.LastError(), "No such device");
    EXPECT_EQ(transport.TransferDataToDeviceNoVerify(block.getDataPointer(), 32), TQ::Result::Fail);
    EXPECT_EQ(transport.LastError(), "Failed to open a device with path 'd': No such device");
    EXPECT_EQ(fakehid::OpenHandles(), 0);
}

// hidraw drops reports that arrive while no descriptor is open, so one open serves all transfers.
TEST_F(HIDTransportUnix, DeviceStaysOpenBetweenTransfersAndClosesWithTheTransport)
{
    Add("d", 0x1234, 0x5022);
    {
        // One handle serves the write, the read and the second write, and it is released only when
        // scoped is destroyed at the closing brace.
        HIDTransport scoped;
        ASSERT_EQ(scoped.SetHIDDevicePath(HIDTransport::TARGET_BOOTLOADER, Matching(0x1234, 0x5022)), TQ::Result::OK);
        std::uint8_t reply[32];
        scoped.TransferDataToDeviceNoVerify(rkhid::VerUpSelectMessage().getDataPointer(), 32);
        scoped.TransferDataFromDevice(reply, 32, 100);
        scoped.TransferDataToDeviceNoVerify(rkhid::VerUpSelectMessage().getDataPointer(), 32);
        EXPECT_EQ(fakehid::OpenHandles(), 1);
    }
    EXPECT_EQ(fakehid::OpenHandles(), 0);
}

}  // namespace
