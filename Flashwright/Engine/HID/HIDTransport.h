// The engine's way to its device: finds the HID device in update mode whose USB ids the
// firmware file names, and carries one 32-byte report at a time to and from it.
// One thread at a time uses a transport; it takes no locks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "TQFramework/Defs/Types/TQResult.h"

class HIDTransport {
public:
    enum DFUDeviceTarget { TARGET_NORMAL_MODE = 0, TARGET_BOOTLOADER = 1 };

    // Answers 0 when the ids are those of the target device, Result::Unexpected when the
    // firmware file cannot be read (which ends the search), another failure otherwise.
    using DeviceMatcher = std::function<TQ::TQResult(std::uint32_t vendorId, std::uint32_t productId)>;

    HIDTransport();
    ~HIDTransport();
    HIDTransport(HIDTransport const&) = delete;
    HIDTransport& operator=(HIDTransport const&) = delete;

    // Searches the present HID devices and remembers the first that matches. Only the device
    // in update mode is searched for. 0 when found, else the matcher's answer for the last
    // device examined, or Result::Fail.
    TQ::TQResult SetHIDDevicePath(DFUDeviceTarget target, DeviceMatcher const& matches);

    bool OpenHIDBootloaderDeviceHandle();
    void CloseHIDBootloaderDeviceHandle();

    // Drops the input reports queued on the open device, so that a reply arriving after its
    // wait is never taken for the reply to a later message. Called before each write that
    // expects a reply; nothing to do while the device is closed.
    void DiscardQueuedReports();

    // One output report of `length` (at most 32) bytes; 0 or Result::Fail.
    TQ::TQResult TransferDataToDeviceNoVerify(std::uint8_t const* data, int length);
    // One input report; its first `length` (at most 32) bytes go to `buffer`. 0, or
    // Result::Fail when no report came within the time-out (which the Windows transport
    // replaces by its own fixed limit).
    TQ::TQResult TransferDataFromDevice(std::uint8_t* buffer, int length, std::uint32_t timeoutMs);

    // Why the last failed search, open or transfer failed, in the system's words where it gave
    // any (hidapi's error text, or the system's message for the Windows error code); kept until
    // the next failure.
    std::string const& LastError() const;

private:
    struct State;
    std::unique_ptr<State> mState;
};
