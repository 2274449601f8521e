/*
 * Runs the engine's checks before an update. Initialize picks the firmware path from the command
 * line, verifies the file with its CRC, and searches for a bootloader-mode HID device whose vendor
 * and product ids match the file's trailer. It then polls the device's capabilities and compares
 * the device's version with the file's, which comes from the command line or the trailer. Requests
 * and replies are single 32-byte reports.
 */
#include "Flashwright/Engine/LUpdateEngine.h"

#include "Flashwright/Engine/CommandLineSwitch.h"
#include "Flashwright/Engine/HID/rkhid/DataFormat.h"
#include "Flashwright/Engine/HID/rkhid/ReceivedData.h"
#include "Flashwright/Engine/HID/rkhid/RequestMessages.h"
#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Defs/Debug/Debug.h"
#include "TQFramework/Defs/Exceptions/TQException.h"

namespace {

using String = TQ::StringT<>;

constexpr int kDeviceSearchAttempts = 10;
constexpr std::uint32_t kDeviceSearchPauseMs = 1000;
constexpr std::uint32_t kCapabilityRequestTimeoutMs = 100;
constexpr std::uint32_t kCapabilityReplyTimeoutMs = 1000;
constexpr int kReportSize = 32;

String const kSwitchAbsolutePath("-ABSOLUTE_FIRMWARE_FILE_PATH=");
String const kSwitchImageName("-FIRMWARE_IMAGE_NAME=");
String const kSwitchUpdateVersion("-FIRMWARE_UPDATE_VERSION=");
String const kSwitchAlwaysUpdate("-ALWAYS_UPDATE");
String const kNotAvailable("N/A");

}  // namespace

// Builds the engine with its default real-time clock and hands it out as the interface type.
TQ::RCPtr<LUpdateEngineInterface> LUpdateEngineInterface::Create()
{
    return TQ::RCPtr<LUpdateEngineInterface>(LUpdateEngine::Create().Get());
}

TQ::RCPtr<LUpdateEngine> LUpdateEngine::Create(TQ::RCPtr<LWaitClock> const& clock)
{
    return TQ::RCPtr<LUpdateEngine>(new LUpdateEngine(clock));
}

LUpdateEngine::LUpdateEngine(TQ::RCPtr<LWaitClock> const& clock) : mClock(clock) {}

TQ::TQResult LUpdateEngine::Initialize(String const& commandLine)
{
    // The command line is stored first because every switch lookup reads mCommandLine. The
    // downgrade switch is read before DecideUpdate, which returns READY at once when it is set.
    mCommandLine = commandLine;
    mFirmwarePath = ChooseFirmwarePath();
    if (!PrepareHIDAccess())
        return HID_LIBRARY_MISSING;
    String ignored;
    mAllowDowngrade = CommandLineHasSwitch(kSwitchAlwaysUpdate, ignored);
    // The file is checked before the search because the search matches each device against this
    // file's ids.
    if (LoadFirmwareFileInfo(mVerifiedFirmware, true) != TQ::Result::OK)
        return FIRMWARE_FILE_INVALID;
    if (!LocateDevice())
        return DEVICE_NOT_FOUND;
    return DecideUpdate();
}

String LUpdateEngine::ChooseFirmwarePath() const
{
    String value;
    // An absolute path wins over an image name, which is taken relative to the application's
    // directory. With neither switch the default path is used.
    if (CommandLineHasSwitch(kSwitchAbsolutePath, value))
        return value;
    if (CommandLineHasSwitch(kSwitchImageName, value)) {
        TQ::LFrameworkApp const* const app = TQ::GetTheApp();
        TQ_CHECK_NULL(app, "application");
        return app->GetApplicationPath() + String(TQ::Platform::kPathSeparator) + value;
    }
    return DefaultFirmwarePath();
}

TQ::TQResult LUpdateEngine::LoadFirmwareFileInfo(RavikFirmwareFileInfo& info, bool verifyCrc) const
{
    try {
        return info.LoadFromFile(mFirmwarePath, verifyCrc);
    } catch (TQ::ExceptionBase const&) {
        return TQ::Result::Unexpected;
    }
}

