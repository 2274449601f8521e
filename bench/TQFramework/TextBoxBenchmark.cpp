// The text box with the real text measurement (FreeType, DejaVu Sans) holding 10,000
// characters, each step against one measurement of the whole text in the same iteration.
//
// (a) One character typed at the end (the text laid out again, the caret rectangle and the
//     look). Goal: at most 4 x.
// (b) One hit test at a random point of the field. Goal: at most 16 x.
// (c) A long text pasted into the empty field (through the typing filter) against the same text
//     set directly, which lays it out once as the paste does. Goal: at most 4 x, at 320,000
//     characters as at a million: the filter's cost grows with the text, not with its square.
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Controls/ControlLibrary.h"
#include "TQFramework/Controls/TextBox.h"
#include "TQFramework/Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "TQFramework/System/Clipboard.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/System/VirtualKeyCodes.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "bench/BenchmarkTiming.h"
#include "tests/TQFramework/Controls/ControlSkinDocument.h"
#include "tests/support/BitmapGlyphProcessor.h"
#include "tests/support/FakeWindowServices.h"
#include "tests/support/FontRendererMeasurer.h"
#include "tests/support/RenderingTestApplication.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestControl.h"

namespace {

using TQ::RCPtr;

// The field's text length; "firmware " has 9 characters, so 1,112 repetitions give 10,008
// characters, which are cut to 10,000, ending in the first letter of a word.
constexpr unsigned long kTextLength = 10000;

// A 400 x 100 screen holding one text box, 300 x 24 at (10, 10); the hit test draws its points
// from exactly that 300 x 24 area.
char const kField[] = R"(
  <SubControl Class="Bench.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
              XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="100"><Skin Name="s" LookList="one"/>
    <SubControl Class="Framework.TextBox" Name="field" XPositionAbs="10" YPositionAbs="10" XSizeToControl="Self"
                XSizeAbs="300" YSizeToControl="Self" YSizeAbs="24" TabStop="1"><Skin Name="f" LookList="fourteen"/></SubControl>
  </SubControl>)";

// Builds the screen and keeps everything it depends on alive; `ready` stays false when any step
// fails.
class FieldScreen {
public:
    bool ready = false;

    // Registers the framework controls and the test class the skin names, then loads the skin from
    // a file in the temporary folder. It creates the screen under a fake root window, lays it out
    // and focuses the field.
    FieldScreen()
    {
        TestApplication::Setup setup;
        setup.controlFactory = TQ::LControlFactory::Create("TestApp");
        TQ::ControlLibrary::RegisterClasses(*setup.controlFactory);
        TQTest::TestControl::Register(*setup.controlFactory, {"Bench.Screen"});
        RCPtr<TQ::LGlyphProcessor> const canvas = TQTest::BitmapGlyphProcessor::Create(64, 64, 8, 8);
        RCPtr<TQ::LFontRenderer> const fonts = TQ::LFreetypeFontRenderer::Create(canvas, canvas);
        // The application and MeasureWholeText share this one measurer, so the baseline measures
        // with the same FreeType renderer the field uses.
        mMeasurer = RCPtr<TQTest::FontRendererMeasurer>(new TQTest::FontRendererMeasurer(fonts));
        mApp = RCPtr<TQTest::RenderingTestApplication>(new TQTest::RenderingTestApplication(mMeasurer, setup));
        mApp->SetApplicationFont(TQ::LFont::Create("DejaVu Sans", 11.0f, 0));
        std::string const skin = TQTest::ControlSkinDocument(kField);
        // A skin that fails to load returns early with `ready` still false.
        if (setup.controlFactory->LoadSkins(mFolder.Write("Skins.xml", std::vector<std::uint8_t>(skin.begin(), skin.end()))) !=
            TQ::Result::OK)
            return;
        mHost = std::make_unique<TQTest::FakeWindowServices>(TQ::RectT<long>(0, 0, 400, 100));
        mScreen = setup.controlFactory->CreateControl("screen", mHost->GetRootWindow());
        if (!mScreen)
            return;
        mHost->GetRootWindow()->SetRootControl(mScreen);
        // Lays the screen out, which gives the field its 300 x 24 rectangle before any hit test or
        // typing.
        mScreen->CalculateControlRect();
        field = RCPtr<TQ::LTextBox>::Downcast(mScreen->GetChild("field"));
        std::string words;
        while (words.size() < kTextLength)
            words += "firmware ";
        text = TQ::StringT<>(words.substr(0, kTextLength).c_str());
        // Focus is needed because typing goes through the root window's OnKey, not to the field
        // directly.
        ready = !!field && field->SetFocus(true) == TQ::Result::OK;
    }

    // The host is released here in the body, so it goes before mScreen's reference is dropped with
    // the members.
    ~FieldScreen()
    {
        if (!!mScreen)
            mScreen->RemoveContainedReferences();
        mHost.reset();
    }

    // The whole text measured once: the baseline of both steps.
    float MeasureWholeText() const { return mMeasurer->GetTextBoundingBox(text, field->GetFont()).width; }

