// The updater's main screen built from the control library (432 x 295: two buttons, a dozen
// labels, the progress bar with its overlay and labels) on the OpenGL renderer, headless
// (EGL surfaceless, llvmpipe), with FreeType text.
//
// (a) A full repaint through the control tree, against drawing the same fills and texts
//     straight through the renderer. Goal: the tree at most 1.5 x the straight drawing.
// (b) One progress step as the screen makes it (the value, the estimate, both labels) and the
//     repaint of the dirty region, against (a)'s full repaint. Goal: at most 0.5 x.
// Every frame ends with glFinish, so the figures hold the GPU's (llvmpipe's) work too.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/Controls/ControlLibrary.h"
#include "TQFramework/Controls/Label.h"
#include "TQFramework/Controls/ProgressBar.h"
#include "TQFramework/Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "TQFramework/Renderer/OpenGL/GLRenderer.h"
#include "bench/BenchmarkTiming.h"
#include "tests/support/FakeWindowServices.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/RenderingTestApplication.h"
#include "tests/support/SolidFillSkin.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestControl.h"

namespace {

using TQ::ColorF;
using TQ::RCPtr;
using TQ::RectT;

// The root control, the render context, the fake host and the full-repaint region all use this
// size. The skin's root control repeats 432 and 295 as literals, so a change must touch both.
constexpr long kWidth = 432;
constexpr long kHeight = 295;
// This is the root control's fill. The skin gives the "screen" part the same value and ColorOf
// turns it into the root's straight fill, so the two pictures agree on the background.
constexpr std::uint32_t kGrey = 0xFFD8D8D8;
// StartRun leaves the bar at 0.01 and each ProgressStep adds this amount. RunEnded turns true once
// the value reaches about 0.99, so a run lasts roughly 98 steps, give or take floating-point
// rounding.
constexpr double kProgressStep = 0.01;

// Repeats the same look `count` times, at indices 0 to count-1. For example, LookList("button",
// "button", 14) yields fourteen entries, and every index from 0 to 13 resolves to one fill.
std::string LookList(char const* name, char const* look, int count)
{
    std::string list = std::string("<LookList Name=\"") + name + "\" NumLooks=\"" + std::to_string(count) + "\">";
    for (int i = 0; i < count; ++i)
        list += std::string("<Look Name=\"") + look + "\" Index=\"" + std::to_string(i) + "\"/>";
    return list + "</LookList>";
}

// Builds a fill look whose text is inset by 2 pixels from the left and right edges, with a
// horizontal alignment of 0 and a vertical one of 0.5, and is drawn with the "text" part.
std::string Look(char const* name, char const* part)
{
    return TQTest::FillLook(name, part, R"(
           <TextProperties TextLeftRel="0" TextLeftAbs="2" TextRightRel="1" TextRightAbs="-2" TextHAlign="0"
                           TextTopRel="0" TextTopAbs="0" TextBottomRel="1" TextBottomAbs="0" TextVAlign="0.5"
                           TextForegroundPart="text"/>)");
}

// Emits one SubControl with an absolute position and size, skinned by the named look list. Any
// `children` are nested inside the element, which is how the progress bar holds its overlay and
// labels.
std::string Control(char const* className, char const* name, long x, long y, long width, long height,
                    char const* lookList, std::string const& children = std::string())
{
    return std::string("<SubControl Class=\"") + className + "\" Name=\"" + name + "\" XPositionAbs=\"" +
           std::to_string(x) + "\" YPositionAbs=\"" + std::to_string(y) + "\" XSizeToControl=\"Self\" XSizeAbs=\"" +
           std::to_string(width) + "\" YSizeToControl=\"Self\" YSizeAbs=\"" + std::to_string(height) +
           "\"><Skin Name=\"s\" LookList=\"" + lookList + "\"/>" + children + "</SubControl>";
}

// The labels of the screen, where the updater's skin puts them.
struct LabelPlace {
    char const* name;
    long x, y, width, height;
    char const* text;
};
// This table feeds two places: ScreenSkin makes one Framework.Label per entry, and the constructor
// sets each text by looking up the same name. Adding a label therefore takes one entry here.
LabelPlace const kLabels[] = {
    {"labelTitle", 16, 8, 400, 16, "Ravik Firmware Updater"},
    {"labelDevicePictureText", 77, 84, 279, 21, "Connect your device"},
    {"labelDeviceName", 49, 131, 200, 16, "Device: Ravik DJ-4"},
    {"labelDeviceFirmwareVersion", 49, 147, 345, 16, "Device firmware version: 1.2.3"},
    {"labelFileFirmwareVersion", 49, 163, 345, 16, "File firmware version: 1.3.0"},
    {"labelDeviceReady", 16, 185, 360, 16, "The device is ready for the update."},
    {"labelUpdateNotNeeded", 16, 201, 360, 16, "Press Next to start."},
    {"labelStep1", 16, 24, 130, 16, "1. Connect"},
    {"labelStep2", 150, 24, 130, 16, "2. Select"},
    {"labelStep3", 284, 24, 130, 16, "3. Update"},
    {"labelWarning", 16, 44, 400, 16, "Do not disconnect the device."},
    {"labelCopyright", 16, 276, 200, 14, "Ravik 2026"},
};

// The order is the twelve labels, then the progress bar with its overlay and three labels nested,
// then the two buttons. All of them sit inside "mainControl", the control the constructor asks the
// factory for.
std::string ScreenSkin()
{
    std::string children;
    for (LabelPlace const& label : kLabels)
        children += Control("Framework.Label", label.name, label.x, label.y, label.width, label.height, "label");
    // The overlay uses the test control class registered as Bench.Screen, the same class as the
    // root control.
    children += Control(
        "Framework.ProgressBar", "progressBar", 5, 222, 422, 32, "bar",
        Control("Bench.Screen", "activeOverlay", 0, 0, 100, 32, "overlay") +
            Control("Framework.Label", "timeRemainingLabel", 4, 8, 300, 16, "label") +
            Control("Framework.Label", "percentCompleteLabel", 320, 8, 40, 16, "label") +
            Control("Framework.Label", "labelPercentComplete", 360, 8, 20, 16, "label"));
    children += Control("Framework.Button", "buttonExit", 236, 258, 90, 28, "button");
    children += Control("Framework.Button", "buttonNext", 336, 258, 90, 28, "button");
    // Each part name maps to a solid ARGB colour, and each look and look list is named after its
    // part. Every look draws its text with the "text" part.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<Zelvo_Skin_Definitions><Application Name="Bench">)" +
           TQTest::SolidColorizersAndParts({{"screen", kGrey}, {"label", 0xFFE8E8E8}, {"bar", 0xFFFFFFFF},
                                            {"overlay", 0xFF3070F0}, {"button", 0xFFB0B0B0}, {"text", 0xFF000000}}) +
           "<Looks>" + Look("screen", "screen") +
           Look("label", "label") + Look("bar", "bar") + Look("overlay", "overlay") + Look("button", "button") +
           "</Looks><LookLists>" + LookList("screen", "screen", 1) + LookList("label", "label", 1) +
           LookList("bar", "bar", 1) + LookList("overlay", "overlay", 1) + LookList("button", "button", 14) +
           R"(</LookLists><Skins><Skin Name="Default">
    <SubControl Class="Bench.Screen" Name="mainControl" XPositionToControl="Screen" YPositionToControl="Screen"
                XSizeToControl="Self" XSizeAbs="432" YSizeToControl="Self" YSizeAbs="295"><Skin Name="s" LookList="screen"/>)" +
           children + "</SubControl></Skin></Skins></Application></Zelvo_Skin_Definitions>\n";
}

