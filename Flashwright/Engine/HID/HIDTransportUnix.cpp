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

namespace {
constexpr std::size_t kReportSize = 32;
// hidapi takes the report id as the first byte of every write; the device uses id 0.
constexpr std::size_t kWriteSize = kReportSize + 1;
}  // namespace

struct HIDTransport::State {
    std::string devicePath;
    hid_device* device = nullptr;
};

HIDTransport::HIDTransport() : mState(std::make_unique<State>()) {}

HIDTransport::~HIDTransport() { CloseHIDBootloaderDeviceHandle(); }

TQ::TQResult HIDTransport::SetHIDDevicePath(DFUDeviceTarget target, DeviceMatcher const& matches)
{
    if (target != TARGET_BOOTLOADER)
        return TQ::Result::Fail;
    hid_device_info* const devices = hid_enumerate(0, 0);
    if (!devices)
        return TQ::Result::Fail;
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
    return result;
}

bool HIDTransport::OpenHIDBootloaderDeviceHandle()
{
    if (!mState->device && !mState->devicePath.empty())
        mState->device = hid_open_path(mState->devicePath.c_str());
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
    if (received < 0)
        CloseHIDBootloaderDeviceHandle();
    if (received <= 0)
        return TQ::Result::Fail;
    std::memcpy(buffer, report, std::clamp<std::size_t>(length, 0, kReportSize));
    return TQ::Result::OK;
}
