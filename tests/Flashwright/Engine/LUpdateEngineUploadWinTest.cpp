// The upload's reply time-outs in the Windows build, where every transfer waits at most the
// transport's own limit (shortened for the tests), whatever the engine asks for.
#include "Flashwright/Engine/LUpdateEngine.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UpdateNotificationRecorder.h"

namespace {

class UploadWin : public EngineFixture {
protected:
    TQ::TQResult UpdateWithExecuteReplyAfter(unsigned delayMs)
    {
        auto device = Plug(0x1002);
        EXPECT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1003))), LUpdateEngine::READY);
        device->SetFault({sim::FaultKind::SlowReply, 0x22, delayMs});
        auto recorder = UpdateNotificationRecorder::Create();
        TQ::TQResult const result = engine->PerformUpdate();
        recorder->Deliver();
        EXPECT_EQ(recorder->Events().back(), result == TQ::Result::OK ? "complete" : "failed");
        EXPECT_FALSE(engine->IsUpdateInProcess());
        return result;
    }
};

TEST_F(UploadWin, ExecuteReplyWithinTheTransferLimitCompletes)
{
    EXPECT_EQ(UpdateWithExecuteReplyAfter(100), TQ::Result::OK);
}

// The 15 s the engine allows the execute reply are cut to the transport's limit.
TEST_F(UploadWin, ExecuteReplyPastTheTransferLimitFails)
{
    EXPECT_EQ(UpdateWithExecuteReplyAfter(1000), TQ::Result::Fail);
}

}  // namespace
