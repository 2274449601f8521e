// Wrapping a 120-character label of three paragraphs against one measurement of its whole
// text, with a measuring fake whose cost grows with the text's length (as a glyph renderer's
// does). Goal: the whole layout at most 20 x the one measurement.
#include <benchmark/benchmark.h>

#include "bench/BenchmarkTiming.h"
#include "TQFramework/Renderer/FontText.h"
#include "tests/support/MeasuringFake.h"
#include "tests/support/RenderingTestApplication.h"

namespace {

using TQ::RCPtr;
using TQ::StringT;

char const kLabel[] = "Please keep the device connected whilst\n"
                      "the firmware is transferred, the update\n"
                      "may take several minutes to be complete.";
static_assert(sizeof kLabel - 1 == 120, "a 120-character label");

struct Setup {
    RCPtr<TQTest::MeasuringFake> fake{new TQTest::MeasuringFake(7.0f)};
    RCPtr<TQTest::RenderingTestApplication> app{new TQTest::RenderingTestApplication(fake)};
    RCPtr<TQ::LFont> font = TQ::LFont::Create(StringT<>("Label"), 11, 0);
    StringT<> label{kLabel};

    Setup() { fake->SetWorkPerUnit(200); }

    unsigned long Wrap() const
    {
        RCPtr<TQ::LFontText> const text = TQ::LFontText::Create(label, font);
        text->SetTextBlockSize(TQ::SizeT<long>(150, 100));
        text->SetIsWrapToFit(true);
        return text->GetLineCount();
    }
    float MeasureOnce() const { return fake->GetTextBoundingBox(label, font).width; }
};

void BM_WrapLabel(benchmark::State& state)
{
    Setup const setup;
    for (auto _ : state)
        benchmark::DoNotOptimize(setup.Wrap());
    state.counters["lines"] = static_cast<double>(setup.Wrap());
}
BENCHMARK(BM_WrapLabel)->Unit(benchmark::kMicrosecond);

void BM_MeasureLabelOnce(benchmark::State& state)
{
    Setup const setup;
    for (auto _ : state)
        benchmark::DoNotOptimize(setup.MeasureOnce());
}
BENCHMARK(BM_MeasureLabelOnce)->Unit(benchmark::kMicrosecond);

// Both in turn within each iteration, so machine load affects them alike.
void BM_WrapLabelRatioToOneMeasurement(benchmark::State& state)
{
    Setup const setup;
    double wrap = 0, once = 0;
    for (auto _ : state) {
        wrap += TQBench::SecondsOf([&] { return setup.Wrap(); });
        once += TQBench::SecondsOf([&] { return setup.MeasureOnce(); });
    }
    state.counters["ratio_to_one_measurement"] = wrap / once;
}
BENCHMARK(BM_WrapLabelRatioToOneMeasurement)->Unit(benchmark::kMicrosecond);

}  // namespace
