// Serves a simulated device on a message-mode named pipe, so the Windows transport's own
// overlapped CreateFileW/ReadFile/WriteFile code reaches it as it would a HID interface path.
// Each message is one 33-byte report, report id first. The pipe's name carries the device's
// "VID_xxxx&PID_xxxx" like an interface path does.
//
// Replies are held back for a moment after the request and then written on whichever
// connection is open: the transport opens and closes the path around every transfer, so a
// reply must wait for the reading connection rather than go to the writing one. A reply sent
// while the transport holds its connection open waits in the pipe like an input report in the
// HID driver's queue for that handle, until it is read or the queue is flushed.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/SimulatedDevice.h"

namespace sim {

class PipeDeviceServer {
public:
    explicit PipeDeviceServer(std::shared_ptr<SimulatedDevice> device);
    ~PipeDeviceServer();
    PipeDeviceServer(PipeDeviceServer const&) = delete;
    PipeDeviceServer& operator=(PipeDeviceServer const&) = delete;

    std::wstring const& Path() const { return mPath; }
    // Every message the transport wrote, as it arrived.
    std::vector<std::vector<std::uint8_t>> Messages() const;
    int Connections() const { return mConnections; }

    // The engine paused for this long: every reply on its way comes that much sooner.
    void Elapse(unsigned milliseconds);
    // Returns once the device has taken every report written so far and every reply it has
    // sent by now lies in the open connection, as the HID driver would have queued them for the
    // open handle (the hold-back meant for a closed connection does not count).
    void Settle();

private:
    struct Impl;
    void Run();
    // Takes new connections and the messages waiting on all of them; false when nothing came.
    bool Serve();
    void Receive(std::vector<std::uint8_t> const& message);
    // Answers the settle requests made so far.
    void SettleNow();

    std::shared_ptr<SimulatedDevice> mDevice;
    std::wstring mPath;
    std::atomic<bool> mStop{false};
    std::atomic<int> mConnections{0};
    mutable std::mutex mMutex;
    std::vector<std::vector<std::uint8_t>> mMessages;
    std::condition_variable mSettled;
    unsigned mSettleRequests = 0;  // guarded by mMutex, like the count answered
    unsigned mSettleAnswered = 0;
    std::unique_ptr<Impl> mImpl;
    std::thread mThread;
};

}  // namespace sim
