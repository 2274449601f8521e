// The upload's reply time-outs in the Linux build, where the transport waits as long as the
// engine asks: 100 ms for select and blocks, 15 s for execute.
#include "Flashwright/Engine/LUpdateEngine.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeHIDAPI.h"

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

}  // namespace
