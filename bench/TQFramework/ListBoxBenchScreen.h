// The list box of the list benchmarks: a screen 400 x 400 holding a list 200 x 300 with both
// bars and 14 px template rows, its text measured for real (FreeType, DejaVu Sans 11), through
// a window of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Controls/ControlLibrary.h"
#include "TQFramework/Controls/ListBox.h"
#include "TQFramework/Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "tests/TQFramework/Controls/ScrollSkins.h"
#include "tests/support/BitmapGlyphProcessor.h"
#include "tests/support/FakeWindowServices.h"
#include "tests/support/FontRendererMeasurer.h"
#include "tests/support/RenderingTestApplication.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestControl.h"

namespace TQBench {

// All looks are the same "plain" look with indexes 0 to count - 1; ("three", 3) gives three
// entries, Index 0, 1 and 2.
inline std::string ListBenchLookList(char const* name, int count)
{
    std::string list = std::string("<LookList Name=\"") + name + "\" NumLooks=\"" + std::to_string(count) + "\">";
    for (int i = 0; i < count; ++i)
        list += "<Look Name=\"plain\" Index=\"" + std::to_string(i) + "\"/>";
    return list + "</LookList>";
}

// One grey solid fill, one stretching part and one look serve all three controls; the look lists
// "one", "three" and "fourteen" go to the screen, the list and its 14 px template row, whose width
// follows the list's client area.
inline std::string ListBenchSkin()
{
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<Zelvo_Skin_Definitions><Application Name="Bench">
  <Colorizers><Colorizer Name="grey" ColorType="SolidFill" Color="0xFFD8D8D8"/></Colorizers>
  <Parts><Part Name="fill" Width="1" Height="1" ResizeType="Stretch" ColorizerName="grey" ColorizerAlphaMod="1"/></Parts>
  <Looks><Look Name="plain"><ClientPart Name="fill" OffsetLeft="0" OffsetTop="0" OffsetRight="0" OffsetBottom="0"/>
    <TextProperties TextLeftRel="0" TextLeftAbs="2" TextRightRel="1" TextRightAbs="-2" TextHAlign="0" TextTopRel="0"
                    TextTopAbs="0" TextBottomRel="1" TextBottomAbs="0" TextVAlign="0.5" TextForegroundPart="fill"/></Look></Looks>
  <LookLists>)") +
           ListBenchLookList("one", 1) + ListBenchLookList("three", 3) + ListBenchLookList("fourteen", 14) +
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

// Every constructor step must succeed for `ready` to turn true; an early return leaves `list` null
// and possibly no host, so callers must check `ready` before any other member.
class ListScreen {
public:
    bool ready = false;

    ListScreen()
    {
        TestApplication::Setup setup;
        setup.controlFactory = TQ::LControlFactory::Create("Bench");
        TQ::ControlLibrary::RegisterClasses(*setup.controlFactory);
        TQTest::TestControl::Register(*setup.controlFactory, {"Bench.Screen", "Test.Part"});
        TQ::RCPtr<TQ::LGlyphProcessor> const canvas = TQTest::BitmapGlyphProcessor::Create(64, 64, 8, 8);
        TQ::RCPtr<TQ::LFontRenderer> const fonts = TQ::LFreetypeFontRenderer::Create(canvas, canvas);
        mApp = TQ::RCPtr<TQTest::RenderingTestApplication>(new TQTest::RenderingTestApplication(
            TQ::RCPtr<TQTest::FontRendererMeasurer>(new TQTest::FontRendererMeasurer(fonts)), setup));
        mApp->SetApplicationFont(TQ::LFont::Create("DejaVu Sans", 11.0f, 0));
        std::string const skin = ListBenchSkin();
        // The skin text is written as Skins.xml into the object's own temporary folder and loaded
        // from there; a load failure stops setup.
        if (setup.controlFactory->LoadSkins(
                mFolder.Write("Skins.xml", std::vector<std::uint8_t>(skin.begin(), skin.end()))) != TQ::Result::OK)
            return;
        mHost = std::make_unique<TQTest::FakeWindowServices>(TQ::RectT<long>(0, 0, 400, 400));
        mScreen = setup.controlFactory->CreateControl("screen", mHost->GetRootWindow());
        if (!mScreen)
            return;
        mHost->GetRootWindow()->SetRootControl(mScreen);
        // The screen is laid out once here, after it becomes the root control, so the list has its
        // size and item controls before `ready` is checked.
        mScreen->CalculateControlRect();
        list = TQ::RCPtr<TQ::LListBox>::Downcast(mScreen->GetChild("list"));
        // The 1000 texts are built once so appending does no string formatting; for example i = 13
        // gives 13 * 7919 = 102947, minus 100003, "Item number 2944".
        for (int i = 0; i < 1000; ++i)
            mTexts.push_back(TQ::StringT<>(("Item number " + std::to_string(i * 7919 % 100003)).c_str()));
        // Focus is part of readiness, so a list that cannot take focus is reported as not ready.
        ready = !!list && list->GetItemControlCount() > 0 && list->SetFocus(true) == TQ::Result::OK;
    }

    // The screen's contained references are removed while the host and its root window still
    // exist, then the host goes before the remaining members.
    ~ListScreen()
    {
        if (!!mScreen)
            mScreen->RemoveContainedReferences();
        mHost.reset();
    }

    // `count` items of the texts "Item number <n>", n of one to five digits, appended.
    void Append(unsigned long count)
    {
        // Texts repeat once `count` passes 1000: item 1000 gets the same text as item 0.
        for (unsigned long i = 0; i < count; ++i)
            list->AppendItem(TQ::LStringWrapper::Create(mTexts[i % mTexts.size()]));
    }

    // The list holding `count` items, the first of them selected, at the top.
    void Prepare(unsigned long count)
    {
        // Clearing, refilling, selecting the first item and scrolling to the top make each run
        // start from the same list state whatever the previous run left.
        list->Clear();
        Append(count);
        list->SetSelected(0, -1, true);
        list->ScrollToLine(0, TQ::LScrollbar::kVertical);
    }

    // Only usable after a constructor that got past skin loading; otherwise `mHost` is empty.
    TQ::RCPtr<TQ::LRootWindow> GetRootWindow() const { return mHost->GetRootWindow(); }

    TQ::RCPtr<TQ::LListBox> list;

private:
    TempFolder mFolder;
    TQ::RCPtr<TQTest::RenderingTestApplication> mApp;
    std::unique_ptr<TQTest::FakeWindowServices> mHost;
    TQ::RCPtr<TQ::LControl> mScreen;
    std::vector<TQ::StringT<>> mTexts;
};

}  // namespace TQBench
