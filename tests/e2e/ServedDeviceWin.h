// A described simulated device served on its named pipe, for the Windows end-to-end runs: the
// device program serves one for a script, the test programs serve one in their own process.
#pragma once

#include <memory>
#include <string>

#include "tests/e2e/PreloadedDevice.h"
#include "tests/support/PipeDeviceServerWin.h"

namespace e2e {

struct ServedDevice {
    explicit ServedDevice(DeviceDescription const& description);

    std::shared_ptr<sim::SimulatedDevice> device;
    sim::PipeDeviceServer server;
};

// The device `text` describes, served; nothing for an empty text or, with `reason` set, a
// malformed one.
std::unique_ptr<ServedDevice> ServeDevice(std::string const& text, std::string& reason);

}  // namespace e2e
