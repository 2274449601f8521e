// The fake hidapi as a shared library to preload under a real program that links
// libhidapi-hidraw dynamically: its hid_* functions take the place of the library's, and the
// simulated device behind them is described by the environment (see PreloadedDevice.h).
// Every report the program writes goes to the transcript as it is written; when the program
// ends, the device's state and the image it received follow.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/e2e/PreloadedDevice.h"
#include "tests/support/FakeHIDAPI.h"

namespace {

std::string Environment(char const* name)
{
    char const* const value = std::getenv(name);
    return value ? value : "";
}

void Fail(std::string const& reason)
{
    std::fprintf(stderr, "preloaded device: %s\n", reason.c_str());
    std::exit(97);
}

class PreloadedDevice {
public:
    PreloadedDevice()
    {
        std::string const transcriptPath = Environment(e2e::kTranscriptVariable);
        if (!transcriptPath.empty()) {
            mTranscript = std::fopen(transcriptPath.c_str(), "w");
            if (!mTranscript)
                Fail("cannot write the transcript " + transcriptPath);
        }
        std::string reason;
        auto const description = e2e::ParseDeviceDescription(Environment(e2e::kDeviceVariable), reason);
        if (!reason.empty())
            Fail(reason);
        if (description)
            Plug(*description);
        fakehid::SetWriteObserver([this](fakehid::Write const& write) { Record(write); });
    }

    ~PreloadedDevice()
    {
        fakehid::SetWriteObserver(nullptr);
        if (!mTranscript)
            return;
        if (mDevice)
            std::fputs(e2e::DeviceSummaryLine(mDevice->BlocksReceived(), mDevice->ImageVerified(), mDevice->Executed(),
                                              mDevice->ReceivedImage())
                           .c_str(),
                       mTranscript);
        std::fclose(mTranscript);
    }

    PreloadedDevice(PreloadedDevice const&) = delete;
    PreloadedDevice& operator=(PreloadedDevice const&) = delete;

private:
    void Plug(e2e::DeviceDescription const& description)
    {
        mDevice = std::make_shared<sim::SimulatedDevice>(description.vendorId, description.productId, description.modelName,
                                                         description.version);
        for (sim::Fault const& fault : description.faults)
            mDevice->AddFault(fault);
        mDevice->SetGoneAfterBlock(description.goneAfterBlock);
        fakehid::AddDevice(e2e::kPreloadedDevicePath, mDevice);
        fakehid::SetFrameTime(description.frameTime);
    }

    void Record(fakehid::Write const& write)
    {
        if (!mTranscript)
            return;
        std::fputs(e2e::ReportLine(write.bytes).c_str(), mTranscript);
        std::fflush(mTranscript);
    }

    std::FILE* mTranscript = nullptr;
    std::shared_ptr<sim::SimulatedDevice> mDevice;
};

PreloadedDevice const gPreloadedDevice;

}  // namespace
