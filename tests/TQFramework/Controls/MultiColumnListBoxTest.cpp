/*
 * Tests LMultiColumnListBox as it is built from skin XML: a screen holding a table whose children
 * are listboxNoScroll columns and buttonColumnHeader buttons, numbered from 1. Column, Header,
 * Columns and TableScreen build that XML. MakeTable loads it and returns the table. FillRows and
 * FillNumbered then append one string item per column for each row. The tests drive the table
 * through the fixture's mouse, wheel and key input, and through its own methods. They check the
 * selection, hover, scroll offsets and row order in every column, and count the table's
 * notifications with spies registered on the table.
 */
#include <ostream>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Controls/MultiColumnListBox.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/System/VirtualKeyCodes.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "tests/TQFramework/Controls/ListBoxFixture.h"
#include "tests/TQFramework/Notification/RecordingClient.h"

namespace TQTest {
namespace {

using TQ::LButton;
using TQ::LControl;
using TQ::LListBox;
using TQ::LMultiColumnListBox;
using TQ::RCPtr;
using TQ::StringT;
using TQ::Testing::SpyNotificationClient;
namespace Result = TQ::Result;
namespace Notify = TQ::ListBoxNotifications;

// The headers are 20 high, so the columns start at y 20. Six visible rows of 14 px make each
// column 84 high.
constexpr int kColumnWidth = 100;
constexpr int kHeaderHeight = 20;
constexpr int kVisibleRows = 6;

// Column n (numbered from 1) at x, six rows of 14 px below the headers, without bars.
std::string Column(int n, int x)
{
    // YSizeAbs is 14 * 6 = 84, so a column shows exactly kVisibleRows rows and needs no bar of its
    // own.
    return "<SubControl Class=\"Framework.listboxNoScroll\" Name=\"listboxNoScroll" + std::to_string(n) +
           "\" XPositionAbs=\"" + std::to_string(x) + "\" YPositionAbs=\"" + std::to_string(kHeaderHeight) +
           "\" XSizeToControl=\"Self\" XSizeAbs=\"" + std::to_string(kColumnWidth) +
           "\" YSizeToControl=\"Self\" YSizeAbs=\"" + std::to_string(14 * kVisibleRows) +
           "\"><Skin Name=\"column\" LookList=\"three\"/>" + TemplateRow() + "</SubControl>";
}

// Header n (numbered from 1) at x, above the columns.
std::string Header(int n, int x)
{
    // Headers are as wide as their columns and sit above them at the same x.
    return "<SubControl Class=\"Framework.Button\" Name=\"buttonColumnHeader" + std::to_string(n) +
           "\" XPositionAbs=\"" + std::to_string(x) + "\" XSizeToControl=\"Self\" XSizeAbs=\"" +
           std::to_string(kColumnWidth) + "\" YSizeToControl=\"Self\" YSizeAbs=\"" + std::to_string(kHeaderHeight) +
           "\"" + kClip + "><Skin Name=\"header\" LookList=\"fourteen\"/></SubControl>";
}

// `count` columns side by side, each with its header.
std::string Columns(int count)
{
    std::string children;
    // With Columns(3), the columns start at x 0, 100 and 200, so the last right edge is 300, the
    // width the extent test expects.
    for (int n = 1; n <= count; ++n)
        children += Column(n, (n - 1) * kColumnWidth) + Header(n, (n - 1) * kColumnWidth);
    return children;
}

// A table 340 by 120 at (10, 10) of a screen, with the corner and both bars.
std::string TableScreen(std::string const& children)
{
    // The screen is 600 by 400, much larger than the table, so points outside the table still land
    // on the screen.
    return R"(<SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                          XSizeToControl="Self" XSizeAbs="600" YSizeToControl="Self" YSizeAbs="400">
                <Skin Name="screen" LookList="one"/>
                <SubControl Class="Framework.listbox2ColumnSortable" Name="table" XPositionAbs="10" YPositionAbs="10"
                            XSizeToControl="Self" XSizeAbs="340" YSizeToControl="Self" YSizeAbs="120">
                  <Skin Name="table" LookList="one"/>)" +
           ScrollViewBarsSkin(kListParts) + children + "</SubControl></SubControl>";
}

class MultiColumnListBoxTest : public ListBoxTest {
protected:
    RCPtr<LMultiColumnListBox> MakeTable(std::string const& children)
    {
        LoadSkin(TableScreen(children));
        RCPtr<LControl> const screen = CreateTop("screen");
        // The result is an empty pointer when the screen could not be created, so callers assert
        // on it before use.
        return !screen ? RCPtr<LMultiColumnListBox>() : As<LMultiColumnListBox>(screen->GetChild("table"));
    }

