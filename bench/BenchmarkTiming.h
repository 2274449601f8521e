// Wall-clock timing for benchmarks that compare two ways of doing one job within a single
// iteration, so that the machine's load weighs on both alike.
#pragma once

#include <chrono>
#include <type_traits>

#include <benchmark/benchmark.h>

namespace TQBench {

// Seconds taken by `repeats` calls of `work`; a result it gives is kept from the optimiser.
template <class Work>
double SecondsOf(Work&& work, int repeats = 1)
{
    auto const start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) {
        if constexpr (std::is_void_v<decltype(work())>)
            work();
        else
            benchmark::DoNotOptimize(work());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace TQBench