// What the straight drawing draws: each control's fill and its text, in window coordinates.
struct Fill {
    RectT<long> rect;
    ColorF color;
};
struct Text {
    TQ::StringT<> text;
    TQ::ConstRCPtr<TQ::LFont> font;
    TQ::PointT<long> position;
};

// Splits a 0xAARRGGBB value into floats in [0, 1] for red, green, blue and alpha. For example,
// 0x80FF0000 gives red 1, green 0, blue 0 and alpha 128/255, about 0.502.
ColorF ColorOf(std::uint32_t argb)
{
    auto const channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; };
    return ColorF(channel(16), channel(8), channel(0), channel(24));
}

// Owns the headless rendering setup: the application, a GL renderer with FreeType text, the skin
// file, a fake host window, the control tree and the recorded straight drawing. `ready` becomes
// true only at the constructor's end. The other methods use members that an early return leaves
// unset, so callers check `ready` first.
class MainScreen {
public:
    bool ready = false;

    MainScreen()
    {
        // If any step fails, the constructor returns with `ready` still false. The destructor
        // still copes, because mScreen is null and mHost is empty until they are built.
        if (!TQTest::UseHeadlessGL())
            return;
        TestApplication::Setup setup;
        setup.controlFactory = TQ::LControlFactory::Create("Bench");
        TQ::ControlLibrary::RegisterClasses(*setup.controlFactory);
        TQTest::TestControl::Register(*setup.controlFactory, {"Bench.Screen"});
        setup.frameworkStrings = TQ::LStringTable::Create({{"MINUTES_SINGULAR", "Minute"},
                                                           {"MINUTES_PLURAL", "Minutes"},
                                                           {"SECONDS_SINGULAR", "Second"},
                                                           {"SECONDS_PLURAL", "Seconds"},
                                                           {"REMAINING", "Remaining"}});
        mApp = RCPtr<TQTest::RenderingTestApplication>(new TQTest::RenderingTestApplication(nullptr, setup));
        // One glyph processor serves as both of the font renderer's arguments.
        RCPtr<TQ::LGlyphProcessor> const glyphs = TQ::LGlyphProcessor::CreateGL();
        mRenderer = TQ::LGLRenderer::Create(TQ::LFreetypeFontRenderer::Create(glyphs, glyphs), nullptr);
        // The drawing renderer also serves as the application's measurement renderer.
        mApp->measurementRenderer = mRenderer;
        mApp->SetApplicationFont(TQ::LFont::Create("DejaVu Sans", 11.0f, 0));
        // mContext is set up once for the whole window, and every later render pass reuses it.
        mRenderer->InitRenderContextInfo(RectT<long>(0, 0, kWidth, kHeight), nullptr, true, mContext);
        std::string const skin = ScreenSkin();
        // The skin is written into the temporary folder and loaded from that file. Any result
        // other than OK leaves `ready` false.
        if (setup.controlFactory->LoadSkins(mFolder.Write("Skins.xml", std::vector<std::uint8_t>(skin.begin(), skin.end()))) !=
            TQ::Result::OK)
            return;
        mHost = std::make_unique<TQTest::FakeWindowServices>(RectT<long>(0, 0, kWidth, kHeight),
                                                             RCPtr<TQ::LRenderer>(mRenderer));
        mHost->windowHandle = 0;
        // Builds the tree from the "mainControl" entry under the host's root window. A null result
        // leaves `ready` false.
        mScreen = setup.controlFactory->CreateControl("mainControl", mHost->GetRootWindow());
        if (!mScreen)
            return;
        mHost->GetRootWindow()->SetRootControl(mScreen);
        // The rectangles are computed before the texts are set and before CollectStraightDrawing
        // reads positions and sizes.
        mScreen->CalculateControlRect();
        for (LabelPlace const& label : kLabels)
            mScreen->GetChild(label.name)->SetControlText(label.text);
        mScreen->GetChild("buttonExit")->SetControlText("Exit");
        mScreen->GetChild("buttonNext")->SetControlText("Next");
        // The skin declares progressBar as Framework.ProgressBar, and every progress method goes
        // through this downcast pointer.
        mBar = RCPtr<TQ::LProgressBar>::Downcast(mScreen->GetChild("progressBar"));
        mBar->GetChild("labelPercentComplete")->SetControlText("%");
        // The first run starts, with a full repaint, before the straight drawing is recorded. The
        // recorded texts are therefore those the tree holds at that moment.
        StartRun();
        CollectStraightDrawing();
        ready = true;
    }