TQ::TQResult LUpdateEngine::SetFirmwareFile(String const& path)
{
    mFirmwarePath = path;
    // Version and name are reset so that GetFirmwareVersions reports N/A if the new file fails its
    // check. A valid file supplies the name until DecideUpdate replaces it with the device's.
    mDeviceVersion = kUnknownVersion;
    mDeviceName.Clear();
    if (LoadFirmwareFileInfo(mVerifiedFirmware, true) != TQ::Result::OK)
        return FIRMWARE_FILE_INVALID;
    mDeviceName = mVerifiedFirmware.GetModelName();
    if (!LocateDevice())
        return DEVICE_NOT_FOUND;
    return DecideUpdate();
}

TQ::TQResult LUpdateEngine::GetFirmwareVersions(String& deviceVersion, String& fileVersion)
{
    deviceVersion = kNotAvailable;
    fileVersion = kNotAvailable;
    FirmwareVersion file;
    if (GetFirmwareVersionsFromCommandLine(file) == TQ::Result::OK)
        fileVersion = file.ToString();
    // Only the major part is compared, since the unknown version is marked by major -1.
    if (mDeviceVersion.major != kUnknownVersion.major)
        deviceVersion = mDeviceVersion.ToString();
    return TQ::Result::OK;
}

TQ::TQResult LUpdateEngine::SetAllowDowngrade(bool allow)
{
    mAllowDowngrade = allow;
    return TQ::Result::OK;
}

bool LUpdateEngine::IsUpdateNeeded()
{
    return DecideUpdate() == READY;
}

// A device that did not tell its version is not known to be up to date: unless downgrade is
// allowed, the user is asked to check it rather than told that it has the latest firmware.
TQ::TQResult LUpdateEngine::DecideUpdate()
{
    TQ::TQResult const poll = PollCapabilities();
    // Name and version are taken from mCapabilities whatever the poll returned, and before the
    // downgrade switch can end the decision early.
    mDeviceName = String(mCapabilities.modelName);
    mDeviceVersion = FirmwareVersion::FromPacked(mCapabilities.softwareVersion);
    if (mAllowDowngrade)
        return READY;
    if (poll != TQ::Result::OK)
        return DEVICE_NOT_FOUND;
    FirmwareVersion file;
    // Without a file version from either the command line or the trailer, the device is treated as
    // up to date.
    if (GetFirmwareVersionsFromCommandLine(file) != TQ::Result::OK)
        return UPDATE_NOT_NEEDED;
    return file.IsNewerThan(mDeviceVersion) ? READY : UPDATE_NOT_NEEDED;
}

// The search reports only a device already in update mode, so there is nothing to switch.
TQ::TQResult LUpdateEngine::PrepareDevice() { return mDeviceFound ? TQ::Result::OK : TQ::Result::Fail; }

bool LUpdateEngine::CommandLineHasSwitch(String const& switchName, String& value) const
{
    return ::CommandLineHasSwitch(mCommandLine, switchName, value);
}

bool LUpdateEngine::GetFirmwareUpdateVersionString(String& value) const
{
    CommandLineHasSwitch(kSwitchUpdateVersion, value);
    // True when the switch is absent or empty, so callers read false as a version being present.
    return value.IsEmpty();
}

TQ::TQResult LUpdateEngine::GetFirmwareVersionsFromCommandLine(FirmwareVersion& version) const
{
    String text;
    // The switch overrides the trailer. The trailer is loaded, without its CRC check, only when
    // the switch gives no version.
    if (!GetFirmwareUpdateVersionString(text)) {
        version = FirmwareVersion::Parse(text);
        return TQ::Result::OK;
    }
    RavikFirmwareFileInfo info;
    TQ::TQResult const loaded = LoadFirmwareFileInfo(info, false);
    if (loaded != TQ::Result::OK)
        return loaded;
    version = FirmwareVersion::FromPacked(info.GetFirmwareVersion());
    return TQ::Result::OK;
}

