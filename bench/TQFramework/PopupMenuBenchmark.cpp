// Opening a popup menu of many items (the rows are made, each placed after the one before, and
// the popup shown) and closing it again (it leaves its parent as at the idle step after it
// closed itself, then dies with its rows), at 1,000 and at 10,000 items, in the same iteration
// so that the machine's load weighs on both alike. Goal: the cost per item of each stays flat
// (at most 1.5 x at 10,000).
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
        mApp = RCPtr<TQTest::RenderingTestApplication>(new TQTest::RenderingTestApplication(
            RCPtr<TQTest::MeasuringFake>(new TQTest::MeasuringFake(10.0f)), setup));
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

    // The open popup closes itself and leaves the screen as at the next idle step, then the
    // last outside reference goes; true when only its own registrations held it then.
    bool Close()
    {
        if (!mPopup)
            return false;
        mPopup->SelfDestruct();
        mScreen->ProcessChildrenMarkedForUnparenting();
        bool const closed =
            !mPopup->GetParent() && mPopup->GetReferenceCount() == mPopup->GetNumContainedReferences() + 1;
        mPopup.SetNull();
        return closed;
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

struct PerItemCost {
    double small = 0;
    double large = 0;

    void Report(benchmark::State& state, std::string const& name) const
    {
        double const perSmall = small / state.iterations() / kSmall;
        double const perLarge = large / state.iterations() / kLarge;
        state.counters[name + "_us_per_item_1000"] = perSmall * 1e6;
        state.counters[name + "_us_per_item_10000"] = perLarge * 1e6;
        state.counters[name + "_ratio_per_item"] = perLarge / perSmall;
    }
};

void BM_OpenAndCloseLongMenu(benchmark::State& state)
{
    MenuScreen screen;
    if (!screen.ready) {
        state.SkipWithError("the screen could not be built");
        return;
    }
    PerItemCost open, close;
    bool opened = true, closed = true;
    for (auto _ : state) {
        for (unsigned long const count : {kSmall, kLarge}) {
            double& openTime = count == kSmall ? open.small : open.large;
            double& closeTime = count == kSmall ? close.small : close.large;
            openTime += TQBench::SecondsOf([&] { opened = screen.Open(count) && opened; });
            closeTime += TQBench::SecondsOf([&] { closed = screen.Close() && closed; });
        }
    }
    if (!opened)
        state.SkipWithError("a popup did not make a row per item");
    if (!closed)
        state.SkipWithError("a closed popup did not leave its parent or was still held");
    open.Report(state, "open");
    close.Report(state, "close");
    state.counters["goal_at_most"] = 1.5;
}
BENCHMARK(BM_OpenAndCloseLongMenu)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