    // The tree's references are removed before the host is destroyed. The null check covers a
    // constructor that stopped before the screen existed.
    ~MainScreen()
    {
        if (!!mScreen)
            mScreen->RemoveContainedReferences();
        mHost.reset();
    }

    // One render pass on mContext, clipped to `region`. Benchmark (a) passes the whole window and
    // (b) passes the dirty region.
    void RepaintTree(TQ::CRgnLight const& region)
    {
        mRenderer->RenderStart(mContext);
        mHost->GetRootWindow()->Draw(region);
        mRenderer->RenderFinish(mContext);
        glFinish();
    }
    void RepaintWholeTree() { RepaintTree(mWholeWindow); }

    // Uses the same RenderStart, RenderFinish and glFinish framing as RepaintTree, so the two
    // timings differ only in what is drawn.
    void DrawStraight()
    {
        mRenderer->RenderStart(mContext);
        DrawStraightCalls();
        mRenderer->RenderFinish(mContext);
        glFinish();
    }

    // One record of the engine as the screen handles it, one second and a bit later, and the
    // repaint of what it changed.
    void ProgressStep()
    {
        mApp->AdvanceClock(1100);
        mBar->SetValue(mBar->GetValue() + kProgressStep);
        mBar->SetUseAutoSecondsRemaining(true);
        // Takes the region dirtied by the value and estimate changes and clears it, so the next
        // step starts from an empty region and repaints only what changed.
        TQ::CRgnLight dirty;
        mHost->GetRootWindow()->GetAndClearDirtyRegion(dirty);
        RepaintTree(dirty);
    }
    // True once one more step would reach 1.0, so BM_MainScreen restarts the run before the bar
    // could fill.
    bool RunEnded() const { return mBar->GetValue() + kProgressStep >= 1.0; }

