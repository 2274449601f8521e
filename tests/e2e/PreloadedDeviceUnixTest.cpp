// The preloaded stand-in under a program linked against the real libhidapi-hidraw: the
// program reaches the described device, and the transcript holds what it wrote.
#include <gtest/gtest.h>

#include "tests/e2e/ChildProcessUnix.h"
#include "tests/e2e/PreloadedDevice.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

// The result of one probe run; status stays -1 when the probe did not end within the wait.
struct ProbeRun {
    int status = -1;
    std::string output;
    std::string errors;
    e2e::Transcript transcript;
};

ProbeRun RunProbe(std::string const& device)
{
    // Declared before the probe so that the folder outlives it. The folder holds the probe's
    // output files and the transcript, and all of them are read before the function returns.
    TempFolder folder;
    auto const transcript = folder.Path() / "transcript";
    ChildProcess probe(E2E_HID_PROBE, {},
                       {{"LD_PRELOAD", E2E_PRELOADED_DEVICE}, {e2e::kDeviceVariable, device},
                        {e2e::kTranscriptVariable, transcript.string()}},
                       folder.Path());
    ProbeRun run;
    run.status = probe.Wait(10s).value_or(-1);
    run.output = probe.Output();
    run.errors = probe.Errors();
    run.transcript = e2e::ParseTranscript(ReadTextFile(transcript));
    return run;
}

TEST(PreloadedDevice, TakesTheLibrarysPlaceAndAnswersAsTheDescribedDevice)
{
    ProbeRun const run = RunProbe(e2e::DescribeDevice(0x1003));
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.output.find(std::string("device 1234:5022 ") + e2e::kPreloadedDevicePath), std::string::npos) << run.output;
    // The capability reply: header, version 0x1003, the model name at byte 16.
    EXPECT_NE(run.output.find("wrote 33 read 32: ff f4 21 10 03"), std::string::npos) << run.output;
    // This is a substring search, so it checks that the name's bytes are present, not where they
    // sit.
    EXPECT_NE(run.output.find("44 4a 2d 53 49 4d"), std::string::npos) << run.output;

    // The probe writes once, and the report is 33 bytes: report id 0 first, then the 32-byte
    // request.
    ASSERT_EQ(run.transcript.reports.size(), 1u);
    std::vector<std::uint8_t> expected(33, 0);
    expected[1] = 0xFF, expected[2] = 0xF1, expected[3] = 0x21;
    EXPECT_EQ(run.transcript.reports[0], expected);
    // A summary is present because the probe ended normally, and no block was counted because only
    // the poll was sent.
    ASSERT_TRUE(run.transcript.device);
    EXPECT_EQ(run.transcript.device->blocks, 0);
    EXPECT_FALSE(run.transcript.device->executed);
}

TEST(PreloadedDevice, NoDescriptionListsNoDeviceAndTheTranscriptStaysEmpty)
{
    ProbeRun const run = RunProbe("");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "no device\n");
    EXPECT_TRUE(run.transcript.reports.empty());
    EXPECT_FALSE(run.transcript.device);
}

TEST(PreloadedDevice, AMalformedDescriptionEndsTheProgramWithTheReason)
{
    ProbeRun const run = RunProbe("vid=1234 fault=melts");
    EXPECT_EQ(run.status, 97);
    EXPECT_NE(run.errors.find("cannot read \"fault=melts\""), std::string::npos) << run.errors;
    EXPECT_TRUE(run.output.empty());
}

TEST(DeviceDescription, ReadsIdsVersionFaultsAndFrameTime)
{
    std::string reason;
    auto const d = e2e::ParseDeviceDescription(
        "vid=0a1b pid=FFFF model=X version=0102 fault=nak-last-block fault=no-execute-reply fault=no-poll-reply gone-after=7 "
        "frame-us=1000",
        reason);
    ASSERT_TRUE(d) << reason;
    EXPECT_EQ(d->vendorId, 0x0a1b);
    EXPECT_EQ(d->productId, 0xffff);
    EXPECT_EQ(d->modelName, "X");
    EXPECT_EQ(d->version, 0x0102);
    // Three fault words give four faults, because nak-last-block adds a refusal of the last block
    // and another of execute.
    ASSERT_EQ(d->faults.size(), 4u);
    EXPECT_EQ(d->faults[0].kind, sim::FaultKind::Nak);
    EXPECT_EQ(d->faults[0].onlyMessageType, 6);
    EXPECT_EQ(d->faults[1].kind, sim::FaultKind::Nak);
    EXPECT_EQ(d->faults[1].onlyCommand, 0x22);
    EXPECT_EQ(d->faults[2].kind, sim::FaultKind::NoReply);
    EXPECT_EQ(d->faults[2].onlyCommand, 0x22);
    EXPECT_EQ(d->faults[3].kind, sim::FaultKind::NoReply);
    EXPECT_EQ(d->faults[3].onlyCommand, 0x21);
    EXPECT_EQ(d->goneAfterBlock, 7);
    EXPECT_EQ(d->frameTime, std::chrono::microseconds(1000));
}

TEST(DeviceDescription, RefusesUnknownWordsAndNumbersThatAreNone)
{
    // Each case fails differently: a number with a non-digit, an unknown key, an empty number, and
    // a word without '='. Each one sets a reason, unlike an empty text.
    for (char const* text : {"vid=12x4", "colour=red", "gone-after=", "vid"}) {
        std::string reason;
        EXPECT_FALSE(e2e::ParseDeviceDescription(text, reason)) << text;
        EXPECT_FALSE(reason.empty()) << text;
    }
}

TEST(Transcript, ReadsBackWhatTheStandInWrote)
{
    std::vector<std::uint8_t> const report{0x00, 0xff, 0x10};
    std::vector<std::uint8_t> const image{1, 2, 254};
    // Two equal reports stay two, and the image byte 254 goes out as fe and comes back unchanged.
    auto const t = e2e::ParseTranscript(e2e::ReportLine(report) + e2e::ReportLine(report) +
                                        e2e::DeviceSummaryLine(3, true, false, image));
    EXPECT_EQ(t.reports, (std::vector<std::vector<std::uint8_t>>{report, report}));
    ASSERT_TRUE(t.device);
    EXPECT_EQ(t.device->blocks, 3);
    EXPECT_TRUE(t.device->verified);
    EXPECT_FALSE(t.device->executed);
    EXPECT_EQ(t.device->image, image);
}

}  // namespace
