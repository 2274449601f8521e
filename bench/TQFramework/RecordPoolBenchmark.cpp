// A million mouse-move records created and released from their class's pool, against the same
// record served by the general heap, and their ratio measured in the same run (goal: <= 1.0).
#include <benchmark/benchmark.h>
#include <chrono>
#include <new>

#include "TQFramework/System/PointParams.h"

namespace {

constexpr int kRecords = 1000000;

// The pooled record with the heap's operator new and delete: the baseline.
class HeapPointWithModifiersParam : public TQ::LPointWithModifiersParam {
public:
    HeapPointWithModifiersParam(TQ::PointT<long> const& point, TQ::KeyboardModifiers modifiers)
        : LPointWithModifiersParam(point, modifiers)
    {}
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* block) noexcept { ::operator delete(block); }
};

void CreatePooled()
{
    for (int i = 0; i < kRecords; ++i) {
        TQ::RCPtr<TQ::LPointWithModifiersParam> const record =
            TQ::LPointWithModifiersParam::Create(TQ::PointT<long>(i, -i), TQ::Modifier::Shift);
        benchmark::DoNotOptimize(record.Get());
    }
}

void CreateOnHeap()
{
    for (int i = 0; i < kRecords; ++i) {
        TQ::RCPtr<TQ::LPointWithModifiersParam> const record(
            new HeapPointWithModifiersParam(TQ::PointT<long>(i, -i), TQ::Modifier::Shift));
        benchmark::DoNotOptimize(record.Get());
    }
}

template <class F>
double SecondsOf(F&& f)
{
    auto const start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PooledRecords(benchmark::State& state)
{
    for (auto _ : state)
        CreatePooled();
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_PooledRecords)->Unit(benchmark::kMillisecond);

void BM_HeapRecords(benchmark::State& state)
{
    for (auto _ : state)
        CreateOnHeap();
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_HeapRecords)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, so machine load affects them alike.
void BM_PooledRecordsRatioToHeap(benchmark::State& state)
{
    double pooled = 0, heap = 0;
    for (auto _ : state) {
        pooled += SecondsOf(CreatePooled);
        heap += SecondsOf(CreateOnHeap);
    }
    state.counters["pooled_ms"] = pooled * 1000 / static_cast<double>(state.iterations());
    state.counters["heap_ms"] = heap * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio_to_heap"] = pooled / heap;
}
BENCHMARK(BM_PooledRecordsRatioToHeap)->Unit(benchmark::kMillisecond);

}  // namespace
