// The transport over SetupAPI, hid.dll and overlapped file I/O on the device's interface path.
// Every report travels as 33 bytes: report id 0, then the 32 message bytes.
#include "Flashwright/Engine/HID/HIDTransport.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Flashwright/Engine/HID/HIDDevicePathWin.h"
#include "Flashwright/Engine/HID/HIDEnvironmentWin.h"

namespace {
constexpr std::size_t kMessageSize = 32;
constexpr DWORD kReportSize = kMessageSize + 1;

// A manual-reset event in a zeroed OVERLAPPED record for one transfer.
class OverlappedTransfer {
public:
    OverlappedTransfer() { mOverlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr); }
    ~OverlappedTransfer()
    {
        if (mOverlapped.hEvent)
            CloseHandle(mOverlapped.hEvent);
    }
    OverlappedTransfer(OverlappedTransfer const&) = delete;
    OverlappedTransfer& operator=(OverlappedTransfer const&) = delete;

    OVERLAPPED* Get() { return &mOverlapped; }

    // Whether an operation started with Get() succeeded within the limit; when not, `error`
    // says why. An operation that ended with an error (a device unplugged mid-transfer) fails
    // too. On a time-out the operation is cancelled and its end awaited, so the system no
    // longer touches the buffer.
    bool Finish(HANDLE handle, BOOL started, unsigned long limitMs, std::string& error)
    {
        if (!started && GetLastError() != ERROR_IO_PENDING) {
            error = TQ::Platform::SystemErrorMessage(GetLastError());
            return false;
        }
        DWORD transferred = 0;
        if (WaitForSingleObject(mOverlapped.hEvent, limitMs) != WAIT_TIMEOUT) {
            if (!GetOverlappedResult(handle, &mOverlapped, &transferred, FALSE)) {
                error = TQ::Platform::SystemErrorMessage(GetLastError());
                return false;
            }
            if (transferred == 0)
                error = "nothing transferred";
            return transferred > 0;
        }
        CancelIo(handle);
        GetOverlappedResult(handle, &mOverlapped, &transferred, TRUE);
        error = "no transfer within " + std::to_string(limitMs) + " ms";
        return false;
    }

private:
    OVERLAPPED mOverlapped{};
};
}  // namespace

struct HIDTransport::State {
    std::wstring devicePath;
    HANDLE device = INVALID_HANDLE_VALUE;
    std::int32_t openCount = 0;
    std::string lastError;
};

HIDTransport::HIDTransport() : mState(std::make_unique<State>()) {}

HIDTransport::~HIDTransport()
{
    if (mState->device != INVALID_HANDLE_VALUE)
        CloseHandle(mState->device);
}

TQ::TQResult HIDTransport::SetHIDDevicePath(DFUDeviceTarget target, DeviceMatcher const& matches)
{
    if (target != TARGET_BOOTLOADER)
        return TQ::Result::Fail;
    TQ::TQResult result = TQ::Result::Fail;
    for (std::wstring const& path : HIDEnvironment::Current().listInterfacePaths()) {
        std::uint32_t vendorId = 0, productId = 0;
        GetVidPidFromHIDDevicePath(path, vendorId, productId);
        result = matches(vendorId, productId);
        if (result == TQ::Result::OK) {
            mState->devicePath = path;
            return result;
        }
    }
    mState->lastError = "no HID device has the firmware file's ids";
    return result;
}

bool HIDTransport::OpenHIDBootloaderDeviceHandle()
{
    if (mState->openCount > 0) {
        ++mState->openCount;
        return true;
    }
    mState->openCount = 0;
    mState->device = CreateFileW(mState->devicePath.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED | FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mState->device == INVALID_HANDLE_VALUE) {
        mState->lastError = TQ::Platform::SystemErrorMessage(GetLastError());
        return false;
    }
    mState->openCount = 1;
    return true;
}

void HIDTransport::CloseHIDBootloaderDeviceHandle()
{
    if (mState->openCount <= 0)
        return;
    if (--mState->openCount == 0) {
        CloseHandle(mState->device);
        mState->device = INVALID_HANDLE_VALUE;
    }
}

// The driver keeps the reports per handle: only a handle held open across transfers (the
// upload's) can hold a late reply.
void HIDTransport::DiscardQueuedReports()
{
    if (mState->openCount > 0)
        HIDEnvironment::Current().flushInputQueue(mState->device);
}

TQ::TQResult HIDTransport::TransferDataToDeviceNoVerify(std::uint8_t const* data, int length)
{
    if (!OpenHIDBootloaderDeviceHandle())
        return TQ::Result::Fail;
    unsigned char report[kReportSize] = {};
    std::memcpy(report + 1, data, std::clamp<std::size_t>(length, 0, kMessageSize));
    OverlappedTransfer transfer;
    BOOL const started = WriteFile(mState->device, report, kReportSize, nullptr, transfer.Get());
    bool const written =
        transfer.Finish(mState->device, started, HIDEnvironment::Current().transferTimeLimitMs, mState->lastError);
    CloseHIDBootloaderDeviceHandle();
    return written ? TQ::Result::OK : TQ::Result::Fail;
}

TQ::TQResult HIDTransport::TransferDataFromDevice(std::uint8_t* buffer, int length, std::uint32_t)
{
    if (!OpenHIDBootloaderDeviceHandle())
        return TQ::Result::Fail;
    unsigned char report[kReportSize] = {};
    OverlappedTransfer transfer;
    BOOL const started = ReadFile(mState->device, report, kReportSize, nullptr, transfer.Get());
    bool const read =
        transfer.Finish(mState->device, started, HIDEnvironment::Current().transferTimeLimitMs, mState->lastError);
    if (read)
        std::memcpy(buffer, report + 1, std::clamp<std::size_t>(length, 0, kMessageSize));
    CloseHIDBootloaderDeviceHandle();
    return read ? TQ::Result::OK : TQ::Result::Fail;
}

std::string const& HIDTransport::LastError() const { return mState->lastError; }
