// The upload's reply time-outs in the Linux build, where the transport waits as long as the
// engine asks: 100 ms for select and blocks, 15 s for execute.
#include "Flashwright/Engine/LUpdateEngine.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeHIDAPI.h"
#include "tests/support/UpdateNotificationRecorder.h"

namespace {

using UploadUnix = EngineFixture;

TEST_F(UploadUnix, ExecuteReplyWithinFifteenSecondsCompletes)
{
    EXPECT_EQ(UpdateWithExecuteReplyAfter(15000), TQ::Result::OK);
}

TEST_F(UploadUnix, ExecuteReplyPastFifteenSecondsFails)
{
    EXPECT_EQ(UpdateWithExecuteReplyAfter(15001), TQ::Result::Fail);
}

TEST_F(UploadUnix, ReplyTimeOutsOfTheUpload)
{
    EXPECT_EQ(UpdateWithExecuteReplyAfter(0), TQ::Result::OK);
    // Capability poll, select, first block, last block, execute; before each handshake on the
    // open device, a read that does not wait empties the queue.
    EXPECT_EQ(fakehid::ReadTimeouts(), (std::vector<int>{1000, 0, 100, 0, 100, 0, 100, 0, 15000}));
}

// A reply that comes after its wait is dropped before the next handshake instead of being
// read as that handshake's reply.
TEST_F(UploadUnix, LateCapabilityReplyDoesNotAnswerTheExecute)
{
    auto device = Plug(0x1002);
    device->SetFault({sim::FaultKind::SlowReply, 0x21, 1100});
    ASSERT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1003), "-ALWAYS_UPDATE")), LUpdateEngine::READY);
    device->SetFault({sim::FaultKind::Nak, 0x22});
    auto recorder = UpdateNotificationRecorder::Create();
    EXPECT_EQ(engine->PerformUpdate(), TQ::Result::Fail);
    recorder->Deliver();
    EXPECT_EQ(recorder->Events().back(), "failed");
}

TEST_F(UploadUnix, LateSelectAcksDoNotShiftTheBlocks)
{
    auto device = Plug(0x1002);
    ASSERT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1003))), LUpdateEngine::READY);
    device->SetFault({sim::FaultKind::SlowReply, 0x40, 150, 0});
    EXPECT_EQ(engine->PerformUpdate(), TQ::Result::OK);
    EXPECT_TRUE(device->ImageVerified());
    EXPECT_TRUE(device->Executed());
    // Every select went unanswered in time: three pauses after them, besides the opening one.
    EXPECT_EQ(clock->sleeps, (std::vector<std::uint32_t>{1500, 1500, 1500, 1500}));
}

}  // namespace
