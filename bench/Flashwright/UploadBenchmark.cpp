// The upload of a 128 KiB firmware file through the real Linux transport code against the
// simulated device behind the fake hidapi.
//
// EngineCpuPerBlock: the engine's CPU time per block with a device that takes no time, next to
// a bare loop that writes the same prebuilt reports through the same transport; prints both,
// their ratio and the engine's own cost per block (goal: at most 2 us).
// UploadAtUsbPace: the whole upload against a device that takes one 1 ms frame per report, as
// a full-speed USB bus does, against the protocol's floor: the 1.5 s opening pause plus one
// frame per message sent (goal: within 3 %).
#include <chrono>
#include <ctime>
#include <memory>

#include <benchmark/benchmark.h>

#include "Flashwright/Engine/HID/rkhid/HIDTransmission.h"
#include "Flashwright/Engine/HID/rkhid/RequestMessages.h"
#include "Flashwright/Engine/LUpdateEngine.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeHIDAPI.h"
#include "tests/support/PlatformCommandLine.h"

namespace {

constexpr std::uint16_t kVendorId = 0x1234;
constexpr std::uint16_t kProductId = 0x5022;
constexpr std::size_t kFileSize = 128 * 1024;
constexpr char const* kDevicePath = "/dev/hidraw0";

class NoPauses : public LWaitClock {
public:
    void Sleep(std::uint32_t) override {}
};

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// An application, a firmware file and an engine ready to upload it.
struct Setup {
    explicit Setup(TQ::RCPtr<LWaitClock> const& clock)
        : application(new TestApplication(TempFolder::ToString(folder.Path())))
    {
        std::vector<std::uint8_t> image(kFileSize - 32);
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<std::uint8_t>(i * 131 + 17);
        file = sim::MakeFirmwareFile(image, "DJ-BENCH", kVendorId, kProductId, 0x1003);
        TQ::StringT<> const path = folder.Write("fw.bin", file);
        PlugFreshDevice();
        engine = LUpdateEngine::Create(clock);
        engine->Initialize(TQTest::PlatformCommandLine({"updater", TQ::StringT<>("-ABSOLUTE_FIRMWARE_FILE_PATH=") + path}));
    }

    // A device with empty records at the same path, so the records do not grow run by run.
    std::shared_ptr<sim::SimulatedDevice> PlugFreshDevice()
    {
        fakehid::Reset();
        auto device = std::make_shared<sim::SimulatedDevice>(kVendorId, kProductId, "DJ-SIM", 0x1002);
        fakehid::AddDevice(kDevicePath, device);
        return device;
    }

    void DropNotifications() { application->GetDefaultNotificationCenter()->FlushPendingNotifications(); }

    TempFolder folder;
    TQ::RCPtr<TestApplication> application;
    std::vector<std::uint8_t> file;
    TQ::RCPtr<LUpdateEngine> engine;
};

// The data reports the engine sends for the file, built once.
std::vector<rkhid::VersionUpDataMessage> PrebuiltBlocks(std::vector<std::uint8_t> const& file)
{
    int const size = rkhid::HIDTransmission::getVersionUpDataSize();
    std::size_t const blocks = (file.size() + size - 1) / size;
    std::vector<rkhid::VersionUpDataMessage> messages;
    messages.reserve(blocks);
    for (std::size_t i = 0; i < blocks; ++i) {
        int const type = i == 0 ? rkhid::VersionUpDataMessage::FIRST_BLOCK
                                : i == blocks - 1 ? rkhid::VersionUpDataMessage::LAST_BLOCK
                                                  : rkhid::VersionUpDataMessage::MIDDLE_BLOCK;
        std::size_t const offset = i * size;
        messages.emplace_back(type, file.data() + offset, static_cast<int>(std::min<std::size_t>(size, file.size() - offset)));
    }
    return messages;
}

void EngineCpuPerBlock(benchmark::State& state)
{
    Setup setup{TQ::RCPtr<LWaitClock>(new NoPauses)};
    auto const blocks = PrebuiltBlocks(setup.file);
    HIDTransport transport;
    transport.SetHIDDevicePath(HIDTransport::TARGET_BOOTLOADER, [](std::uint32_t, std::uint32_t) { return TQ::Result::OK; });
    double engineSeconds = 0, bareSeconds = 0;
    bool completed = true;
    for (auto _ : state) {
        setup.PlugFreshDevice();
        double const engineStart = CpuSeconds();
        completed &= setup.engine->PerformUpdate() == TQ::Result::OK;
        engineSeconds += CpuSeconds() - engineStart;
        setup.DropNotifications();

        setup.PlugFreshDevice();
        double const bareStart = CpuSeconds();
        for (auto const& block : blocks)
            transport.TransferDataToDeviceNoVerify(block.getDataPointer(), rkhid::Message::kReportSize);
        bareSeconds += CpuSeconds() - bareStart;
    }
    if (!completed)
        state.SkipWithError("an upload did not complete");
    double const runs = static_cast<double>(state.iterations()) * static_cast<double>(blocks.size());
    state.counters["engine_us_per_block"] = engineSeconds / runs * 1e6;
    state.counters["bare_us_per_block"] = bareSeconds / runs * 1e6;
    state.counters["engine_own_us_per_block"] = (engineSeconds - bareSeconds) / runs * 1e6;
    state.counters["ratio"] = engineSeconds / bareSeconds;
}
BENCHMARK(EngineCpuPerBlock)->Unit(benchmark::kMillisecond);

void UploadAtUsbPace(benchmark::State& state)
{
    constexpr auto kFrame = std::chrono::microseconds(1000);
    Setup setup{LWaitClock::CreateRealTime()};
    std::size_t const blocks = PrebuiltBlocks(setup.file).size();
    // Select, the blocks, end of transmission, execute, end of transmission.
    std::size_t const messages = 1 + blocks + 3;
    double const floorSeconds = 1.5 + static_cast<double>(messages) * 1e-3;
    double totalSeconds = 0;
    bool completed = true;
    for (auto _ : state) {
        setup.PlugFreshDevice();
        fakehid::SetFrameTime(kFrame);
        auto const start = std::chrono::steady_clock::now();
        completed &= setup.engine->PerformUpdate() == TQ::Result::OK;
        totalSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        setup.DropNotifications();
    }
    if (!completed)
        state.SkipWithError("an upload did not complete");
    double const mean = totalSeconds / static_cast<double>(state.iterations());
    state.counters["total_s"] = mean;
    state.counters["floor_s"] = floorSeconds;
    state.counters["over_floor_percent"] = (mean / floorSeconds - 1.0) * 100.0;
}
BENCHMARK(UploadAtUsbPace)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
