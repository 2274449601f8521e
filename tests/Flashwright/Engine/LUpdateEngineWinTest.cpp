// What the engine does differently in the Windows build.
#include "Flashwright/Engine/LUpdateEngine.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedHIDEnvironmentWin.h"

namespace {

using String = TQ::StringT<>;

class LUpdateEngineWin : public EngineFixture {};

TEST_F(LUpdateEngineWin, DefaultFirmwareFileIsBesideTheProgram)
{
    Plug(0x1002);
    WriteFirmware(0x1003, "bin/Firmware.bin");
    EXPECT_EQ(engine->Initialize(String("updater -SILENT")), LUpdateEngine::READY);
}

TEST_F(LUpdateEngineWin, MissingHIDLibraryIsReportedBeforeAnythingElse)
{
    ScopedHIDEnvironment environment;
    environment->hidLibrary = HIDLibrary("flashwright-no-such-hid.dll");
    Plug(0x1002);
    EXPECT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1003))), LUpdateEngine::HID_LIBRARY_MISSING);
    EXPECT_EQ(bench.Searches(), 0);
}

TEST_F(LUpdateEngineWin, HIDLibraryWithoutItsEntryPointsIsMissing)
{
    ScopedHIDEnvironment environment;
    environment->hidLibrary = HIDLibrary("kernel32.dll");
    EXPECT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1003))), LUpdateEngine::HID_LIBRARY_MISSING);
}

// The poll's record is kept between polls: a device that stops answering still shows the
// name and version of its last reply.
TEST_F(LUpdateEngineWin, FailedPollKeepsTheLastReply)
{
    auto device = Plug(0x1002);
    ASSERT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1003))), LUpdateEngine::READY);
    device->SetFault({sim::FaultKind::NoReply});
    EXPECT_FALSE(engine->IsUpdateNeeded());
    EXPECT_EQ(engine->GetDeviceName().Narrow(), "DJ-SIM");
    EXPECT_EQ(DeviceVersion(), "1.2.0");
}

}  // namespace
