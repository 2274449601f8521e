// A stand-in for libhidapi-hidraw: the same hid_* functions, backed by simulated devices, so
// the Linux transport's own code runs in the tests. Linked into test programs in place of the
// real library. The functions below set it up and show what the transport did.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/SimulatedDevice.h"

namespace fakehid {

struct Write {
    std::string path;
    std::vector<std::uint8_t> bytes;  // as handed to hid_write, report id included
};

// Forgets every device and record.
void Reset();
// A HID device at `path` with the simulated device's USB ids, listed in the order added.
void AddDevice(std::string const& path, std::shared_ptr<sim::SimulatedDevice> const& device);

// Lets time pass for the devices: every reply on its way comes that much closer.
void Elapse(unsigned milliseconds);

// Each write then takes one frame of this length, as on a USB bus: it goes in the first free
// frame from the one it arrives in and returns when that frame ends. Zero (the default): no time.
void SetFrameTime(std::chrono::microseconds frame);

// Called with every write as it is recorded, under the fake's lock (so in the order written);
// an empty function stops it.
void SetWriteObserver(std::function<void(Write const&)> observer);

std::vector<Write> Writes();
std::vector<int> ReadTimeouts();  // the milliseconds of every hid_read_timeout call
int OpenHandles();
int EnumerateCalls();

}  // namespace fakehid