TQ::TQResult LUpdateEngine::CheckIfVidPidMatchesTargetDevice(std::uint32_t vendorId, std::uint32_t productId) const
{
    RavikFirmwareFileInfo info;
    if (LoadFirmwareFileInfo(info, false) != TQ::Result::OK)
        return TQ::Result::Unexpected;
    return vendorId == info.GetVendorID() && productId == info.GetProductID() ? TQ::Result::OK : TQ::Result::Fail;
}

bool LUpdateEngine::LocateDevice()
{
    // Only Unexpected stops the search early. With no device present it makes 10 attempts and
    // sleeps 1000 ms after each, about 10 seconds in all.
    for (int attempt = 0; attempt < kDeviceSearchAttempts; ++attempt) {
        TQ::TQResult const found = SetHIDDevicePath(HIDTransport::TARGET_BOOTLOADER);
        if (found == TQ::Result::OK) {
            mDeviceFound = true;
            return true;
        }
        if (found == TQ::Result::Unexpected)
            return false;
        mClock->Sleep(kDeviceSearchPauseMs);
    }
    return false;
}

TQ::TQResult LUpdateEngine::RavikGetASIOCaps(rkhid::ASIOCaps* caps)
{
    rkhid::PollASIOCapsMessage const request;
    // Reports still queued from earlier exchanges are discarded so that one of them is not read as
    // this reply.
    mTransport.DiscardQueuedReports();
    TQ::TQResult result = RavikSendOneway(request.getDataPointer(), kCapabilityRequestTimeoutMs);
    std::uint8_t reply[kReportSize] = {};
    if (TQ::Result::Succeeded(result))
        result = RavikGetOneway(reply, kCapabilityReplyTimeoutMs);
    if (TQ::Result::Failed(result)) {
        TQ::gDebugTracer.Narrow() << "Capability poll failed: " << mTransport.LastError() << std::endl;
        return result;
    }
    // A successful exchange with some other reply leaves caps untouched.
    if (!rkhid::DataFormat::isAsioCaps(reply))
        return OTHER_REPLY;
    rkhid::ReceivedASIOCaps(reply).getASIOCaps(caps);
    return TQ::Result::OK;
}

TQ::TQResult LUpdateEngine::RavikSendOneway(std::uint8_t const* data, std::uint32_t)
{
    return TransferDataToDeviceNoVerify(data, kReportSize);
}

TQ::TQResult LUpdateEngine::RavikGetOneway(std::uint8_t* buffer, std::uint32_t timeoutMs)
{
    return TransferDataFromDevice(buffer, kReportSize, timeoutMs);
}

TQ::TQResult LUpdateEngine::RavikSendHandshake(std::uint8_t const* data, std::uint32_t timeoutMs)
{
    mTransport.DiscardQueuedReports();
    TQ::TQResult result = RavikSendOneway(data, timeoutMs);
    if (TQ::Result::Failed(result))
        return result;
    std::uint8_t reply[kReportSize] = {};
    result = RavikGetOneway(reply, timeoutMs);
    if (TQ::Result::Failed(result))
        return result;
    // ACK is tested before NAK. A reply matching neither, a capabilities reply included, is
    // OTHER_REPLY.
    if (rkhid::DataFormat::isAck(reply))
        return ACK;
    return rkhid::DataFormat::isNak(reply) ? NAK : OTHER_REPLY;
}

TQ::TQResult LUpdateEngine::SetHIDDevicePath(DFUDeviceTarget target)
{
    return mTransport.SetHIDDevicePath(target, [this](std::uint32_t vendorId, std::uint32_t productId) {
        return CheckIfVidPidMatchesTargetDevice(vendorId, productId);
    });
}

TQ::TQResult LUpdateEngine::TransferDataToDeviceNoVerify(std::uint8_t const* data, int length)
{
    return mTransport.TransferDataToDeviceNoVerify(data, length);
}

TQ::TQResult LUpdateEngine::TransferDataFromDevice(std::uint8_t* buffer, int length, std::uint32_t timeoutMs)
{
    return mTransport.TransferDataFromDevice(buffer, length, timeoutMs);
}