    void TypeAtTheEnd()
    {
        // Puts the caret after the last character; the false passed along with it makes no
        // selection.
        field->SetCaretPosition(field->GetControlTextLength(), false);
        mHost->GetRootWindow()->OnKey(TQ::LKeyParam::Create(TQ::KeyCode(static_cast<unsigned short>('x'), 0), true));
    }

    // Pastes the text into the emptied field through the application clipboard.
    TQ::TQResult Paste(TQ::StringT<> const& pasted)
    {
        // Emptied first so the paste, like SetControlText in the comparison, starts from an empty
        // field.
        field->SetControlText(TQ::StringT<>());
        mApp->GetTheClipboard()->SetObject(TQ::LStringWrapper::Create(pasted));
        // The result is returned so the timed lambda has a value to keep.
        return field->PerformEdit(TQ::EditPaste);
    }

    RCPtr<TQ::LTextBox> field;
    TQ::StringT<> text;

private:
    TempFolder mFolder;
    RCPtr<TQTest::FontRendererMeasurer> mMeasurer;
    RCPtr<TQTest::RenderingTestApplication> mApp;
    std::unique_ptr<TQTest::FakeWindowServices> mHost;
    RCPtr<TQ::LControl> mScreen;
};

void BM_TypeAtTheEndOfALongText(benchmark::State& state)
{
    FieldScreen screen;
    if (!screen.ready) {
        state.SkipWithError("the field could not be built");
        return;
    }
    double typing = 0, measuring = 0;
    // Each iteration resets the text untimed, so every typed character lands after the same 10,000
    // characters rather than a growing text.
    for (auto _ : state) {
        state.PauseTiming();
        screen.field->SetControlText(screen.text);
        state.ResumeTiming();
        typing += TQBench::SecondsOf([&] { screen.TypeAtTheEnd(); });
        measuring += TQBench::SecondsOf([&] { return screen.MeasureWholeText(); });
    }
    // Each step's total is averaged over the iterations; `ratio` divides the two totals, so the
    // iteration count cancels out.
    state.counters["us_typed_character"] = typing / state.iterations() * 1e6;
    state.counters["us_whole_text_measured"] = measuring / state.iterations() * 1e6;
    state.counters["ratio"] = typing / measuring;
    state.counters["goal_at_most"] = 4.0;
}
// Fixed at 20 iterations.
BENCHMARK(BM_TypeAtTheEndOfALongText)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_HitTestInALongText(benchmark::State& state)
{
    FieldScreen screen;
    if (!screen.ready) {
        state.SkipWithError("the field could not be built");
        return;
    }
    // Set once; hit tests leave the text unchanged.
    screen.field->SetControlText(screen.text);
    // The fixed seed makes every run test the same sequence of points.
    std::mt19937 random(7);
    std::uniform_int_distribution<long> x(0, 299), y(0, 23);
    double hitting = 0, measuring = 0;
    for (auto _ : state) {
        TQ::PointT<long> const point(x(random), y(random));
        hitting += TQBench::SecondsOf([&] { return screen.field->GetCaretIndexFromPoint(point); });
        measuring += TQBench::SecondsOf([&] { return screen.MeasureWholeText(); });
    }
    state.counters["us_hit_test"] = hitting / state.iterations() * 1e6;
    state.counters["us_whole_text_measured"] = measuring / state.iterations() * 1e6;
    state.counters["ratio"] = hitting / measuring;
    state.counters["goal_at_most"] = 16.0;
}
BENCHMARK(BM_HitTestInALongText)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_PasteALongText(benchmark::State& state)
{
    FieldScreen screen;
    if (!screen.ready) {
        state.SkipWithError("the field could not be built");
        return;
    }
    // The argument gives the pasted length, 320,000 or 1,000,000, built from "firmware " as the
    // field text is.
    auto const characters = static_cast<std::size_t>(state.range(0));
    std::string words;
    while (words.size() < characters)
        words += "firmware ";
    TQ::StringT<> const pasted(words.substr(0, characters).c_str());
    double pasting = 0, setting = 0;
    for (auto _ : state) {
        pasting += TQBench::SecondsOf([&] { return screen.Paste(pasted); });
        state.PauseTiming();
        // The check and the emptying happen untimed. A paste that dropped characters would compare
        // less work against the full set, so it stops the benchmark with an error instead.
        bool const whole = screen.field->GetControlText() == pasted;
        screen.field->SetControlText(TQ::StringT<>());
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError("the paste did not insert the whole text");
            return;
        }
        // This leaves the text in place; the next iteration's Paste empties it again.
        setting += TQBench::SecondsOf([&] { return screen.field->SetControlText(pasted); });
    }
    state.counters["ms_pasted"] = pasting / state.iterations() * 1e3;
    state.counters["ms_set_directly"] = setting / state.iterations() * 1e3;
    state.counters["ratio"] = pasting / setting;
    state.counters["goal_at_most"] = 4.0;
}
// Three iterations per length.
BENCHMARK(BM_PasteALongText)->Unit(benchmark::kMillisecond)->Arg(320000)->Arg(1000000)->Iterations(3);

}  // namespace
