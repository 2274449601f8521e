// The Windows transport's own code: the system's HID interface list, and overlapped 33-byte
// transfers against a simulated device served on a named pipe.
#include "Flashwright/Engine/HID/HIDTransport.h"

#include "Flashwright/Engine/HID/HIDDevicePathWin.h"
#include "Flashwright/Engine/HID/rkhid/DataFormat.h"
#include "Flashwright/Engine/HID/rkhid/RequestMessages.h"
#include "tests/support/PipeDeviceServerWin.h"
#include "tests/support/ScopedHIDEnvironmentWin.h"

#include <chrono>

#include <gtest/gtest.h>

namespace {

// Builds a matcher that accepts exactly one vendor/product pair, answering OK on a match and Fail
// otherwise. When asked is given, each call increments it, so a test can count how many interfaces
// the transport offered.
HIDTransport::DeviceMatcher Matching(std::uint32_t vid, std::uint32_t pid, int* asked = nullptr)
{
    return [=](std::uint32_t v, std::uint32_t p) {
        if (asked)
            ++*asked;
        return v == vid && p == pid ? TQ::Result::OK : TQ::Result::Fail;
    };
}

// Serves one simulated device (vendor 0x1234, product 0x5022, version 0x1003) on a pipe. The
// interface list returns the system's paths with the pipe's path appended, so the simulated device
// is always offered last.
class HIDTransportWin : public ::testing::Test {
protected:
    HIDTransportWin()
        : device(std::make_shared<sim::SimulatedDevice>(0x1234, 0x5022, "DJ-SIM", 0x1003)), server(device)
    {
        std::wstring const path = server.Path();
        // The lambda captures a copy of the path, since the local string is gone by the time the
        // list is asked for.
        environment->listInterfacePaths = [path] {
            auto paths = ListHIDInterfacePaths();
            paths.push_back(path);
            return paths;
        };
    }

    // A failing assertion here returns only from Find; the calling test goes on, and its later
    // checks fail as well.
    void Find() { ASSERT_EQ(transport.SetHIDDevicePath(HIDTransport::TARGET_BOOTLOADER, Matching(0x1234, 0x5022)), TQ::Result::OK); }

