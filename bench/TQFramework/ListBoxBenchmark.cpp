// The list box with the real text measurement (FreeType, DejaVu Sans), 200 x 300 with both
// bars and 14 px template rows, at 10,000 items against 100 items.
//
// (a) Appending the items one by one, then Clear, per item. Goal: at most 2 x per item.
// (b) One Down key through the window (the selection moves and scrolls into view) and one line
//     of scrolling. Goal: at most 5 x.
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Controls/ControlLibrary.h"
#include "TQFramework/Controls/ListBox.h"
#include "TQFramework/Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "bench/BenchmarkTiming.h"
#include "tests/TQFramework/Controls/ScrollSkins.h"
#include "tests/support/BitmapGlyphProcessor.h"
#include "tests/support/FakeWindowServices.h"
#include "tests/support/FontRendererMeasurer.h"
#include "tests/support/RenderingTestApplication.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestControl.h"

namespace {

using TQ::RCPtr;

constexpr unsigned long kSmall = 100;
constexpr unsigned long kLarge = 10000;
constexpr TQ::VirtualKey kKeyDown = 0x28;

std::string LookList(char const* name, int count)
{
    std::string list = std::string("<LookList Name=\"") + name + "\" NumLooks=\"" + std::to_string(count) + "\">";
    for (int i = 0; i < count; ++i)
        list += "<Look Name=\"plain\" Index=\"" + std::to_string(i) + "\"/>";
    return list + "</LookList>";
}

std::string Skin()
{
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<Zelvo_Skin_Definitions><Application Name="Bench">
  <Colorizers><Colorizer Name="grey" ColorType="SolidFill" Color="0xFFD8D8D8"/></Colorizers>
  <Parts><Part Name="fill" Width="1" Height="1" ResizeType="Stretch" ColorizerName="grey" ColorizerAlphaMod="1"/></Parts>
  <Looks><Look Name="plain"><ClientPart Name="fill" OffsetLeft="0" OffsetTop="0" OffsetRight="0" OffsetBottom="0"/>
    <TextProperties TextLeftRel="0" TextLeftAbs="2" TextRightRel="1" TextRightAbs="-2" TextHAlign="0" TextTopRel="0"
                    TextTopAbs="0" TextBottomRel="1" TextBottomAbs="0" TextVAlign="0.5" TextForegroundPart="fill"/></Look></Looks>
  <LookLists>)") +
           LookList("one", 1) + LookList("three", 3) + LookList("fourteen", 14) +
           R"(</LookLists><Skins><Skin Name="Default">
    <SubControl Class="Bench.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="400"><Skin Name="s" LookList="one"/>
      <SubControl Class="Framework.ListBox" Name="list" XPositionAbs="10" YPositionAbs="10" XSizeToControl="Self"
                  XSizeAbs="200" YSizeToControl="Self" YSizeAbs="300"><Skin Name="l" LookList="three"/>)" +
           TQTest::ScrollViewBarsSkin() +
           R"(<SubControl Class="Framework.OverlayButton" Name="templateItem" XSizeToControl="Client" XSizeRel="1"
                    XSizeAbs="0" YSizeToControl="Self" YSizeAbs="14")" +
           TQTest::kClip + R"(><Skin Name="r" LookList="fourteen"/></SubControl>
      </SubControl></SubControl></Skin></Skins></Application></Zelvo_Skin_Definitions>
)";
}

class ListScreen {
public:
    bool ready = false;

    ListScreen()
    {
        TestApplication::Setup setup;
        setup.controlFactory = TQ::LControlFactory::Create("Bench");
        TQ::ControlLibrary::RegisterClasses(*setup.controlFactory);
        TQTest::TestControl::Register(*setup.controlFactory, {"Bench.Screen", "Test.Part"});
        RCPtr<TQ::LGlyphProcessor> const canvas = TQTest::BitmapGlyphProcessor::Create(64, 64, 8, 8);
        RCPtr<TQ::LFontRenderer> const fonts = TQ::LFreetypeFontRenderer::Create(canvas, canvas);
        mApp = RCPtr<TQTest::RenderingTestApplication>(new TQTest::RenderingTestApplication(
            RCPtr<TQTest::FontRendererMeasurer>(new TQTest::FontRendererMeasurer(fonts)), setup));
        mApp->SetApplicationFont(TQ::LFont::Create("DejaVu Sans", 11.0f, 0));
        std::string const skin = Skin();
        if (setup.controlFactory->LoadSkins(mFolder.Write("Skins.xml", std::vector<std::uint8_t>(skin.begin(), skin.end()))) !=
            TQ::Result::OK)
            return;
        mHost = std::make_unique<TQTest::FakeWindowServices>(TQ::RectT<long>(0, 0, 400, 400));
        mScreen = setup.controlFactory->CreateControl("screen", mHost->GetRootWindow());
        if (!mScreen)
            return;
        mHost->GetRootWindow()->SetRootControl(mScreen);
        mScreen->CalculateControlRect();
        list = RCPtr<TQ::LListBox>::Downcast(mScreen->GetChild("list"));
        for (int i = 0; i < 1000; ++i)
            mTexts.push_back(TQ::StringT<>(("Item number " + std::to_string(i * 7919 % 100003)).c_str()));
        ready = !!list && list->GetItemControlCount() > 0 && list->SetFocus(true) == TQ::Result::OK;
    }

    ~ListScreen()
    {
        if (!!mScreen)
            mScreen->RemoveContainedReferences();
        mHost.reset();
    }

    void Append(unsigned long count)
    {
        for (unsigned long i = 0; i < count; ++i)
            list->AppendItem(TQ::LStringWrapper::Create(mTexts[i % mTexts.size()]));
    }

    // The list holding `count` items, the first of them selected, at the top.
    void Prepare(unsigned long count)
    {
        list->Clear();
        Append(count);
        list->SetSelected(0, -1, true);
        list->ScrollToLine(0, TQ::LScrollbar::kVertical);
    }

    // Down (from the top towards the middle of the list and back) and a line of scrolling.
    void DownAndScroll(unsigned long count, unsigned long& step)
    {
        if (list->GetSelectedIndex() + 1 >= static_cast<long>(count / 2)) {
            list->SetSelected(0, -1, true);
            step = 0;
        }
        mHost->GetRootWindow()->OnKey(TQ::LKeyParam::Create(TQ::KeyCode(kKeyDown, 0), true));
        list->ScrollToLine(static_cast<long>(++step % (count / 2)), TQ::LScrollbar::kVertical);
    }

    RCPtr<TQ::LListBox> list;

private:
    TempFolder mFolder;
    RCPtr<TQTest::RenderingTestApplication> mApp;
    std::unique_ptr<TQTest::FakeWindowServices> mHost;
    RCPtr<TQ::LControl> mScreen;
    std::vector<TQ::StringT<>> mTexts;
};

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
        small += TQBench::SecondsOf([&] { screen.DownAndScroll(kSmall, step); }, kRepeats);
        state.PauseTiming();
        screen.Prepare(kLarge);
        state.ResumeTiming();
        large += TQBench::SecondsOf([&] { screen.DownAndScroll(kLarge, step); }, kRepeats);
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
