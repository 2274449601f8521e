#include "tests/support/DeviceBench.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/support/PipeDeviceServerWin.h"
#include "tests/support/ScopedHIDEnvironmentWin.h"

namespace {
// Short enough for quick tests, long enough for the pipe server's replies.
constexpr unsigned long kTestTransferTimeLimitMs = 300;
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
}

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

void DeviceBench::Elapse(std::uint32_t) {}

int DeviceBench::Searches() const { return *mImpl->searches; }

std::vector<std::vector<std::uint8_t>> DeviceBench::Writes() const
{
    std::vector<std::vector<std::uint8_t>> writes;
    for (auto const& server : mImpl->servers)
        for (auto const& message : server->Messages())
            writes.push_back(message);
    return writes;
}
