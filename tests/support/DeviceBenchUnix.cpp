/*
 * Runs the bench on Linux over the fake hidapi, which is reset both when a bench is built and when
 * it is destroyed.
 */
#include "tests/support/DeviceBench.h"

#include <string>

#include "tests/support/FakeHIDAPI.h"

struct DeviceBench::Impl {
    int plugged = 0;
};

std::uint32_t DeviceBench::ReplyWaitMs(std::uint32_t askedMs) { return askedMs; }

DeviceBench::DeviceBench() : mImpl(std::make_unique<Impl>()) { fakehid::Reset(); }

DeviceBench::~DeviceBench() { fakehid::Reset(); }

void DeviceBench::Plug(std::shared_ptr<sim::SimulatedDevice> const& device)
{
    // The counter only grows, so devices get distinct paths in plug order: /dev/hidraw0,
    // /dev/hidraw1 and so on.
    fakehid::AddDevice("/dev/hidraw" + std::to_string(mImpl->plugged++), device);
}

// The fake hidapi hands every report to its device within the write.
void DeviceBench::WaitUntilIdle() const {}

void DeviceBench::Elapse(std::uint32_t milliseconds) { fakehid::Elapse(milliseconds); }

int DeviceBench::Searches() const { return fakehid::EnumerateCalls(); }

// Keeps only the bytes of each recorded write, in the order the fake hidapi holds them.
std::vector<std::vector<std::uint8_t>> DeviceBench::Writes() const
{
    std::vector<std::vector<std::uint8_t>> writes;
    for (auto const& write : fakehid::Writes())
        writes.push_back(write.bytes);
    return writes;
}
