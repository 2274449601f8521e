// The upload: select, the firmware file in 29-byte blocks, end of transmission, execute, with
// progress, completion and failure posted on the application's default notification centre.
#include <cstdio>
#include <string>

#include "Flashwright/Engine/HID/rkhid/HIDTransmission.h"
#include "Flashwright/Engine/HID/rkhid/RequestMessages.h"
#include "Flashwright/Engine/LFirmwareUpdateProgressNotificationData.h"
#include "Flashwright/Engine/LUpdateEngine.h"
#include "Flashwright/Engine/SentFirmwareCheck.h"
#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Defs/Debug/Debug.h"
#include "TQFramework/Defs/Exceptions/TQException.h"

namespace {

// Pause after the device is prepared and before the firmware file is opened.
constexpr std::uint32_t kPauseBeforeUploadMs = 1500;
// The select is tried this many times, and the pause after an unanswered select follows every
// failed try, the third included, so an unanswering device costs up to 3 × (100 + 1500) ms.
constexpr int kSelectAttempts = 3;
constexpr std::uint32_t kPauseAfterUnansweredSelectMs = 1500;
// Reply wait for each select, each first or last block and each end-of-transmission message.
constexpr std::uint32_t kReplyTimeoutMs = 100;
// The execute command alone waits up to 15 s for its reply.
constexpr std::uint32_t kExecuteReplyTimeoutMs = 15000;

// Broadcasts `id` with optional data on the application's default notification centre, the one the
// main screen registers on; without an application it fails the null check instead of posting.
void Post(char const* id, TQ::RCPtr<TQ::LRefCountedObject> const& data = TQ::RCPtr<TQ::LRefCountedObject>::Null)
{
    TQ::LFrameworkApp* const app = TQ::GetTheApp();
    TQ_CHECK_NULL(app, "application");
    app->GetDefaultNotificationCenter()->PostForBroadcast(id, data);
}

// The device handle stays open from the select to the end of the upload (the Windows
// transport counts its opens; a transfer then reuses the handle instead of opening the path).
class DeviceHandleHold {
public:
    // mOpen records whether the open succeeded, so the destructor closes only a handle this object
    // opened; copying is deleted so one open is never closed twice.
    explicit DeviceHandleHold(HIDTransport& transport) : mTransport(transport), mOpen(transport.OpenHIDBootloaderDeviceHandle()) {}
    ~DeviceHandleHold()
    {
        if (mOpen)
            mTransport.CloseHIDBootloaderDeviceHandle();
    }
    DeviceHandleHold(DeviceHandleHold const&) = delete;
    DeviceHandleHold& operator=(DeviceHandleHold const&) = delete;

private:
    HIDTransport& mTransport;
    bool mOpen;
};

}  // namespace

// Every failure path posts the failed notification before returning Fail.
TQ::TQResult LUpdateEngine::PerformUpdate()
{
    if (TQ::Result::Failed(PrepareDevice())) {
        SetFirmwareUpdateFailedState();
        return TQ::Result::Fail;
    }
    mClock->Sleep(kPauseBeforeUploadMs);
    mUpdateInProgress = true;
    std::string error;
    if (!mFirmwareFile.Open(mFirmwarePath, error)) {
        std::printf("Error opening file unexist.ent: %s\n", error.c_str());
        std::fflush(stdout);
        SetFirmwareUpdateFailedState();
        return TQ::Result::Fail;
    }
    // Made only after the file has opened, so a file error never opens the device; it closes the
    // handle on return, after SendFirmware has posted the outcome.
    DeviceHandleHold const hold(mTransport);
    return SendFirmware();
}

TQ::TQResult LUpdateEngine::SendFirmware()
{
    long const total = GetFirmwareFileByteCount();
    // The select is sent before the size test, so even a refused file is preceded by a select.
    SelectDevice();
    // A file of at most one block is refused. With one block, index 0 is both first and last, and
    // SendBlocks would label it FIRST_BLOCK, so no LAST_BLOCK would go out. Example: 29 bytes
    // fails, 30 bytes gives two blocks.
    if (total <= rkhid::HIDTransmission::getVersionUpDataSize()) {
        SetFirmwareUpdateFailedState();
        return TQ::Result::Fail;
    }
    SentFirmwareCheck check(mVerifiedFirmware);
    if (!SendBlocks(static_cast<unsigned long>(total), check)) {
        SetFirmwareUpdateFailedState();
        return TQ::Result::Fail;
    }
    // Results of both end-of-transmission sends are ignored.
    rkhid::EndOfTransmissionMessage const end;
    RavikSendOneway(end.getDataPointer(), kReplyTimeoutMs);
    // With sent 0 and total above 0 this posts 0.0, so the bar drops back to empty after the
    // blocks.
    SendFirmwareUpdateProgressNotification(static_cast<unsigned long>(total), 0);
    // Bytes that are not the verified file are never executed.
    if (!check.Matches()) {
        TraceUpdateFailure("the firmware file changed after it was checked");
        SetFirmwareUpdateFailedState();
        return TQ::Result::Fail;
    }
    rkhid::VerUpExecMessage const execute;
    TQ::TQResult const executed = RavikSendHandshake(execute.getDataPointer(), kExecuteReplyTimeoutMs);
    // Only ACK counts; NAK, another reply and a transport error each give their own trace reason.
    if (executed != ACK) {
        TraceUpdateFailure(executed == NAK           ? std::string("the device refused the execute command")
                           : executed == OTHER_REPLY ? std::string("the device answered the execute command with another message")
                                                     : "execute command: " + mTransport.LastError());
        SetFirmwareUpdateFailedState();
        return TQ::Result::Fail;
    }
    RavikSendOneway(end.getDataPointer(), kReplyTimeoutMs);
    SetFirmwareUpdateCompleteState();
    return TQ::Result::OK;
}

