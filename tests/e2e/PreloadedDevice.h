// How an end-to-end run describes its simulated device to the stand-in HID layer in the
// program's process (one environment variable), and the transcript that layer writes: one line
// per report the program wrote, then, when the program ends, the device's state.
//
// Description: space-separated key=value words, ids and version in hexadecimal:
//   "vid=1234 pid=5022 model=DJ-SIM version=1003 fault=nak-last-block gone-after=12 frame-us=1000"
// Faults: "nak-last-block" (and, without the whole image, execute), "no-execute-reply"; "gone-after" leaves the bus after that many
// blocks; "frame-us" makes every write take one USB frame of that length. An empty
// description: no device at all.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/SimulatedDevice.h"

namespace e2e {

constexpr char kDeviceVariable[] = "E2E_DEVICE";
constexpr char kTranscriptVariable[] = "E2E_TRANSCRIPT";
// The home folder the program's password entry names (PreloadedHomeUnix.cpp).
constexpr char kUserHomeVariable[] = "E2E_USER_HOME";
// The device of the end-to-end runs and the benchmarks, and the description of it with `extra`
// words (faults, frame time) added.
constexpr std::uint16_t kVendorId = 0x1234;
constexpr std::uint16_t kProductId = 0x5022;
constexpr char kModelName[] = "DJ-SIM";
std::string DescribeDevice(std::uint16_t version, std::string const& extra = "");

// The path under which the device is listed.
constexpr char kPreloadedDevicePath[] = "/dev/hidraw-simulated";

struct DeviceDescription {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::string modelName;
    std::uint16_t version = 0;
    std::vector<sim::Fault> faults;
    int goneAfterBlock = -1;
    std::chrono::microseconds frameTime{0};
};

// Nothing for an empty text; `reason` says what is wrong with a malformed one.
std::optional<DeviceDescription> ParseDeviceDescription(std::string const& text, std::string& reason);

// The transcript's lines, each ending in a newline.
std::string ReportLine(std::vector<std::uint8_t> const& report);
std::string DeviceSummaryLine(int blocks, bool verified, bool executed, std::vector<std::uint8_t> const& image);

struct DeviceSummary {
    int blocks = 0;
    bool verified = false;
    bool executed = false;
    std::vector<std::uint8_t> image;
};

struct Transcript {
    std::vector<std::vector<std::uint8_t>> reports;  // as written, report id first
    std::optional<DeviceSummary> device;             // missing when the program did not end normally
};

Transcript ParseTranscript(std::string const& text);

}  // namespace e2e
