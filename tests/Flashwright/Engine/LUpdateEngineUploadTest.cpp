// The upload through the platform's real transport code against simulated devices.
#include <algorithm>
#include <filesystem>
#include <functional>

#include <gmock/gmock.h>

#include "Flashwright/Engine/LUpdateEngine.h"
#include "tests/support/DebugTraceCapture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UpdateNotificationRecorder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kBlock = 29;
// Message bytes 1 and 2 (after report id 0 and model 0xFF) of each request the upload sends.
constexpr std::uint16_t kPoll = 0xF121, kSelect = 0xF840, kFirst = 0xFC40, kMiddle = 0xFD40, kLast = 0xFE40,
                        kEnd = 0xFB04, kExecute = 0xF822;

class UploadTest : public EngineFixture {
protected:
    // A valid firmware file of `length` bytes in all, trailer included.
    Bytes FirmwareOfLength(std::size_t length, std::uint8_t seed = 7)
    {
        Bytes image(length - 32);
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<std::uint8_t>(i * 31 + seed);
        return sim::MakeFirmwareFile(image, "DJ-FILE", kVendorId, kProductId, 0x1003);
    }

    // A device that needs the update and an engine ready for it, with the file of `length` bytes.
    void Ready(std::size_t length)
    {
        device = Plug(0x1002);
        file = FirmwareOfLength(length);
        path = folder.Write("fw.bin", file);
        ASSERT_EQ(engine->Initialize(CommandLineFor(path)), LUpdateEngine::READY);
        recorder = UpdateNotificationRecorder::Create();
    }

    TQ::TQResult Update()
    {
        TQ::TQResult const result = engine->PerformUpdate();
        recorder->Deliver();
        bench.WaitUntilIdle();
        return result;
    }

    // What the device received after the capability poll, as byte pairs 1-2 of each message.
    std::vector<std::uint16_t> UploadRequests() const
    {
        std::vector<std::uint16_t> kinds;
        for (auto const& r : device->Requests())
            if (std::uint16_t const kind = static_cast<std::uint16_t>(r[1] << 8 | r[2]); kind != kPoll)
                kinds.push_back(kind);
        return kinds;
    }

    static std::vector<std::uint16_t> ExpectedRequests(std::size_t length, int selects = 1, bool execute = true)
    {
        std::size_t const blocks = (length + kBlock - 1) / kBlock;
        std::vector<std::uint16_t> kinds(selects, kSelect);
        kinds.push_back(kFirst);
        kinds.insert(kinds.end(), blocks - 2, kMiddle);
        kinds.push_back(kLast);
        kinds.push_back(kEnd);
        if (execute) {
            kinds.push_back(kExecute);
            kinds.push_back(kEnd);
        }
        return kinds;
    }

    Bytes Padded(Bytes bytes) const
    {
        bytes.resize((bytes.size() + kBlock - 1) / kBlock * kBlock, 0);
        return bytes;
    }

    std::shared_ptr<sim::SimulatedDevice> device;
    Bytes file;
    TQ::StringT<> path;
    TQ::RCPtr<UpdateNotificationRecorder> recorder;
};

class FullUpdate : public UploadTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(FullUpdate, ArrivesByteForByteAndCompletes)
{
    std::size_t const length = GetParam();
    Ready(length);
    EXPECT_EQ(Update(), TQ::Result::OK);
    EXPECT_EQ(device->ReceivedImage(), Padded(file));
    EXPECT_TRUE(device->Executed());
    EXPECT_EQ(UploadRequests(), ExpectedRequests(length));
    EXPECT_EQ(clock->sleeps, std::vector<std::uint32_t>{1500});
    ASSERT_FALSE(recorder->Events().empty());
    EXPECT_EQ(recorder->Events().back(), "complete");
    EXPECT_EQ(recorder->Endings(), 1);
    // Start, every block, and back to 0 before the execute command.
    EXPECT_EQ(recorder->ProgressValues().size(), (length + kBlock - 1) / kBlock + 2);
    EXPECT_FALSE(engine->IsUpdateInProcess());
}

INSTANTIATE_TEST_SUITE_P(Lengths, FullUpdate, ::testing::Values(58, 59, 128 * 1024));

TEST_F(UploadTest, ProgressOfATwoBlockFile)
{
    Ready(58);
    ASSERT_EQ(Update(), TQ::Result::OK);
    EXPECT_EQ(recorder->ProgressValues(), (std::vector<double>{0.0, 0.5, 1.0, 0.0}));
    EXPECT_EQ(recorder->Events(), (std::vector<std::string>{"progress", "progress", "progress", "progress", "complete"}));
}

