// An open combo box as the build's renderer paints it: the combo box white with its text, its
// list of five rows 20 px high hanging below it outside its own rectangle, the row showing the
// combo box's text blue, the screen grey around them.
#include <string>

#include "TQFramework/Controls/ComboBox.h"
#include "tests/TQFramework/Controls/ListBoxPixelFixture.h"

namespace TQTest {
namespace {

using TQ::LComboBox;
using TQ::RCPtr;

constexpr long kWidth = 200;
constexpr long kHeight = 200;
constexpr long kLeft = 10;
constexpr long kComboTop = 10;
constexpr long kComboHeight = 20;
// A column right of every row's text.
constexpr long kColumn = 130;

class ComboBoxPixelTest : public ListBoxPixelFixture {
protected:
    // The combo box takes the rows' looks: its seven are white.
    void SetUp() override
    {
        ControlsFixture::SetUp();
        Open(kWidth, kHeight, R"(
      <SubControl Class="Framework.ComboBox" Name="combo" XPositionAbs="10" YPositionAbs="10" XSizeToControl="Self"
                  XSizeAbs="150" YSizeToControl="Self" YSizeAbs="20" TabStop="1"><Skin Name="c" LookList="rows"/>
        <SubControl Class="Framework.ListBox" Name="listBox" ClipToParent="false" Z_Order="999"
                    YPositionToControl="Parent" YPositionRel="1" XSizeToControl="Self" XSizeAbs="150"
                    YSizeToControl="Self" YSizeAbs="60"><Skin Name="l" LookList="grey"/>)" +
                                  PixelTemplateRow() + "</SubControl></SubControl>");
        if (IsSkipped() || HasFatalFailure())
            return;
        mCombo = As<LComboBox>(mScreen->GetChild("combo"));
        ASSERT_TRUE(!!mCombo);
        for (int i = 0; i < 5; ++i)
            mCombo->AppendItem(TQ::StringT<>(("Item " + std::to_string(i)).c_str()));
    }

    void TearDown() override
    {
        mCombo.SetNull();
        ListBoxPixelFixture::TearDown();
    }

    static long RowTop(long row) { return kComboTop + kComboHeight + row * kPixelRowHeight; }

    RCPtr<LComboBox> mCombo;
};

TEST_F(ComboBoxPixelTest, TheOpenListHangsBelowTheComboBoxWithTheShownItemSelected)
{
    mCombo->SetSelectedIndex(2);
    mPainter->Paint("combo-box-closed");
    EXPECT_EQ(RowColour(kColumn, kComboTop), kPixelWhite);
    EXPECT_GT(TextPixels(kLeft, kColumn, kComboTop), 10);
    EXPECT_EQ(RowColour(kColumn, RowTop(0)), kPixelGrey) << "closed: no list";

    ASSERT_EQ(mCombo->ShowListBox(true), TQ::Result::OK);
    mPainter->Paint("combo-box-open");
    for (long row = 0; row < 5; ++row) {
        EXPECT_EQ(RowColour(kColumn, RowTop(row)), row == 2 ? kPixelBlue : kPixelWhite) << row;
        EXPECT_GT(TextPixels(kLeft, kColumn, RowTop(row)), 10) << row;
    }
    EXPECT_EQ(mPainter->Pixel(kColumn, RowTop(5) + 4), kPixelGrey) << "the list ends after its rows";
    EXPECT_EQ(mPainter->Pixel(kLeft - 2, RowTop(1)), kPixelGrey);
}

}  // namespace
}  // namespace TQTest
