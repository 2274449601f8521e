// Removing items from a list box (ListBoxBenchScreen.h: real text measurement).
//
// (a) The widest item, at 10,000 items against 100,000: the list finds the next widest width
//     among the widths it has measured, so a removal costs alike at both sizes, where measuring
//     every item again made it grow with the list (emptying a list item by item was quadratic).
//     The widest item is the last one, alone as wide; each removal takes it, and it is put back
//     untimed. Goal: the time per removal at 100,000 items at most that at 10,000 (1 x, give or
//     take the machine's noise).
// (b) The first, the middle or the last item, at 1,000, 10,000 and 100,000 items; an item is
//     put back at the end, untimed, after each removal, so that the count stays. The items
//     behind a removed one move up by their pointers only, without a reference count touched,
//     so a removal from the front or the middle costs little more than one from the end.
//     Goal: 300 removals from the middle of 100,000 items within a quarter of a second (with
//     the sanitizers' build too; this build has room to spare).
#include <benchmark/benchmark.h>
#include <iterator>
#include <string>

#include "bench/BenchmarkTiming.h"
#include "bench/TQFramework/ListBoxBenchScreen.h"

namespace {

using TQBench::ListScreen;

constexpr int kRemovals = 200;

// ---- (a) The widest item ----

constexpr unsigned long kWidestSmall = 10000;
constexpr unsigned long kWidestLarge = 100000;

// Wider than every "Item number <n>".
TQ::StringT<> const kWidestText("The widest item of the whole list, by far");

// Seconds taken by removing the list's widest item (its last) `kRemovals` times.
double WidestRemovalSeconds(ListScreen& screen, unsigned long count)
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
        small += WidestRemovalSeconds(screen, kWidestSmall);
        large += WidestRemovalSeconds(screen, kWidestLarge);
    }
    double const perSmall = small / state.iterations() / kRemovals;
    double const perLarge = large / state.iterations() / kRemovals;
    state.counters["us_per_removal_10000"] = perSmall * 1e6;
    state.counters["us_per_removal_100000"] = perLarge * 1e6;
    state.counters["ratio"] = perLarge / perSmall;
    state.counters["goal_at_most"] = 1.0;
}
BENCHMARK(BM_RemoveTheWidestItem)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- (b) By place ----

enum Place { kFront, kMiddle, kEnd };

constexpr unsigned long kSizes[] = {1000, 10000, 100000};
// The goal's removals, and the time they may take, in milliseconds.
constexpr int kGoalRemovals = 300;
constexpr double kGoalMilliseconds = 250.0;

unsigned long IndexAt(Place place, unsigned long count)
{
    switch (place) {
    case kFront: return 0;
    case kMiddle: return count / 2;
    case kEnd: break;
    }
    return count - 1;
}

// Seconds taken by `kRemovals` removals at the place, from a list of `count` items.
double PlacedRemovalSeconds(ListScreen& screen, Place place, unsigned long count)
{
    screen.Prepare(count);
    double seconds = 0;
    for (int i = 0; i < kRemovals; ++i) {
        unsigned long const index = IndexAt(place, count);
        seconds += TQBench::SecondsOf([&] { return screen.list->RemoveItem(index); });
        screen.Append(1);
    }
    return seconds;
}

void BM_RemoveByPlace(benchmark::State& state)
{
    auto const place = static_cast<Place>(state.range(0));
    ListScreen screen;
    if (!screen.ready) {
        state.SkipWithError("the list could not be built");
        return;
    }
    double seconds[std::size(kSizes)] = {};
    for (auto _ : state)
        for (std::size_t size = 0; size < std::size(kSizes); ++size)
            seconds[size] += PlacedRemovalSeconds(screen, place, kSizes[size]);
    double perLargest = 0;
    for (std::size_t size = 0; size < std::size(kSizes); ++size) {
        double const perRemoval = seconds[size] / state.iterations() / kRemovals;
        state.counters["us_per_removal_" + std::to_string(kSizes[size])] = perRemoval * 1e6;
        perLargest = perRemoval;
    }
    state.counters["ms_per_" + std::to_string(kGoalRemovals) + "_at_largest"] = perLargest * kGoalRemovals * 1e3;
    if (place == kMiddle)
        state.counters["goal_ms_at_most"] = kGoalMilliseconds;
}
BENCHMARK(BM_RemoveByPlace)
    ->ArgName("front0_middle1_end2")
    ->DenseRange(kFront, kEnd)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
