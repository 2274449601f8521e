/*
 * Gives each test a temporary folder with a bin subfolder, an application pointed at that
 * subfolder, a clock bound to the device bench, and an engine. Helpers plug simulated devices,
 * write firmware files into the folder, build command lines naming them, and read the versions the
 * engine reports. UpdateWithExecuteReplyAfter runs one whole update against a slow device.
 */
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <sstream>

#include "tests/support/PlatformCommandLine.h"
#include "tests/support/UpdateNotificationRecorder.h"

// Members are initialized in declaration order, so this relies on folder and bench being declared
// before application and clock.
EngineFixture::EngineFixture()
    : application(new TestApplication(TempFolder::ToString(folder.Path() / "bin"))), clock(new RecordingClock(bench))
{
    std::filesystem::create_directories(folder.Path() / "bin");
    engine = NewEngine();
}

std::shared_ptr<sim::SimulatedDevice> EngineFixture::Plug(std::uint16_t softwareVersion, std::uint16_t productId,
                                                          std::string const& modelName)
{
    auto device = std::make_shared<sim::SimulatedDevice>(kVendorId, productId, modelName, softwareVersion);
    bench.Plug(device);
    return device;
}

TQ::StringT<> EngineFixture::WriteFirmware(std::uint16_t version, std::string const& name, std::string const& modelName,
                                           std::uint16_t productId)
{
    // 300 bytes following i * 31 + 7 modulo 256, so byte 0 is 7 and byte 1 is 38.
    std::vector<std::uint8_t> image(300);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 31 + 7);
    return folder.Write(name, sim::MakeFirmwareFile(image, modelName, kVendorId, productId, version));
}

TQ::StringT<> EngineFixture::CommandLineFor(TQ::StringT<> const& path, char const* more)
{
    // The program name comes first, then the absolute path switch; `more` is split on whitespace
    // into further arguments.
    std::vector<TQ::StringT<>> arguments{"updater", TQ::StringT<>("-ABSOLUTE_FIRMWARE_FILE_PATH=") + path};
    std::istringstream switches(more);
    for (std::string item; switches >> item;)
        arguments.emplace_back(item.c_str());
    return TQTest::PlatformCommandLine(arguments);
}

std::string EngineFixture::DeviceVersion()
{
    TQ::StringT<> device, file;
    // GetFirmwareVersions fills both strings. DeviceVersion keeps only the device's value and
    // FileVersion only the file's.
    engine->GetFirmwareVersions(device, file);
    return device.Narrow();
}

std::string EngineFixture::FileVersion()
{
    TQ::StringT<> device, file;
    engine->GetFirmwareVersions(device, file);
    return file.Narrow();
}

TQ::TQResult EngineFixture::UpdateWithExecuteReplyAfter(unsigned delayMs)
{
    // A device at 0x1002 with a file at 0x1003 gives the engine a newer image, so Initialize is
    // expected to return READY.
    auto device = Plug(0x1002);
    EXPECT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1003))), LUpdateEngine::READY);
    device->SetFault({sim::FaultKind::SlowReply, 0x22, delayMs});
    auto recorder = UpdateNotificationRecorder::Create();
    TQ::TQResult const result = engine->PerformUpdate();
    // Delivers the queued notifications before the checks, so the last event must match the
    // result: "complete" for OK, "failed" otherwise.
    recorder->Deliver();
    EXPECT_EQ(recorder->Events().back(), result == TQ::Result::OK ? "complete" : "failed");
    EXPECT_FALSE(engine->IsUpdateInProcess());
    return result;
}