// The upload goes on when no select is acknowledged.
void LUpdateEngine::SelectDevice()
{
    // Each try builds a fresh select message.
    for (int attempt = 0; attempt < kSelectAttempts; ++attempt) {
        rkhid::VerUpSelectMessage const select;
        if (RavikSendHandshake(select.getDataPointer(), kReplyTimeoutMs) == ACK)
            return;
        mClock->Sleep(kPauseAfterUnansweredSelectMs);
    }
}

// A NAK or another reply to the first or last block does not stop the upload; only a
// transport failure does.
bool LUpdateEngine::SendBlocks(unsigned long total, SentFirmwareCheck& check)
{
    long const blockSize = rkhid::HIDTransmission::getVersionUpDataSize();
    // Rounds up. Example: 100 bytes at 29 per block gives (100 + 28) / 29 = 4 blocks of 29, 29, 29
    // and 13.
    unsigned long const blocks = (total + blockSize - 1) / blockSize;
    SendFirmwareUpdateProgressNotification(total, 0);
    unsigned long sent = 0;
    for (unsigned long index = 0; index < blocks; ++index) {
        // Zeroed each time, so a short last block carries zeros after its data bytes.
        std::uint8_t buffer[rkhid::Message::kReportSize] = {};
        long const count = ReadBytesFromFirmwareFile(blockSize, buffer);
        int const type = index == 0            ? rkhid::VersionUpDataMessage::FIRST_BLOCK
                         : index == blocks - 1 ? rkhid::VersionUpDataMessage::LAST_BLOCK
                                               : rkhid::VersionUpDataMessage::MIDDLE_BLOCK;
        rkhid::VersionUpDataMessage const message(type, buffer, static_cast<int>(count));
        // The check and the sent count take the block before it is sent, so a block whose send
        // fails is already counted.
        check.Feed(buffer, count);
        sent += static_cast<unsigned long>(count);
        if (TQ::Result::Failed(RavikSendVersionUpData(type, message))) {
            TraceUpdateFailure("block " + std::to_string(index + 1) + " of " + std::to_string(blocks) + ": " +
                               mTransport.LastError());
            return false;
        }
        SendFirmwareUpdateProgressNotification(total, sent);
    }
    return true;
}

TQ::TQResult LUpdateEngine::RavikSendVersionUpData(int type, rkhid::Message const& message)
{
    // Middle blocks are sent one way; first and last blocks wait for a handshake reply.
    if (type == rkhid::VersionUpDataMessage::MIDDLE_BLOCK)
        return RavikSendOneway(message.getDataPointer(), kReplyTimeoutMs);
    return RavikSendHandshake(message.getDataPointer(), kReplyTimeoutMs);
}

void LUpdateEngine::SendFirmwareUpdateProgressNotification(unsigned long total, unsigned long sent)
{
    // A fraction from 0 to 1. Example: total 290, sent 58 gives 58 × 100 / 290 × 0.01 = 0.2. Sent
    // at or above total, and a total of 0, both give 1.0.
    double const value = total > sent ? static_cast<double>(sent) * 100.0 / static_cast<double>(total) * 0.01 : 1.0;
    Post(NID_FIRMWARE_UPDATE_PROGRESS, LFirmwareUpdateProgressNotificationData::Create(value, 0, false, true));
}

void LUpdateEngine::TraceUpdateFailure(std::string const& reason)
{
    TQ::gDebugTracer.Narrow() << "Firmware update failed: " << reason << std::endl;
}

void LUpdateEngine::SetFirmwareUpdateFailedState()
{
    // Both end states clear the in-progress flag before posting, so a listener sees the update as
    // finished.
    mFirmwareFile.Close();
    mUpdateInProgress = false;
    Post(NID_FIRMWARE_UPDATE_FAILED);
}

void LUpdateEngine::SetFirmwareUpdateCompleteState()
{
    mUpdateInProgress = false;
    mFirmwareFile.Close();
    Post(NID_FIRMWARE_UPDATE_COMPLETE);
}

long LUpdateEngine::GetFirmwareFileByteCount() const { return mFirmwareFile.ByteCount(); }

long LUpdateEngine::ReadBytesFromFirmwareFile(long count, std::uint8_t* buffer)
{
    return mFirmwareFile.Read(count, buffer);
}
