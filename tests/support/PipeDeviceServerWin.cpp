#include "tests/support/PipeDeviceServerWin.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <deque>

namespace sim {

namespace {
constexpr DWORD kReportSize = 33;
// Long enough for a writing connection to have closed before its reply is written.
constexpr unsigned kReplyHoldBackMs = 30;
constexpr unsigned kNever = ~0u;
constexpr std::size_t kListeningInstances = 4;

using Clock = std::chrono::steady_clock;

std::wstring UniquePipePath(SimulatedDevice const& device)
{
    static std::atomic<int> counter{0};
    wchar_t name[160];
    std::swprintf(name, 160, L"\\\\.\\pipe\\flashwright-sim-%lu-%d#vid_%04x&pid_%04x", GetCurrentProcessId(), counter++,
                  device.VendorId(), device.ProductId());
    return name;
}

class Event {
public:
    Event() : mHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Event() { CloseHandle(mHandle); }
    HANDLE Get() const { return mHandle; }

private:
    HANDLE mHandle;
};

// One pipe instance: waiting for its client, or connected with a read outstanding.
class PipeInstance {
public:
    explicit PipeInstance(std::wstring const& path)
        : mPipe(CreateNamedPipeW(path.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                 PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, PIPE_UNLIMITED_INSTANCES, 4096,
                                 4096, 0, nullptr))
    {
        mOverlapped.hEvent = mEvent.Get();
        if (ConnectNamedPipe(mPipe, &mOverlapped) || GetLastError() == ERROR_PIPE_CONNECTED)
            SetEvent(mEvent.Get());
        else
            mOutstanding = GetLastError() == ERROR_IO_PENDING;
    }
    ~PipeInstance()
    {
        if (mOutstanding) {
            CancelIoEx(mPipe, nullptr);
            DWORD ignored = 0;
            GetOverlappedResult(mPipe, &mOverlapped, &ignored, TRUE);
        }
        CloseHandle(mPipe);
    }
    PipeInstance(PipeInstance const&) = delete;
    PipeInstance& operator=(PipeInstance const&) = delete;

    bool Ready() const { return WaitForSingleObject(mEvent.Get(), 0) == WAIT_OBJECT_0; }
    // A connection is collected as it is seen.
    void Connected() { mOutstanding = false; }

    // After the connection: starts the next read; false when the client has gone.
    bool StartRead()
    {
        ResetEvent(mEvent.Get());
        mOverlapped = OVERLAPPED{};
        mOverlapped.hEvent = mEvent.Get();
        mOutstanding = ReadFile(mPipe, mMessage, sizeof mMessage, nullptr, &mOverlapped) || GetLastError() == ERROR_IO_PENDING;
        return mOutstanding;
    }

    // The message of a finished read; empty when the client closed its end.
    std::vector<std::uint8_t> TakeMessage()
    {
        mOutstanding = false;
        DWORD received = 0;
        if (!GetOverlappedResult(mPipe, &mOverlapped, &received, FALSE))
            return {};
        return std::vector<std::uint8_t>(mMessage, mMessage + received);
    }

    bool Write(Report const& report)
    {
        std::uint8_t message[kReportSize] = {};
        std::copy(report.begin(), report.end(), message + 1);
        Event event;
        OVERLAPPED overlapped{};
        overlapped.hEvent = event.Get();
        if (!WriteFile(mPipe, message, kReportSize, nullptr, &overlapped) && GetLastError() != ERROR_IO_PENDING)
            return false;
        DWORD written = 0;
        return GetOverlappedResult(mPipe, &overlapped, &written, TRUE) && written == kReportSize;
    }

private:
    HANDLE mPipe;
    Event mEvent;
    OVERLAPPED mOverlapped{};
    bool mOutstanding = false;  // an operation on mOverlapped has not been collected
    std::uint8_t mMessage[64];
};

}  // namespace

struct PipeDeviceServer::Impl {
    struct Pending {
        Report report;
        Clock::time_point sent;  // when the device sends it
        Clock::time_point due;   // when it is written to a connection, the hold-back included
    };
    std::mutex pendingMutex;  // the engine's pauses shorten the delays from the test's thread
    std::deque<Pending> pending;
    // Several instances wait for clients: the transport may open the path again before this
    // thread has seen its previous connection.
    std::vector<std::unique_ptr<PipeInstance>> listening;
    std::vector<std::unique_ptr<PipeInstance>> connected;  // in the order they were seen