TEST_F(UploadTest, LastBlockCarriesTheRemainderAndZeros)
{
    Ready(59);
    ASSERT_EQ(Update(), TQ::Result::OK);
    auto const requests = device->Requests();
    auto const last = std::find_if(requests.begin(), requests.end(), [](sim::Report const& r) { return r[1] == 0xFE; });
    ASSERT_NE(last, requests.end());
    EXPECT_EQ((*last)[3], file[58]);
    EXPECT_TRUE(std::all_of(last->begin() + 4, last->end(), [](std::uint8_t b) { return b == 0; }));
}

struct FaultCase {
    char const* name;
    sim::Fault fault;
    int goneAfterBlock;
    bool completes;
    int selects;           // select messages sent
    std::size_t pauses;    // the 1.5 s pauses
    bool reachesExecute;   // the execute command is sent
};

class UploadFault : public UploadTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(UploadFault, EndsAsTheDeviceAnswers)
{
    FaultCase const& c = GetParam();
    Ready(300);
    device->SetFault(c.fault);
    device->SetGoneAfterBlock(c.goneAfterBlock);
    EXPECT_EQ(Update(), c.completes ? TQ::Result::OK : TQ::Result::Fail);
    EXPECT_EQ(recorder->Endings(), 1);
    EXPECT_EQ(recorder->Events().back(), c.completes ? "complete" : "failed");
    EXPECT_EQ(clock->sleeps, std::vector<std::uint32_t>(c.pauses, 1500));
    EXPECT_FALSE(engine->IsUpdateInProcess());
    auto const requests = UploadRequests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), kSelect), c.selects);
    EXPECT_EQ(std::count(requests.begin(), requests.end(), kExecute), c.reachesExecute ? 1 : 0);
    if (c.completes) {
        EXPECT_TRUE(device->Executed());
    }
}

sim::Fault On(sim::FaultKind kind, int command, int messageType = -1)
{
    sim::Fault fault{kind, command};
    fault.onlyMessageType = messageType;
    return fault;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UploadFault,
    ::testing::Values(FaultCase{"NoSelectAck", On(sim::FaultKind::NoReply, 0x40, 0), -1, true, 3, 4, true},
                      FaultCase{"SelectNak", On(sim::FaultKind::Nak, 0x40, 0), -1, true, 3, 4, true},
                      FaultCase{"NakOnFirstBlock", On(sim::FaultKind::Nak, 0x40, 4), -1, true, 1, 1, true},
                      FaultCase{"NakOnLastBlock", On(sim::FaultKind::Nak, 0x40, 6), -1, true, 1, 1, true},
                      FaultCase{"OtherReplyToBlocks", On(sim::FaultKind::WrongReplyType, 0x40), -1, true, 3, 4, true},
                      FaultCase{"NoReplyToExecute", On(sim::FaultKind::NoReply, 0x22), -1, false, 1, 1, true},
                      FaultCase{"NakToExecute", On(sim::FaultKind::Nak, 0x22), -1, false, 1, 1, true},
                      FaultCase{"OtherReplyToExecute", On(sim::FaultKind::WrongReplyType, 0x22), -1, false, 1, 1, true},
                      FaultCase{"GoneInTheMiddle", {}, 4, false, 1, 1, false},
                      FaultCase{"GoneAfterTheLastBlock", {}, 11, false, 1, 1, false}),
    [](auto const& info) { return std::string(info.param.name); });

struct TraceCase {
    char const* name;
    sim::Fault fault;
    int goneAfterBlock;
    char const* trace;  // a regular expression
};

class FailureTrace : public UploadTest, public ::testing::WithParamInterface<TraceCase> {};

// A user's log tells why an update failed: the step, and the transport's own words for a
// failed transfer.
TEST_P(FailureTrace, LeavesTheReasonInTheDebugTrace)
{
    TraceCase const& c = GetParam();
    Ready(300);
    device->SetFault(c.fault);
    device->SetGoneAfterBlock(c.goneAfterBlock);
    DebugTraceCapture const trace;
    EXPECT_EQ(Update(), TQ::Result::Fail);
    EXPECT_THAT(trace.Text(), ::testing::ContainsRegex(c.trace));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureTrace,
    ::testing::Values(
        TraceCase{"DeviceGone", {}, 4, "^Firmware update failed: block .+ of 11: .+\n$"},
        TraceCase{"ExecuteRefused", On(sim::FaultKind::Nak, 0x22), -1,
                  "^Firmware update failed: the device refused the execute command\n$"},
        TraceCase{"ExecuteUnanswered", On(sim::FaultKind::NoReply, 0x22), -1,
                  "^Firmware update failed: execute command: .+\n$"}),
    [](auto const& info) { return std::string(info.param.name); });

