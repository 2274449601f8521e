// The list box with the real text measurement (ListBoxBenchScreen.h), at 10,000 items against
// 100 items.
//
// (a) Appending the items one by one, then Clear, per item. Goal: at most 2 x per item.
// (b) One Down key through the window (the selection moves and scrolls into view) and one line
//     of scrolling. Goal: at most 5 x.
#include <benchmark/benchmark.h>

#include "TQFramework/System/KeyParams.h"
#include "bench/BenchmarkTiming.h"
#include "bench/TQFramework/ListBoxBenchScreen.h"

namespace {

using TQBench::ListScreen;

constexpr unsigned long kSmall = 100;
constexpr unsigned long kLarge = 10000;
constexpr TQ::VirtualKey kKeyDown = 0x28;

// Down (from the top towards the middle of the list and back) and a line of scrolling.
void DownAndScroll(ListScreen& screen, unsigned long count, unsigned long& step)
{
    if (screen.list->GetSelectedIndex() + 1 >= static_cast<long>(count / 2)) {
        screen.list->SetSelected(0, -1, true);
        step = 0;
    }
    screen.GetRootWindow()->OnKey(TQ::LKeyParam::Create(TQ::KeyCode(kKeyDown, 0), true));
    screen.list->ScrollToLine(static_cast<long>(++step % (count / 2)), TQ::LScrollbar::kVertical);
}

// (a) Appending and clearing, both sizes within each iteration, so that the load weighs alike.
void BM_AppendAndClear(benchmark::State& state)
{
    ListScreen screen;
    if (!screen.ready) {
        state.SkipWithError("the list could not be built");
        return;
    }
    double small = 0, large = 0;
    for (auto _ : state) {
        small += TQBench::SecondsOf([&] {
            screen.Append(kSmall);
            screen.list->Clear();
        });
        large += TQBench::SecondsOf([&] {
            screen.Append(kLarge);
            screen.list->Clear();
        });
    }
    double const perSmall = small / state.iterations() / kSmall;
    double const perLarge = large / state.iterations() / kLarge;
    state.counters["us_per_item_100"] = perSmall * 1e6;
    state.counters["us_per_item_10000"] = perLarge * 1e6;
    state.counters["ratio_per_item"] = perLarge / perSmall;
    state.counters["goal_at_most"] = 2.0;
}
BENCHMARK(BM_AppendAndClear)->Unit(benchmark::kMillisecond)->Iterations(5);

// (b) One Down key and one line of scrolling, at each size.
void BM_DownKeyAndScrollLine(benchmark::State& state)
{
    ListScreen screen;
    if (!screen.ready) {
        state.SkipWithError("the list could not be built");
        return;
    }
    constexpr int kRepeats = 200;
    double small = 0, large = 0;
    unsigned long step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        screen.Prepare(kSmall);
        state.ResumeTiming();
        small += TQBench::SecondsOf([&] { DownAndScroll(screen, kSmall, step); }, kRepeats);
        state.PauseTiming();
        screen.Prepare(kLarge);
        state.ResumeTiming();
        large += TQBench::SecondsOf([&] { DownAndScroll(screen, kLarge, step); }, kRepeats);
    }
    double const perSmall = small / state.iterations() / kRepeats;
    double const perLarge = large / state.iterations() / kRepeats;
    state.counters["us_100"] = perSmall * 1e6;
    state.counters["us_10000"] = perLarge * 1e6;
    state.counters["ratio"] = perLarge / perSmall;
    state.counters["goal_at_most"] = 5.0;
}
BENCHMARK(BM_DownKeyAndScrollLine)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
