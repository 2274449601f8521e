// The notification queue's steady state: a tick's worth of objects in, then all of them out,
// against the same references kept in a plain vector.
#include <benchmark/benchmark.h>

#include <vector>

#include "TQFramework/Utilities/Storage/RCPtrQueue.h"

namespace {

class Note : public virtual TQ::LRefCountedObject {};

constexpr int kPerTick = 64;

void VectorBaseline(benchmark::State& state)
{
    TQ::RCPtr<Note> const note(new Note);
    std::vector<TQ::RCPtr<Note>> queue;
    for (auto _ : state) {
        for (int i = 0; i < kPerTick; ++i)
            queue.push_back(note);
        for (TQ::RCPtr<Note>& queued : queue)
            benchmark::DoNotOptimize(queued.Get());
        queue.clear();
    }
}
BENCHMARK(VectorBaseline);

void QueueWithMutex(benchmark::State& state)
{
    TQ::RCPtr<Note> const note(new Note);
    TQ::Mutex mutex;
    TQ::RCPtrQueue<Note, 256> queue(&mutex, 256);
    for (auto _ : state) {
        for (int i = 0; i < kPerTick; ++i)
            queue.Enqueue(note);
        for (unsigned long n = queue.GetQueuedObjectsCount(); n > 0; --n)
            benchmark::DoNotOptimize(queue.Dequeue().Get());
    }
}
BENCHMARK(QueueWithMutex);

}  // namespace