// A reply that comes after its wait, or a report nobody asked for, is dropped before the next
// handshake instead of being read as that handshake's reply: every later reply would be one
// behind, and an execute the device refuses would pass for acknowledged. In each case below the
// device refuses the execute command, so an update that completes has read a shifted reply.
class LateReply : public UploadTest {
protected:
    // A device that needs the update of a 300-byte file and refuses its execute command; the
    // engine ready for the update with `switches`, and `replyFault` in force meanwhile.
    void ReadyToBeRefused(sim::Fault replyFault, char const* switches = "")
    {
        device = Plug(0x1002);
        device->SetFault(replyFault);
        file = FirmwareOfLength(300);
        path = folder.Write("fw.bin", file);
        ASSERT_EQ(engine->Initialize(CommandLineFor(path, switches)), LUpdateEngine::READY);
        device->AddFault(On(sim::FaultKind::Nak, 0x22));
        recorder = UpdateNotificationRecorder::Create();
    }
    // What the device receives of the update: the execute command is the last.
    static std::vector<std::uint16_t> RefusedUpload(int selects = 1)
    {
        auto kinds = ExpectedRequests(300, selects);
        kinds.pop_back();
        return kinds;
    }
    // A reply just past the transport's wait for a reply the engine allows `askedMs`.
    static sim::Fault LateReplyTo(int command, int messageType, std::uint32_t askedMs)
    {
        sim::Fault fault = On(sim::FaultKind::SlowReply, command, messageType);
        fault.delayMs = DeviceBench::ReplyWaitMs(askedMs) + 50;
        return fault;
    }
};

TEST_F(LateReply, CapabilityReplyDoesNotAnswerTheExecute)
{
    ReadyToBeRefused(LateReplyTo(0x21, -1, 1000), "-ALWAYS_UPDATE");
    EXPECT_EQ(Update(), TQ::Result::Fail);
    EXPECT_EQ(recorder->Events().back(), "failed");
    EXPECT_EQ(UploadRequests(), RefusedUpload());
}

TEST_F(LateReply, SelectAcksDoNotAnswerTheBlocks)
{
    ReadyToBeRefused(LateReplyTo(0x40, 0, 100));
    EXPECT_EQ(Update(), TQ::Result::Fail);
    EXPECT_EQ(device->ReceivedImage(), Padded(file));
    // Every select went unanswered in time: three pauses after them, besides the opening one.
    EXPECT_EQ(clock->sleeps, (std::vector<std::uint32_t>{1500, 1500, 1500, 1500}));
    EXPECT_EQ(UploadRequests(), RefusedUpload(3));
}

// A first block acknowledged too late fails the update; its ACK must not answer the next one.
TEST_F(LateReply, FirstBlockAckDoesNotAnswerTheNextUpdate)
{
    ReadyToBeRefused(LateReplyTo(0x40, 4, 100));
    EXPECT_EQ(Update(), TQ::Result::Fail);
    EXPECT_EQ(device->BlocksReceived(), 1);
    device->SetFault(On(sim::FaultKind::Nak, 0x22));
    EXPECT_EQ(Update(), TQ::Result::Fail);
    EXPECT_EQ(recorder->Events().back(), "failed");
    EXPECT_EQ(device->ReceivedImage(), Padded(file));
}

TEST_F(LateReply, StrayReportAfterAMiddleBlockDoesNotAnswerTheLastBlock)
{
    ReadyToBeRefused(On(sim::FaultKind::StrayReply, 0x40, 5));
    EXPECT_EQ(Update(), TQ::Result::Fail);
    EXPECT_EQ(UploadRequests(), RefusedUpload());
}

TEST_F(UploadTest, ExecuteFailureComesAfterTheFirstEndOfTransmission)
{
    Ready(300);
    device->SetFault(On(sim::FaultKind::Nak, 0x22));
    EXPECT_EQ(Update(), TQ::Result::Fail);
    auto expected = ExpectedRequests(300);
    expected.pop_back();  // no second end of transmission
    EXPECT_EQ(UploadRequests(), expected);
}

