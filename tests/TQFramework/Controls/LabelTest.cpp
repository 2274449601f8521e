/*
 * Checks the label control: its tooltip shows the full label text only while that text is cropped,
 * and a label can never take the focus, even after a skin change. The fixture registers the screen
 * class, loads a skin with three 60 px labels, and loads their texts before it creates the screen.
 */
#include "TQFramework/Controls/Label.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::RCPtr;
using TQ::Testing::TestString;

// Labels 60 px wide (six characters of the measuring renderer), clipped, under a test control.
std::string const kScreen = R"(
  <SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
              XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="200"><Skin Name="screen" LookList="one"/>
    <SubControl Class="Framework.Label" Name="fits" XSizeToControl="Self" XSizeAbs="60" YSizeToControl="Self"
                YSizeAbs="20" TabStop="1"><Skin Name="l" LookList="one"/>
      <CreateParamList><CreateParam ID="NOT_FOCUSABLE">false</CreateParam></CreateParamList>
    </SubControl>
    <SubControl Class="Framework.Label" Name="fitsWithTip" YPositionAbs="20" XSizeToControl="Self" XSizeAbs="60"
                YSizeToControl="Self" YSizeAbs="20"><Skin Name="l" LookList="one"/></SubControl>
    <SubControl Class="Framework.Label" Name="cropped" YPositionAbs="40" XSizeToControl="Self" XSizeAbs="60"
                YSizeToControl="Self" YSizeAbs="20" TextOverflowXType="Clip"><Skin Name="l" LookList="one"/></SubControl>
  </SubControl>)";

class LabelTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        TestControl::Register(*mFactory, {"Test.Screen"});
        LoadSkin(kScreen);
        // The entries are keyed by "class|name". They give each label its LABEL text and, for two
        // of them, a TOOLTIP.
        LoadStrings(
            {{"Test.Screen|fits", {{"LABEL", {{"0x0009", "Ready"}}}}},
             {"Test.Screen|fitsWithTip", {{"LABEL", {{"0x0009", "Ready"}}}, {"TOOLTIP", {{"0x0009", "Tip"}}}}},
             {"Test.Screen|cropped", {{"LABEL", {{"0x0009", "Firmware 1.2.3"}}}, {"TOOLTIP", {{"0x0009", "Tip"}}}}}});
        mScreen = CreateTop("screen");
        ASSERT_TRUE(!!mScreen);
    }

    RCPtr<LControl> mScreen;
};

TEST_F(LabelTest, TheToolTipIsTheFullTextOnlyWhileTheTextIsCropped)
{
    struct Case {
        char const* label;
        bool cropped;
        char const* toolTip;
    };
    // "Firmware 1.2.3" is wider than the six characters that fit in 60 px and is cropped. "Ready"
    // fits, so that label keeps its own tooltip or, without one, has none.
    Case const cases[] = {
        {"fits", false, ""},
        {"fitsWithTip", false, "Tip"},
        {"cropped", true, "Firmware 1.2.3"},
    };
    for (Case const& c : cases) {
        RCPtr<LControl> const label = mScreen->GetChild(c.label);
        ASSERT_TRUE(!!As<TQ::LLabel>(label)) << c.label;
        EXPECT_EQ(label->IsControlTextCropped(), c.cropped) << c.label;
        EXPECT_EQ(label->GetToolTipText().Narrow(), c.toolTip) << c.label;
    }
}

TEST_F(LabelTest, ALabelIsNeverFocusableAlsoAfterASkinChange)
{
    RCPtr<LControl> const label = mScreen->GetChild("fits");
    // The skin gives this label a tab stop and sets NOT_FOCUSABLE to false.
    EXPECT_TRUE(label->IsNotFocusable());  // whatever its "NOT_FOCUSABLE" says
    EXPECT_EQ(mFactory->SkinControl(mScreen), TQ::Result::OK);
    // The same object comes back, so re-skinning updates the existing child rather than replacing
    // it, and it is still not focusable.
    EXPECT_EQ(mScreen->GetChild("fits").Get(), label.Get());
    EXPECT_TRUE(label->IsNotFocusable());
}

}  // namespace
}  // namespace TQTest
