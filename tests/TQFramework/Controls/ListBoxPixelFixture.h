// The pixel tests' list skin and fixture: a grey screen painted by the build's renderer, rows
// 20 px high whose looks 0 to 6 are white and 7 to 13 (selected) blue, with black text; and
// the readings of a row's colour and text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/TQFramework/Controls/ControlsFixture.h"
#include "tests/TQFramework/Controls/PixelPainter.h"

namespace TQTest {

namespace ListBoxPixelSkinParts {

inline std::string LookList(char const* name, char const* first, char const* second, int count, int split)
{
    std::string list = std::string("<LookList Name=\"") + name + "\" NumLooks=\"" + std::to_string(count) + "\">";
    for (int i = 0; i < count; ++i)
        list += std::string("<Look Name=\"") + (i < split ? first : second) + "\" Index=\"" + std::to_string(i) + "\"/>";
    return list + "</LookList>";
}

// The rows' looks 0 to 6 white, 7 to 13 (selected) blue, with black text.

}  // namespace ListBoxPixelSkinParts

inline constexpr std::uint32_t kPixelGrey = 0x808080;
inline constexpr std::uint32_t kPixelWhite = 0xFFFFFF;
inline constexpr std::uint32_t kPixelBlue = 0x2050D0;
inline constexpr long kPixelRowHeight = 20;

// A row template of that height as wide as the list's client area, with the row looks.
inline std::string PixelTemplateRow()
{
    return R"(<SubControl Class="Framework.OverlayButton" Name="templateItem" XSizeToControl="Client" XSizeRel="1"
                    XSizeAbs="0" YSizeToControl="Self" YSizeAbs="20" TextOverflowXType="Clip" TextOverflowYType="Clip">
          <Skin Name="r" LookList="rows"/></SubControl>)";
}

// The screen "screen" of that size (look list "grey") holding `children`.
inline std::string PixelSkinDocument(long width, long height, std::string const& children)
{
    using ListBoxPixelSkinParts::LookList;
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<Zelvo_Skin_Definitions><Application Name="TestApp">
  <Colorizers>
    <Colorizer Name="grey" ColorType="SolidFill" Color="0xFF808080"/>
    <Colorizer Name="white" ColorType="SolidFill" Color="0xFFFFFFFF"/>
    <Colorizer Name="blue" ColorType="SolidFill" Color="0xFF2050D0"/>
    <Colorizer Name="black" ColorType="SolidFill" Color="0xFF000000"/>
  </Colorizers>
  <Parts>
    <Part Name="grey" Width="1" Height="1" ResizeType="Stretch" ColorizerName="grey" ColorizerAlphaMod="1"/>
    <Part Name="white" Width="1" Height="1" ResizeType="Stretch" ColorizerName="white" ColorizerAlphaMod="1"/>
    <Part Name="blue" Width="1" Height="1" ResizeType="Stretch" ColorizerName="blue" ColorizerAlphaMod="1"/>
    <Part Name="black" Width="1" Height="1" ResizeType="Stretch" ColorizerName="black" ColorizerAlphaMod="1"/>
  </Parts>
  <Looks>
    <Look Name="grey"><ClientPart Name="grey" OffsetLeft="0" OffsetTop="0" OffsetRight="0" OffsetBottom="0"/></Look>
    <Look Name="white"><ClientPart Name="white" OffsetLeft="0" OffsetTop="0" OffsetRight="0" OffsetBottom="0"/>
      <TextProperties TextLeftRel="0" TextLeftAbs="4" TextRightRel="1" TextRightAbs="0" TextHAlign="0" TextTopRel="0"
                      TextTopAbs="0" TextBottomRel="1" TextBottomAbs="0" TextVAlign="0.5" TextForegroundPart="black"/></Look>
    <Look Name="blue"><ClientPart Name="blue" OffsetLeft="0" OffsetTop="0" OffsetRight="0" OffsetBottom="0"/>
      <TextProperties TextLeftRel="0" TextLeftAbs="4" TextRightRel="1" TextRightAbs="0" TextHAlign="0" TextTopRel="0"
                      TextTopAbs="0" TextBottomRel="1" TextBottomAbs="0" TextVAlign="0.5" TextForegroundPart="black"/></Look>
  </Looks>
  <LookLists>)") + LookList("grey", "grey", "grey", 3, 3) +
           LookList("rows", "white", "blue", 14, 7) + R"(</LookLists>
  <Skins><Skin Name="Default">
    <SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                XSizeToControl="Self" XSizeAbs=")" + std::to_string(width) + R"(" YSizeToControl="Self" YSizeAbs=")" +
           std::to_string(height) + R"("><Skin Name="s" LookList="grey"/>)" + children + R"(
    </SubControl>
  </Skin></Skins>
</Application></Zelvo_Skin_Definitions>
)";
}

// A window of the skin's size showing its screen, painted on request.
class ListBoxPixelFixture : public ControlsFixture {
protected:
    // Skips the test where the renderer cannot draw offscreen.
    void Open(long width, long height, std::string const& children)
    {
        mPainter = std::make_unique<PixelPainter>(width, height);
        if (!mPainter->Available())
            GTEST_SKIP() << "the renderer cannot draw offscreen on this machine";
        TestControl::Register(*mFactory, {"Test.Screen"});
        std::string const skin = PixelSkinDocument(width, height, children);
        ASSERT_EQ(mFactory->LoadSkins(mFolder.Write("Skins.xml", std::vector<std::uint8_t>(skin.begin(), skin.end()))),
                  TQ::Result::OK);
        mScreen = mFactory->CreateControl("screen", mPainter->GetRootWindow());
        ASSERT_TRUE(!!mScreen);
        mPainter->GetRootWindow()->SetRootControl(mScreen);
        mScreen->CalculateControlRect();
    }

    void TearDown() override
    {
        if (!!mScreen)
            mScreen->RemoveContainedReferences();
        mScreen.SetNull();
        mPainter.reset();
        ControlsFixture::TearDown();
    }

    // The colour at x in the middle of the row whose top is at y.
    std::uint32_t RowColour(long x, long rowTop) const { return mPainter->Pixel(x, rowTop + kPixelRowHeight / 2); }

    // The black pixels of the row whose top is at y, between left and right.
    long TextPixels(long left, long right, long rowTop) const
    {
        long count = 0;
        for (long y = rowTop + 2; y < rowTop + kPixelRowHeight - 2; ++y)
            for (long x = left + 2; x < right; ++x)
                count += (mPainter->Pixel(x, y) & 0xC0C0C0) == 0 ? 1 : 0;
        return count;
    }

    std::unique_ptr<PixelPainter> mPainter;
    TQ::RCPtr<TQ::LControl> mScreen;
};

}  // namespace TQTest
