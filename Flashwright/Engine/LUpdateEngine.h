// The update engine: evaluates the command line, checks the firmware file, finds the device
// in update mode whose USB ids the file's trailer names, asks it for its model name and
// software version, and decides whether to update.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "Flashwright/Engine/DeviceSpecificInfo/RavikFirmwareFileInfo.h"
#include "Flashwright/Engine/FirmwareFileStream.h"
#include "Flashwright/Engine/FirmwareVersion.h"
#include "Flashwright/Engine/HID/HIDTransport.h"
#include "Flashwright/Engine/HID/rkhid/ASIOCaps.h"
#include "Flashwright/Engine/HID/rkhid/Message.h"
#include "Flashwright/Engine/LUpdateEngineInterface.h"
#include "Flashwright/Engine/WaitClock.h"

class SentFirmwareCheck;

class LUpdateEngine : public LUpdateEngineInterface {
public:
    using DFUDeviceTarget = HIDTransport::DFUDeviceTarget;

    // Handshake results beside the transport's failure codes.
    enum : TQ::TQResult { ACK = 0, NAK = 3, OTHER_REPLY = 5 };

    static TQ::RCPtr<LUpdateEngine> Create(TQ::RCPtr<LWaitClock> const& clock = LWaitClock::CreateRealTime());

    TQ::TQResult Initialize(TQ::StringT<> const& commandLine) override;
    bool IsUpdateInProcess() override { return mUpdateInProgress; }
    TQ::TQResult PerformUpdate() override;
    TQ::TQResult GetFirmwareVersions(TQ::StringT<>& deviceVersion, TQ::StringT<>& fileVersion) override;
    TQ::StringT<> GetDeviceName() override { return mDeviceName; }
    TQ::TQResult SetFirmwareFile(TQ::StringT<> const& path) override;
    bool IsAllowDowngrade() const override { return mAllowDowngrade; }
    TQ::TQResult SetAllowDowngrade(bool allow) override;
    bool IsUpdateNeeded() override;
    TQ::TQResult PrepareDevice() override;

    // The switch test on the command line given to Initialize (see CommandLineHasSwitch).
    bool CommandLineHasSwitch(TQ::StringT<> const& switchName, TQ::StringT<>& value) const;
    // The "-FIRMWARE_UPDATE_VERSION=" value, empty when absent; true when empty.
    bool GetFirmwareUpdateVersionString(TQ::StringT<>& value) const;
    // The file's version: from "-FIRMWARE_UPDATE_VERSION=", else from the file's trailer
    // (whose read failure is returned).
    TQ::TQResult GetFirmwareVersionsFromCommandLine(FirmwareVersion& version) const;
    // Asked by the device search for every HID device: 0 when both ids are the firmware
    // file's, Result::Unexpected when the file's trailer cannot be read, else Result::Fail.
    TQ::TQResult CheckIfVidPidMatchesTargetDevice(std::uint32_t vendorId, std::uint32_t productId) const;

    // The capability poll: 0 and `caps` filled, OTHER_REPLY, or the transport's failure.
    TQ::TQResult RavikGetASIOCaps(rkhid::ASIOCaps* caps);
    TQ::TQResult RavikSendOneway(std::uint8_t const* data, std::uint32_t timeoutMs);
    TQ::TQResult RavikGetOneway(std::uint8_t* buffer, std::uint32_t timeoutMs);
    // ACK, NAK or OTHER_REPLY, or the transport's failure.
    TQ::TQResult RavikSendHandshake(std::uint8_t const* data, std::uint32_t timeoutMs);

    // Up to 10 searches, a second apart; an unreadable firmware file ends them at once.
    bool LocateDevice();

    TQ::TQResult SetHIDDevicePath(DFUDeviceTarget target);
    TQ::TQResult TransferDataToDeviceNoVerify(std::uint8_t const* data, int length);
    TQ::TQResult TransferDataFromDevice(std::uint8_t* buffer, int length, std::uint32_t timeoutMs);

    // One block of the upload: ACK, NAK or OTHER_REPLY for a first or last block, the send's
    // result for a middle block (which gets no reply), or the transport's failure.
    TQ::TQResult RavikSendVersionUpData(int type, rkhid::Message const& message);
    // Posts the fraction `sent` of `total` as NID_FIRMWARE_UPDATE_PROGRESS.
    void SendFirmwareUpdateProgressNotification(unsigned long total, unsigned long sent);
    // Closes the firmware file, clears the in-progress flag, posts NID_FIRMWARE_UPDATE_FAILED.
    void SetFirmwareUpdateFailedState();
    // The open firmware file's length; 0 when none is open.
    long GetFirmwareFileByteCount() const;
    // Up to `count` bytes of the open firmware file: the number read, Result::Fail when none is open.
    long ReadBytesFromFirmwareFile(long count, std::uint8_t* buffer);

private:
    explicit LUpdateEngine(TQ::RCPtr<LWaitClock> const& clock);

    TQ::StringT<> ChooseFirmwarePath() const;
    // Where the firmware file is looked for when the command line names none.
    TQ::StringT<> DefaultFirmwarePath() const;
    // Readies the platform's HID access; false when it is missing.
    bool PrepareHIDAccess();
    // Loads the firmware file's trailer; an unreadable file fails like a missing one.
    TQ::TQResult LoadFirmwareFileInfo(RavikFirmwareFileInfo& info, bool verifyCrc) const;
    // Runs the capability poll into mCapabilities and returns its result.
    TQ::TQResult PollCapabilities();
    // Polls the device and takes its name and version from the poll's record: READY when the
    // file is newer or downgrade is allowed, DEVICE_NOT_FOUND when the poll failed, else
    // UPDATE_NOT_NEEDED.
    TQ::TQResult DecideUpdate();
    // The upload after the opening pause, with the device handle held.
    TQ::TQResult SendFirmware();
    // Up to three selects; an unanswered one is followed by a pause.
    void SelectDevice();
    // Sends every block; false on a transport failure.
    bool SendBlocks(unsigned long total, SentFirmwareCheck& check);
    // Writes why an update failed to the debug trace, so that a user's log tells.
    static void TraceUpdateFailure(std::string const& reason);
    // Ends the upload: file closed, flag cleared, NID_FIRMWARE_UPDATE_COMPLETE posted.
    void SetFirmwareUpdateCompleteState();

    TQ::RCPtr<LWaitClock> mClock;
    TQ::StringT<> mCommandLine;
    TQ::StringT<> mFirmwarePath;
    bool mAllowDowngrade = false;
    bool mDeviceFound = false;
    // Written by the upload thread, read by the user-interface thread.
    std::atomic<bool> mUpdateInProgress{false};
    TQ::StringT<> mDeviceName;
    FirmwareVersion mDeviceVersion{kUnknownVersion};
    rkhid::ASIOCaps mCapabilities{};
    HIDTransport mTransport;
    // The firmware file as last verified by Initialize or SetFirmwareFile.
    RavikFirmwareFileInfo mVerifiedFirmware;
    // Open during an upload only.
    FirmwareFileStream mFirmwareFile;

    static constexpr FirmwareVersion kUnknownVersion{-1, 0, 0};
};
