#include "tests/support/DeviceBench.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/support/PipeDeviceServerWin.h"
#include "tests/support/ScopedHIDEnvironmentWin.h"

namespace {
// Short enough for quick tests, long enough for the pipe server's replies.
constexpr unsigned long kTestTransferTimeLimitMs = 300;

// Reads and drops every message waiting in the transport's end of a pipe.
void DropWaitingMessages(HANDLE pipe)
{
    DWORD waiting = 0;
    while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
        std::uint8_t message[64];
        OVERLAPPED overlapped{};
        overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        DWORD read = 0;
        bool const started = ReadFile(pipe, message, sizeof message, nullptr, &overlapped) || GetLastError() == ERROR_IO_PENDING;
        bool const done = started && GetOverlappedResult(pipe, &overlapped, &read, TRUE);
        CloseHandle(overlapped.hEvent);
        if (!done)
            return;
    }
}
}  // namespace

struct DeviceBench::Impl {
    ScopedHIDEnvironment environment;
    std::vector<std::unique_ptr<sim::PipeDeviceServer>> servers;
    std::shared_ptr<std::atomic<int>> searches = std::make_shared<std::atomic<int>>(0);
};

DeviceBench::DeviceBench() : mImpl(std::make_unique<Impl>())
{
    mImpl->environment->transferTimeLimitMs = kTestTransferTimeLimitMs;
    Impl* const impl = mImpl.get();
    mImpl->environment->listInterfacePaths = [impl] {
        ++*impl->searches;
        auto paths = ListHIDInterfacePaths();  // the system's own devices stay in the list
        for (auto const& server : impl->servers)
            paths.push_back(server->Path());
        return paths;
    };
    // HidD_FlushQueue drops what the driver holds for the handle: the replies the devices have
    // sent by now.
    mImpl->environment->flushInputQueue = [impl](HANDLE device) {
        for (auto const& server : impl->servers)
            server->Settle();
        DropWaitingMessages(device);
    };
}

std::uint32_t DeviceBench::ReplyWaitMs(std::uint32_t) { return kTestTransferTimeLimitMs; }

DeviceBench::~DeviceBench() = default;

void DeviceBench::Plug(std::shared_ptr<sim::SimulatedDevice> const& device)
{
    mImpl->servers.push_back(std::make_unique<sim::PipeDeviceServer>(device));
}

// Until no report has arrived for a while: the server reads a waiting report within a few
// milliseconds, so a quiet spell this long means the pipes are empty.
void DeviceBench::WaitUntilIdle() const
{
    constexpr auto kQuietSpell = std::chrono::milliseconds(200);
    std::size_t seen = Writes().size();
    for (;;) {
        std::this_thread::sleep_for(kQuietSpell);
        std::size_t const now = Writes().size();
        if (now == seen)
            return;
        seen = now;
    }
}

void DeviceBench::Elapse(std::uint32_t milliseconds)
{
    for (auto const& server : mImpl->servers)
        server->Elapse(milliseconds);
}

int DeviceBench::Searches() const { return *mImpl->searches; }

std::vector<std::vector<std::uint8_t>> DeviceBench::Writes() const
{
    std::vector<std::vector<std::uint8_t>> writes;
    for (auto const& server : mImpl->servers)
        for (auto const& message : server->Messages())
            writes.push_back(message);
    return writes;
}