    // Each row's texts, one per column.
    static void FillRows(RCPtr<LMultiColumnListBox> const& table, std::vector<std::vector<std::string>> const& rows)
    {
        // row[c] goes to column c, so rows with as many texts as there are columns keep every
        // column the same length.
        for (std::vector<std::string> const& row : rows)
            for (unsigned long c = 0; c < row.size(); ++c)
                table->GetColumn(c)->AppendItem(TQ::LStringWrapper::Create(StringT<>(row[c].c_str())));
    }

    // Rows "<column>.<row>" in every column.
    static void FillNumbered(RCPtr<LMultiColumnListBox> const& table, unsigned long rows)
    {
        // Every row gets texts "<column>.<row>"; for example, column 2 of row 19 reads "2.19".
        for (unsigned long r = 0; r < rows; ++r) {
            std::vector<std::string> texts;
            for (unsigned long c = 0; c < table->GetColumnCount(); ++c)
                texts.push_back(std::to_string(c) + "." + std::to_string(r));
            FillRows(table, {texts});
        }
    }

    static std::vector<std::string> ColumnTexts(RCPtr<LMultiColumnListBox> const& table, unsigned long column)
    {
        std::vector<std::string> texts;
        // GetRowCount bounds the loop, so the result has one text per row.
        for (unsigned long r = 0; r < table->GetRowCount(); ++r)
            texts.push_back(table->GetString(column, r).Narrow());
        return texts;
    }

    RCPtr<SpyNotificationClient> SpyOn(RCPtr<LMultiColumnListBox> const& table, char const* id)
    {
        // Each spy is kept in mSpies as well as returned, so the fixture holds a reference to it.
        RCPtr<SpyNotificationClient> const spy = SpyNotificationClient::Create();
        spy->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(table), id);
        mSpies.push_back(spy);
        return spy;
    }

    void Click(TQ::PointT<long> const& point)
    {
        Press(point);
        Release(point);
    }
    void ClickHeader(RCPtr<LMultiColumnListBox> const& table, unsigned long header)
    {
        // The click lands 10 right and 5 below the header's top-left corner in root coordinates,
        // well inside a 100 by 20 header.
        TQ::PointT<double> const at = table->GetHeader(header)->GetPositionRootCoordinates();
        Click(TQ::PointT<long>(std::lround(at.x) + 10, std::lround(at.y) + 5));
    }

    // Every column's selected rows.
    static std::vector<std::vector<unsigned long>> SelectedRows(RCPtr<LMultiColumnListBox> const& table)
    {
        // The result holds one list per column, in column order, so a comparison with
        // InEveryColumn checks that all columns agree.
        std::vector<std::vector<unsigned long>> rows;
        for (unsigned long c = 0; c < table->GetColumnCount(); ++c)
            rows.push_back(table->GetColumn(c)->GetSelectedIndices());
        return rows;
    }
    static std::vector<std::vector<unsigned long>> InEveryColumn(unsigned long columns, std::vector<unsigned long> rows)
    {
        // For example, InEveryColumn(3, {3}) is {{3}, {3}, {3}}.
        return std::vector<std::vector<unsigned long>>(columns, rows);
    }
};

TEST_F(MultiColumnListBoxTest, ColumnsAndHeadersAreNumberedFromOneUpToTheFirstGap)
{
    // The columns and headers are numbered 1, 2 and 4. Numbering stops at the missing 3, so only
    // two columns and two headers are taken.
    RCPtr<LMultiColumnListBox> const table =
        MakeTable(Column(1, 0) + Column(2, 100) + Column(4, 200) + Header(1, 0) + Header(2, 100) + Header(4, 200));
    ASSERT_TRUE(!!table);
    ASSERT_EQ(table->GetColumnCount(), 2u);
    ASSERT_EQ(table->GetHeaderCount(), 2u);
    EXPECT_EQ(table->GetColumn(0)->GetName().Narrow(), "listboxNoScroll1");
    EXPECT_EQ(table->GetColumn(1)->GetName().Narrow(), "listboxNoScroll2");
    EXPECT_EQ(table->GetHeader(1)->GetName().Narrow(), "buttonColumnHeader2");
    EXPECT_FALSE(!!table->GetColumn(2));
    // The one numbered 4 is an ordinary child.
    EXPECT_TRUE(!!table->GetChild("listboxNoScroll4"));
    EXPECT_TRUE(table->IsNextSortAscending(0));
    EXPECT_TRUE(table->IsNextSortAscending(1));
    // Column 2 does not exist, so there is no next direction to report and the answer is false.
    EXPECT_FALSE(table->IsNextSortAscending(2));
}

