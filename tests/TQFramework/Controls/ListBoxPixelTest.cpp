// A list box as the build's renderer paints it: twenty items in rows 20 px high, scrolled by
// three lines, with one item selected; the selected row is blue, the others white, the text
// black, the screen grey.
#include <string>

#include "TQFramework/Controls/ListBox.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"
#include "tests/TQFramework/Controls/PixelPainter.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LListBox;
using TQ::RCPtr;

constexpr long kWidth = 160;
constexpr long kHeight = 120;
constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlue = 0x2050D0;
constexpr long kListLeft = 10;
constexpr long kListTop = 10;
constexpr long kRowHeight = 20;
// A column right of every row's text.
constexpr long kColumn = 120;

std::string LookList(char const* name, char const* first, char const* second, int count, int split)
{
    std::string list = std::string("<LookList Name=\"") + name + "\" NumLooks=\"" + std::to_string(count) + "\">";
    for (int i = 0; i < count; ++i)
        list += std::string("<Look Name=\"") + (i < split ? first : second) + "\" Index=\"" + std::to_string(i) + "\"/>";
    return list + "</LookList>";
}

// The rows' looks 0 to 6 white, 7 to 13 (selected) blue, with black text.
std::string const kSkin = std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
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
                XSizeToControl="Self" XSizeAbs="160" YSizeToControl="Self" YSizeAbs="120"><Skin Name="s" LookList="grey"/>
      <SubControl Class="Framework.ListBox" Name="list" XPositionAbs="10" YPositionAbs="10" XSizeToControl="Self"
                  XSizeAbs="140" YSizeToControl="Self" YSizeAbs="100"><Skin Name="l" LookList="grey"/>
        <SubControl Class="Framework.OverlayButton" Name="templateItem" XSizeToControl="Client" XSizeRel="1"
                    XSizeAbs="0" YSizeToControl="Self" YSizeAbs="20" TextOverflowXType="Clip" TextOverflowYType="Clip">
          <Skin Name="r" LookList="rows"/></SubControl>
      </SubControl>
    </SubControl>
  </Skin></Skins>
</Application></Zelvo_Skin_Definitions>
)";

class ListBoxPixelTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        mPainter = std::make_unique<PixelPainter>(kWidth, kHeight);
        if (!mPainter->Available())
            GTEST_SKIP() << "the renderer cannot draw offscreen on this machine";
        TestControl::Register(*mFactory, {"Test.Screen"});
        ASSERT_EQ(mFactory->LoadSkins(mFolder.Write("Skins.xml", std::vector<std::uint8_t>(kSkin.begin(), kSkin.end()))),
                  TQ::Result::OK);
        mScreen = mFactory->CreateControl("screen", mPainter->GetRootWindow());
        ASSERT_TRUE(!!mScreen);
        mPainter->GetRootWindow()->SetRootControl(mScreen);
        mScreen->CalculateControlRect();
        mList = As<LListBox>(mScreen->GetChild("list"));
        ASSERT_TRUE(!!mList);
        for (int i = 0; i < 20; ++i)
            mList->AppendItem(TQ::LStringWrapper::Create(TQ::StringT<>(("Item " + std::to_string(i)).c_str())));
    }

    void TearDown() override
    {
        if (!!mScreen)
            mScreen->RemoveContainedReferences();
        mScreen.SetNull();
        mList.SetNull();
        mPainter.reset();
        ControlsFixture::TearDown();
    }

    // The colour in the middle of the row's height, right of its text.
    std::uint32_t RowColour(long row) const
    {
        return mPainter->Pixel(kColumn, kListTop + row * kRowHeight + kRowHeight / 2);
    }

    // The black pixels in the row's text area.
    long TextPixels(long row) const
    {
        long count = 0;
        for (long y = kListTop + row * kRowHeight + 2; y < kListTop + (row + 1) * kRowHeight - 2; ++y)
            for (long x = kListLeft + 2; x < kColumn; ++x)
                count += (mPainter->Pixel(x, y) & 0xC0C0C0) == 0 ? 1 : 0;
        return count;
    }

    std::unique_ptr<PixelPainter> mPainter;
    RCPtr<LControl> mScreen;
    RCPtr<LListBox> mList;
};

TEST_F(ListBoxPixelTest, AScrolledListShowsItsSelectedItemInTheRowThatNowShowsIt)
{
    mList->SetSelected(5, -1, true);
    ASSERT_EQ(mList->ScrollToLine(3, TQ::LScrollbar::kVertical), TQ::Result::OK);
    ASSERT_EQ(mList->GetTopLineIndex(), 3u);
    mPainter->Paint("list-box-scrolled");
    for (long row = 0; row < 5; ++row) {
        EXPECT_EQ(RowColour(row), row == 2 ? kBlue : kWhite) << row;  // row 2 shows item 5
        EXPECT_GT(TextPixels(row), 10) << row;
    }
    EXPECT_EQ(mPainter->Pixel(kListLeft - 1, kListTop + 5), kGrey);
    EXPECT_EQ(mPainter->Pixel(kColumn, kListTop + 100 + 4), kGrey);

    // The next item selected: the next row turns blue.
    mList->SetSelected(6, -1, true);
    mPainter->Paint("list-box-scrolled-next");
    for (long row = 0; row < 5; ++row)
        EXPECT_EQ(RowColour(row), row == 3 ? kBlue : kWhite) << row;
}

}  // namespace
}  // namespace TQTest
