// The open combo slider as the build's renderer paints it: its panel below it, shifted left at
// the window's right edge, with the slider's thumb where the value puts it.
#include <string>
#include <vector>

#include "TQFramework/Controls/ComboSlider.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"
#include "tests/TQFramework/Controls/PixelPainter.h"

namespace TQTest {
namespace {

using TQ::LComboSlider;
using TQ::LControl;
using TQ::RCPtr;

// The colours as 0xRRGGBB pixel values, matching the opaque ARGB colorizers that Skin defines.
constexpr long kWidth = 320;
constexpr long kHeight = 160;
constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kGreen = 0x00FF00;

// Builds a look list whose count entries all name the same look, so any index a control picks (up
// to 7 for the combo slider, 14 for the thumb) paints the same colour.
std::string LookList(char const* name, char const* look, int count)
{
    std::string list = std::string("<LookList Name=\"") + name + "\" NumLooks=\"" + std::to_string(count) + "\">";
    for (int i = 0; i < count; ++i)
        list += std::string("<Look Name=\"") + look + "\" Index=\"" + std::to_string(i) + "\"/>";
    return list + "</LookList>";
}

// A colorizer that fills with one solid ARGB colour.
std::string Fill(char const* name, char const* argb)
{
    return std::string("<Colorizer Name=\"") + name + "\" ColorType=\"SolidFill\" Color=\"" + argb + "\"/>";
}

// A 1 × 1 part stretched over its area and coloured by the colorizer of the same name.
std::string FillPart(char const* name)
{
    return std::string("<Part Name=\"") + name + "\" Width=\"1\" Height=\"1\" ResizeType=\"Stretch\" ColorizerName=\"" +
           name + "\" ColorizerAlphaMod=\"1\"/>";
}

// A look whose client part has zero offsets on all four sides, so the part covers the whole
// control.
std::string FillLook(char const* name)
{
    return std::string("<Look Name=\"") + name + "\"><ClientPart Name=\"" + name +
           "\" OffsetLeft=\"0\" OffsetTop=\"0\" OffsetRight=\"0\" OffsetBottom=\"0\"/></Look>";
}

// A grey screen 320 x 160; the blue combo slider 60 x 20 at (250, 10); its red panel 140 x 100
// below it, which would pass the right edge at x 250; in the panel the yellow slider 120 x 40 at
// (10, 10), its green thumb 20 x 20 running from (0, 10) to (100, 10).
std::string Skin()
{
    std::string const box = "\" XSizeToControl=\"Self\" YSizeToControl=\"Self\" ";
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<Zelvo_Skin_Definitions><Application Name="TestApp"><Colorizers>)") +
           Fill("grey", "0xFF808080") + Fill("blue", "0xFF0000FF") + Fill("red", "0xFFFF0000") +
           Fill("yellow", "0xFFFFFF00") + Fill("green", "0xFF00FF00") + "</Colorizers><Parts>" + FillPart("grey") +
           FillPart("blue") + FillPart("red") + FillPart("yellow") + FillPart("green") + "</Parts><Looks>" +
           FillLook("grey") + FillLook("blue") + FillLook("red") + FillLook("yellow") + FillLook("green") +
           "</Looks><LookLists>" + LookList("grey", "grey", 1) + LookList("blue", "blue", 7) +
           LookList("red", "red", 1) + LookList("yellow", "yellow", 3) + LookList("green", "green", 14) +
           R"(</LookLists><Skins><Skin Name="Default">
    <SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                XSizeToControl="Self" XSizeAbs="320" YSizeToControl="Self" YSizeAbs="160"><Skin Name="s" LookList="grey"/>
      <SubControl Class="Framework.ComboSlider" Name="combo" XPositionAbs="250" YPositionAbs="10"
                  XSizeToControl="Self" XSizeAbs="60" YSizeToControl="Self" YSizeAbs="20"><Skin Name="c" LookList="blue"/>
        <SubControl Class="Framework.ComboSlider.DropDownPanel" Name="dropDownPanel" XPositionAbs="0" YPositionAbs="20"
                    ClipToParent="False" XSizeToControl="Self" XSizeAbs="140" YSizeToControl="Self" YSizeAbs="100">
          <Skin Name="p" LookList="red"/>
          <SubControl Class="Framework.Slider" Name="slider" XPositionAbs="10" YPositionAbs="10"
                      XSizeToControl="Self" XSizeAbs="120" YSizeToControl="Self" YSizeAbs="40"><Skin Name="l" LookList="yellow"/>
            <SubControl Class="Framework.Button" Name="thumbStart" XPositionAbs="0" YPositionAbs="10"
                        XSizeToControl="Self" XSizeAbs="20" YSizeToControl="Self" YSizeAbs="20"><Skin Name="t" LookList="green"/></SubControl>
            <SubControl Class="Test.Screen" Name="thumbEnd" XPositionAbs="100" YPositionAbs="10" Visible="False"
                        XSizeToControl="Self" XSizeAbs="20" YSizeToControl="Self" YSizeAbs="20"><Skin Name="e" LookList="yellow"/></SubControl>
          </SubControl>
        </SubControl>
      </SubControl>
    </SubControl>
  </Skin></Skins>
</Application></Zelvo_Skin_Definitions>
)";
}

