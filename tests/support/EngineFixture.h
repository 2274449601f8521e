// An engine under test: a stand-in application whose program folder is a temporary folder,
// a pause clock that only records, and simulated devices on the platform's transport.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Flashwright/Engine/LUpdateEngine.h"
#include "tests/support/DeviceBench.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApplication.h"

// Records the engine's pauses and lets the bench's devices live through them at once.
class RecordingClock : public LWaitClock {
public:
    explicit RecordingClock(DeviceBench& bench) : mBench(bench) {}
    void Sleep(std::uint32_t milliseconds) override
    {
        sleeps.push_back(milliseconds);
        mBench.Elapse(milliseconds);
    }
    std::vector<std::uint32_t> sleeps;

private:
    DeviceBench& mBench;
};

class EngineFixture : public ::testing::Test {
protected:
    static constexpr std::uint16_t kVendorId = 0x1234;
    static constexpr std::uint16_t kProductId = 0x5022;

    EngineFixture();

    std::shared_ptr<sim::SimulatedDevice> Plug(std::uint16_t softwareVersion, std::uint16_t productId = kProductId,
                                               std::string const& modelName = "DJ-SIM");
    // A valid firmware file for the plugged devices' ids (or another product), at `name` below
    // the test's folder.
    TQ::StringT<> WriteFirmware(std::uint16_t version, std::string const& name = "fw.bin",
                                std::string const& modelName = "DJ-FILE", std::uint16_t productId = kProductId);
    // The platform's command line naming `path` as the firmware file, followed by `more`: further
    // switches separated by blanks, each an argument of its own.
    static TQ::StringT<> CommandLineFor(TQ::StringT<> const& path, char const* more = "");
    TQ::RCPtr<LUpdateEngine> NewEngine() { return LUpdateEngine::Create(TQ::RCPtr<LWaitClock>(clock.Get())); }
    std::string DeviceVersion();
    std::string FileVersion();
    // A whole update against a device that answers the execute command after delayMs; checks
    // that the last notification matches the result and that the update is over.
    TQ::TQResult UpdateWithExecuteReplyAfter(unsigned delayMs);

    TempFolder folder;
    TQ::RCPtr<TestApplication> application;
    DeviceBench bench;
    TQ::RCPtr<RecordingClock> clock;
    TQ::RCPtr<LUpdateEngine> engine;
};
