// Repainting the updater's screen through its root window (the whole window, and one 20 x 20
// rectangle) into a renderer that records nothing, against replaying the drawing calls that
// repaint made, recorded once, in a flat loop on the same renderer. The difference is what the
// control tree's walk costs. Goal: the tree at most 3 x the replay.
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "bench/BenchmarkTiming.h"
#include "bench/TQFramework/UpdaterScreenDescriptors.h"
#include "tests/support/FakeWindowServices.h"
#include "tests/support/MeasuringFake.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/RenderingTestApplication.h"
#include "tests/support/TestControl.h"

namespace {

using TQ::RCPtr;
using TQ::RectT;
using TQ::SizeT;

// Keeps, besides the recording, each outermost call as a step that makes it again.
class ReplayingRenderer : public TQTest::RecordingRenderer {
public:
    using Step = std::function<void(TQ::LRenderer&)>;
    std::vector<Step> steps;
    bool capturing = false;

    void FillRect(RectT<long> const& rect, TQ::ColorF const& color, bool blend) override
    {
        Capture([=](TQ::LRenderer& r) { r.FillRect(rect, color, blend); });
        RecordingRenderer::FillRect(rect, color, blend);
    }
    void DrawBitmap(TQ::ConstRCPtr<TQ::LBitmap> const& bitmap, RectT<long> const& destination,
                    TQ::LBitmap::ResizeType resizeType) override
    {
        Capture([=](TQ::LRenderer& r) { r.DrawBitmap(bitmap, destination, resizeType); });
        RecordingRenderer::DrawBitmap(bitmap, destination, resizeType);
    }
    void PushClip() override
    {
        Capture([](TQ::LRenderer& r) { r.PushClip(); });
        Nested([&] { RecordingRenderer::PushClip(); });
    }
    void PushClip(RectT<double> const& origin, RectT<double> const& clip, TQ::ConstRCPtr<TQ::LStencil> const& stencil,
                  bool relative) override
    {
        Capture([=](TQ::LRenderer& r) { r.PushClip(origin, clip, stencil, relative); });
        Nested([&] { RecordingRenderer::PushClip(origin, clip, stencil, relative); });
    }
    void PushClip(TQ::PointT<double> const& offset) override
    {
        Capture([=](TQ::LRenderer& r) { r.PushClip(offset); });
        Nested([&] { RecordingRenderer::PushClip(offset); });
    }
    void PopClip() override
    {
        Capture([](TQ::LRenderer& r) { r.PopClip(); });
        Nested([&] { RecordingRenderer::PopClip(); });
    }

private:
    void Capture(Step step)
    {
        if (capturing && mNesting == 0)
            steps.push_back(std::move(step));
    }
    // The base's own calls inside one of these are part of it, not steps of their own.
    template <class Call>
    void Nested(Call call)
    {
        ++mNesting;
        call();
        --mNesting;
    }

    int mNesting = 0;
};

class Screen {
public:
    Screen()
    {
        TestApplication::Setup setup;
        setup.controlFactory = TQ::LControlFactory::Create("Bench");
        TQTest::TestControl::Register(*setup.controlFactory, {TQBench::kScreenControlClass});
        mApp = RCPtr<TQTest::RenderingTestApplication>(new TQTest::RenderingTestApplication(mMeasurer, setup));
        mApp->SetApplicationFont(TQ::LFont::Create("DejaVu Sans", 10.0f, 0));
        renderer->recording = false;
        mHost =
            std::make_unique<TQTest::FakeWindowServices>(RectT<long>(0, 0, 432, 295), RCPtr<TQ::LRenderer>(renderer));
        mHost->GetRootWindow()->SetRootControl(setup.controlFactory->CreateControl(
            TQ::ConstRCPtr<TQ::LControlDescriptor>(TQBench::UpdaterScreen()), RCPtr<TQ::LControl>()));
        renderer->InitRenderContextInfo(RectT<long>(0, 0, 432, 295), nullptr, false, mContext);
    }
    ~Screen() { mHost.reset(); }

    void Repaint(RectT<long> const& area)
    {
        TQ::CRgnLight region;
        region.AddRect(area);
        renderer->RenderStart(mContext);
        mHost->GetRootWindow()->Draw(region);
        renderer->RenderFinish(mContext);
    }

    // The steps one repaint of the area makes.
    std::vector<ReplayingRenderer::Step> Record(RectT<long> const& area)
    {
        renderer->steps.clear();
        renderer->capturing = true;
        Repaint(area);
        renderer->capturing = false;
        return std::move(renderer->steps);
    }

    void Replay(std::vector<ReplayingRenderer::Step> const& steps)
    {
        renderer->RenderStart(mContext);
        for (ReplayingRenderer::Step const& step : steps)
            step(*renderer);
        renderer->RenderFinish(mContext);
    }

    RCPtr<ReplayingRenderer> renderer{new ReplayingRenderer};

private:
    RCPtr<TQTest::MeasuringFake> mMeasurer{new TQTest::MeasuringFake(10.0f)};
    RCPtr<TQTest::RenderingTestApplication> mApp;
    std::unique_ptr<TQTest::FakeWindowServices> mHost;
    RCPtr<TQ::LRenderContextInfo> mContext;
};

// Both ways in turn within each iteration, so that the machine's load weighs on them alike.
void RepaintAgainstReplay(benchmark::State& state, RectT<long> const& area)
{
    Screen screen;
    std::vector<ReplayingRenderer::Step> const steps = screen.Record(area);
    constexpr int kRepeats = 50;
    double tree = 0, replay = 0;
    for (auto _ : state) {
        tree += TQBench::SecondsOf([&] { screen.Repaint(area); }, kRepeats);
        replay += TQBench::SecondsOf([&] { screen.Replay(steps); }, kRepeats);
    }
    double const paints = static_cast<double>(state.iterations()) * kRepeats;
    state.counters["tree_us"] = tree / paints * 1e6;
    state.counters["replay_us"] = replay / paints * 1e6;
    state.counters["ratio"] = tree / replay;
    state.counters["calls"] = static_cast<double>(steps.size());
}

void BM_RepaintWholeWindow(benchmark::State& state)
{
    RepaintAgainstReplay(state, RectT<long>(0, 0, 432, 295));
}
BENCHMARK(BM_RepaintWholeWindow)->Unit(benchmark::kMicrosecond);

void BM_RepaintOneSmallRectangle(benchmark::State& state)
{
    RepaintAgainstReplay(state, RectT<long>(200, 260, 20, 20));
}
BENCHMARK(BM_RepaintOneSmallRectangle)->Unit(benchmark::kMicrosecond);

}  // namespace