TEST_F(MultiColumnListBoxTest, OnlyTheFirstColumnTakesTheFocusAndThePanelScrollsByItsRows)
{
    RCPtr<LMultiColumnListBox> const table = MakeTable(Columns(3));
    ASSERT_TRUE(!!table);
    EXPECT_FALSE(table->GetColumn(0)->IsNotFocusable());
    // Only column 0 takes the focus; key input reaches the table through it, as the key tests do.
    EXPECT_TRUE(table->GetColumn(1)->IsNotFocusable());
    EXPECT_TRUE(table->GetColumn(2)->IsNotFocusable());
    EXPECT_EQ(table->GetScrollType(TQ::LScrollbar::kVertical), LMultiColumnListBox::kScrollByLine);
    EXPECT_EQ(table->GetLineSize(TQ::LScrollbar::kVertical), 14);
    // Columns and headers stay put while the panel scrolls vertically.
    for (unsigned long c = 0; c < 3; ++c) {
        EXPECT_TRUE(table->GetColumn(c)->IsDocked(LControl::kDockedY)) << c;
        EXPECT_TRUE(table->GetHeader(c)->IsDocked(LControl::kDockedY)) << c;
    }
    // A skin without a minimum height gives each column one row's height as minimum.
    TQ::LayoutMinMaxSize minimum, maximum;
    table->GetColumn(1)->GetMinMaxSize(1, minimum, maximum);
    // With a row height of 14, the minimum is one row and there is no maximum.
    EXPECT_EQ(minimum.absolute, 14.0);
    EXPECT_EQ(maximum.absolute, 0.0);
}

TEST_F(MultiColumnListBoxTest, TheExtentIsTheLastColumnsRightEdgeByTheFirstColumnsRows)
{
    RCPtr<LMultiColumnListBox> const table = MakeTable(Columns(3));
    FillNumbered(table, 20);
    // The width is 300, the right edge of the third column. The height is the 20 rows of 14 px,
    // 280.
    EXPECT_EQ(table->GetClientExtent().width, 300.0);
    EXPECT_EQ(table->GetClientExtent().height, 20 * 14.0);
    TQ::RectT<double> const scrollable = table->GetScrollableRect();
    // The scrollable area starts below the 20 px headers and is the 84 px of six rows high. The
    // 280 px of rows exceed it, so the vertical bar shows.
    EXPECT_EQ(scrollable.y, static_cast<double>(kHeaderHeight));
    EXPECT_EQ(scrollable.height, 14.0 * kVisibleRows);
    EXPECT_TRUE(table->IsVBarVisible());
    EXPECT_EQ(table->GetRowCount(), 20u);
    EXPECT_EQ(table->GetString(2, 19).Narrow(), "2.19");
    // Column 3 and row 20 are both past the end, and each reads as an empty text.
    EXPECT_EQ(table->GetString(3, 0).Narrow(), "");
    EXPECT_EQ(table->GetString(0, 20).Narrow(), "");
}

TEST_F(MultiColumnListBoxTest, AClickOnARowSelectsItInEveryColumnAndTellsTheClientsOnce)
{
    RCPtr<LMultiColumnListBox> const table = MakeTable(Columns(3));
    FillNumbered(table, 10);
    RCPtr<SpyNotificationClient> const changes = SpyOn(table, Notify::kSelectionChange);

    // A click on row 3 of the middle column selects row 3 in all three columns, with one
    // notification.
    Click(InRow(table->GetColumn(1), 3));
    EXPECT_EQ(SelectedRows(table), InEveryColumn(3, {3}));
    EXPECT_EQ(changes->received.size(), 1u);

    Click(InRow(table->GetColumn(0), 5));
    EXPECT_EQ(SelectedRows(table), InEveryColumn(3, {5}));
    EXPECT_EQ(changes->received.size(), 2u);
    for (unsigned long c = 0; c < 3; ++c)
        EXPECT_EQ(table->GetColumn(c)->GetSelectedIndex(), 5) << c;

    // The same row again changes nothing.
    Click(InRow(table->GetColumn(2), 5));
    // Clicking the already selected row sends no further notification.
    EXPECT_EQ(changes->received.size(), 2u);
}

