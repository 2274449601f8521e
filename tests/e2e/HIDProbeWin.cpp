// A tiny program that reaches its device the way the updater does, through the HID transport
// (SetupAPI's interface list, hid.dll loaded by name, overlapped file I/O): it prints the ids of
// the device found and the reply to a capability poll, so a run can see that the stand-in
// libraries beside it led it to the simulated device.
#include <cstdio>

#include "Flashwright/Engine/HID/HIDLibraryWin.h"
#include "Flashwright/Engine/HID/HIDTransport.h"

int main()
{
    if (LoadHIDLibrary() != TQ::Result::OK) {
        std::printf("no hid.dll\n");
        return 1;
    }
    HIDTransport transport;
    TQ::TQResult const found = transport.SetHIDDevicePath(HIDTransport::TARGET_BOOTLOADER, [](std::uint32_t vid, std::uint32_t pid) {
        std::printf("device %04x:%04x\n", static_cast<unsigned>(vid), static_cast<unsigned>(pid));
        return TQ::Result::OK;
    });
    if (found != TQ::Result::OK) {
        std::printf("no device\n");
        return 0;
    }
    std::uint8_t const request[32] = {0xFF, 0xF1, 0x21};
    std::uint8_t reply[32] = {};
    bool const written = transport.TransferDataToDeviceNoVerify(request, sizeof request) == TQ::Result::OK;
    bool const read = transport.TransferDataFromDevice(reply, sizeof reply, 1000) == TQ::Result::OK;
    std::printf("wrote %d read %d:", written, read);
    for (int i = 0; read && i < 32; ++i)
        std::printf(" %02x", reply[i]);
    std::printf("\n");
    return 0;
}