    void Listen(std::wstring const& path)
    {
        while (listening.size() < kListeningInstances)
            listening.push_back(std::make_unique<PipeInstance>(path));
    }
    // Replies go out in the order the device sent them, each to the newest connection that
    // takes it: the one a transfer opened to read it. A connection whose client has closed
    // refuses it; a reply nobody takes waits for the next connection.
    void DeliverReplies(bool sentCounts)
    {
        std::lock_guard<std::mutex> lock(pendingMutex);
        Clock::time_point const now = Clock::now();
        while (!pending.empty() && (sentCounts ? pending.front().sent : pending.front().due) <= now) {
            auto taker = std::find_if(connected.rbegin(), connected.rend(),
                                      [&](auto const& connection) { return connection->Write(pending.front().report); });
            if (taker == connected.rend())
                return;
            pending.pop_front();
        }
    }
};

PipeDeviceServer::PipeDeviceServer(std::shared_ptr<SimulatedDevice> device)
    : mDevice(std::move(device)), mPath(UniquePipePath(*mDevice)), mImpl(std::make_unique<Impl>())
{
    // The instances exist before the constructor returns, so the path opens at once.
    mImpl->Listen(mPath);
    mThread = std::thread([this] { Run(); });
}

PipeDeviceServer::~PipeDeviceServer()
{
    mStop = true;
    mThread.join();
}

std::vector<std::vector<std::uint8_t>> PipeDeviceServer::Messages() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mMessages;
}

void PipeDeviceServer::Elapse(unsigned milliseconds)
{
    std::lock_guard<std::mutex> lock(mImpl->pendingMutex);
    for (Impl::Pending& reply : mImpl->pending) {
        reply.sent -= std::chrono::milliseconds(milliseconds);
        reply.due -= std::chrono::milliseconds(milliseconds);
    }
}

void PipeDeviceServer::Settle()
{
    std::unique_lock<std::mutex> lock(mMutex);
    unsigned const request = ++mSettleRequests;
    mSettled.wait(lock, [&] { return mSettleAnswered >= request || mStop; });
}

void PipeDeviceServer::Run()
{
    while (!mStop) {
        Serve();
        if (mDevice->IsGone()) {
            // A device that left the bus has no path any more: opening it fails.
            mImpl->listening.clear();
            mImpl->connected.clear();
        } else {
            mImpl->Listen(mPath);
            mImpl->DeliverReplies(false);
        }
        SettleNow();
        Sleep(1);
    }
    std::lock_guard<std::mutex> lock(mMutex);
    mSettled.notify_all();
}

bool PipeDeviceServer::Serve()
{
    Impl& impl = *mImpl;
    bool served = false;
    for (auto it = impl.listening.begin(); it != impl.listening.end();) {
        if (!(*it)->Ready()) {
            ++it;
            continue;
        }
        served = true;
        ++mConnections;
        (*it)->Connected();
        if ((*it)->StartRead())
            impl.connected.push_back(std::move(*it));
        it = impl.listening.erase(it);
    }
    // Takes every message already waiting, as a device keeps reading while reports come in;
    // false when the client has gone.
    auto takeWaitingMessages = [&](PipeInstance& instance) {
        while (instance.Ready()) {
            std::vector<std::uint8_t> const message = instance.TakeMessage();
            if (message.empty())
                return false;
            served = true;
            Receive(message);
            if (!instance.StartRead())
                return false;
        }
        return true;
    };
    for (auto it = impl.connected.begin(); it != impl.connected.end();)
        it = takeWaitingMessages(**it) ? std::next(it) : impl.connected.erase(it);
    return served;
}

void PipeDeviceServer::SettleNow()
{
    unsigned request = 0;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        request = mSettleRequests;
        if (request == mSettleAnswered)
            return;
    }
    // A report or connection made before the request may take a moment to reach this end of
    // the pipe: serve until a few passes bring nothing.
    constexpr int kQuietPasses = 3;
    for (int quiet = 0; quiet < kQuietPasses; quiet = Serve() ? 0 : quiet + 1)
        Sleep(1);
    if (!mDevice->IsGone())
        mImpl->DeliverReplies(true);
    std::lock_guard<std::mutex> lock(mMutex);
    mSettleAnswered = request;
    mSettled.notify_all();
}

void PipeDeviceServer::Receive(std::vector<std::uint8_t> const& message)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mMessages.push_back(message);
    }
    Report request{};
    std::copy(message.begin() + 1, message.begin() + std::min<std::size_t>(message.size(), kReportSize), request.begin());
    // A reply that never comes holds back none of the later ones.
    if (auto reply = mDevice->Receive(request); reply && reply->delayMs != kNever) {
        Clock::time_point const now = Clock::now();
        Clock::time_point const sent = now + std::chrono::milliseconds(reply->delayMs);
        std::lock_guard<std::mutex> lock(mImpl->pendingMutex);
        mImpl->pending.push_back({reply->report, sent, std::max(sent, now + std::chrono::milliseconds(kReplyHoldBackMs))});
    }
}

}  // namespace sim