    // A new update: the screen switches the estimate off and on, the bar starts from 0.
    void StartRun()
    {
        mBar->SetUseAutoSecondsRemaining(false);
        mBar->SetValue(0.0);
        mBar->SetUseAutoSecondsRemaining(true);
        // The first step and a full repaint are done here. BM_MainScreen calls StartRun with
        // timing paused and outside SecondsOf, so this cost never enters the step figure.
        mApp->AdvanceClock(1100);
        mBar->SetValue(kProgressStep);
        RepaintWholeTree();
    }

    // Reported as a counter, so the ratio in (a) can be read against how many fills and texts the
    // straight drawing makes.
    std::size_t StraightCalls() const { return mFills.size() + mTexts.size(); }

    // Pictures of both ways of drawing the screen, where TQ_TEST_PICTURES names a folder.
    void SavePictures()
    {
        mRenderer->RenderStart(mContext);
        mHost->GetRootWindow()->Draw(mWholeWindow);
        // Each picture is read back inside its own render pass, before RenderFinish.
        TQTest::ReadBack(kWidth, kHeight).SavePNG("main-screen-tree");
        mRenderer->RenderFinish(mContext);
        mRenderer->RenderStart(mContext);
        DrawStraightCalls();
        TQTest::ReadBack(kWidth, kHeight).SavePNG("main-screen-straight");
        mRenderer->RenderFinish(mContext);
    }

private:
    // Draws all fills first and then all texts in black, so every text lies above every fill.
    void DrawStraightCalls()
    {
        for (Fill const& fill : mFills)
            mRenderer->FillRect(fill.rect, fill.color, true);
        ColorF const black(0, 0, 0, 1);
        for (Text const& text : mTexts)
            mRenderer->DrawText(text.text, text.font, text.position, black);
    }

    // Also fills mWholeWindow, the region RepaintWholeTree and SavePictures use.
    void CollectStraightDrawing()
    {
        mWholeWindow.AddRect(RectT<long>(0, 0, kWidth, kHeight));
        Collect(mScreen, ColorOf(kGrey));
    }

