// A list box as the build's renderer paints it: twenty items in rows 20 px high, scrolled by
// three lines, with one item selected; the selected row is blue, the others white, the text
// black, the screen grey.
#include <string>

#include "TQFramework/Controls/ListBox.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "tests/TQFramework/Controls/ListBoxPixelFixture.h"

namespace TQTest {
namespace {

using TQ::LListBox;
using TQ::RCPtr;

constexpr long kWidth = 160;
constexpr long kHeight = 120;
constexpr std::uint32_t kGrey = kPixelGrey;
constexpr std::uint32_t kWhite = kPixelWhite;
constexpr std::uint32_t kBlue = kPixelBlue;
constexpr long kListLeft = 10;
constexpr long kListTop = 10;
constexpr long kRowHeight = kPixelRowHeight;
// A column right of every row's text.
constexpr long kColumn = 120;

class ListBoxPixelTest : public ListBoxPixelFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        Open(kWidth, kHeight, R"(
      <SubControl Class="Framework.ListBox" Name="list" XPositionAbs="10" YPositionAbs="10" XSizeToControl="Self"
                  XSizeAbs="140" YSizeToControl="Self" YSizeAbs="100"><Skin Name="l" LookList="grey"/>)" +
                                  PixelTemplateRow() + "</SubControl>");
        if (IsSkipped() || HasFatalFailure())
            return;
        mList = As<LListBox>(mScreen->GetChild("list"));
        ASSERT_TRUE(!!mList);
        for (int i = 0; i < 20; ++i)
            mList->AppendItem(TQ::LStringWrapper::Create(TQ::StringT<>(("Item " + std::to_string(i)).c_str())));
    }

    void TearDown() override
    {
        mList.SetNull();
        ListBoxPixelFixture::TearDown();
    }

    // The colour in the middle of the row's height, right of its text.
    std::uint32_t RowColour(long row) const { return ListBoxPixelFixture::RowColour(kColumn, kListTop + row * kRowHeight); }

    // The black pixels in the row's text area.
    long TextPixels(long row) const { return ListBoxPixelFixture::TextPixels(kListLeft, kColumn, kListTop + row * kRowHeight); }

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