// The file is read again for the upload; bytes other than those verified are sent but never
// executed.
TEST_F(UploadTest, AFileChangedSinceItWasVerifiedIsNotExecuted)
{
    struct Change {
        char const* name;
        std::function<Bytes(Bytes)> apply;
    };
    Change const changes[] = {
        {"one image byte flipped", [](Bytes b) { b[10] ^= 1; return b; }},
        {"another valid file of the same length", [this](Bytes) { return FirmwareOfLength(300, 99); }},
        {"a valid longer file", [this](Bytes) { return FirmwareOfLength(301); }},
        {"cut short", [](Bytes b) { b.resize(200); return b; }},
        {"a 30-byte file", [](Bytes b) { b.resize(30); return b; }},
    };
    Ready(300);
    for (Change const& change : changes) {
        SCOPED_TRACE(change.name);
        Bytes const replaced = change.apply(file);
        folder.Write("fw.bin", replaced);
        EXPECT_EQ(Update(), TQ::Result::Fail);
        EXPECT_EQ(recorder->Events().back(), "failed");
        EXPECT_EQ(device->ReceivedImage(), Padded(replaced));
        EXPECT_EQ(UploadRequests().back(), kEnd);
        EXPECT_FALSE(engine->IsUpdateInProcess());
        folder.Write("fw.bin", file);
    }
    EXPECT_EQ(recorder->Endings(), 5);
    EXPECT_FALSE(device->Executed());
    // The verified file itself still goes through.
    EXPECT_EQ(Update(), TQ::Result::OK);
    EXPECT_TRUE(device->Executed());
}

TEST_F(UploadTest, AMissingFileFailsWithoutSendingAnything)
{
    Ready(300);
    std::filesystem::remove(folder.Path() / "fw.bin");
    testing::internal::CaptureStdout();
    EXPECT_EQ(Update(), TQ::Result::Fail);
    std::string const output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output.rfind("Error opening file unexist.ent: ", 0), 0u) << output;
    EXPECT_TRUE(UploadRequests().empty());
    EXPECT_EQ(recorder->Events(), std::vector<std::string>{"failed"});
    EXPECT_FALSE(engine->IsUpdateInProcess());
}

TEST_F(UploadTest, AFileOfOneBlockOrLessFailsAfterTheSelect)
{
    Ready(300);
    folder.Write("fw.bin", Bytes(29, 1));
    EXPECT_EQ(Update(), TQ::Result::Fail);
    EXPECT_EQ(UploadRequests(), std::vector<std::uint16_t>{kSelect});
    EXPECT_EQ(recorder->Events(), std::vector<std::string>{"failed"});
}

TEST_F(UploadTest, WithoutADeviceNothingStarts)
{
    Plug(0x1002, 0x7777);
    ASSERT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1003))), LUpdateEngine::DEVICE_NOT_FOUND);
    recorder = UpdateNotificationRecorder::Create();
    clock->sleeps.clear();
    EXPECT_EQ(Update(), TQ::Result::Fail);
    EXPECT_EQ(recorder->Events(), std::vector<std::string>{"failed"});
    EXPECT_TRUE(clock->sleeps.empty());
    EXPECT_TRUE(bench.Writes().empty());
}

// A file for another attached device makes that device the target: the upload goes there,
// not to the device found (and opened) for the first file.
TEST_F(UploadTest, AFileForAnotherDeviceSendsTheUploadThere)
{
    constexpr std::uint16_t kOtherProductId = 0x5033;
    auto first = Plug(0x1002);
    auto second = Plug(0x1002, kOtherProductId);
    ASSERT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1003))), LUpdateEngine::READY);
    ASSERT_EQ(engine->SetFirmwareFile(WriteFirmware(0x1003, "other.bin", "DJ-FILE", kOtherProductId)), LUpdateEngine::READY);
    recorder = UpdateNotificationRecorder::Create();
    EXPECT_EQ(Update(), TQ::Result::OK);
    EXPECT_TRUE(second->Executed());
    EXPECT_EQ(first->Requests().size(), 1u);  // the first capability poll only
    EXPECT_FALSE(first->Executed());
}

TEST_F(UploadTest, ASecondUpdateBehavesLikeTheFirst)
{
    Ready(100);
    ASSERT_EQ(Update(), TQ::Result::OK);
    auto const first = UploadRequests();
    ASSERT_EQ(Update(), TQ::Result::OK);
    auto const both = UploadRequests();
    EXPECT_EQ(std::vector<std::uint16_t>(both.begin() + first.size(), both.end()), first);
    EXPECT_EQ(device->ReceivedImage(), Padded(file));
    EXPECT_EQ(recorder->Endings(), 2);
}

}  // namespace
