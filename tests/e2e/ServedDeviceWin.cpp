/*
 * Builds a simulated device from a parsed description, adding its faults and the block after which
 * it goes, and serves it through a pipe server; ServeDevice builds nothing when parsing yields no
 * description.
 */
#include "tests/e2e/ServedDeviceWin.h"

namespace e2e {

namespace {

std::shared_ptr<sim::SimulatedDevice> MakeDevice(DeviceDescription const& description)
{
    auto device = std::make_shared<sim::SimulatedDevice>(description.vendorId, description.productId,
                                                         description.modelName, description.version);
    for (sim::Fault const& fault : description.faults)
        device->AddFault(fault);
    device->SetGoneAfterBlock(description.goneAfterBlock);
    return device;
}

}  // namespace

// `server` is built from `device`, so `device` must stay declared first in the struct; members are
// built in declaration order, and swapping them would hand the server an empty pointer.
ServedDevice::ServedDevice(DeviceDescription const& description) : device(MakeDevice(description)), server(device) {}

std::unique_ptr<ServedDevice> ServeDevice(std::string const& text, std::string& reason)
{
    auto const description = ParseDeviceDescription(text, reason);
    return description ? std::make_unique<ServedDevice>(*description) : nullptr;
}

}  // namespace e2e
