// One paint cycle's region work (30 overlapping dirty rectangles added, 5 opaque ones taken
// out, the rest cut to the window, optimised and walked) with nodes from the pool, and the
// same with the pool exhausted by 512 nodes held in another region, so that every node comes
// from the heap. Goals: pooled at most 1.0 x the heap case and at most 50 us per cycle.
#include <benchmark/benchmark.h>
#include <random>
#include <time.h>
#include <vector>

#include "TQFramework/Renderer/RgnLight.h"

namespace {

using TQ::CRgnLight;
using TQ::LTRB_Rect;

LTRB_Rect Rect(int left, int top, int right, int bottom)
{
    return LTRB_Rect{left, top, right, bottom};
}

// The updater's window, and rectangles of control size scattered over it and past its edges.
struct Scene {
    LTRB_Rect window = Rect(0, 0, 432, 295);
    std::vector<LTRB_Rect> dirty;
    std::vector<LTRB_Rect> opaque;

    Scene()
    {
        std::mt19937 random(2026);
        std::uniform_int_distribution<int> x(-20, 420), y(-20, 280), w(10, 120), h(8, 60);
        auto const next = [&] {
            int const left = x(random), top = y(random);
            return Rect(left, top, left + w(random), top + h(random));
        };
        for (int i = 0; i < 30; ++i)
            dirty.push_back(next());
        for (int i = 0; i < 5; ++i)
            opaque.push_back(next());
    }
};

Scene const& TheScene()
{
    static Scene const scene;
    return scene;
}

long PaintCycle(Scene const& scene)
{
    CRgnLight region;
    for (LTRB_Rect const& r : scene.dirty)
        region.AddRect(r);
    for (LTRB_Rect const& r : scene.opaque)
        region.Substract(r);
    CRgnLight window;
    window.AddRect(scene.window);
    region.Intersect(window);
    region.Optimize();
    long area = 0;
    for (LTRB_Rect const* r = region.GetFirst(); r; r = CRgnLight::GetNext(r))
        area += static_cast<long>(r->right - r->left) * (r->bottom - r->top);
    return area;
}

// Holds every pool node for its life, so the cycles inside take theirs from the heap.
struct ExhaustedPool {
    CRgnLight holder;
    ExhaustedPool()
    {
        for (std::uint32_t i = CRgnLight::sAllocator.GetFreeCount(); i > 0; --i)
            holder.AddRect(Rect(static_cast<int>(i) * 2, -100, static_cast<int>(i) * 2 + 1, -99));
        CRgnLight warmUp;
        warmUp.AddRect(Rect(0, 0, 1, 1));
    }
};

// Thread CPU time of a batch of cycles: a cycle is short, and the machine is shared.
double CpuSecondsOfCycles(int cycles)
{
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    for (int i = 0; i < cycles; ++i)
        benchmark::DoNotOptimize(PaintCycle(TheScene()));
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return static_cast<double>(end.tv_sec - start.tv_sec) + static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9;
}

void BM_RegionPaintCyclePooled(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PaintCycle(TheScene()));
}
BENCHMARK(BM_RegionPaintCyclePooled)->Unit(benchmark::kMicrosecond);

void BM_RegionPaintCycleHeap(benchmark::State& state)
{
    ExhaustedPool const exhausted;
    for (auto _ : state)
        benchmark::DoNotOptimize(PaintCycle(TheScene()));
}
BENCHMARK(BM_RegionPaintCycleHeap)->Unit(benchmark::kMicrosecond);

// Both in turn within each iteration, so machine load affects them alike.
void BM_RegionPaintCyclePooledRatioToHeap(benchmark::State& state)
{
    constexpr int kCycles = 50;
    double pooled = 0, heap = 0;
    for (auto _ : state) {
        pooled += CpuSecondsOfCycles(kCycles);
        ExhaustedPool const exhausted;
        heap += CpuSecondsOfCycles(kCycles);
    }
    state.counters["pooled_us_per_cycle"] = pooled / static_cast<double>(state.iterations() * kCycles) * 1e6;
    state.counters["heap_us_per_cycle"] = heap / static_cast<double>(state.iterations() * kCycles) * 1e6;
    state.counters["ratio_to_heap"] = pooled / heap;
}
BENCHMARK(BM_RegionPaintCyclePooledRatioToHeap)->Unit(benchmark::kMicrosecond);

}  // namespace
