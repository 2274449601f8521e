// What the engine does differently in the Linux build.
#include "Flashwright/Engine/LUpdateEngine.h"

#include "Flashwright/Engine/HID/rkhid/RequestMessages.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeHIDAPI.h"

namespace {

using String = TQ::StringT<>;

class LUpdateEngineUnix : public EngineFixture {};

// The program's folder is bin/; the resources lie beside it, and the path is announced on
// standard output for the program that started the updater.
TEST_F(LUpdateEngineUnix, DefaultFirmwareFileIsInTheResourcesBesideTheProgram)
{
    Plug(0x1002);
    WriteFirmware(0x1003, "Resources/Firmware.bin");
    testing::internal::CaptureStdout();
    TQ::TQResult const result = engine->Initialize(String("updater -SILENT"));
    std::string const announced = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, LUpdateEngine::READY);
    EXPECT_EQ(announced, (application->GetApplicationPath() + String("/../Resources/Firmware.bin")).Narrow());
}

TEST_F(LUpdateEngineUnix, ReplyTimeOutsReachHidapi)
{
    Plug(0x1002);
    ASSERT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1003))), LUpdateEngine::READY);
    engine->RavikSendHandshake(rkhid::VerUpSelectMessage().getDataPointer(), 100);
    engine->RavikSendHandshake(rkhid::VerUpExecMessage().getDataPointer(), 15000);
    // Each handshake first empties the queue with reads that do not wait (0).
    EXPECT_EQ(fakehid::ReadTimeouts(), (std::vector<int>{1000, 0, 100, 0, 15000}));
}

TEST_F(LUpdateEngineUnix, LateCapabilityReplyMissesTheOneSecondPoll)
{
    auto device = Plug(0x1002);
    device->SetFault({sim::FaultKind::SlowReply, 0x21, 1001});
    EXPECT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1003))), LUpdateEngine::DEVICE_NOT_FOUND);
    device->SetFault({sim::FaultKind::SlowReply, 0x21, 1000});
    EXPECT_EQ(NewEngine()->Initialize(CommandLineFor(WriteFirmware(0x1003))), LUpdateEngine::READY);
}

}  // namespace
