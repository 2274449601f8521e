// A two-column table as the build's renderer paints it after a sort by its first column: the
// selected row, blue, is still the one holding the same texts in both columns; the other rows
// white, the text black, the headers white above the columns, the screen grey.
#include <string>
#include <vector>

#include "TQFramework/Controls/MultiColumnListBox.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "tests/TQFramework/Controls/ListBoxPixelFixture.h"

namespace TQTest {
namespace {

using TQ::LMultiColumnListBox;
using TQ::RCPtr;

// These match the table in SetUp. The table sits at (10, 10). Each column is 100 wide. The columns
// start 20 below the table's top, under the headers. RowTop and ColumnLeft rely on all three.
constexpr long kTableLeft = 10;
constexpr long kTableTop = 10;
constexpr long kColumnWidth = 100;
constexpr long kHeaderHeight = 20;

std::string Column(int n)
{
    // Column 1 starts at x 0 and column 2 at x 100 inside the table. Each header button above a
    // column is 96 wide, so the headers do not touch.
    std::string const x = std::to_string((n - 1) * kColumnWidth);
    return "<SubControl Class=\"Framework.listboxNoScroll\" Name=\"listboxNoScroll" + std::to_string(n) +
           "\" XPositionAbs=\"" + x + "\" YPositionAbs=\"20\" XSizeToControl=\"Self\" XSizeAbs=\"100\" "
           "YSizeToControl=\"Self\" YSizeAbs=\"80\"><Skin Name=\"c\" LookList=\"grey\"/>" +
           PixelTemplateRow() + "</SubControl>" +
           "<SubControl Class=\"Framework.Button\" Name=\"buttonColumnHeader" + std::to_string(n) +
           "\" XPositionAbs=\"" + x + "\" XSizeToControl=\"Self\" XSizeAbs=\"96\" YSizeToControl=\"Self\" "
           "YSizeAbs=\"18\"><Skin Name=\"h\" LookList=\"rows\"/></SubControl>";
}

class MultiColumnListBoxPixelTest : public ListBoxPixelFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // A 230 by 120 screen holds a 210 by 100 table at (10, 10). The table's two columns and
        // headers are named listboxNoScroll1/2 and buttonColumnHeader1/2.
        Open(230, 120, R"(<SubControl Class="Framework.listbox2ColumnSortable" Name="table" XPositionAbs="10"
                  YPositionAbs="10" XSizeToControl="Self" XSizeAbs="210" YSizeToControl="Self" YSizeAbs="100">
                  <Skin Name="t" LookList="grey"/>)" +
                           Column(1) + Column(2) + "</SubControl>");
        // When Open skipped the test or failed fatally, there is no screen to look the table up
        // in.
        if (IsSkipped() || HasFatalFailure())
            return;
        mTable = As<LMultiColumnListBox>(mScreen->GetChild("table"));
        ASSERT_TRUE(!!mTable);
        ASSERT_EQ(mTable->GetColumnCount(), 2u);
    }

    void TearDown() override
    {
        // The table reference is dropped before the fixture tears down the screen that holds it.
        mTable.SetNull();
        ListBoxPixelFixture::TearDown();
    }

    // For example, RowTop(3) is 10 + 20 + 3 * kPixelRowHeight, the top of the fourth row below the
    // headers.
    static long RowTop(long row) { return kTableTop + kHeaderHeight + row * kPixelRowHeight; }
    static long ColumnLeft(long column) { return kTableLeft + column * kColumnWidth; }

    RCPtr<LMultiColumnListBox> mTable;
};

TEST_F(MultiColumnListBoxPixelTest, AfterASortTheSelectedRowIsBlueInBothColumnsWhereItsTextsNowAre)
{
    // Sorted ignoring case, these become Apple, banana, fig, pear, so the selected pear moves from
    // row 0 to row 3.
    std::vector<std::vector<char const*>> const rows = {{"pear", "40"}, {"Apple", "10"}, {"fig", "30"}, {"banana", "20"}};
    for (std::vector<char const*> const& row : rows)
        for (unsigned long c = 0; c < 2; ++c)
            mTable->GetColumn(c)->AppendItem(TQ::LStringWrapper::Create(TQ::StringT<>(row[c])));
    mTable->SetSelected(0, -1, true);  // pear
    mPainter->Paint("multi-column-list-unsorted");
    // ColumnLeft(1) + 80 is x 190, inside the second column to the right of its short texts, where
    // only the row's colour shows.
    EXPECT_EQ(RowColour(ColumnLeft(1) + 80, RowTop(0)), kPixelBlue);

    ASSERT_EQ(mTable->PerformSort(0), TQ::Result::OK);
    mPainter->Paint("multi-column-list-sorted");
    for (long row = 0; row < 4; ++row) {
        for (long column = 0; column < 2; ++column) {
            // pear is last now
            EXPECT_EQ(RowColour(ColumnLeft(column) + 80, RowTop(row)), row == 3 ? kPixelBlue : kPixelWhite)
                << row << " " << column;
            // The left 70 pixels of each cell must hold some text-coloured pixels, so both columns
            // are painted after the sort.
            EXPECT_GT(TextPixels(ColumnLeft(column), ColumnLeft(column) + 70, RowTop(row)), 5) << row << " " << column;
        }
    }
    // The headers above, the screen around.
    EXPECT_EQ(mPainter->Pixel(ColumnLeft(1) + 50, kTableTop + 8), kPixelWhite);
    // One pixel left of the table is outside it, on the screen.
    EXPECT_EQ(mPainter->Pixel(kTableLeft - 1, kTableTop + 50), kPixelGrey);
    // Five pixels below the top of a fifth row, under the four rows that exist, grey shows instead
    // of a row's white or blue.
    EXPECT_EQ(mPainter->Pixel(ColumnLeft(1) + 50, RowTop(4) + 5), kPixelGrey);
}

}  // namespace
}  // namespace TQTest