    // Members are constructed in declaration order: the environment before the device, server and
    // transport, and the device before the server that receives it.
    ScopedHIDEnvironment environment;
    std::shared_ptr<sim::SimulatedDevice> device;
    sim::PipeDeviceServer server;
    HIDTransport transport;
};

TEST(HIDTransportWinSystem, SystemDevicesAreListedAndDoNotMatch)
{
    auto const paths = ListHIDInterfacePaths();
    EXPECT_FALSE(paths.empty());  // wine's own virtual mouse and keyboard
    int asked = 0;
    HIDTransport transport;
    EXPECT_EQ(transport.SetHIDDevicePath(HIDTransport::TARGET_BOOTLOADER, Matching(0x1234, 0x5022, &asked)), TQ::Result::Fail);
    // The matcher is asked exactly once for each listed interface.
    EXPECT_EQ(asked, static_cast<int>(paths.size()));
}

TEST(HIDTransportWinSystem, NormalModeIsNeverSearched)
{
    int asked = 0;
    HIDTransport transport;
    // For the normal-mode target, the search fails without offering a single interface to the
    // matcher.
    EXPECT_EQ(transport.SetHIDDevicePath(HIDTransport::TARGET_NORMAL_MODE, Matching(0, 0, &asked)), TQ::Result::Fail);
    EXPECT_EQ(asked, 0);
}

TEST(HIDTransportWinSystem, NoInterfacesFails)
{
    ScopedHIDEnvironment environment;
    // An empty interface list leaves nothing to match, so the bootloader search fails.
    environment->listInterfacePaths = [] { return std::vector<std::wstring>{}; };
    HIDTransport transport;
    EXPECT_EQ(transport.SetHIDDevicePath(HIDTransport::TARGET_BOOTLOADER, Matching(0, 0)), TQ::Result::Fail);
}

TEST(HIDTransportWinSystem, TransfersWaitFiveSecondsByDefault)
{
    EXPECT_EQ(HIDEnvironment::Current().transferTimeLimitMs, 5000u);
}

TEST_F(HIDTransportWin, FindsTheSimulatedDeviceAmongTheSystemOnes) { Find(); }

TEST_F(HIDTransportWin, UnreadableFirmwareFileAnswerOfTheLastInterfaceIsReturned)
{
    auto const unreadable = [](std::uint32_t, std::uint32_t) { return TQ::Result::Unexpected; };
    // Every interface answers Unexpected. Because the pipe path comes last, its answer is what the
    // search returns, rather than Fail.
    EXPECT_EQ(transport.SetHIDDevicePath(HIDTransport::TARGET_BOOTLOADER, unreadable), TQ::Result::Unexpected);
}

TEST_F(HIDTransportWin, WritesThirtyThreeBytesReportIdFirst)
{
    Find();
    rkhid::PollASIOCapsMessage poll;
    // 32 request bytes go in; the server must record 33 bytes: report id 0 followed by those same
    // 32 bytes.
    ASSERT_EQ(transport.TransferDataToDeviceNoVerify(poll.getDataPointer(), 32), TQ::Result::OK);
    std::uint8_t reply[32] = {};
    ASSERT_EQ(transport.TransferDataFromDevice(reply, 32, 1000), TQ::Result::OK);
    auto const messages = server.Messages();
    ASSERT_EQ(messages.size(), 1u);
    ASSERT_EQ(messages[0].size(), 33u);
    EXPECT_EQ(messages[0][0], 0);
    EXPECT_TRUE(std::equal(messages[0].begin() + 1, messages[0].end(), poll.getDataPointer()));
    EXPECT_TRUE(rkhid::DataFormat::isAsioCaps(reply));
}

TEST_F(HIDTransportWin, OpensAndClosesThePathAroundEveryTransfer)
{
    Find();
    std::uint8_t reply[32];
    transport.TransferDataToDeviceNoVerify(rkhid::VerUpSelectMessage().getDataPointer(), 32);
    ASSERT_EQ(transport.TransferDataFromDevice(reply, 32, 100), TQ::Result::OK);
    EXPECT_TRUE(rkhid::DataFormat::isAck(reply));
    // No handle was held open, so the write and the read each opened the pipe, giving two
    // connections.
    EXPECT_EQ(server.Connections(), 2);
}

TEST_F(HIDTransportWin, NestedOpensShareOneHandle)
{
    Find();
    // The outer open keeps one handle for both transfers, so the server sees a single connection.
    ASSERT_TRUE(transport.OpenHIDBootloaderDeviceHandle());
    std::uint8_t reply[32];
    transport.TransferDataToDeviceNoVerify(rkhid::VerUpSelectMessage().getDataPointer(), 32);
    ASSERT_EQ(transport.TransferDataFromDevice(reply, 32, 100), TQ::Result::OK);
    transport.CloseHIDBootloaderDeviceHandle();
    EXPECT_EQ(server.Connections(), 1);
}

// The wait is the transport's own, whatever the engine asked for; a shortened limit keeps the
// test quick, and the cancelled read leaves the caller's buffer alone.
TEST_F(HIDTransportWin, ReadGivesUpAtItsLimitAndCancels)
{
    environment->transferTimeLimitMs = 200;
    // The limit is cut to 200 ms and the device is set to answer slowly, so the read has to time
    // out.
    device->SetFault({sim::FaultKind::SlowReply, -1, 3000});
    Find();
    transport.TransferDataToDeviceNoVerify(rkhid::VerUpSelectMessage().getDataPointer(), 32);
    std::uint8_t reply[32] = {};
    auto const start = std::chrono::steady_clock::now();
    EXPECT_EQ(transport.TransferDataFromDevice(reply, 32, 15000), TQ::Result::Fail);
    auto const waited = std::chrono::steady_clock::now() - start;
    // The bounds allow for timer granularity below and scheduling delay above, while staying far
    // under the 15000 ms the caller asked for.
    EXPECT_GE(waited, std::chrono::milliseconds(190));
    EXPECT_LT(waited, std::chrono::milliseconds(2500));
    EXPECT_EQ(std::count(reply, reply + 32, 0), 32);
    // The message names the limit in force, here 200 ms.
    EXPECT_EQ(transport.LastError(), "no transfer within 200 ms");
    // The handle was released: the next transfer opens the path anew.
    EXPECT_EQ(transport.TransferDataToDeviceNoVerify(rkhid::VerUpSelectMessage().getDataPointer(), 32), TQ::Result::OK);
}

TEST_F(HIDTransportWin, GoneDeviceCannotBeOpened)
{
    // The device is set to vanish after one block, so the second open below must fail.
    device->SetGoneAfterBlock(1);
    Find();
    std::uint8_t const payload[1] = {1};
    rkhid::VersionUpDataMessage block(rkhid::VersionUpDataMessage::FIRST_BLOCK, payload, 1);
    transport.TransferDataToDeviceNoVerify(block.getDataPointer(), 32);
    // Waits until the server has recorded the first block, then 50 ms more, so the second write
    // meets a path that is gone.
    while (server.Messages().empty())
        Sleep(1);
    Sleep(50);
    EXPECT_EQ(transport.TransferDataToDeviceNoVerify(block.getDataPointer(), 32), TQ::Result::Fail);
    // The system's words for the path that no longer opens.
    EXPECT_EQ(transport.LastError(), TQ::Platform::SystemErrorMessage(ERROR_FILE_NOT_FOUND));
}

struct PathCase {
    wchar_t const* path;
    std::uint32_t vendorId, productId;
};

// Per the cases, the markers vid_ and pid_ match in any letter case and are followed by four hex
// digits, read high to low. An id whose marker is absent comes out 0; for example, vid_1x3z reads
// as digits 1, 0, 3, 0, which gives 0x1030.
TEST(GetVidPidFromHIDDevicePath, ReadsBothIdsFromThePath)
{
    PathCase const cases[] = {
        {L"\\\\?\\hid#vid_0a1b&pid_02C3#7&1234&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}", 0x0A1B, 0x02C3},
        {L"\\\\?\\HID#VID_1234&PID_5022#1", 0x1234, 0x5022},
        {L"\\\\?\\hid#vid_ffff&pid_abcd", 0xFFFF, 0xABCD},
        {L"\\\\?\\hid#vid_1234#no-product", 0x1234, 0},
        {L"\\\\?\\hid#pid_5022", 0, 0x5022},
        {L"", 0, 0},
        {L"vid_12", 0x1200, 0},          // the end of the path counts as 0
        {L"vid_1x3z&pid_g0h1", 0x1030, 0x0001},  // other characters count as 0
        {L"\\\\?\\hid#Vid_00aF&PiD_00Fa", 0x00AF, 0x00FA},
    };
    for (auto const& c : cases) {
        // Both ids start at 99, so the checks prove each output is written even when its marker is
        // missing.
        std::uint32_t vendorId = 99, productId = 99;
        GetVidPidFromHIDDevicePath(c.path, vendorId, productId);
        EXPECT_EQ(vendorId, c.vendorId) << std::string(c.path, c.path + wcslen(c.path));
        EXPECT_EQ(productId, c.productId) << std::string(c.path, c.path + wcslen(c.path));
    }
}

TEST(HIDLibrary, LoadResults)
{
    HIDLibrary hid("hid.dll");
    // hid.dll loads and exposes its attributes entry, and a second Load on the same object again
    // answers OK.
    EXPECT_EQ(hid.Load(), TQ::Result::OK);
    EXPECT_NE(hid.GetAttributes(), nullptr);
    EXPECT_EQ(hid.Load(), TQ::Result::OK);

    HIDLibrary missing("flashwright-no-such-library.dll");
    // A library that does not exist fails to load and leaves the attributes entry null.
    EXPECT_EQ(missing.Load(), TQ::Result::Fail);
    EXPECT_EQ(missing.GetAttributes(), nullptr);

    HIDLibrary withoutEntryPoints("kernel32.dll");
    // kernel32.dll loads but lacks the HID entry points, which yields the separate
    // kEntryPointMissing result.
    EXPECT_EQ(withoutEntryPoints.Load(), HIDLibrary::kEntryPointMissing);
}

}  // namespace
