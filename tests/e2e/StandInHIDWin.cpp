// "hid.dll" of our own for the end-to-end runs, loaded by name by the program from its folder:
// the three entry points the HID transport takes from it, over the simulated device's named
// pipe. The attributes carry the ids named in the pipe's path; flushing the queue drops the
// reports waiting in the pipe; output reports by control transfer are refused (the transport
// only requires the entry point to exist).
#include <windows.h>

extern "C" {
#include <hidsdi.h>
}

#include <cstdint>

#include "Flashwright/Engine/HID/HIDDevicePathWin.h"
#include "tests/e2e/StandInDeviceWin.h"

extern "C" {

__declspec(dllexport) BOOLEAN NTAPI HidD_GetAttributes(HANDLE, PHIDD_ATTRIBUTES attributes)
{
    if (!attributes || e2e::StandInDevicePipe().empty())
        return FALSE;
    std::uint32_t vendorId = 0, productId = 0;
    GetVidPidFromHIDDevicePath(e2e::StandInDevicePipe(), vendorId, productId);
    attributes->Size = sizeof(HIDD_ATTRIBUTES);
    attributes->VendorID = static_cast<USHORT>(vendorId);
    attributes->ProductID = static_cast<USHORT>(productId);
    attributes->VersionNumber = 0;
    return TRUE;
}

__declspec(dllexport) BOOLEAN NTAPI HidD_SetOutputReport(HANDLE, PVOID, ULONG) { return FALSE; }

__declspec(dllexport) BOOLEAN NTAPI HidD_FlushQueue(HANDLE device)
{
    DWORD waiting = 0;
    while (PeekNamedPipe(device, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
        unsigned char report[64];
        OVERLAPPED overlapped{};
        overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        DWORD read = 0;
        bool const started = ReadFile(device, report, sizeof report, nullptr, &overlapped) || GetLastError() == ERROR_IO_PENDING;
        bool const done = started && GetOverlappedResult(device, &overlapped, &read, TRUE);
        CloseHandle(overlapped.hEvent);
        if (!done)
            return FALSE;
    }
    return TRUE;
}

}  // extern "C"