TEST_F(MultiColumnListBoxTest, SelectionSetOnTheTableReachesEveryColumnWithOneNotification)
{
    RCPtr<LMultiColumnListBox> const table = MakeTable(Columns(3));
    FillNumbered(table, 10);
    RCPtr<SpyNotificationClient> const changes = SpyOn(table, Notify::kSelectionChange);

    // SetSelected returns the first selected row. With true, the new rows replace the earlier
    // selection, as the range below shows when it leaves only 2 to 5.
    EXPECT_EQ(table->SetSelected(4, -1, true), 4);
    EXPECT_EQ(SelectedRows(table), InEveryColumn(3, {4}));
    EXPECT_EQ(changes->received.size(), 1u);

    // A range: every column shows the same rows, told once.
    EXPECT_EQ(table->SetSelected(2, 5, true), 2);
    EXPECT_EQ(SelectedRows(table), InEveryColumn(3, {2, 3, 4, 5}));
    EXPECT_EQ(changes->received.size(), 2u);

    // A range set on one column alone is mirrored as it is.
    table->GetColumn(1)->SetSelected(7, 8, true);
    EXPECT_EQ(SelectedRows(table), InEveryColumn(3, {7, 8}));
    EXPECT_EQ(changes->received.size(), 3u);

    table->ClearSelection();
    EXPECT_EQ(SelectedRows(table), InEveryColumn(3, {}));
    EXPECT_EQ(changes->received.size(), 4u);

    // A row past the items: the last column's failure, nothing selected, nothing told.
    EXPECT_EQ(table->SetSelected(10, -1, true), Result::InvalidArgument);
    EXPECT_EQ(SelectedRows(table), InEveryColumn(3, {}));
    EXPECT_EQ(changes->received.size(), 4u);
}

// The columns share the list's removal: a client of the table that empties every column when a
// removal changes the selection finds the row gone from the column it was removed from, and the
// removal ends without touching state at the old index (before, the heap overflowed).
TEST_F(MultiColumnListBoxTest, AClientMayEmptyTheTableWhenARemovalChangesTheSelection)
{
    RCPtr<LMultiColumnListBox> const table = MakeTable(Columns(2));
    FillNumbered(table, 6);
    // Row 2 is selected, so removing it changes the selection and calls the client.
    table->SetSelected(2, -1, true);
    std::vector<std::string> log;
    RCPtr<TQ::Testing::RecordingClient> const client = TQ::Testing::RecordingClient::Create("client", log);
    // The action runs on every selection change the table reports, emptying all columns from
    // inside the removal.
    client->action = [&](auto const&, auto const&) {
        for (unsigned long c = 0; c < table->GetColumnCount(); ++c)
            table->GetColumn(c)->Clear();
    };
    client->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(table), Notify::kSelectionChange);
    // The call returns 5, the six rows less the removed one, even though the client has since
    // emptied the columns.
    EXPECT_EQ(table->GetColumn(0)->RemoveItem(2), 5);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(table->GetRowCount(), 0u);
    // Column 1 is already empty, so removing its row 2 fails instead of selecting or notifying
    // again.
    EXPECT_EQ(table->GetColumn(1)->RemoveItem(2), Result::InvalidArgument);
    EXPECT_EQ(SelectedRows(table), InEveryColumn(2, {}));
    for (unsigned long c = 0; c < table->GetColumnCount(); ++c)
        EXPECT_EQ(table->GetColumn(c)->GetSelectedCount(), 0) << c;
    // The action captures the test's locals by reference, so the client is unregistered before
    // they go out of scope.
    client->UnregisterNotification(RCPtr<TQ::LNotificationDistributor>(table), Notify::kSelectionChange);
}

