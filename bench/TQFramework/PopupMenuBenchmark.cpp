// Opening a popup menu of many items (the rows are made, each placed after the one before, and
// the popup shown; closing it is not counted), at 1,000 and at 10,000 items, in the same iteration so that the machine's
// load weighs on both alike. Goal: the cost per item stays flat (at most 1.5 x at 10,000).
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Controls/ControlLibrary.h"
#include "TQFramework/Controls/MenuDescriptor.h"
#include "TQFramework/Controls/PopupMenu.h"
#include "bench/BenchmarkTiming.h"
#include "tests/TQFramework/Controls/ControlSkinDocument.h"
#include "tests/TQFramework/Controls/PopupSkins.h"
#include "tests/support/FakeWindowServices.h"
#include "tests/support/MeasuringFake.h"
#include "tests/support/RenderingTestApplication.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestControl.h"

namespace {

using TQ::RCPtr;

constexpr unsigned long kSmall = 1000;
constexpr unsigned long kLarge = 10000;

std::string const kScreen = R"(<SubControl Class="Bench.Screen" Name="screen" XPositionToControl="Screen"
    YPositionToControl="Screen" XSizeToControl="Self" XSizeAbs="600" YSizeToControl="Self" YSizeAbs="400">
    <Skin Name="screen" LookList="one"/></SubControl>)";

class MenuScreen {
public:
    bool ready = false;

    MenuScreen()
    {
        TestApplication::Setup setup;
        setup.controlFactory = TQ::LControlFactory::Create("TestApp");
        TQ::ControlLibrary::RegisterClasses(*setup.controlFactory);
        TQTest::TestControl::Register(*setup.controlFactory, {"Bench.Screen", "Test.Part"});
        mApp = RCPtr<TQTest::RenderingTestApplication>(
            new TQTest::RenderingTestApplication(RCPtr<TQTest::MeasuringFake>(new TQTest::MeasuringFake(10.0f)), setup));
        mApp->SetApplicationFont(TQ::LFont::Create("DejaVu Sans", 10.0f, 0));
        std::string const skin = TQTest::ControlSkinDocument(kScreen + TQTest::PopupSkin("contextMenu"));
        mFactory = setup.controlFactory;
        if (mFactory->LoadSkins(mFolder.Write("Skins.xml", std::vector<std::uint8_t>(skin.begin(), skin.end()))) !=
            TQ::Result::OK)
            return;
        mHost = std::make_unique<TQTest::FakeWindowServices>(TQ::RectT<long>(0, 0, 640, 480));
        mScreen = mFactory->CreateControl("screen", mHost->GetRootWindow());
        if (!mScreen)
            return;
        mHost->GetRootWindow()->SetRootControl(mScreen);
        mScreen->CalculateControlRect();
        mMenus[0] = Menu(kSmall);
        mMenus[1] = Menu(kLarge);
        ready = true;
    }

    ~MenuScreen()
    {
        RemovePopup();
        if (!!mScreen)
            mScreen->RemoveContainedReferences();
        mHost.reset();
    }

    // A popup made, given the menu of `count` items and shown; true when it has a row per item.
    bool Open(unsigned long count)
    {
        mPopup = RCPtr<TQ::LPopupMenu>::Downcast(
            mFactory->CreateControl(mFactory->GetControlDescriptor("contextMenu"), mScreen));
        if (!mPopup)
            return false;
        mPopup->SetNotificationQueue(RCPtr<TQ::LNotificationQueue>(mHost->GetRootWindow()));
        mPopup->SetMenuDescriptor(TQ::ConstRCPtr<TQ::LMenuDescriptor>(mMenus[count == kSmall ? 0 : 1]));
        mHost->mouse = TQ::PointT<long>(100, 100);
        mPopup->Show();
        return mPopup->GetItemControlCount() == count;
    }

    void RemovePopup()
    {
        if (!mPopup)
            return;
        mPopup->SetParent(RCPtr<TQ::LControl>());
        mPopup->RemoveContainedReferences();
        mPopup.SetNull();
    }

private:
    static RCPtr<TQ::LMenuDescriptor> Menu(unsigned long count)
    {
        RCPtr<TQ::LMenuDescriptor> const menu = TQ::LMenuDescriptor::Create();
        for (unsigned long i = 0; i < count; ++i)
            menu->AppendMenuItem(("Item " + std::to_string(i)).c_str(), "NID_BENCH_ITEM", true, false);
        return menu;
    }

    TempFolder mFolder;
    RCPtr<TQTest::RenderingTestApplication> mApp;
    RCPtr<TQ::LControlFactory> mFactory;
    std::unique_ptr<TQTest::FakeWindowServices> mHost;
    RCPtr<TQ::LControl> mScreen;
    RCPtr<TQ::LMenuDescriptor> mMenus[2];
    RCPtr<TQ::LPopupMenu> mPopup;
};

void BM_OpenLongMenu(benchmark::State& state)
{
    MenuScreen screen;
    if (!screen.ready) {
        state.SkipWithError("the screen could not be built");
        return;
    }
    double small = 0, large = 0;
    bool opened = true;
    for (auto _ : state) {
        small += TQBench::SecondsOf([&] { opened = screen.Open(kSmall) && opened; });
        state.PauseTiming();
        screen.RemovePopup();
        state.ResumeTiming();
        large += TQBench::SecondsOf([&] { opened = screen.Open(kLarge) && opened; });
        state.PauseTiming();
        screen.RemovePopup();
        state.ResumeTiming();
    }
    if (!opened)
        state.SkipWithError("a popup did not make a row per item");
    double const perSmall = small / state.iterations() / kSmall;
    double const perLarge = large / state.iterations() / kLarge;
    state.counters["us_per_item_1000"] = perSmall * 1e6;
    state.counters["us_per_item_10000"] = perLarge * 1e6;
    state.counters["ratio_per_item"] = perLarge / perSmall;
    state.counters["goal_at_most"] = 1.5;
}
BENCHMARK(BM_OpenLongMenu)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
