// Removing the widest item of a list box (ListBoxBenchScreen.h: real text measurement) of
// 10,000 items against one of 100,000: the list finds the next widest width among the widths it
// has measured, so a removal costs alike at both sizes, where measuring every item again made
// it grow with the list (emptying a list item by item was quadratic).
//
// The widest item is the last one, alone as wide; each removal takes it, and it is put back
// untimed. The last item is taken so that the time is the list's own work, not the moving of
// the item records behind a removed one. Goal: the time per removal at 100,000 items at most
// that at 10,000 (1 x, give or take the machine's noise).
#include <benchmark/benchmark.h>

#include "bench/BenchmarkTiming.h"
#include "bench/TQFramework/ListBoxBenchScreen.h"

namespace {

using TQBench::ListScreen;

constexpr unsigned long kSmall = 10000;
constexpr unsigned long kLarge = 100000;
constexpr int kRemovals = 200;

// Wider than every "Item number <n>".
TQ::StringT<> const kWidestText("The widest item of the whole list, by far");

// Seconds taken by removing the list's widest item (its last) `kRemovals` times.
double RemovalSeconds(ListScreen& screen, unsigned long count)
{
    screen.Prepare(count);
    double seconds = 0;
    for (int i = 0; i < kRemovals; ++i) {
        screen.list->AppendItem(TQ::LStringWrapper::Create(kWidestText));
        unsigned long const widest = screen.list->GetItemCount() - 1;
        seconds += TQBench::SecondsOf([&] { return screen.list->RemoveItem(widest); });
    }
    return seconds;
}

void BM_RemoveTheWidestItem(benchmark::State& state)
{
    ListScreen screen;
    if (!screen.ready) {
        state.SkipWithError("the list could not be built");
        return;
    }
    double small = 0, large = 0;
    for (auto _ : state) {
        small += RemovalSeconds(screen, kSmall);
        large += RemovalSeconds(screen, kLarge);
    }
    double const perSmall = small / state.iterations() / kRemovals;
    double const perLarge = large / state.iterations() / kRemovals;
    state.counters["us_per_removal_10000"] = perSmall * 1e6;
    state.counters["us_per_removal_100000"] = perLarge * 1e6;
    state.counters["ratio"] = perLarge / perSmall;
    state.counters["goal_at_most"] = 1.0;
}
BENCHMARK(BM_RemoveTheWidestItem)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
