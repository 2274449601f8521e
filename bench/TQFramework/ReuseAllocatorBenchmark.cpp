// A warm pool against the process heap for the create-and-destroy pattern of the pooled
// notification parameters: the pool should need no heap call once it has grown.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "TQFramework/Utilities/Storage/ReuseAllocator.h"

namespace {

struct Param {
    double mValue;
    long mFlags;
};

void HeapBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        void* const a = std::malloc(sizeof(Param));
        void* const b = std::malloc(sizeof(Param));
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        std::free(b);
        std::free(a);
    }
}
BENCHMARK(HeapBaseline);

void WarmPool(benchmark::State& state)
{
    TQ::ReuseAllocator<Param, 4> pool(false);
    for (auto _ : state) {
        void* const a = pool.Alloc(sizeof(Param));
        void* const b = pool.Alloc(sizeof(Param));
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        pool.Free(b);
        pool.Free(a);
    }
}
BENCHMARK(WarmPool);

void WarmPoolWithMutex(benchmark::State& state)
{
    TQ::ReuseAllocator<Param, 4> pool(true);
    for (auto _ : state) {
        void* const a = pool.Alloc(sizeof(Param));
        benchmark::DoNotOptimize(a);
        pool.Free(a);
    }
}
BENCHMARK(WarmPoolWithMutex);

}  // namespace
