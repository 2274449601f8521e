// A tiny program linked against libhidapi-hidraw like the updater: it lists the HID devices,
// asks the first one for its capabilities and prints what it found and the reply, so a test
// can see that a preloaded stand-in took the library's place.
#include <cstdio>

#include <hidapi.h>

int main()
{
    if (hid_init() != 0)
        return 1;
    hid_device_info* const devices = hid_enumerate(0, 0);
    if (!devices) {
        std::printf("no device\n");
        hid_exit();
        return 0;
    }
    std::printf("device %04x:%04x %s\n", devices->vendor_id, devices->product_id, devices->path);
    hid_device* const device = hid_open_path(devices->path);
    hid_free_enumeration(devices);
    if (!device)
        return 2;
    // Report id 0, then the capability poll: header, host-to-device request, command 0x21.
    unsigned char request[33] = {0x00, 0xFF, 0xF1, 0x21};
    unsigned char reply[32] = {};
    int const written = hid_write(device, request, sizeof request);
    int const read = hid_read_timeout(device, reply, sizeof reply, 1000);
    std::printf("wrote %d read %d:", written, read);
    for (int i = 0; i < read; ++i)
        std::printf(" %02x", reply[i]);
    std::printf("\n");
    hid_close(device);
    hid_exit();
    return 0;
}
