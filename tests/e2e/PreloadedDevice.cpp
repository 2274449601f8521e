/*
 * Reads a device description into a DeviceDescription, and writes and reads back the transcript.
 * Report lines are marked "> " and hold the bytes in hexadecimal; the one summary line is marked
 * "device " and holds key=value words. ReportLine and DeviceSummaryLine write exactly what
 * ParseTranscript reads.
 */
#include "tests/e2e/PreloadedDevice.h"

#include <cstdio>
#include <sstream>

namespace e2e {

namespace {

constexpr char kReportMark[] = "> ";
constexpr char kDeviceMark[] = "device ";

// Writes two lower-case digits per byte, high nibble first: {0x00, 0xff, 0x10} gives "00ff10".
std::string Hex(std::vector<std::uint8_t> const& bytes)
{
    static char const digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

std::vector<std::uint8_t> Bytes(std::string const& hex)
{
    std::vector<std::uint8_t> bytes;
    // Reads pairs of digits; a trailing odd digit is ignored, so "0a1" gives one byte.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

bool ParseNumber(std::string const& text, int base, unsigned long& value)
{
    if (text.empty())
        return false;
    std::size_t used = 0;
    try {
        value = std::stoul(text, &used, base);
    } catch (...) {
        return false;
    }
    // The whole text must be a number: "12x4" in base 16 stops at x with 2 of 4 characters used,
    // so it is refused.
    return used == text.size();
}

// Adds the faults a fault word names; false for an unknown word.
bool AddFaultsNamed(std::string const& name, std::vector<sim::Fault>& faults)
{
    constexpr int kBlockCommand = 0x40, kLastBlockType = 6, kExecuteCommand = 0x22, kPollCommand = 0x21;
    // One word adds two faults here, so three fault words can yield four entries.
    if (name == "nak-last-block") {
        // A device that refused the last block holds no whole image, so it refuses to execute.
        faults.push_back(sim::Fault{sim::FaultKind::Nak, kBlockCommand, 0, kLastBlockType});
        faults.push_back(sim::Fault{sim::FaultKind::Nak, kExecuteCommand, 0, -1});
    } else if (name == "no-execute-reply")
        faults.push_back(sim::Fault{sim::FaultKind::NoReply, kExecuteCommand, 0, -1});
    else if (name == "no-poll-reply")
        faults.push_back(sim::Fault{sim::FaultKind::NoReply, kPollCommand, 0, -1});
    else
        return false;
    return true;
}

bool ApplyWord(std::string const& key, std::string const& value, DeviceDescription& d)
{
    unsigned long number = 0;
    if (key == "model")
        d.modelName = value;
    else if (key == "fault") {
        if (!AddFaultsNamed(value, d.faults))
            return false;
    } else if (!ParseNumber(value, key == "gone-after" || key == "frame-us" ? 10 : 16, number))
        return false;
    else if (key == "vid")
        d.vendorId = static_cast<std::uint16_t>(number);
    else if (key == "pid")
        d.productId = static_cast<std::uint16_t>(number);
    else if (key == "version")
        d.version = static_cast<std::uint16_t>(number);
    else if (key == "gone-after")
        d.goneAfterBlock = static_cast<int>(number);
    else if (key == "frame-us")
        d.frameTime = std::chrono::microseconds(number);
    else
        return false;
    return true;
}

}  // namespace

std::string DescribeDevice(std::uint16_t version, std::string const& extra)
{
    char ids[64];
    // Version 0x1003 gives "vid=1234 pid=5022 version=1003 model=DJ-SIM". The model comes last, so
    // the extra words follow it as separate words.
    std::snprintf(ids, sizeof ids, "vid=%04x pid=%04x version=%04x model=", kVendorId, kProductId, version);
    return ids + std::string(kModelName) + (extra.empty() ? "" : " " + extra);
}

std::optional<DeviceDescription> ParseDeviceDescription(std::string const& text, std::string& reason)
{
    std::istringstream words(text);
    std::string word;
    DeviceDescription description;
    bool any = false;
    while (words >> word) {
        any = true;
        std::size_t const equals = word.find('=');
        if (equals == std::string::npos || !ApplyWord(word.substr(0, equals), word.substr(equals + 1), description)) {
            reason = "cannot read \"" + word + "\" of the device description";
            return std::nullopt;
        }
    }
    // Whitespace-only text also ends here with reason left untouched, which is how a caller tells
    // "no device" from a malformed description.
    if (!any)
        return std::nullopt;
    return description;
}

std::string ReportLine(std::vector<std::uint8_t> const& report) { return kReportMark + Hex(report) + "\n"; }

std::string DeviceSummaryLine(int blocks, bool verified, bool executed, std::vector<std::uint8_t> const& image)
{
    // Example: blocks 3, verified, not executed and image {1, 2, 254} give "device blocks=3
    // verified=1 executed=0 image=0102fe".
    return kDeviceMark + std::string("blocks=") + std::to_string(blocks) + " verified=" + (verified ? "1" : "0") +
           " executed=" + (executed ? "1" : "0") + " image=" + Hex(image) + "\n";
}

Transcript ParseTranscript(std::string const& text)
{
    Transcript transcript;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // rfind at position 0 tests for a prefix, and subtracting 1 from sizeof leaves out the
        // mark's terminator.
        if (line.rfind(kReportMark, 0) == 0) {
            transcript.reports.push_back(Bytes(line.substr(sizeof kReportMark - 1)));
            continue;
        }
        // Lines with neither mark are skipped, words with unknown keys are ignored, and a later
        // summary line replaces an earlier one.
        if (line.rfind(kDeviceMark, 0) != 0)
            continue;
        DeviceSummary device;
        std::istringstream words(line.substr(sizeof kDeviceMark - 1));
        std::string word;
        while (words >> word) {
            std::size_t const equals = word.find('=');
            std::string const key = word.substr(0, equals), value = word.substr(equals + 1);
            if (key == "blocks")
                device.blocks = std::stoi(value);
            else if (key == "verified")
                device.verified = value == "1";
            else if (key == "executed")
                device.executed = value == "1";
            else if (key == "image")
                device.image = Bytes(value);
        }
        transcript.device = device;
    }
    return transcript;
}

}  // namespace e2e