// SetUp makes the offscreen painter first and skips the test where it cannot draw, then loads the
// skin from a file, creates the screen under the painter's root window and lays it out before the
// combo slider is looked up.
class ComboSliderPixelTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        mPainter = std::make_unique<PixelPainter>(kWidth, kHeight);
        if (!mPainter->Available())
            GTEST_SKIP() << "the renderer cannot draw offscreen on this machine";
        TestControl::Register(*mFactory, {"Test.Screen"});
        std::string const skin = Skin();
        ASSERT_EQ(mFactory->LoadSkins(mFolder.Write("Skins.xml", std::vector<std::uint8_t>(skin.begin(), skin.end()))),
                  TQ::Result::OK);
        mScreen = mFactory->CreateControl("screen", mPainter->GetRootWindow());
        ASSERT_TRUE(!!mScreen);
        mPainter->GetRootWindow()->SetRootControl(mScreen);
        mScreen->CalculateControlRect();
        mCombo = As<LComboSlider>(mScreen->GetChild("combo"));
        ASSERT_TRUE(!!mCombo);
    }

    void TearDown() override
    {
        // The screen's references are removed and every control pointer is released before the
        // painter, whose root window holds the screen, is destroyed.
        if (!!mScreen)
            mScreen->RemoveContainedReferences();
        mScreen.SetNull();
        mCombo.SetNull();
        mPainter.reset();
        ControlsFixture::TearDown();
    }

    std::unique_ptr<PixelPainter> mPainter;
    RCPtr<LControl> mScreen;
    RCPtr<LComboSlider> mCombo;
};

TEST_F(ComboSliderPixelTest, TheOpenPanelIsPaintedShiftedLeftWithTheThumbAtTheValue)
{
    // At 0.5 the thumb sits halfway along its 0 to 100 run, at slider x 50, so on screen it spans
    // x 240 to 259 (panel 180 + slider 10 + 50) and y 50 to 69 (panel 30 + slider 10 + 10).
    mCombo->SetValue(0.5);
    mPainter->Paint("combo-slider-closed");
    // Closed, the blue combo slider covers (260, 15) and the panel's area is still grey.
    EXPECT_EQ(mPainter->Pixel(260, 15), kBlue);
    EXPECT_EQ(mPainter->Pixel(260, 60), kGrey);

    // The panel placed at x 250 would end at 390, past the 320 px screen, so it is shifted left
    // until it ends at the right edge.
    ASSERT_EQ(mCombo->ShowSlider(true), TQ::Result::OK);
    mPainter->Paint("combo-slider-open");
    // The panel spans x 180 to 319 (320 - 140) and y 30 to 129.
    struct Case {
        long x;
        long y;
        std::uint32_t color;
        char const* what;
    } const cases[] = {
        {179, 80, kGrey, "left of the panel"},     {180, 80, kRed, "the panel's left edge"},
        {319, 80, kRed, "the panel's right edge"}, {250, 29, kBlue, "the control above the panel"},
        {250, 130, kGrey, "below the panel"},      {195, 45, kYellow, "the slider"},
        {250, 60, kGreen, "the thumb halfway"},    {200, 60, kYellow, "the slider left of the thumb"},
    };
    // Prints the colour actually found in hex beside each case's description.
    for (Case const& c : cases)
        EXPECT_EQ(mPainter->Pixel(c.x, c.y), c.color) << c.what << std::hex << " 0x" << mPainter->Pixel(c.x, c.y);
}

}  // namespace
}  // namespace TQTest
