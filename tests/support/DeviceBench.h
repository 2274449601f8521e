// Simulated devices plugged in behind the platform's real transport code: the fake hidapi on
// Linux, named pipes among the system's HID interfaces on Windows. One bench per test.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tests/support/SimulatedDevice.h"

class DeviceBench {
public:
    DeviceBench();
    ~DeviceBench();
    DeviceBench(DeviceBench const&) = delete;
    DeviceBench& operator=(DeviceBench const&) = delete;

    // How long the transport waits for a reply for which the engine allows `askedMs`: as asked
    // on Linux, the transport's own limit (shortened for the tests) on Windows.
    static std::uint32_t ReplyWaitMs(std::uint32_t askedMs);

    void Plug(std::shared_ptr<sim::SimulatedDevice> const& device);
    // The engine paused for this long: the simulated devices' replies on their way come that
    // much sooner.
    void Elapse(std::uint32_t milliseconds);
    // How many times the transport listed the present devices.
    int Searches() const;
    // Returns once the devices have taken every report written so far (on Windows a write
    // ends when the pipe holds the report, before the device has read it).
    void WaitUntilIdle() const;
    // Every report written to any device, as it went on the wire (report id first).
    std::vector<std::vector<std::uint8_t>> Writes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};
