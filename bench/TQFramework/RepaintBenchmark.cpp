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
#include "tests/TQFramework/ControlBase/SkinParts.h"
#include "tests/support/FakeWindowServices.h"
#include "tests/support/MeasuringFake.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/RenderingTestApplication.h"
#include "tests/support/TestControl.h"

namespace {

using TQ::RCPtr;
using TQ::RectT;
using TQ::SizeT;

char const* const kClass = "Bench.Control";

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

// A control of the test class at (x, y) of its parent's client area, of that size, with a look
// of a filled client part inside a one-pixel frame.
RCPtr<TQ::LControlDescriptor> Control(char const* name, double x, double y, double width, double height,
                                      std::uint32_t argb,
                                      std::initializer_list<RCPtr<TQ::LControlDescriptor>> children = {})
{
    RCPtr<TQ::LControlDescriptor> const descriptor =
        TQ::LControlDescriptor::Create(kClass, name, RCPtr<TQ::LControlDescriptor>());
    descriptor->SetLayout(TQ::LLayoutDescriptor::Create());
    TQ::LLayoutDescriptor& layout = *descriptor->GetLayoutDescriptor();
    layout.position[0].absolute = x;
    layout.position[1].absolute = y;
    layout.size[0].absolute = width;
    layout.size[1].absolute = height;
    for (RCPtr<TQ::LControlDescriptor> const& child : children)
        descriptor->AddChild(child);

    RCPtr<TQ::LLookDescriptor> const look = TQ::LLookDescriptor::Create("look");
    look->SetClientPart(TQTest::Docked(TQTest::ColourPart(argb, SizeT<long>(1, 1)), TQTest::Docking(0, 1, 1, -1, -1)));
    look->AddNonClientPart(TQTest::Docked(TQTest::ColourPart(0xFF202020, SizeT<long>(1, 1)), TQTest::Docking(0xF)));
    RCPtr<TQ::LSkinDescriptor> const skin = TQ::LSkinDescriptor::Create("skin");
    skin->lookList = TQ::LSkinDescriptor::LookList::Create(0, 0);
    skin->lookList->AppendItem(look);
    descriptor->SetSkin(skin);
    return descriptor;
}

// The updater's screen: a menu bar, the device picture with its captions, the status texts,
// the progress bar and the three buttons, in a 432 x 295 window.
RCPtr<TQ::LControlDescriptor> UpdaterScreen()
{
    return Control("mainControl", 0, 0, 432, 295, 0xFFE0E0E0,
                   {Control("mainMenu", 0, 0, 432, 24, 0xFFF0F0F0),
                    Control("labelDevicePicture", 44, 25, 345, 154, 0xFF909090,
                            {Control("labelDevicePictureText", 33, 59, 279, 21, 0xFF808080)}),
                    Control("labelDeviceName", 49, 131, 200, 16, 0xFFE0E0E0),
                    Control("labelDeviceFirmwareVersion", 49, 147, 345, 16, 0xFFE0E0E0),
                    Control("labelFileFirmwareVersion", 49, 163, 345, 16, 0xFFE0E0E0),
                    Control("labelDeviceReady", 16, 190, 360, 32, 0xFFE0E0E0),
                    Control("labelUpdateNotNeeded", 36, 209, 360, 32, 0xFFE0E0E0),
                    Control("progressBar", 16, 230, 400, 14, 0xFFFFFFFF, {Control("bar", 1, 1, 180, 12, 0xFF3070F0)}),
                    Control("buttonUpdate", 16, 255, 120, 28, 0xFFD0D0D0),
                    Control("buttonSelectFile", 156, 255, 120, 28, 0xFFD0D0D0),
                    Control("buttonQuit", 296, 255, 120, 28, 0xFFD0D0D0)});
}

class Screen {
public:
    Screen()
    {
        TestApplication::Setup setup;
        setup.controlFactory = TQ::LControlFactory::Create("Bench");
        TQTest::TestControl::Register(*setup.controlFactory, {kClass});
        mApp = RCPtr<TQTest::RenderingTestApplication>(new TQTest::RenderingTestApplication(mMeasurer, setup));
        mApp->SetApplicationFont(TQ::LFont::Create("DejaVu Sans", 10.0f, 0));
        renderer->recording = false;
        mHost =
            std::make_unique<TQTest::FakeWindowServices>(RectT<long>(0, 0, 432, 295), RCPtr<TQ::LRenderer>(renderer));
        mHost->GetRootWindow()->SetRootControl(setup.controlFactory->CreateControl(
            TQ::ConstRCPtr<TQ::LControlDescriptor>(UpdaterScreen()), RCPtr<TQ::LControl>()));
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
