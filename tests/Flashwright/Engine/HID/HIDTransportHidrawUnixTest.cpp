// The transport and the engine's device search through the real libhidapi-hidraw, as the
// program ships, against the HID devices this machine really has (none, on a build machine).
#include <filesystem>
#include <gtest/gtest.h>

#include "Flashwright/Engine/HID/HIDTransport.h"
#include "Flashwright/Engine/LUpdateEngine.h"
#include "tests/support/PlatformCommandLine.h"
#include "tests/support/SimulatedDevice.h"
#include "tests/support/TempFolder.h"

namespace {

// Ids that no real device carries.
constexpr std::uint16_t kVendorId = 0xFFF0;
constexpr std::uint16_t kProductId = 0xFFF1;

// The hidraw devices the kernel lists; hidapi lists each of them at least once.
std::size_t HidrawDevices()
{
    std::error_code error;
    std::filesystem::directory_iterator const devices("/sys/class/hidraw", error);
    return error ? 0 : static_cast<std::size_t>(std::distance(devices, std::filesystem::directory_iterator()));
}

class PauseRecorder : public LWaitClock {
public:
    void Sleep(std::uint32_t milliseconds) override { sleeps.push_back(milliseconds); }
    std::vector<std::uint32_t> sleeps;
};

TEST(HIDTransportHidraw, SearchAsksAboutEveryPresentDeviceAndKeepsHidapisReason)
{
    std::size_t const present = HidrawDevices();
    std::size_t asked = 0;
    HIDTransport transport;
    auto const matches = [&asked](std::uint32_t, std::uint32_t) {
        ++asked;
        return TQ::Result::Fail;
    };
    EXPECT_EQ(transport.SetHIDDevicePath(HIDTransport::TARGET_BOOTLOADER, matches), TQ::Result::Fail);
    EXPECT_GE(asked, present);
    if (present == 0) {
        EXPECT_EQ(asked, 0u);
        EXPECT_EQ(transport.LastError(), "No HID devices found in the system.");
    } else {
        EXPECT_EQ(transport.LastError(), "no HID device has the firmware file's ids");
    }
    // Nothing was found, so nothing opens or travels.
    std::uint8_t report[32] = {};
    EXPECT_EQ(transport.TransferDataToDeviceNoVerify(report, 32), TQ::Result::Fail);
    EXPECT_EQ(transport.TransferDataFromDevice(report, 32, 0), TQ::Result::Fail);
}

TEST(HIDTransportHidraw, EngineSearchesTenTimesASecondApart)
{
    TempFolder folder;
    TQ::StringT<> const firmware =
        folder.Write("fw.bin", sim::MakeFirmwareFile(std::vector<std::uint8_t>(100, 7), "NO-SUCH-DJ", kVendorId,
                                                     kProductId, 0x1003));
    TQ::RCPtr<PauseRecorder> clock(new PauseRecorder);
    auto const engine = LUpdateEngine::Create(TQ::RCPtr<LWaitClock>(clock.Get()));
    TQ::StringT<> const commandLine =
        TQTest::PlatformCommandLine({"updater", TQ::StringT<>("-ABSOLUTE_FIRMWARE_FILE_PATH=") + firmware});
    EXPECT_EQ(engine->Initialize(commandLine), LUpdateEngine::DEVICE_NOT_FOUND);
    EXPECT_EQ(clock->sleeps, std::vector<std::uint32_t>(10, 1000));
    EXPECT_EQ(engine->PrepareDevice(), TQ::Result::Fail);
    EXPECT_EQ(engine->GetDeviceName().Narrow(), "");
}

}  // namespace