    // Walks the visible controls depth first, in z order. Each control adds one fill at its
    // root-coordinate rectangle and, if it has text, that text 2 pixels in from the top-left
    // corner. An invisible control is skipped along with all its children. The root gets kGrey and
    // every descendant gets the label colour, whatever its skin part.
    void Collect(RCPtr<TQ::LControl> const& control, ColorF const& color)
    {
        if (!control->IsVisible(TQ::LControl::kScopeWithAncestors))
            return;
        TQ::PointT<double> const origin = control->GetPositionRootCoordinates();
        TQ::SizeT<double> const size = control->GetSize();
        // The double coordinates are truncated to whole pixels.
        RectT<long> const rect(static_cast<long>(origin.x), static_cast<long>(origin.y), static_cast<long>(size.width),
                               static_cast<long>(size.height));
        mFills.push_back({rect, color});
        if (!control->GetControlText().IsEmpty())
            mTexts.push_back({control->GetControlText(), control->GetFont(),
                              TQ::PointT<long>(rect.GetLocation().x + 2, rect.GetLocation().y + 2)});
        for (unsigned long i = 0; i < control->GetChildCount(); ++i)
            Collect(control->GetChildAt(i, TQ::LControl::kZOrder), ColorOf(0xFFE8E8E8));
    }

    // Declared first, so it is destroyed last, after everything that was loaded from it.
    TempFolder mFolder;
    RCPtr<TQTest::RenderingTestApplication> mApp;
    RCPtr<TQ::LGLRenderer> mRenderer;
    RCPtr<TQ::LRenderContextInfo> mContext;
    std::unique_ptr<TQTest::FakeWindowServices> mHost;
    RCPtr<TQ::LControl> mScreen;
    RCPtr<TQ::LProgressBar> mBar;
    TQ::CRgnLight mWholeWindow;
    std::vector<Fill> mFills;
    std::vector<Text> mTexts;
};

// (a) and (b) in turn within each iteration, so that the machine's load weighs on them alike.
void BM_MainScreen(benchmark::State& state)
{
    MainScreen screen;
    if (!screen.ready) {
        state.SkipWithError("no headless OpenGL or no screen");
        return;
    }
    // Runs once, before the timed loop, so saving the pictures never enters the figures.
    screen.SavePictures();
    constexpr int kRepeats = 20;
    double tree = 0, straight = 0, step = 0;
    long steps = 0;
    for (auto _ : state) {
        // Each call adds the time of kRepeats frames, and `paints` below divides by that same
        // count.
        tree += TQBench::SecondsOf([&] { screen.RepaintWholeTree(); }, kRepeats);
        straight += TQBench::SecondsOf([&] { screen.DrawStraight(); }, kRepeats);
        for (int i = 0; i < kRepeats; ++i) {
            // When the bar is one step from full, the run is restarted so that every timed step is
            // an ordinary one.
            if (screen.RunEnded()) {
                state.PauseTiming();
                screen.StartRun();
                state.ResumeTiming();
            }
            step += TQBench::SecondsOf([&] { screen.ProgressStep(); });
            ++steps;
        }
    }
    // This is iterations times 20. For example, 3 iterations give 60 frames each for the tree and
    // the straight drawing.
    double const paints = static_cast<double>(state.iterations()) * kRepeats;
    state.counters["tree_us"] = tree / paints * 1e6;
    state.counters["straight_us"] = straight / paints * 1e6;
    // Steps are timed one at a time and counted here, so this is the mean time per step.
    state.counters["step_us"] = step / static_cast<double>(steps) * 1e6;
    state.counters["ratio_a_tree_vs_straight"] = tree / straight;
    // Mean step time divided by mean full repaint time. For example, 400 us per step against 1000
    // us per repaint gives 0.4.
    state.counters["ratio_b_step_vs_tree"] = (step / static_cast<double>(steps)) / (tree / paints);
    // The recorded calls never change after construction, so reading the count after the loop is
    // exact.
    state.counters["straight_calls"] = static_cast<double>(screen.StraightCalls());
}
// No iteration count is fixed here, so the library chooses how many iterations to run.
BENCHMARK(BM_MainScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
