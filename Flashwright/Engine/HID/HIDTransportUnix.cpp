// The transport over hidapi's hidraw backend.
//
// hidraw queues input reports per open descriptor and drops those that arrive while none is
// open, so the device stays open from its first transfer until the next search or a failed
// transfer, instead of being opened and closed around every report: a reply that came
// between the write's close and the read's open would otherwise be lost.
#include "Flashwright/Engine/HID/HIDTransport.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <hidapi.h>

#include "TQFramework/Utilities/Storage/StringT.h"
#include "TQFramework/Utilities/Storage/UTF16Surrogates.h"

namespace {
constexpr std::size_t kReportSize = 32;
// hidapi takes the report id as the first byte of every write; the device uses id 0.
constexpr std::size_t kWriteSize = kReportSize + 1;

// hidapi's error text for `device`, or of the last call that had none (a search or an open).
std::string ErrorText(hid_device* device)
{
    wchar_t const* text = hid_error(device);
    std::basic_string<unsigned short> utf16;
    for (; text && *text; ++text) {
        auto const codePoint = static_cast<std::uint32_t>(*text);
        if (codePoint < TQ::UTF::kFirstSupplementary) {
            utf16.push_back(static_cast<unsigned short>(codePoint));
        } else {
            utf16.push_back(TQ::UTF::HighSurrogateOf(codePoint));
            utf16.push_back(TQ::UTF::LowSurrogateOf(codePoint));
        }
    }
    return TQ::StringT<>(utf16.c_str()).Narrow();
}
}  // namespace

struct HIDTransport::State {
    std::string devicePath;
    hid_device* device = nullptr;
    std::string lastError;
};

HIDTransport::HIDTransport() : mState(std::make_unique<State>()) {}

HIDTransport::~HIDTransport() { CloseHIDBootloaderDeviceHandle(); }

TQ::TQResult HIDTransport::SetHIDDevicePath(DFUDeviceTarget target, DeviceMatcher const& matches)
{
    if (target != TARGET_BOOTLOADER)
        return TQ::Result::Fail;
    hid_device_info* const devices = hid_enumerate(0, 0);
    if (!devices) {
        mState->lastError = ErrorText(nullptr);
        return TQ::Result::Fail;
    }
    TQ::TQResult result = TQ::Result::Fail;
    for (hid_device_info const* info = devices; info; info = info->next) {
        result = matches(info->vendor_id, info->product_id);
        if (result == TQ::Result::OK) {
            CloseHIDBootloaderDeviceHandle();
            mState->devicePath = info->path;
            break;
        }
    }
    hid_free_enumeration(devices);
    if (result != TQ::Result::OK)
        mState->lastError = "no HID device has the firmware file's ids";
    return result;
}

bool HIDTransport::OpenHIDBootloaderDeviceHandle()
{
    if (mState->device)
        return true;
    if (mState->devicePath.empty()) {
        mState->lastError = "no device has been found";
        return false;
    }
    mState->device = hid_open_path(mState->devicePath.c_str());
    if (!mState->device)
        mState->lastError = ErrorText(nullptr);
    return mState->device != nullptr;
}

void HIDTransport::CloseHIDBootloaderDeviceHandle()
{
    if (mState->device)
        hid_close(mState->device);
    mState->device = nullptr;
}

void HIDTransport::DiscardQueuedReports()
{
    if (!mState->device)
        return;
    unsigned char report[kReportSize];
    while (hid_read_timeout(mState->device, report, kReportSize, 0) > 0) {
    }
}

TQ::TQResult HIDTransport::TransferDataToDeviceNoVerify(std::uint8_t const* data, int length)
{
    if (!OpenHIDBootloaderDeviceHandle())
        return TQ::Result::Fail;
    unsigned char report[kWriteSize] = {};
    std::memcpy(report + 1, data, std::clamp<std::size_t>(length, 0, kReportSize));
    if (hid_write(mState->device, report, kWriteSize) < 0) {
        mState->lastError = ErrorText(mState->device);
        CloseHIDBootloaderDeviceHandle();
        return TQ::Result::Fail;
    }
    return TQ::Result::OK;
}

TQ::TQResult HIDTransport::TransferDataFromDevice(std::uint8_t* buffer, int length, std::uint32_t timeoutMs)
{
    if (!OpenHIDBootloaderDeviceHandle())
        return TQ::Result::Fail;
    unsigned char report[kReportSize] = {};
    int const received = hid_read_timeout(mState->device, report, kReportSize, static_cast<int>(timeoutMs));
    if (received < 0) {
        mState->lastError = ErrorText(mState->device);
        CloseHIDBootloaderDeviceHandle();
    } else if (received == 0) {
        mState->lastError = "no report within " + std::to_string(timeoutMs) + " ms";
    }
    if (received <= 0)
        return TQ::Result::Fail;
    std::memcpy(buffer, report, std::clamp<std::size_t>(length, 0, kReportSize));
    return TQ::Result::OK;
}

std::string const& HIDTransport::LastError() const { return mState->lastError; }
