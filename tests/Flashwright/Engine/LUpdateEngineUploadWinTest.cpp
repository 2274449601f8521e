// The upload's reply time-outs in the Windows build, where every transfer waits at most the
// transport's own limit (shortened for the tests), whatever the engine asks for.
#include "Flashwright/Engine/LUpdateEngine.h"
#include "tests/support/EngineFixture.h"

namespace {

using UploadWin = EngineFixture;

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
