// "setupapi.dll" of our own, loaded in the program's place of the system's (beside the program,
// chosen through WINEDLLOVERRIDES): the HID interface list holds one path, the simulated
// device's named pipe given in $E2E_DEVICE_PIPE (its name carries the device's "VID_" and
// "PID_"), or nothing when the variable is unset. Implements the four calls the HID transport
// makes to list the interfaces, and nothing else.
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>

#define _SETUPAPI_
#include <setupapi.h>

#include "tests/e2e/StandInDeviceWin.h"

namespace {
// The one device information set this library hands out.
int gDeviceSet;
}  // namespace

extern "C" {

__declspec(dllexport) HDEVINFO WINAPI SetupDiGetClassDevsW(GUID const*, PCWSTR, HWND, DWORD)
{
    return reinterpret_cast<HDEVINFO>(&gDeviceSet);
}

__declspec(dllexport) WINBOOL WINAPI SetupDiEnumDeviceInterfaces(HDEVINFO, PSP_DEVINFO_DATA, GUID const* interfaceClass,
                                                                 DWORD index, PSP_DEVICE_INTERFACE_DATA data)
{
    if (index != 0 || e2e::StandInDevicePipe().empty() || !data) {
        SetLastError(ERROR_NO_MORE_ITEMS);
        return FALSE;
    }
    data->InterfaceClassGuid = interfaceClass ? *interfaceClass : GUID{};
    data->Flags = SPINT_ACTIVE;
    data->Reserved = 0;
    return TRUE;
}

__declspec(dllexport) WINBOOL WINAPI SetupDiGetDeviceInterfaceDetailW(HDEVINFO, PSP_DEVICE_INTERFACE_DATA,
                                                                      PSP_DEVICE_INTERFACE_DETAIL_DATA_W detail, DWORD size,
                                                                      PDWORD requiredSize, PSP_DEVINFO_DATA)
{
    std::wstring const path = e2e::StandInDevicePipe();
    DWORD const needed = static_cast<DWORD>(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath) +
                                            (path.size() + 1) * sizeof(wchar_t));
    if (requiredSize)
        *requiredSize = needed;
    if (!detail || size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(detail->DevicePath, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
    return TRUE;
}

__declspec(dllexport) WINBOOL WINAPI SetupDiDestroyDeviceInfoList(HDEVINFO) { return TRUE; }

}  // extern "C"
