// Posting and delivering progress-style notifications (a small counted data record each) from
// one poster thread to one delivering thread, in notifications per second, against a bare
// mutex-guarded queue of shared pointers handed between the same two threads in the same run.
#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include <benchmark/benchmark.h>

#include "TQFramework/Notification/NotificationCenter.h"

namespace {

using namespace TQ;

constexpr int kBatch = 20000;
constexpr char kProgressID[] = "NID_TEST_PROGRESS";

class ProgressRecord : public virtual LRefCountedObject {
public:
    ProgressRecord(long done, long total) : mDone(done), mTotal(total) {}
    long Done() const { return mDone; }
    long Total() const { return mTotal; }

private:
    long mDone;
    long mTotal;
};

class ProgressCounter : public LNotificationClient {
public:
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const&,
                                                     ConstRCPtr<LNotification> const& notification) override
    {
        auto const* record = dynamic_cast<ProgressRecord const*>(notification->GetData().Get());
        lastDone = record->Done();
        ++received;
        return kNotificationHandled;
    }

    long lastDone = 0;
    long received = 0;
};

// One batch through the notification system: the poster posts, this thread delivers.
double NotificationBatchSeconds(RCPtr<LNotificationCenter> const& center, ProgressCounter& counter)
{
    auto const start = std::chrono::steady_clock::now();
    counter.received = 0;
    std::thread poster([&center] {
        for (long i = 0; i < kBatch; ++i)
            center->PostForBroadcast(kProgressID, RCPtr<LRefCountedObject>(new ProgressRecord(i, kBatch)));
    });
    while (counter.received < kBatch)
        center->DeliverPendingNotifications(false);
    poster.join();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same hand-over through a plain locked deque of shared pointers.
double BareQueueBatchSeconds()
{
    struct Record {
        long done;
        long total;
    };
    std::mutex mutex;
    std::deque<std::shared_ptr<Record>> queue;
    auto const start = std::chrono::steady_clock::now();
    std::thread poster([&] {
        for (long i = 0; i < kBatch; ++i) {
            auto record = std::make_shared<Record>(Record{i, kBatch});
            std::lock_guard<std::mutex> const lock(mutex);
            queue.push_back(std::move(record));
        }
    });
    long received = 0;
    long lastDone = 0;
    while (received < kBatch) {
        std::shared_ptr<Record> record;
        {
            std::lock_guard<std::mutex> const lock(mutex);
            if (queue.empty())
                continue;
            record = std::move(queue.front());
            queue.pop_front();
        }
        lastDone = record->done;
        ++received;
    }
    poster.join();
    benchmark::DoNotOptimize(lastDone);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The program's set-up: pooled notifications, one centre, one registered client.
struct Setup {
    Setup() : center(LNotificationCenter::Create("benchmark")), counter(new ProgressCounter)
    {
        LNotification::SetNotificationReuseEnable(true);
        counter->RegisterForNotification(center, kProgressID);
    }
    ~Setup()
    {
        counter->UnregisterAllNotifications();
        LNotification::SetNotificationReuseEnable(false);
    }
    RCPtr<LNotificationCenter> center;
    RCPtr<ProgressCounter> counter;
};

void BM_NotificationPostAndDeliver(benchmark::State& state)
{
    Setup setup;
    for (auto _ : state)
        state.SetIterationTime(NotificationBatchSeconds(setup.center, *setup.counter));
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_NotificationPostAndDeliver)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareQueueHandOver(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(BareQueueBatchSeconds());
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_BareQueueHandOver)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, so machine load affects them alike.
void BM_NotificationRatioToBareQueue(benchmark::State& state)
{
    Setup setup;
    double notifications = 0, bare = 0;
    for (auto _ : state) {
        notifications += NotificationBatchSeconds(setup.center, *setup.counter);
        bare += BareQueueBatchSeconds();
    }
    state.counters["notifications_per_second"] = state.iterations() * kBatch / notifications;
    state.counters["ratio_to_bare_queue"] = notifications / bare;
}
BENCHMARK(BM_NotificationRatioToBareQueue)->Unit(benchmark::kMillisecond);

}  // namespace
