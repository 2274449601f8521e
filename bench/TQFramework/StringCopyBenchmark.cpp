// Copies of framework strings share their buffer: one reference-count change, no allocation,
// whatever the length. The baseline copies the same text into a standard string.
#include <benchmark/benchmark.h>

#include <string>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace {

std::string Text(benchmark::State const& state)
{
    return std::string(static_cast<std::size_t>(state.range(0)), 'x');
}

void StandardStringCopy(benchmark::State& state)
{
    std::string const text = Text(state);
    for (auto _ : state) {
        std::string copy = text;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(StandardStringCopy)->Arg(8)->Arg(64)->Arg(4096);

void FrameworkStringCopy(benchmark::State& state)
{
    TQ::StringT<> const text(Text(state).c_str());
    for (auto _ : state) {
        TQ::StringT<> copy = text;
        benchmark::DoNotOptimize(copy.CStr());
    }
}
BENCHMARK(FrameworkStringCopy)->Arg(8)->Arg(64)->Arg(4096);

}  // namespace
