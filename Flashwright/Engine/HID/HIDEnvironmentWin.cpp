/*
 * Lists HID interface paths through SetupAPI. It opens the set of present HID interfaces,
 * enumerates them by index and asks each for its path, first with a size query and then with the
 * real call. It also holds the process's single environment.
 */
#include "Flashwright/Engine/HID/HIDEnvironmentWin.h"

#include <setupapi.h>

#include <memory>

namespace {
// GUID_DEVINTERFACE_HID
GUID const kHIDInterfaceClass = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

std::wstring InterfacePath(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& interfaceData)
{
    DWORD size = 0;
    // This first call only reports the needed buffer size in `size`; its failure is expected.
    SetupDiGetDeviceInterfaceDetailW(set, &interfaceData, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W))
        return {};
    auto storage = std::make_unique<unsigned char[]>(size);  // zeroed
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(storage.get());
    // cbSize must be the fixed record size, not the allocated size, for the call to accept the
    // buffer.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    SP_DEVINFO_DATA info{};
    info.cbSize = sizeof info;
    if (!SetupDiGetDeviceInterfaceDetailW(set, &interfaceData, detail, size, nullptr, &info))
        return {};
    return detail->DevicePath;
}
}  // namespace

std::vector<std::wstring> ListHIDInterfacePaths()
{
    std::vector<std::wstring> paths;
    HDEVINFO const set = SetupDiGetClassDevsW(&kHIDInterfaceClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE)
        return paths;
    SP_DEVICE_INTERFACE_DATA interfaceData{};
    interfaceData.cbSize = sizeof interfaceData;
    // Enumeration ends when SetupDiEnumDeviceInterfaces fails past the last index; an interface
    // whose path cannot be had adds an empty string.
    for (DWORD index = 0; SetupDiEnumDeviceInterfaces(set, nullptr, &kHIDInterfaceClass, index, &interfaceData); ++index)
        paths.push_back(InterfacePath(set, interfaceData));
    SetupDiDestroyDeviceInfoList(set);
    return paths;
}

HIDEnvironment& HIDEnvironment::Current()
{
    static HIDEnvironment environment;
    return environment;
}
