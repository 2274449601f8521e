// What the Windows transport takes from the system: hid.dll, the list of present HID
// interface paths, the flush of a handle's queued input reports and the longest wait for
// one report. The program uses the system's; the
// tests put a simulated device among the listed paths and shorten the wait.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Flashwright/Engine/HID/HIDLibraryWin.h"

// The interface paths of the present HID devices, in SetupAPI's order; empty when the system
// lists none or the list cannot be had.
std::vector<std::wstring> ListHIDInterfacePaths();

struct HIDEnvironment {
    static constexpr unsigned long kTransferTimeLimitMs = 5000;

    HIDLibrary hidLibrary{"hid.dll"};
    std::function<std::vector<std::wstring>()> listInterfacePaths = ListHIDInterfacePaths;
    unsigned long transferTimeLimitMs = kTransferTimeLimitMs;
    // Drops the input reports the driver holds for `device` (hid.dll's HidD_FlushQueue).
    std::function<void(HANDLE device)> flushInputQueue = [](HANDLE device) { Current().hidLibrary.FlushQueue(device); };

    static HIDEnvironment& Current();
};
