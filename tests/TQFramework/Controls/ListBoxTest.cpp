/*
 * Checks the list box through its public methods, each test building a list from a skin with the
 * fixture's helpers, filling it and reading back rows, items, selection and notifications. A
 * template skin gives a fixed set of reusable rows that are relabelled as the list scrolls, while
 * a fixed skin's rows are the items themselves. Several tests are tables of cases; most build a
 * fresh list per case, but the visibility and string-search tables reuse one list and reset its
 * scroll or selection first. The removal test runs on the plain and the checked list classes
 * alike. A seeded random run and a 3000-item run check the selected count, current item, row
 * values and reference counts against a recount or a model kept beside the list.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Controls/ListBox.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "tests/TQFramework/Controls/ListBoxFixture.h"
#include "tests/TQFramework/Notification/RecordingClient.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LListBox;
using TQ::LListBoxItem;
using TQ::RCPtr;
using TQ::StringT;
using TQ::Testing::SpyNotificationClient;
namespace Result = TQ::Result;

TEST_F(ListBoxTest, TemplateRowsFillTheVisibleHeightAndRowsPastTheItemsAreEmptyAndDisabled)
{
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    ASSERT_TRUE(!!list);
    EXPECT_TRUE(list->IsTemplateMode());
    EXPECT_FALSE(!!list->GetChild("templateItem"));
    // The row height comes from the template row in the skin; the test expects 14.
    EXPECT_EQ(list->GetItemHeight(), 14);
    // The list's client height is 100, so 100 / 14 ≈ 7.1 rows, rounded up to 8: seven full rows
    // covering 0..98 and an eighth cut off.
    ASSERT_EQ(list->GetItemControlCount(), 8u);  // the eighth partly visible
    for (unsigned long row = 0; row < 8; ++row) {
        RCPtr<LListBoxItem> const control = list->GetListBoxItemControlAt(row);
        // Rows are named from 1, so row 0 is "ItemControl1" and row 7 is "ItemControl8".
        EXPECT_EQ(control->GetName().Narrow(), "ItemControl" + std::to_string(row + 1));
        // Rows stack at multiples of the item height, e.g. row 3 at y = 42.
        EXPECT_EQ(control->GetRect().y, 14.0 * row);
    }
    Fill(list, 3);
    // Only three items exist, so rows 3 to 7 show empty text instead of being removed.
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"Item 0", "Item 1", "Item 2", "", "", "", "", ""}));
    EXPECT_TRUE(list->GetListBoxItemControlAt(2)->IsEnabled(LControl::kScopeSelf));
    EXPECT_FALSE(list->GetListBoxItemControlAt(3)->IsEnabled(LControl::kScopeSelf));
    // The row count follows the visible height, not the item count, so filling creates no rows.
    EXPECT_EQ(list->GetItemControlCount(), 8u);
}

TEST_F(ListBoxTest, ScrollingByALineRelabelsTheRowsWithoutMovingOrCreatingThem)
{
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    Fill(list, 20);
    std::vector<double> before;
    // Each row's position minus the scroll offset is its place on screen, which must survive the
    // scroll unchanged.
    for (unsigned long row = 0; row < list->GetItemControlCount(); ++row)
        before.push_back(list->GetListBoxItemControlAt(row)->GetRect().y - list->GetClientScrollOffset().y);
    unsigned long const rows = list->GetItemControlCount();
    // Scrolling by one line moves the top line from 0 to 1 and must reuse the same eight rows.
    ASSERT_EQ(list->ScrollToLine(1, TQ::LScrollbar::kVertical), Result::OK);
    EXPECT_EQ(list->GetTopLineIndex(), 1u);
    EXPECT_EQ(list->GetItemControlCount(), rows);
    // Row 0 now shows item 1, so the rows were relabelled rather than moved.
    EXPECT_EQ(RowTexts(list).front(), "Item 1");
    for (unsigned long row = 0; row < rows; ++row)
        EXPECT_EQ(list->GetListBoxItemControlAt(row)->GetRect().y - list->GetClientScrollOffset().y, before[row]);
    // The row under a point belongs to the item top line + row.
    EXPECT_EQ(list->GetItemIndexFromPoint(TQ::PointT<long>(5, 20)), 2);
    EXPECT_EQ(list->GetItemIndex(list->GetListBoxItemControlAt(0)), 1);
}

// Shrinking a list scrolled to its end: the offset comes back inside the content, as it does
// when scrolling by pixel, instead of leaving the top line past the last item.
TEST_F(ListBoxTest, AListScrolledToItsEndStaysFilledWhenItShrinks)
{
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    Fill(list, 100);
    ASSERT_EQ(list->ScrollToLine(93, TQ::LScrollbar::kVertical), Result::OK);
    ASSERT_EQ(list->GetTopLineIndex(), 93u);
    // Shrinking to 50 items pulls the top line back to 50 − 7 = 43, so the seven full rows still
    // hold the last items 43..49.
    EXPECT_EQ(list->SetItemCount(50), 50);
    EXPECT_EQ(list->GetTopLineIndex(), 43u);
    // The pixel offset matches the top line: 43 × 14 = 602.
    EXPECT_EQ(list->GetClientScrollOffset().y, 43.0 * 14);
    EXPECT_EQ(RowTexts(list).front(), "Item 43");
    // The scrollbar's value is kept in lines, so it reads 43 as well.
    EXPECT_EQ(list->GetVBar()->GetRangedValue(), 43.0);
}

TEST_F(ListBoxTest, EnsureItemIsVisible)
{
    struct Case {
        unsigned long topBefore;
        unsigned long item;
        TQ::TQResult result;
        unsigned long topAfter;
    };
    // Seven rows fit fully (0..98 of 100).
    Case const cases[] = {
        {0, 3, Result::OK, 0},               // shown: nothing
        {0, 7, Result::OK, 1},               // one line past the last full row: one line
        {5, 2, Result::OK, 2},               // above the top line: it becomes the top line
        {0, 15, Result::OK, 9},              // far below: it becomes the last full row
        {0, 20, Result::InvalidArgument, 0}, // out of range
    };
    // One list serves every case; each case first scrolls to its own starting line.
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    Fill(list, 20);
    for (Case const& c : cases) {
        list->ScrollToLine(static_cast<long>(c.topBefore), TQ::LScrollbar::kVertical);
        ASSERT_EQ(list->GetTopLineIndex(), c.topBefore);
        EXPECT_EQ(list->EnsureItemIsVisible(c.item), c.result) << c.item;
        EXPECT_EQ(list->GetTopLineIndex(), c.topAfter) << c.item;
    }
}

TEST_F(ListBoxTest, StringTableItemsNumberedZeroAndThreeGiveFourItems)
{
    // Only entries named "ITEM." with a number become items; "OTHER" is ignored.
    RCPtr<LListBox> const list =
        MakeList(TemplateRow(), {{"ITEM.0", {{"0x0009", "Zero"}}}, {"ITEM.3", {{"0x0009", "Three"}}},
                                 {"ITEM.-1", {{"0x0009", "Before"}}}, {"OTHER", {{"0x0009", "x"}}}});
    ASSERT_TRUE(!!list);
    // The highest number, 3, sets the count to four, and items 1 and 2, with no entry, are left
    // blank.
    ASSERT_EQ(list->GetItemCount(), 4u);  // a negative number is skipped
    EXPECT_EQ(list->GetItemString(0).Narrow(), "Zero");
    EXPECT_EQ(list->GetItemString(1).Narrow(), "");
    EXPECT_EQ(list->GetItemString(2).Narrow(), "");
    EXPECT_EQ(list->GetItemString(3).Narrow(), "Three");
    // A null table is refused and the items loaded from the skin remain.
    EXPECT_EQ(list->PopulateItemsFromStringTable(TQ::ConstRCPtr<TQ::LStringTable>()), Result::InvalidArgument);
    EXPECT_EQ(list->GetItemCount(), 4u);
}

TEST_F(ListBoxTest, ItemCountsInsertionAndRemoval)
{
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    Fill(list, 2);
    // Setting the count returns the new count, even when it does not change.
    EXPECT_EQ(list->SetItemCount(2), 2);
    EXPECT_EQ(list->SetItemCount(5), 5);
    // Items added by growing the count have empty text and null data.
    EXPECT_EQ(list->GetItemString(4).Narrow(), "");
    EXPECT_FALSE(!!list->GetItemData(4));
    // Shrinking keeps the items at the front, so item 0 stays "Item 0".
    EXPECT_EQ(list->SetItemCount(1), 1);
    EXPECT_EQ(list->GetItemString(0).Narrow(), "Item 0");
    // Past the count: refused, nothing inserted.
    EXPECT_EQ(list->InsertItem(3, TQ::LStringWrapper::Create("x")), Result::InvalidArgument);
    EXPECT_EQ(list->GetItemCount(), 1u);
    // Inserting returns the index the item went to.
    EXPECT_EQ(list->InsertItem(0, TQ::LStringWrapper::Create("first")), 0);
    EXPECT_EQ(RowTexts(list)[0], "first");
    EXPECT_EQ(list->RemoveItem(5), Result::InvalidArgument);
    // A removal returns the count left: two items after the insertion, one after removing.
    EXPECT_EQ(list->RemoveItem(0), 1);
    EXPECT_EQ(list->Clear(), Result::OK);
    EXPECT_EQ(list->GetItemCount(), 0u);
    // Clearing also collapses the content height to zero.
    EXPECT_EQ(list->GetClientExtent().height, 0.0);
}

TEST_F(ListBoxTest, WidthsFollowTheWidestItem)
{
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    int const base = list->GetItemBaseWidth();
    list->AppendItem(TQ::LStringWrapper::Create("abc"));
    list->AppendItem(TQ::LStringWrapper::Create("abcdefgh"));
    // "abcdefgh" is eight characters, so 8 × 10 = 80 px over the base width.
    EXPECT_EQ(list->GetItemWidth(1), base + 80);  // 10 px per character
    EXPECT_EQ(list->GetMaxItemWidth(), base + 80);
    list->RemoveItem(1);
    // The maximum is recomputed after the removal and falls to the remaining "abc", 3 × 10 = 30.
    EXPECT_EQ(list->GetMaxItemWidth(), base + 30);
    list->SetItemData(0, StringT<>("abcd"));
    // Replacing item 0's data with "abcd" changes its text and raises the maximum to 40.
    EXPECT_EQ(list->GetMaxItemWidth(), base + 40);
}

TEST_F(ListBoxTest, FixedRowsAreTheSkinsItemsUpToTheFirstGap)
{
    // The rows are numbered 1, 2, 3 and 5; with 4 missing, only the first three become items.
    RCPtr<LListBox> const list = MakeList(FixedRow(1, 0) + FixedRow(2, 20) + FixedRow(3, 40) + FixedRow(5, 60));
    ASSERT_TRUE(!!list);
    EXPECT_FALSE(list->IsTemplateMode());
    EXPECT_EQ(list->GetItemCount(), 3u);
    EXPECT_EQ(list->GetItemControlCount(), 3u);
    EXPECT_EQ(list->GetItemHeight(), 20);
    EXPECT_EQ(list->SetSelected(2, -1, true), 2);
    EXPECT_TRUE(list->IsSelected(2));
    // Selecting an item in fixed mode sets its row's value to 1.
    EXPECT_EQ(list->GetListBoxItemControlAt(2)->GetValue(), 1.0);
    list->SetClientScrollOffset(1, 10.0);
    // Scrolling by 10 px leaves the top line at 0, since fixed rows are not relabelled by line.
    EXPECT_EQ(list->GetTopLineIndex(), 0u);  // fixed rows move with the content
}

TEST_F(ListBoxTest, SelectingRanges)
{
    struct Case {
        long first, last;
        bool exclusive;
        std::vector<unsigned long> selected;
        long anchor, current;
        std::size_t notifications;
    };
    // Each starts from item 7 selected alone.
    Case const cases[] = {
        {2, 5, true, {2, 3, 4, 5}, 2, 5, 1},
        {5, 2, true, {2, 3, 4, 5}, 5, 2, 1},
        {3, 6, false, {3, 4, 5, 6, 7}, 3, 6, 1},
        {7, -1, true, {7}, 7, 7, 0},  // already the only one: only scrolled into view
        {7, 7, false, {7}, 7, 7, 0},
        {9, 12, true, {9}, 9, 9, 1},  // the range ends at the last item
    };
    for (Case const& c : cases) {
        RCPtr<LListBox> const list = MakeList(TemplateRow());
        Fill(list, 10);
        // Item 7 is selected before the spy is attached, so only the case's own call is counted.
        list->SetSelected(7, -1, true);
        RCPtr<SpyNotificationClient> const spy = Spy(list, TQ::ListBoxNotifications::kSelectionChange);
        // SetSelected returns the first index of the call, even when the range is reversed or
        // clamped.
        EXPECT_EQ(list->SetSelected(c.first, c.last, c.exclusive), c.first);
        EXPECT_EQ(Selected(list), c.selected) << c.first << ".." << c.last;
        EXPECT_EQ(list->GetSelectedCount(), static_cast<long>(c.selected.size()));
        // The anchor is the call's first index and the current item its last, so 5..2 gives anchor
        // 5 and current 2.
        EXPECT_EQ(list->GetAnchorIndex(), c.anchor) << c.first << ".." << c.last;
        EXPECT_EQ(list->GetSelectedIndex(), c.current) << c.first << ".." << c.last;
        // When the selection ends up unchanged no notification is sent, as in the 7..7 cases.
        EXPECT_EQ(spy->received.size(), c.notifications) << c.first << ".." << c.last;
    }
}

TEST_F(ListBoxTest, SelectingOutOfRangeChangesNothing)
{
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    Fill(list, 3);
    // With three items, index 3 is past the end and −1 is negative; both are refused.
    EXPECT_EQ(list->SetSelected(3, -1, true), Result::InvalidArgument);
    EXPECT_EQ(list->SetSelected(-1, -1, true), Result::InvalidArgument);
    EXPECT_TRUE(Selected(list).empty());
    EXPECT_EQ(list->GetSelectedIndex(), -1);
}

TEST_F(ListBoxTest, ClearSelectedHandsTheCurrentItemToASelectedNeighbour)
{
    struct Case {
        long first, last;  // selected before, exclusive
        unsigned long cleared;
        long anchor, current;
    };
    // Columns: the range selected exclusively, the item cleared, then the expected anchor and
    // current index.
    Case const cases[] = {
        {2, 4, 4, 2, 3},   // the current item: the previous one takes over
        {4, 2, 2, 4, 3},   // the next one first
        {3, 3, 3, -1, -1}, // the last selected: none
        {2, 4, 2, 3, 4},   // the anchor: its neighbour
        {2, 4, 3, 2, 4},   // neither: both stay
    };
    for (Case const& c : cases) {
        RCPtr<LListBox> const list = MakeList(TemplateRow());
        Fill(list, 6);
        // Selecting first..last exclusively makes first the anchor and last the current item, e.g.
        // 2..4 gives anchor 2 and current 4.
        list->SetSelected(c.first, c.last, true);
        // Clearing the current item 4 of 2..4 moves the current item to the previous selected
        // item, 3; clearing the anchor moves the anchor to its selected neighbour.
        EXPECT_EQ(list->ClearSelected(c.cleared), Result::OK);
        EXPECT_EQ(list->GetAnchorIndex(), c.anchor) << c.first << ".." << c.last << " clear " << c.cleared;
        EXPECT_EQ(list->GetSelectedIndex(), c.current) << c.first << ".." << c.last << " clear " << c.cleared;
        // A second clear of the now unselected item returns 1 rather than OK.
        EXPECT_EQ(list->ClearSelected(c.cleared), 1);
    }
}

TEST_F(ListBoxTest, ClearSelectionForgetsTheCurrentItem)
{
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    Fill(list, 5);
    list->SetSelected(3, -1, true);
    // The spy is attached after item 3 is selected, so only ClearSelection's notification is
    // counted.
    RCPtr<SpyNotificationClient> const spy = Spy(list, TQ::ListBoxNotifications::kSelectionChange);
    list->ClearSelection();
    EXPECT_TRUE(Selected(list).empty());
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_EQ(list->GetAnchorIndex(), -1);
    EXPECT_FALSE(!!list->GetSelection());
    EXPECT_EQ(spy->received.size(), 1u);
    list->ClearSelection();
    // With nothing selected, a second ClearSelection sends no notification.
    EXPECT_EQ(spy->received.size(), 1u);
}

TEST_F(ListBoxTest, InsertionAndRemovalKeepTheCurrentItemOnTheSameItem)
{
    struct Case {
        char const* operation;
        unsigned long index;
        long current;  // item 3 was current and anchor
    };
    // Inserting at or before item 3 moves it to 4, inserting after leaves it at 3; removing item 0
    // moves it to 2, and removing item 3 itself leaves no current item.
    Case const cases[] = {
        {"insert", 0, 4}, {"insert", 3, 4}, {"insert", 4, 3},
        {"remove", 0, 2}, {"remove", 3, -1}, {"remove", 4, 3},
    };
    for (Case const& c : cases) {
        RCPtr<LListBox> const list = MakeList(TemplateRow());
        Fill(list, 6);
        list->SetSelected(3, -1, true);
        if (std::string(c.operation) == "insert")
            list->InsertItem(c.index, TQ::LStringWrapper::Create("new"));
        else
            list->RemoveItem(c.index);
        EXPECT_EQ(list->GetSelectedIndex(), c.current) << c.operation << " " << c.index;
        EXPECT_EQ(list->GetAnchorIndex(), c.current) << c.operation << " " << c.index;
        // The selection object is null exactly when no current item remains.
        EXPECT_EQ(list->GetSelection().Get() == nullptr, c.current < 0) << c.operation << " " << c.index;
        if (c.current >= 0) {
            // Wherever the current index lands, it must still point at the item that was item 3.
            EXPECT_EQ(list->GetItemString(static_cast<unsigned long>(c.current)).Narrow(), "Item 3");
        }
    }
}

// A client that changes the list when a removal changes the selection: the removal is done by
// then, whatever the client does. Before, the list told its clients while the item was still
// there and then removed state at the old index: a cleared list overflowed the heap, a client
// that removed the same item made one removal take two, and a row selected again left the
// selected count wrong. Both list classes share the removal: the parameter picks the checked one.
class ListBoxRemovalTest : public ListBoxTest, public ::testing::WithParamInterface<bool> {
protected:
    RCPtr<LListBox> MakeFilledList()
    {
        // The parameter picks the checked list class with its checked row template, or the plain
        // list.
        bool const checked = GetParam();
        LoadSkin(checked ? Screen(CheckedTemplateRow(), "Framework.CheckedListBox") : Screen(TemplateRow()));
        RCPtr<LControl> const screen = CreateTop("screen");
        // A screen that fails to build yields a null list, which the test then rejects.
        RCPtr<LListBox> const list = !screen ? RCPtr<LListBox>() : As<LListBox>(screen->GetChild("list"));
        if (!!list)
            Fill(list, 6);
        return list;
    }

    // Builds a comma-joined string of each item's text after its first five characters, so "Item
    // 3" becomes "3".
    static std::string Items(RCPtr<LListBox> const& list)
    {
        std::string items;
        for (unsigned long i = 0; i < list->GetItemCount(); ++i)
            items += (i == 0 ? "" : ",") + list->GetItemString(i).Narrow().substr(5);
        return items;
    }
};

TEST_P(ListBoxRemovalTest, AClientMayChangeTheListWhenARemovalChangesTheSelection)
{
    struct Case {
        char const* change;
        std::function<void(LListBox&)> act;
        char const* items;
        long selected;  // the item selected afterwards, or -1
    };
    // Each case names what the client does on the first selection change, the items left and the
    // item selected afterwards.
    Case const cases[] = {
        {"nothing", [](LListBox&) {}, "0,1,3,4,5", -1},
        {"clears the list", [](LListBox& list) { list.Clear(); }, "", -1},
        {"removes the same item",
         [](LListBox& list) {
             long const index = list.GetIndexOfItem("Item 2", true);
             if (index >= 0)
                 list.RemoveItem(static_cast<unsigned long>(index));
         },
         "0,1,3,4,5", -1},
        {"selects the row again", [](LListBox& list) { list.SetSelected(2, -1, true); }, "0,1,3,4,5", 2},
        {"removes the last item", [](LListBox& list) { list.RemoveItem(list.GetItemCount() - 1); }, "0,1,3,4", -1},
    };
    for (Case const& c : cases) {
        RCPtr<LListBox> const list = MakeFilledList();
        ASSERT_TRUE(!!list);
        // Item 2 is selected so that removing it changes the selection and notifies the client.
        list->SetSelected(2, -1, true);
        std::vector<std::string> log;
        RCPtr<TQ::Testing::RecordingClient> const client = TQ::Testing::RecordingClient::Create("client", log);
        client->action = [&](auto const&, auto const&) {
            // The client acts only on the first notification it logs, so a change it makes that
            // notifies again is not acted on a second time.
            if (log.size() == 1)
                c.act(*list);
        };
        client->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(list),
                                        TQ::ListBoxNotifications::kSelectionChange);
        // The removal reports five items left, 6 − 1, whatever the client did to the list during
        // the notification.
        EXPECT_EQ(list->RemoveItem(2), 5) << c.change;
        // Only the case that reselects row 2 causes a second notification.
        EXPECT_EQ(log.size(), c.selected >= 0 ? 2u : 1u) << c.change;
        EXPECT_EQ(Items(list), c.items) << c.change;
        // The selected count must match a recount however the client changed the list.
        EXPECT_EQ(list->GetSelectedCount(), static_cast<long>(Selected(list).size())) << c.change;
        EXPECT_EQ(list->GetSelectedIndex(), c.selected) << c.change;
        // The client is unregistered so it holds no registration on this case's list.
        client->UnregisterNotification(RCPtr<TQ::LNotificationDistributor>(list),
                                       TQ::ListBoxNotifications::kSelectionChange);
    }
}

INSTANTIATE_TEST_SUITE_P(BothListClasses, ListBoxRemovalTest, ::testing::Bool(),
                         [](::testing::TestParamInfo<bool> const& info) {
                             // Names the two instances "Checked" and "Plain" after the parameter.
                             return std::string(info.param ? "Checked" : "Plain");
                         });

TEST_F(ListBoxTest, SelectStringWrapsAround)
{
    struct Case {
        long startAfter;
        bool caseSensitive;
        long result;
    };
    // Each case gives where the search starts after, whether case counts, and the expected match.
    Case const cases[] = {
        {4, false, 6}, {6, false, 1}, {-1, false, 1}, {-5, false, 1}, {99, false, 1}, {4, true, -1},
    };
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    Fill(list, 8);
    // Items 1 and 6 get "ABC", so a case-insensitive search for "abc" matches both.
    list->SetItemData(1, StringT<>("ABC"));
    list->SetItemData(6, StringT<>("ABC"));
    for (Case const& c : cases) {
        list->ClearSelection();
        // Searching after 4 finds 6, after 6 wraps to 1; a negative start, and a start of 99 past
        // the eight items, begin at the front and find 1.
        EXPECT_EQ(list->SelectString("abc", c.startAfter, c.caseSensitive), c.result) << c.startAfter;
        // The found item becomes selected; a failed search leaves the cleared selection at −1.
        EXPECT_EQ(list->GetSelectedIndex(), c.result) << c.startAfter;
    }
    // The test expects 6, the later of the two matches, not the first.
    EXPECT_EQ(list->GetIndexOfItem("abc", false), 6);
    EXPECT_EQ(list->GetIndexOfItem("abc", true), -1);
}

TEST_F(ListBoxTest, MenuModeSendsNoSelectionChangeAndActivationHidesTheList)
{
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    Fill(list, 4);
    list->SetMenuMode(true);
    // In menu mode the rows hand mouse handling to the list.
    EXPECT_TRUE(list->GetListBoxItemControlAt(0)->IsParentHandlesMouse());
    RCPtr<SpyNotificationClient> const changes = Spy(list, TQ::ListBoxNotifications::kSelectionChange);
    RCPtr<SpyNotificationClient> const activations = Spy(list, TQ::ListBoxNotifications::kItemActivated);
    list->SetSelected(1, -1, true);
    // Selecting in menu mode sends no selection change.
    EXPECT_TRUE(changes->received.empty());
    list->OnItemActivate(1);
    // Activating an item hides the list and notifies once.
    EXPECT_FALSE(list->IsVisible(LControl::kScopeSelf));
    EXPECT_EQ(activations->received.size(), 1u);
    // With four items, index 4 is out of range, so nothing is sent.
    list->OnItemActivate(4);  // no such item
    EXPECT_EQ(activations->received.size(), 1u);
}

TEST_F(ListBoxTest, InMenuModeHoveringARowSelectsItsItem)
{
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    Fill(list, 4);
    list->GetListBoxItemControlAt(2)->SetHasLogicalHover(true);
    // Hovering a row outside menu mode leaves the selection untouched.
    EXPECT_EQ(list->GetSelectedIndex(), -1);  // not outside menu mode
    list->GetListBoxItemControlAt(2)->SetHasLogicalHover(false);
    list->SetMenuMode(true);
    list->GetListBoxItemControlAt(2)->SetHasLogicalHover(true);
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    // Row 5 exists, as one of the eight rows, but shows no item among the four, so hovering it
    // keeps item 2 selected.
    list->GetListBoxItemControlAt(5)->SetHasLogicalHover(true);  // a row past the items
    EXPECT_EQ(list->GetSelectedIndex(), 2);
}

TEST_F(ListBoxTest, ATemplateWithoutHeightMakesOneRowAndStops)
{
    // A template row of height 0 falls back to the list's default height and makes only one row.
    RCPtr<LListBox> const list = MakeList(TemplateRow(0));
    ASSERT_TRUE(!!list);
    EXPECT_EQ(list->GetItemHeight(), LListBox::kDefaultItemHeight);
    EXPECT_EQ(list->GetItemControlCount(), 1u);
}

TEST_F(ListBoxTest, TheSelectedCountMatchesARecountAfterEveryOperation)
{
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    // A fixed seed makes the 400-step sequence the same on each run.
    std::mt19937 random(25);
    for (int step = 0; step < 400; ++step) {
        unsigned long const count = list->GetItemCount();
        // On an empty list the index is 0, which is out of range, so those steps exercise the
        // refusal paths.
        unsigned long const index = count == 0 ? 0 : random() % count;
        switch (random() % 7) {
        case 0: list->InsertItem(count == 0 ? 0 : random() % (count + 1), TQ::LStringWrapper::Create("x")); break;
        case 1: list->RemoveItem(index); break;
        // The last index may be up to the count, past the end, and exclusive is drawn at random.
        case 2: list->SetSelected(static_cast<long>(index), static_cast<long>(random() % (count + 1)), random() % 2); break;
        case 3: list->ClearSelected(index); break;
        case 4: list->SetListBoxItemState(index, TQ::LStringWrapper::Create("y"), (random() % 3) * 0.5, false, false); break;
        case 5: list->SwapItemStates(index, count == 0 ? 0 : random() % count); break;
        default: list->SetItemValue(index, (random() % 2) * 1.0); break;
        }
        // The selected count the list keeps must equal a recount after each step.
        ASSERT_EQ(list->GetSelectedCount(), static_cast<long>(Selected(list).size())) << "step " << step;
        long const current = list->GetSelectedIndex();
        ASSERT_TRUE(current < static_cast<long>(list->GetItemCount())) << "step " << step;
        // Each row, including rows past the items, must carry the value of the item at top line +
        // row.
        for (unsigned long row = 0; row < list->GetItemControlCount(); ++row) {
            unsigned long const item = list->GetTopLineIndex() + row;
            ASSERT_EQ(list->GetListBoxItemControlAt(row)->GetValue(), list->GetItemValue(item)) << "step " << step;
        }
    }
}

// Removals from the front and the middle of a long list, and insertions there: the later items
// move up or down in order, the selection and the current item follow their items, the rows
// show the items at their new places, and each item's data is held by the list once until its
// item goes.
TEST_F(ListBoxTest, ALongListKeepsItsOrderAndSelectionThroughRemovalsAtTheFrontAndTheMiddle)
{
    constexpr unsigned long kCount = 3000;
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    // The test keeps its own reference to each data object so reference counts can be checked
    // afterwards.
    std::vector<RCPtr<TQ::LStringWrapper>> data;
    for (unsigned long i = 0; i < kCount; ++i) {
        data.push_back(TQ::LStringWrapper::Create(StringT<>(std::to_string(i).c_str())));
        list->AppendItem(data.back());
    }
    // Items 2500..2504 are selected exclusively, then item 10 is added, making it both anchor and
    // current item.
    list->SetSelected(2500, 2504, true);
    list->SetSelected(10, -1, false);
    // The list's items as numbers into `data`, changed alike at each step.
    std::vector<unsigned long> model(kCount);
    std::iota(model.begin(), model.end(), 0ul);
    auto const remove = [&](unsigned long index) {
        // Each removal returns the count left, one less than the model's size before the erase.
        EXPECT_EQ(list->RemoveItem(index), static_cast<TQ::TQResult>(model.size() - 1));
        model.erase(model.begin() + static_cast<long>(index));
    };
    for (int i = 0; i < 5; ++i)
        remove(0);
    // The middle is recomputed each time, so the removals walk through the centre as the list
    // shrinks.
    for (int i = 0; i < 300; ++i)
        remove(list->GetItemCount() / 2);
    // data[0] and data[1] were both removed at the front, so each comes back exactly once.
    list->InsertItem(0, data[0]);
    model.insert(model.begin(), 0ul);
    list->InsertItem(list->GetItemCount() / 2, data[1]);
    model.insert(model.begin() + static_cast<long>(model.size() / 2), 1ul);

    ASSERT_EQ(list->GetItemCount(), model.size());
    for (unsigned long i = 0; i < model.size(); ++i)
        ASSERT_EQ(list->GetItemData(i).Get(), data[model[i]].Get()) << "item " << i;
    std::vector<unsigned long> held(kCount, 0);
    for (unsigned long number : model)
        ++held[number];
    for (unsigned long number = 0; number < kCount; ++number)
        ASSERT_EQ(data[number]->GetReferenceCount(), static_cast<std::int32_t>(1 + held[number])) << "data " << number;

    auto const indexOf = [&](unsigned long number) {
        // Gives an item number's current index in the model.
        return static_cast<long>(std::find(model.begin(), model.end(), number) - model.begin());
    };
    std::vector<unsigned long> selected;
    // The item numbers selected earlier all lie outside the removed ranges, so all six remain
    // selected at their new indices.
    for (unsigned long number : {10ul, 2500ul, 2501ul, 2502ul, 2503ul, 2504ul})
        selected.push_back(static_cast<unsigned long>(indexOf(number)));
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(Selected(list), selected);
    EXPECT_EQ(list->GetSelectedCount(), 6);
    EXPECT_EQ(list->GetAnchorIndex(), indexOf(10));
    EXPECT_EQ(list->GetSelectedIndex(), indexOf(10));
    // Selecting 2504 without clearing makes it current; the test expects it then to be shown in a
    // row.
    list->SetSelected(indexOf(2504), -1, false);
    long const row = list->GetItemControlIndexForItem(static_cast<unsigned long>(indexOf(2504)));
    ASSERT_GE(row, 0);
    EXPECT_EQ(RowTexts(list)[static_cast<unsigned long>(row)], "2504");
}

// Items that cannot activate: Up and Down pass over them.
class SkippingListBox : public LListBox {
public:
    using LListBox::LListBox;
    // Items 2 and 3 refuse activation; every other index accepts it.
    bool CanItemActivate(unsigned long item) const override { return item != 2 && item != 3; }
};

TEST_F(ListBoxTest, KeysThroughTheWindowWithExactlyTheListedModifiers)
{
    struct Case {
        long selectedBefore;
        TQ::VirtualKey key;
        TQ::KeyboardModifiers modifiers;
        TQ::TQResult handled;
        long selectedAfter;
        std::size_t activations;
    };
    namespace M = TQ::Modifier;
    // Each case: the item selected before, the key and modifiers, the result, the item selected
    // after and the activations expected.
    Case const cases[] = {
        {-1, 0x28, 0, Result::OK, 0, 0},         // Down without a selection: the first item
        {0, 0x26, 0, Result::OK, 0, 0},          // Up on the first: handled, nothing
        {1, 0x28, 0, Result::OK, 4, 0},          // Down passes over items that cannot activate
        {4, 0x26, M::Shift, Result::OK, 1, 0},   // Shift+Up as Up
        {4, 0x28, M::Shift | M::LeftShift, Result::OK, 5, 0},
        {4, 0x28, M::Ctrl, 1, 4, 0},             // Ctrl+Down: not handled
        {9, 0x28, 0, Result::OK, 9, 0},          // the last: nothing below
        {4, 0x22, 0, Result::OK, 4, 0},          // Page Down: the selection stays
        {4, 0x24, 0, Result::OK, 4, 0},          // Home
        {4, 0x0D, 0, Result::OK, 4, 1},          // Return activates
        {-1, 0x0D, 0, Result::OK, -1, 0},        // Return without a selection: nothing
        {4, 0x0D, M::Alt, 1, 4, 0},
        {4, 0x41, 0, 1, 4, 0},                   // any other key
    };
    // The class is registered under the name the skin uses, so the screen builds a
    // SkippingListBox.
    mFactory->RegisterControlClass(StringT<>("Test.SkippingListBox"), &LControl::Create<SkippingListBox>);
    LoadSkin(Screen(TemplateRow(), "Test.SkippingListBox"));
    RCPtr<LControl> const screen = CreateTop("screen");
    RCPtr<LListBox> const list = As<LListBox>(screen->GetChild("list"));
    ASSERT_TRUE(!!list);
    Fill(list, 10);
    RCPtr<SpyNotificationClient> const activations = Spy(list, TQ::ListBoxNotifications::kItemActivated);
    for (Case const& c : cases) {
        // Each case starts from its own selection and a cleared activation count so cases do not
        // leak into each other.
        list->ClearSelection();
        if (c.selectedBefore >= 0)
            list->SetSelected(c.selectedBefore, -1, true);
        activations->received.clear();
        // Focus is needed for the root window to route the key to the list.
        ASSERT_EQ(list->SetFocus(true), Result::OK);
        ASSERT_TRUE(list->HasFocus());
        TQ::TQResult const result =
            list->GetRootWindow()->OnKey(TQ::LKeyParam::Create(TQ::KeyCode(c.key, c.modifiers), true));
        EXPECT_EQ(result, c.handled) << std::hex << c.key << " " << c.modifiers;
        // Down from item 1 skips items 2 and 3, which cannot activate, and lands on 4.
        EXPECT_EQ(list->GetSelectedIndex(), c.selectedAfter) << std::hex << c.key << " " << c.modifiers;
        EXPECT_EQ(activations->received.size(), c.activations) << std::hex << c.key << " " << c.modifiers;
    }
}

TEST_F(ListBoxTest, TheListsLookFollowsFocusAndEnabledState)
{
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    list->SetFocus(true);
    // A focused list uses look 2, a disabled one look 1.
    EXPECT_EQ(list->GetActiveLookIndex(), 2);
    list->SetEnabled(false);
    EXPECT_EQ(list->GetActiveLookIndex(), 1);
    list->SetEnabled(true);
    // After re-enabling, the expected look depends on whether focus survived being disabled: 2 if
    // it did, otherwise 0.
    EXPECT_EQ(list->GetActiveLookIndex(), list->HasFocus() ? 2 : 0);
}

}  // namespace
}  // namespace TQTest