TEST_F(MultiColumnListBoxTest, HoverFollowsTheRowUnderThePointerAcrossTheColumns)
{
    RCPtr<LMultiColumnListBox> const table = MakeTable(Columns(3));
    FillNumbered(table, 10);
    auto const hovered = [&](unsigned long column, unsigned long row) {
        // An item control is hovered when the pointer's row matches in any column, not only the
        // column under the pointer.
        return table->GetColumn(column)->GetListBoxItemControlAt(row)->IsHovered();
    };

    Move(InRow(table->GetColumn(1), 2));
    for (unsigned long c = 0; c < 3; ++c) {
        EXPECT_TRUE(hovered(c, 2)) << c;
        EXPECT_EQ(table->GetColumn(c)->GetListBoxItemControlAt(2)->GetActiveLookIndex(), 1) << c;  // hover look
        EXPECT_FALSE(hovered(c, 3)) << c;
    }

    Move(InRow(table->GetColumn(0), 4));
    for (unsigned long c = 0; c < 3; ++c) {
        EXPECT_FALSE(hovered(c, 2)) << c;
        EXPECT_TRUE(hovered(c, 4)) << c;
    }

    // (500, 300) lies on the screen but outside the table, which spans x 10 to 350 and y 10 to
    // 130. Hover must leave every visible row.
    Move(TQ::PointT<long>(500, 300));
    for (unsigned long c = 0; c < 3; ++c)
        for (unsigned long row = 0; row < kVisibleRows; ++row)
            EXPECT_FALSE(hovered(c, row)) << c << " " << row;
}

TEST_F(MultiColumnListBoxTest, TheWheelOverAnyColumnScrollsEveryColumnByTheSameRows)
{
    RCPtr<LMultiColumnListBox> const table = MakeTable(Columns(3));
    FillNumbered(table, 20);
    // Two wheel steps down over the middle column scroll the whole table.
    for (int turn = 0; turn < 2; ++turn)
        mWindow->GetRootWindow()->OnMouseWheel(InRow(table->GetColumn(1), 1), 0, TQ::WheelDown);
    double const offset = table->GetClientScrollOffset().y;
    EXPECT_GT(offset, 0.0);
    for (unsigned long c = 0; c < 3; ++c) {
        EXPECT_EQ(table->GetColumn(c)->GetClientScrollOffset().y, offset) << c;
        // The offset is a whole number of 14 px rows, and every column's top row matches the
        // table's offset.
        EXPECT_EQ(table->GetColumn(c)->GetTopLineIndex() * 14.0, offset) << c;
    }
}

TEST_F(MultiColumnListBoxTest, TheFirstColumnScrollingByItselfMovesTheTableAndTheOtherColumns)
{
    RCPtr<LMultiColumnListBox> const table = MakeTable(Columns(3));
    FillNumbered(table, 20);
    // Column 0 is the only focusable column, so it receives the key.
    ASSERT_EQ(table->GetColumn(0)->SetFocus(true), Result::OK);
    // Down through the window from row 9 scrolls row 10 into column 0's view.
    table->SetSelected(9, -1, true);
    // Row 10 lies below the six rows in view, so moving down from row 9 makes column 0 scroll. The
    // table and the other columns must follow it.
    mWindow->GetRootWindow()->OnKey(TQ::LKeyParam::Create(TQ::KeyCode(TQ::VirtualKeys::kDown, TQ::KeyboardModifiers(0)), true));
    EXPECT_EQ(SelectedRows(table), InEveryColumn(3, {10}));
    unsigned long const top = table->GetColumn(0)->GetTopLineIndex();
    EXPECT_GT(top, 0u);
    EXPECT_EQ(table->GetClientScrollOffset().y, top * 14.0);
    for (unsigned long c = 1; c < 3; ++c)
        EXPECT_EQ(table->GetColumn(c)->GetTopLineIndex(), top) << c;
}

