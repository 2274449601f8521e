// hid.dll, loaded by name at run time, and the entry points the transport needs of it.
#pragma once

#include <windows.h>

#include <string>

extern "C" {
#include <hidsdi.h>
}

#include "TQFramework/Defs/Types/TQResult.h"

class HIDLibrary {
public:
    using GetAttributesFunction = BOOLEAN(__stdcall*)(HANDLE, PHIDD_ATTRIBUTES);
    using FlushQueueFunction = BOOLEAN(__stdcall*)(HANDLE);

    // Load's result when the library lacks an entry point.
    static constexpr TQ::TQResult kEntryPointMissing = -1;

    explicit HIDLibrary(std::string name) : mName(std::move(name)) {}

    // 0 when both entry points are (or already were) resolved; Result::Fail when the library
    // cannot be loaded; kEntryPointMissing. The library stays loaded.
    TQ::TQResult Load();

    // Null until Load succeeded.
    GetAttributesFunction GetAttributes() const { return mGetAttributes; }
    // Drops the input reports queued for `device`; nothing when hid.dll has no HidD_FlushQueue.
    void FlushQueue(HANDLE device) const
    {
        if (mFlushQueue)
            mFlushQueue(device);
    }

private:
    std::string mName;
    GetAttributesFunction mGetAttributes = nullptr;
    FARPROC mSetOutputReport = nullptr;  // only required to be present
    FlushQueueFunction mFlushQueue = nullptr;
};

// Loads the process's hid.dll (the one named by the current HID environment).
TQ::TQResult LoadHIDLibrary();
