// The pixel tests' list skin and fixture: a grey screen painted by the build's renderer, rows
// 20 px high whose looks 0 to 6 are white and 7 to 13 (selected) blue, with black text; and
// the readings of a row's colour and text.
#pragma once

#include <cstdint>
#include <string>

#include "tests/TQFramework/Controls/PixelScreenFixture.h"
#include "tests/support/SolidFillSkin.h"

namespace TQTest {

namespace ListBoxPixelSkinParts {

inline std::string LookList(char const* name, char const* first, char const* second, int count, int split)
{
    std::string list = std::string("<LookList Name=\"") + name + "\" NumLooks=\"" + std::to_string(count) + "\">";
    for (int i = 0; i < count; ++i)
        list += std::string("<Look Name=\"") + (i < split ? first : second) + "\" Index=\"" + std::to_string(i) + "\"/>";
    return list + "</LookList>";
}

// A row's text: black, 4 px in from the left, centred vertically.
inline std::string const kRowText = R"(<TextProperties TextLeftRel="0" TextLeftAbs="4" TextRightRel="1" TextRightAbs="0"
    TextHAlign="0" TextTopRel="0" TextTopAbs="0" TextBottomRel="1" TextBottomAbs="0" TextVAlign="0.5"
    TextForegroundPart="black"/>)";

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
    using ListBoxPixelSkinParts::kRowText;
    using ListBoxPixelSkinParts::LookList;
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<Zelvo_Skin_Definitions><Application Name="TestApp">)") +
           SolidColorizersAndParts({{"grey", 0xFF000000 | kPixelGrey}, {"white", 0xFF000000 | kPixelWhite},
                                    {"blue", 0xFF000000 | kPixelBlue}, {"black", 0xFF000000}}) +
           "<Looks>" + FillLook("grey", "grey") + FillLook("white", "white", kRowText) +
           FillLook("blue", "blue", kRowText) + "</Looks><LookLists>" + LookList("grey", "grey", "grey", 3, 3) +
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
class ListBoxPixelFixture : public PixelScreenFixture {
protected:
    // Skips the test where the renderer cannot draw offscreen.
    void Open(long width, long height, std::string const& children)
    {
        OpenScreen(width, height, PixelSkinDocument(width, height, children));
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
};

}  // namespace TQTest