TEST_F(MultiColumnListBoxTest, EachHeaderSortsByItsColumnIgnoringCaseAndTurnsItsDirectionRound)
{
    RCPtr<LMultiColumnListBox> const table = MakeTable(Columns(2));
    FillRows(table, {{"banana", "3"}, {"Apple", "1"}, {"cherry", "2"}, {"apricot", "4"}});
    RCPtr<SpyNotificationClient> const changes = SpyOn(table, Notify::kSelectionChange);
    // Each step gives the header to click and the expected texts of columns 0 and 1 after the
    // click.
    struct Step {
        unsigned long header;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    // Ignoring case, "Apple" comes before "apricot" because 'l' < 'r'. Header 1 starts ascending
    // although header 0 last sorted descending, because each column keeps its own direction.
    Step const steps[] = {
        {0, {"Apple", "apricot", "banana", "cherry"}, {"1", "4", "3", "2"}},  // ascending
        {0, {"cherry", "banana", "apricot", "Apple"}, {"2", "3", "4", "1"}},  // then descending
        {1, {"Apple", "cherry", "banana", "apricot"}, {"1", "2", "3", "4"}},  // its own direction
        {1, {"apricot", "banana", "cherry", "Apple"}, {"4", "3", "2", "1"}},
    };
    for (Step const& step : steps) {
        bool const ascending = table->IsNextSortAscending(step.header);
        ClickHeader(table, step.header);
        EXPECT_EQ(ColumnTexts(table, 0), step.first) << step.header;
        EXPECT_EQ(ColumnTexts(table, 1), step.second) << step.header;
        // Each click flips the clicked column's next direction.
        EXPECT_EQ(table->IsNextSortAscending(step.header), !ascending);
    }
    // Sorting moves the rows but sends no selection-change notification.
    EXPECT_TRUE(changes->received.empty());
}

TEST_F(MultiColumnListBoxTest, TextsThatDifferOnlyInCaseSortAsEqual)
{
    RCPtr<LMultiColumnListBox> const table = MakeTable(Columns(2));
    FillRows(table, {{"b", "1"}, {"ABC", "2"}, {"a", "3"}, {"abc", "4"}});
    EXPECT_EQ(table->PerformSort(0), Result::OK);
    std::vector<std::string> sorted = ColumnTexts(table, 0);
    EXPECT_EQ(sorted.front(), "a");
    EXPECT_EQ(sorted.back(), "b");
    std::vector<std::string> const middle(sorted.begin() + 1, sorted.begin() + 3);
    // "ABC" and "abc" compare equal, so either order between them is accepted.
    EXPECT_TRUE(middle == (std::vector<std::string>{"ABC", "abc"}) || middle == (std::vector<std::string>{"abc", "ABC"}));
    // The second column followed its rows.
    for (unsigned long r = 0; r < 4; ++r) {
        // Each first-column text maps back to the second-column text it was filled with, so the
        // row moved as a whole.
        std::string const expected = sorted[r] == "b" ? "1" : sorted[r] == "ABC" ? "2" : sorted[r] == "a" ? "3" : "4";
        EXPECT_EQ(table->GetString(1, r).Narrow(), expected) << r;
    }
}

// A sort writes every row of every column anew: each text written is measured once, the other
// rows' widths being known, and every column keeps the widest width that measuring all its
// rows finds. (Measuring every row again whenever a row as wide as the widest was written over
// made a sort quadratic.)
TEST_F(MultiColumnListBoxTest, ASortMeasuresEachTextItWritesOnceAndKeepsEachColumnsWidestWidth)
{
    constexpr unsigned long kRows = 30;
    constexpr double kAdvance = 10.0;  // the fixture's measurer
    RCPtr<LMultiColumnListBox> const table = MakeTable(Columns(2));
    ASSERT_TRUE(!!table);
    std::vector<std::vector<std::string>> rows;
    for (unsigned long r = 0; r < kRows; ++r)
        rows.push_back({std::string(1 + r * 7 % 11, static_cast<char>('a' + r % 26)),
                        std::string(1 + r * 5 % 13, static_cast<char>('z' - r % 26))});
    FillRows(table, rows);
    // The first column is sorted, then the second, then the first again in the other direction.
    for (unsigned long column : {0ul, 1ul, 0ul}) {
        unsigned const before = mMeasurer->boundingBoxCalls;
        ASSERT_EQ(table->PerformSort(column), Result::OK);
        // At most one measurement per written text: 30 rows times 2 columns, 60.
        EXPECT_LE(mMeasurer->boundingBoxCalls - before, kRows * table->GetColumnCount()) << "sort by " << column;
        for (unsigned long c = 0; c < table->GetColumnCount(); ++c) {
            RCPtr<LListBox> const list = table->GetColumn(c);
            // The width kept after the sort must equal the widest found by measuring every row
            // again at 10 per character.
            EXPECT_EQ(list->GetMaxItemWidth(), WidestMeasuredAnew(*list, kAdvance))
                << "sort by " << column << ", column " << c;
        }
    }
}

TEST_F(MultiColumnListBoxTest, SelectionAndAlternativeLooksFollowTheirRowsThroughASort)
{
    RCPtr<LMultiColumnListBox> const table = MakeTable(Columns(3));
    FillRows(table, {{"delta", "d", "4"}, {"Apple", "a", "1"}, {"cherry", "c", "3"}, {"banana", "b", "2"}});
    // Rows 1 and 3, Apple and banana, are selected, and row 2, cherry, has the alternative look.
    // After the sort Apple and banana are rows 0 and 1, and cherry stays at row 2 while delta
    // moves from 0 to 3.
    table->SetSelected(1, -1, true);   // Apple
    table->SetSelected(3, -1, false);  // and banana
    EXPECT_EQ(table->SetUseAltLook(2, true), Result::OK);  // cherry
    RCPtr<SpyNotificationClient> const changes = SpyOn(table, Notify::kSelectionChange);

    EXPECT_EQ(table->PerformSort(0), Result::OK);
    EXPECT_EQ(ColumnTexts(table, 0), (std::vector<std::string>{"Apple", "banana", "cherry", "delta"}));
    EXPECT_EQ(ColumnTexts(table, 2), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(SelectedRows(table), InEveryColumn(3, {0, 1}));
    for (unsigned long c = 0; c < 3; ++c) {
        LListBox const& column = *table->GetColumn(c);
        for (unsigned long r = 0; r < 4; ++r)
            EXPECT_EQ(column.IsUseAltLook(r), r == 2) << c << " " << r;
        // cherry's row: the alternative look, unselected (3); Apple's: selected (7).
        EXPECT_EQ(column.GetListBoxItemControlAt(2)->GetActiveLookIndex(), 3) << c;
        EXPECT_EQ(column.GetListBoxItemControlAt(0)->GetActiveLookIndex(), 7) << c;
    }
    EXPECT_TRUE(table->IsUseAltLook(2));
    EXPECT_TRUE(changes->received.empty());

    // The columns are heard again after the sort.
    Click(InRow(table->GetColumn(2), 3));
    EXPECT_EQ(SelectedRows(table), InEveryColumn(3, {3}));
    EXPECT_EQ(changes->received.size(), 1u);
}

// The cases give how many columns and headers the table has, the header clicked and whether that
// click should sort.
struct PairingCase {
    char const* what;
    int columns;
    int headers;
    unsigned long clicked;
    bool sorts;
};

// gtest prints each case by its description.
void PrintTo(PairingCase const& c, std::ostream* out)
{
    *out << c.what;
}

class MultiColumnPairingTest : public MultiColumnListBoxTest, public ::testing::WithParamInterface<PairingCase> {};

TEST_P(MultiColumnPairingTest, HeadersAndColumnsThatDoNotPairUp)
{
    PairingCase const& c = GetParam();
    std::string children;
    for (int n = 1; n <= c.columns; ++n)
        children += Column(n, (n - 1) * kColumnWidth);
    for (int n = 1; n <= c.headers; ++n)
        children += Header(n, (n - 1) * kColumnWidth);
    RCPtr<LMultiColumnListBox> const table = MakeTable(children);
    ASSERT_TRUE(!!table) << c.what;
    ASSERT_EQ(table->GetHeaderCount(), static_cast<unsigned long>(c.headers)) << c.what;
    std::vector<std::vector<std::string>> rows;
    for (char const* text : {"c", "a", "b"})
        rows.push_back(std::vector<std::string>(static_cast<std::size_t>(c.columns), text));
    FillRows(table, rows);

    ClickHeader(table, c.clicked);
    std::vector<std::string> const expected =
        c.sorts ? std::vector<std::string>{"a", "b", "c"} : std::vector<std::string>{"c", "a", "b"};
    for (unsigned long column = 0; column < table->GetColumnCount(); ++column) {
        EXPECT_EQ(ColumnTexts(table, column), expected) << c.what << " " << column;
        // Only the column actually sorted flips to descending next; the others stay ascending.
        EXPECT_EQ(table->IsNextSortAscending(column), !(c.sorts && column == c.clicked)) << c.what << " " << column;
    }
}

// Two columns with three headers: header 2 has no column, so clicking it changes nothing. Three
// columns with one or two headers: the clicked header sorts, and columns without a header still
// move with the rows.
INSTANTIATE_TEST_SUITE_P(Pairings, MultiColumnPairingTest,
                         ::testing::Values(PairingCase{"a header past the columns is ignored", 2, 3, 2, false},
                                           PairingCase{"the headers that exist sort their columns", 3, 1, 0, true},
                                           PairingCase{"a column without a header keeps its rows", 3, 2, 1, true}));

TEST_F(MultiColumnListBoxTest, ATableWithoutColumnsAnswersWithNothing)
{
    // Headers alone give a table with no columns. Queries answer zero or empty, setters return OK,
    // and a sort by column 0 returns InvalidArgument.
    RCPtr<LMultiColumnListBox> const table = MakeTable(Header(1, 0) + Header(2, 100));
    ASSERT_TRUE(!!table);
    RCPtr<SpyNotificationClient> const changes = SpyOn(table, Notify::kSelectionChange);
    EXPECT_EQ(table->GetColumnCount(), 0u);
    EXPECT_EQ(table->GetHeaderCount(), 2u);
    EXPECT_EQ(table->GetRowCount(), 0u);
    EXPECT_FALSE(!!table->GetColumn(0));
    EXPECT_EQ(table->GetString(0, 0).Narrow(), "");
    EXPECT_FALSE(table->IsUseAltLook(0));
    EXPECT_EQ(table->SetSelected(0, -1, true), Result::OK);
    EXPECT_EQ(table->SetUseAltLook(0, true), Result::OK);
    table->ClearSelection();
    EXPECT_EQ(table->PerformSort(0), Result::InvalidArgument);
    EXPECT_FALSE(table->IsNextSortAscending(0));
    EXPECT_EQ(table->UpdateListBoxesLayout(), Result::OK);
    table->UpdateExtent();
    EXPECT_EQ(table->GetClientExtent(), TQ::SizeT<double>(0.0, 0.0));
    EXPECT_EQ(table->GetScrollableRect(), TQ::RectT<double>());
    ClickHeader(table, 0);
    // (50, 60) lies inside the table, yet the wheel scrolls nothing because there are no rows.
    mWindow->GetRootWindow()->OnMouseWheel(TQ::PointT<long>(50, 60), 0, TQ::WheelDown);
    EXPECT_EQ(table->GetClientScrollOffset(), TQ::PointT<double>(0.0, 0.0));
    EXPECT_TRUE(changes->received.empty());
}

TEST_F(MultiColumnListBoxTest, ASortByAColumnThatDoesNotExistChangesNothing)
{
    RCPtr<LMultiColumnListBox> const table = MakeTable(Columns(2));
    FillRows(table, {{"b", "1"}, {"a", "2"}});
    // Column 2 is past the two columns. The rows keep their order and neither direction changes.
    EXPECT_EQ(table->PerformSort(2), Result::InvalidArgument);
    EXPECT_EQ(ColumnTexts(table, 0), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(table->IsNextSortAscending(0));
    EXPECT_TRUE(table->IsNextSortAscending(1));
}

TEST_F(MultiColumnListBoxTest, ASortThatCannotMuteAColumnThrowsTheFailedResult)
{
    RCPtr<LMultiColumnListBox> const table = MakeTable(Columns(3));
    FillRows(table, {{"b", "1", "x"}, {"a", "2", "y"}});
    // The middle column drops the table as a client: it cannot be muted for the sort.
    table->GetColumn(1)->ForceAllRegisteredClientsToUnregister();
    try {
        table->PerformSort(0);
        ADD_FAILURE() << "no exception";
    } catch (TQ::Exception<TQ::FailedResultException> const& e) {
        // The exception text includes the string of Result::Fail.
        EXPECT_NE(std::string(e.what()).find(TQ::FailedResultException::TQResultToString(Result::Fail)), std::string::npos)
            << e.what();
    }
    // Column 0 keeps its order, so the failure comes before any row is rewritten.
    EXPECT_EQ(ColumnTexts(table, 0), (std::vector<std::string>{"b", "a"}));
}

TEST_F(MultiColumnListBoxTest, ActivationAndDoubleClicksInAnyColumnAreToldOnceByTheTable)
{
    RCPtr<LMultiColumnListBox> const table = MakeTable(Columns(3));
    FillNumbered(table, 5);
    RCPtr<SpyNotificationClient> const doubles = SpyOn(table, Notify::kItemDoubleClicked);
    RCPtr<SpyNotificationClient> const activations = SpyOn(table, Notify::kItemActivated);

    Press(InRow(table->GetColumn(2), 1));
    Release(InRow(table->GetColumn(2), 1));
    // A second press of the double-click type on the same row gives one double-click notification,
    // told by the table.
    Press(InRow(table->GetColumn(2), 1), TQ::MouseTypeDoubleClickPress);
    Release(InRow(table->GetColumn(2), 1));
    EXPECT_EQ(doubles->received.size(), 1u);
    EXPECT_EQ(SelectedRows(table), InEveryColumn(3, {1}));

    ASSERT_EQ(table->GetColumn(0)->SetFocus(true), Result::OK);
    // Return on the focused first column sends one item activation through the table.
    mWindow->GetRootWindow()->OnKey(TQ::LKeyParam::Create(TQ::KeyCode(TQ::VirtualKeys::kReturn, TQ::KeyboardModifiers(0)), true));
    EXPECT_EQ(activations->received.size(), 1u);
}

}  // namespace
}  // namespace TQTest
