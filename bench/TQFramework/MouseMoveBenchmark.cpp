// One mouse move through the root window over 300 controls with looks (the updater's screen and
// a grid of buttons below it), moving between two buttons so that every move finds the control
// under the mouse, changes the mouse-in control and sends the move's record, against a flat
// loop that tests the same 300 rectangles (window coordinates) for the same point. Goal: the
// tree at most 10 x the flat loop.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "bench/BenchmarkTiming.h"
#include "bench/TQFramework/UpdaterScreenDescriptors.h"
#include "tests/support/MeasuringFake.h"
#include "tests/support/RenderingTestApplication.h"
#include "tests/support/TestControl.h"

namespace {

using TQ::PointT;
using TQ::RCPtr;
using TQ::RectT;

constexpr long kGridColumns = 19;
constexpr long kGridRows = 15;
constexpr long kCellWidth = 22;
constexpr long kCellHeight = 20;

// A platform window that is active and answers every question at once, without recording.
class QuietWindowServices : public TQ::IWindowOSServices {
public:
    explicit QuietWindowServices(TQ::SizeT<long> const& size) : mSize(size) {}

    TQ::TQResult OS_SetWindowText(TQ::StringT<> const&) override { return 0; }
    TQ::TQResult OS_Invalidate() override { return 0; }
    TQ::TQResult OS_InvalidateRect(RectT<long> const&) override { return 0; }
    TQ::TQResult OS_GetHostClientRect(RectT<long>& rect) override
    {
        rect = RectT<long>(PointT<long>(0, 0), mSize);
        return 0;
    }
    PointT<long> OS_ScreenToWindow(PointT<long> const& point) const override { return point; }
    PointT<long> OS_WindowToScreen(PointT<long> const& point) const override { return point; }
    TQ::TQResult OS_SetWindowRect(RectT<long> const&) override { return 0; }
    TQ::TQResult OS_ShowWindow(int) override { return 0; }
    TQ::TQResult OS_RedrawWindow() override { return 0; }
    TQ::TQResult OS_BringToTop() override { return 0; }
    TQ::TQResult OS_SetWindowToTopMost(bool) override { return 0; }
    TQ::TQResult OS_CloseWindow(int) override { return 0; }
    TQ::TQResult OS_RunModal() override { return 0; }
    bool OS_IsModal() const override { return false; }
    bool OS_IsActive() const override { return true; }
    bool OS_IsFocused() const override { return true; }
    TQ::TQResult OS_SetFocus() override { return 0; }
    unsigned long OS_SetMouseCursor(unsigned long) override { return 0; }
    PointT<long> OS_GetMousePosition() const override { return mouse; }
    TQ::MouseButton OS_GetMouseButtonsState() const override { return 0; }
    std::uintptr_t OS_GetWindowHandle() override { return 0; }
    TQ::TQResult OS_SetIsTextInputRequired(bool, bool) override { return 0; }

    PointT<long> mouse;

private:
    TQ::SizeT<long> mSize;
};

// The screen with a panel of 19 x 15 buttons below it: 300 controls in a 432 x 600 window.
RCPtr<TQ::LControlDescriptor> ScreenWithGrid()
{
    RCPtr<TQ::LControlDescriptor> const root = TQBench::UpdaterScreen();
    RCPtr<TQ::LControlDescriptor> const grid = TQBench::ScreenControl("grid", 0, 300, 432, 300, 0xFFE8E8E8);
    for (long row = 0; row < kGridRows; ++row) {
        for (long column = 0; column < kGridColumns; ++column) {
            std::string const name = "button" + std::to_string(row) + "_" + std::to_string(column);
            grid->AddChild(TQBench::ScreenControl(name.c_str(), 2 + column * kCellWidth, 2 + row * kCellHeight,
                                                  kCellWidth - 2, kCellHeight - 2, 0xFFD0D0D0));
        }
    }
    root->AddChild(grid);
    return root;
}

// Every control's rectangle in window coordinates, in the tree's order.
void CollectRects(RCPtr<TQ::LControl> const& control, std::vector<RectT<long>>& rects)
{
    rects.push_back(RectT<long>(PointT<long>(control->GetPositionRootCoordinates()), TQ::SizeT<long>(control->GetSize())));
    for (unsigned long i = 0; i < control->GetChildCount(); ++i)
        CollectRects(control->GetChildAt(i), rects);
}

// The index of the last rectangle that holds the point, as a topmost-last hit test would answer.
long FlatHitTest(std::vector<RectT<long>> const& rects, PointT<long> const& point)
{
    long found = -1;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].Contains(point))
            found = static_cast<long>(i);
    }
    return found;
}

class Screen {
public:
    Screen()
    {
        TestApplication::Setup setup;
        setup.controlFactory = TQ::LControlFactory::Create("Bench");
        TQTest::TestControl::Register(*setup.controlFactory, {TQBench::kScreenControlClass});
        mApp = RCPtr<TQTest::RenderingTestApplication>(new TQTest::RenderingTestApplication(mMeasurer, setup));
        mApp->SetApplicationFont(TQ::LFont::Create("DejaVu Sans", 10.0f, 0));
        window = TQ::LRootWindow::Create(RCPtr<TQ::LRenderer>(), &services);
        window->SetRootControl(setup.controlFactory->CreateControl(
            TQ::ConstRCPtr<TQ::LControlDescriptor>(ScreenWithGrid()), RCPtr<TQ::LControl>()));
        CollectRects(window->GetRootControl(), rects);
    }
    ~Screen()
    {
        window->RemoveContainedReferences();
        window.SetNull();
    }

    void MoveTo(PointT<long> const& point)
    {
        services.mouse = point;
        window->OnMouseMove(point, 0);
    }

    QuietWindowServices services{TQ::SizeT<long>(432, 600)};
    RCPtr<TQ::LRootWindow> window;
    std::vector<RectT<long>> rects;

private:
    RCPtr<TQTest::MeasuringFake> mMeasurer{new TQTest::MeasuringFake(10.0f)};
    RCPtr<TQTest::RenderingTestApplication> mApp;
};

// Both ways in turn within each iteration, so that the machine's load weighs on them alike.
void BM_MouseMoveOver300Controls(benchmark::State& state)
{
    Screen screen;
    // The centres of two buttons in the middle of the grid.
    PointT<long> const points[2] = {{2 + 9 * kCellWidth + 10, 300 + 2 + 7 * kCellHeight + 9},
                                    {2 + 10 * kCellWidth + 10, 300 + 2 + 7 * kCellHeight + 9}};
    constexpr int kRepeats = 100;
    double tree = 0, flat = 0;
    int which = 0;
    for (auto _ : state) {
        tree += TQBench::SecondsOf([&] { screen.MoveTo(points[which ^= 1]); }, kRepeats);
        flat += TQBench::SecondsOf([&] { return FlatHitTest(screen.rects, points[which ^= 1]); }, kRepeats);
    }
    double const moves = static_cast<double>(state.iterations()) * kRepeats;
    state.counters["controls"] = static_cast<double>(screen.rects.size());
    state.counters["tree_us"] = tree / moves * 1e6;
    state.counters["flat_us"] = flat / moves * 1e6;
    state.counters["ratio"] = tree / flat;
}
BENCHMARK(BM_MouseMoveOver300Controls)->Unit(benchmark::kMicrosecond);

}  // namespace
