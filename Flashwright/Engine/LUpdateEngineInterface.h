// The update engine as the application sees it.
#pragma once

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Storage/StringT.h"

class LUpdateEngineInterface : public virtual TQ::LRefCountedObject {
public:
    // Results of Initialize and SetFirmwareFile.
    enum : TQ::TQResult {
        READY = 0,
        DEVICE_NOT_FOUND = -1,
        UPDATE_NOT_NEEDED = -2,
        FIRMWARE_FILE_INVALID = -3,   // missing or corrupt
        DRIVER_TOO_OLD = -4,          // never produced by this engine
        NO_COMMAND_LINE_PARAMS = -5,  // never produced by this engine
        HID_LIBRARY_MISSING = -6,     // Windows only
    };

    static TQ::RCPtr<LUpdateEngineInterface> Create();

    // Reads the command line, checks the firmware file, finds the device and asks it whether
    // an update is needed.
    virtual TQ::TQResult Initialize(TQ::StringT<> const& commandLine) = 0;
    virtual bool IsUpdateInProcess() = 0;
    // Uploads the firmware file to the device and tells it to run the new image; reports
    // progress, completion and failure as notifications on the application's default
    // centre. 0, or Result::Fail on every failure.
    virtual TQ::TQResult PerformUpdate() = 0;
    // Each "N/A" while unknown, else "major.minor.build". Always 0.
    virtual TQ::TQResult GetFirmwareVersions(TQ::StringT<>& deviceVersion, TQ::StringT<>& fileVersion) = 0;
    virtual TQ::StringT<> GetDeviceName() = 0;
    // Makes `path` the firmware file and runs the checks of Initialize again.
    virtual TQ::TQResult SetFirmwareFile(TQ::StringT<> const& path) = 0;
    virtual bool IsAllowDowngrade() const = 0;
    virtual TQ::TQResult SetAllowDowngrade(bool allow) = 0;
    // Polls the device: true when the file is newer than the device's software, or downgrade
    // is allowed.
    virtual bool IsUpdateNeeded() = 0;
    // 0 when the device found is ready to take an update.
    virtual TQ::TQResult PrepareDevice() = 0;
};
