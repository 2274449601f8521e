// The list box's mouse as the root window delivers it: presses on rows, double clicks, the
// rows' conditions told with their items, menu mode's capture, drag and release.
#include <string>
#include <vector>

#include "TQFramework/Controls/ListBoxItemConditionsParam.h"
#include "tests/TQFramework/Controls/ListBoxFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LItemConditionsParam;
using TQ::LListBoxItem;
using TQ::PointT;
namespace Notify = TQ::ListBoxNotifications;

// Records the points at which it is given the mouse capture.
class CaptureRecordingListBox : public LListBox {
public:
    using LListBox::LListBox;
    // Records the point first, then passes the call to the base class so the capture works exactly
    // as it would without the recording.
    TQ::TQResult SetMouseCapture(TQ::MouseButton button, PointT<long> point) override
    {
        capturePoints.push_back(point);
        return LListBox::SetMouseCapture(button, point);
    }
    std::vector<PointT<long>> capturePoints;
};

class ListBoxMouseTest : public ListBoxTest {
protected:
    void SetUp() override
    {
        ListBoxTest::SetUp();
        // Registering the subclass under a class name lets a skin create it in place of
        // Framework.ListBox.
        mFactory->RegisterControlClass(StringT<>("Test.CaptureRecordingListBox"),
                                       &LControl::Create<CaptureRecordingListBox>);
    }

    // The menu list is filled before menu mode is turned on. If the screen or the list cannot be
    // made, the null list is returned unfilled.
    RCPtr<LListBox> MakeMenuList(unsigned long items, char const* listClass = "Framework.ListBox")
    {
        LoadSkin(Screen(TemplateRow(), listClass));
        RCPtr<LControl> const screen = CreateTop("screen");
        RCPtr<LListBox> const list = !screen ? RCPtr<LListBox>() : As<LListBox>(screen->GetChild("list"));
        if (!list)
            return list;
        Fill(list, items);
        list->SetMenuMode(true);
        return list;
    }

    TQ::RCPtr<TQ::LControl> CaptureControl() const { return mWindow->GetRootWindow()->GetCaptureControl(); }
};

TEST_F(ListBoxMouseTest, APressOnARowSelectsTheItemItShowsAndADoubleClickTellsTheClients)
{
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    Fill(list, 20);
    list->ScrollToLine(3, TQ::LScrollbar::kVertical);
    RCPtr<SpyNotificationClient> const changes = Spy(list, Notify::kSelectionChange);
    RCPtr<SpyNotificationClient> const doubles = Spy(list, Notify::kItemDoubleClicked);

    Press(InRow(list, 1));
    EXPECT_EQ(list->GetSelectedIndex(), 4);  // top line 3 + row 1
    EXPECT_EQ(list->GetSelectedIndices(), (std::vector<unsigned long>{4}));
    EXPECT_EQ(changes->received.size(), 1u);
    // The list does not take the capture away from the row, and the release below clears it.
    EXPECT_EQ(CaptureControl().Get(), list->GetListBoxItemControlAt(1).Get());  // the row keeps its capture
    Release(InRow(list, 1));
    EXPECT_FALSE(!!CaptureControl());

    Press(InRow(list, 1));  // the same item again: no change
    Release(InRow(list, 1));
    EXPECT_EQ(changes->received.size(), 1u);
    EXPECT_TRUE(doubles->received.empty());

    Press(InRow(list, 2), TQ::MouseTypeDoubleClickPress);
    EXPECT_EQ(list->GetSelectedIndex(), 5);
    EXPECT_EQ(doubles->received.size(), 1u);
    Release(InRow(list, 2));

    Press(InRow(list, 6));  // rows 0..7 show items 3..10
    EXPECT_EQ(list->GetSelectedIndex(), 9);
    Release(InRow(list, 6));
}

// Three items fill rows 0 to 2, so row 5 shows none. A press there leaves the selection at -1 and
// sends no change.
TEST_F(ListBoxMouseTest, ARowPastTheItemsTakesNoPress)
{
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    Fill(list, 3);
    RCPtr<SpyNotificationClient> const changes = Spy(list, Notify::kSelectionChange);
    Press(InRow(list, 5));
    Release(InRow(list, 5));
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_TRUE(changes->received.empty());
}

// In menu mode the pressed row gives its capture to the list, which is captured exactly once. The
// recorded point is the press point minus the list's root origin, rounded, and it maps back to row
// 2.
TEST_F(ListBoxMouseTest, InMenuModeARowHandsItsCaptureToTheListAtTheMatchingPoint)
{
    RCPtr<LListBox> const list = MakeMenuList(4, "Test.CaptureRecordingListBox");
    ASSERT_TRUE(!!list);
    auto* const recording = dynamic_cast<CaptureRecordingListBox*>(list.Get());
    PointT<long> const press = InRow(list, 2, 7, 3);
    Press(press);
    EXPECT_EQ(CaptureControl().Get(), list.Get());
    EXPECT_TRUE(list->IsMouseCaptured());
    EXPECT_FALSE(list->GetListBoxItemControlAt(2)->IsMouseCaptured());
    ASSERT_EQ(recording->capturePoints.size(), 1u);
    PointT<double> const origin = list->GetPositionRootCoordinates();
    EXPECT_EQ(recording->capturePoints[0].x, press.x - std::lround(origin.x));
    EXPECT_EQ(recording->capturePoints[0].y, press.y - std::lround(origin.y));
    // The point in the list's coordinates names the pressed row.
    EXPECT_EQ(list->GetItemIndexFromPoint(recording->capturePoints[0]), 2);
    Release(press);
    EXPECT_FALSE(!!CaptureControl());
}

// In menu mode the selection follows the pointer, and a row with no item clears it. The release on
// row 3 sends one activation and hides the list. No selection change is ever sent.
TEST_F(ListBoxMouseTest, InMenuModeADragSelectsTheItemUnderThePointerAndTheReleaseChoosesIt)
{
    RCPtr<LListBox> const list = MakeMenuList(4);
    ASSERT_TRUE(!!list);
    RCPtr<SpyNotificationClient> const activations = Spy(list, Notify::kItemActivated);
    RCPtr<SpyNotificationClient> const changes = Spy(list, Notify::kSelectionChange);

    Press(InRow(list, 0));
    EXPECT_EQ(list->GetSelectedIndex(), 0);  // by the hover that came with the pointer
    Move(InRow(list, 2));
    EXPECT_TRUE(list->IsLeftMouseDragging());
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    Move(InRow(list, 6));  // a row without an item: nothing selected
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_EQ(list->GetSelectedCount(), 0);
    Move(InRow(list, 3));
    EXPECT_EQ(list->GetSelectedIndices(), (std::vector<unsigned long>{3}));
    EXPECT_TRUE(activations->received.empty());
    Release(InRow(list, 3));
    EXPECT_EQ(activations->received.size(), 1u);
    EXPECT_FALSE(list->IsVisible(LControl::kScopeSelf));
    EXPECT_TRUE(changes->received.empty());  // never in menu mode
}

// The list is handed the capture directly, with the title's point converted to list coordinates.
// The drag into row 1 then selects item 1, and the release activates it and hides the list.
TEST_F(ListBoxMouseTest, InMenuModeAPressElsewhereDraggedIntoTheListChoosesTheRowReleasedOn)
{
    RCPtr<LListBox> const list = MakeMenuList(4);
    ASSERT_TRUE(!!list);
    RCPtr<SpyNotificationClient> const activations = Spy(list, Notify::kItemActivated);
    // A title outside the list is pressed and hands the held button on to the list.
    PointT<long> const title(400, 300);
    Press(title);
    PointT<double> const origin = list->GetPositionRootCoordinates();
    ASSERT_EQ(list->SetMouseCapture(TQ::MouseButtons::Left,
                                    PointT<long>(title.x - std::lround(origin.x), title.y - std::lround(origin.y))),
              TQ::Result::OK);
    EXPECT_EQ(CaptureControl().Get(), list.Get());
    Move(InRow(list, 1));
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    Release(InRow(list, 1));
    EXPECT_EQ(activations->received.size(), 1u);
    EXPECT_FALSE(list->IsVisible(LControl::kScopeSelf));
}

// Each parent spans (0, 0) to (300, 300) and the list spans (10, 10) to (210, 110). Point (450,
// 350) is therefore outside both, and (250, 250) is inside the parent but off the list. The list
// hides only when released outside a ComboMenu or ComboBox parent. No release here activates
// anything.
TEST_F(ListBoxMouseTest, InMenuModeAReleaseOffTheItemsHidesTheListOnlyOutsideItsComboParent)
{
    struct Case {
        char const* what;
        char const* screen;
        PointT<long> release;
        bool visible;
    };
    Case const cases[] = {
        {"outside the combo menu", "comboMenuScreen", {450, 350}, false},
        {"inside the combo menu, off the list", "comboMenuScreen", {250, 250}, true},
        {"outside the combo box", "comboBoxScreen", {450, 350}, false},
        {"inside the combo box, off the list", "comboBoxScreen", {250, 250}, true},
        {"outside a parent that is no combo", "plainScreen", {450, 350}, true},
    };
    // A screen for each parent, each parent 300 by 300 at the window's corner with the list in it.
    auto screen = [](char const* name, char const* parentClass) {
        return std::string(R"(<SubControl Class="Test.Screen" Name=")") + name +
               R"(" XPositionToControl="Screen" YPositionToControl="Screen" XSizeToControl="Self" XSizeAbs="600"
                     YSizeToControl="Self" YSizeAbs="400"><Skin Name="screen" LookList="one"/>
                     <SubControl Class=")" + parentClass + R"(" Name="parent" XSizeToControl="Self" XSizeAbs="300"
                       YSizeToControl="Self" YSizeAbs="300"><Skin Name="parent" LookList="one"/>
                       <SubControl Class="Framework.ListBox" Name="list" XPositionAbs="10" YPositionAbs="10"
                         XSizeToControl="Self" XSizeAbs="200" YSizeToControl="Self" YSizeAbs="100">
                         <Skin Name="list" LookList="three"/>)" + TemplateRow() + "</SubControl></SubControl></SubControl>";
    };
    // All three screens are loaded in one skin. Each case calls CreateTop for its own screen and
    // registers its own spy.
    LoadSkin(screen("comboMenuScreen", "Framework.ComboMenu") + screen("comboBoxScreen", "Framework.ComboBox") +
             screen("plainScreen", "Test.Part"));
    for (Case const& c : cases) {
        RCPtr<LControl> const top = CreateTop(c.screen);
        ASSERT_TRUE(!!top) << c.what;
        RCPtr<LListBox> const menu = As<LListBox>(top->GetChild("parent")->GetChild("list"));
        ASSERT_TRUE(!!menu) << c.what;
        Fill(menu, 4);
        menu->SetMenuMode(true);
        RCPtr<SpyNotificationClient> const activations = Spy(menu, Notify::kItemActivated);
        // The press, move and release follow the platform's order, so the drag leaves the rows
        // before the button comes up.
        Press(InRow(menu, 0));
        Move(c.release);
        Release(c.release);
        EXPECT_EQ(menu->IsVisible(LControl::kScopeSelf), c.visible) << c.what;
        EXPECT_TRUE(activations->received.empty()) << c.what;
    }
}

TEST_F(ListBoxMouseTest, RowConditionsReachTheClientsWithTheItemTheRowShows)
{
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    Fill(list, 10);
    list->ScrollToLine(2, TQ::LScrollbar::kVertical);
    RCPtr<SpyNotificationClient> const hover = Spy(list, Notify::kItemHoverConditionChange);
    RCPtr<SpyNotificationClient> const drag = Spy(list, Notify::kItemLeftDragConditionChange);
    auto record = [](RCPtr<SpyNotificationClient> const& spy, std::size_t i) {
        // The notification's data is downcast to LItemConditionsParam. The asserts check that the
        // downcast is not null before its fields are read.
        return RCPtr<LItemConditionsParam>::Downcast(spy->received.at(i).data);
    };

    Move(InRow(list, 1));
    ASSERT_EQ(hover->received.size(), 1u);
    ASSERT_TRUE(!!record(hover, 0));
    EXPECT_EQ(record(hover, 0)->GetItemIndex(), 3);
    EXPECT_TRUE(record(hover, 0)->IsHoverIn());
    EXPECT_TRUE(record(hover, 0)->IsMouseOverItem());
    EXPECT_EQ(record(hover, 0)->GetItemLookIndex(), 1);  // the row's hover look

    Press(InRow(list, 1));
    ASSERT_FALSE(drag->received.empty());
    EXPECT_TRUE(record(drag, 0)->IsLeftDragableStart());
    EXPECT_EQ(record(drag, 0)->GetItemIndex(), 3);
    Move(InRow(list, 1, 7, 5));  // two pixels: the drag starts
    EXPECT_TRUE(list->GetListBoxItemControlAt(1)->IsLeftMouseDragging());
    EXPECT_TRUE(record(drag, drag->received.size() - 1)->IsLeftDraggingStart());
    EXPECT_EQ(record(drag, drag->received.size() - 1)->GetItemLookIndex(), 9);  // selected, pressed
    Release(InRow(list, 1, 7, 5));

    // A row that shows no item tells nothing.
    list->ScrollToLine(0, TQ::LScrollbar::kVertical);
    // The higher index is removed first, so removing 9 and then 8 leaves items 0 to 7.
    list->RemoveItem(9);
    list->RemoveItem(8);
    hover->received.clear();
    Move(InRow(list, 7));
    // Back at the top, row 1 shows item 1, so the hover out from the earlier pointer position
    // carries index 1.
    Move(InRow(list, 0));
    // Row 1's hover out as the pointer left it, then row 0's hover in.
    ASSERT_EQ(hover->received.size(), 2u);
    EXPECT_EQ(record(hover, 0)->GetItemIndex(), 1);
    EXPECT_TRUE(record(hover, 0)->IsHoverOut());
    EXPECT_EQ(record(hover, 1)->GetItemIndex(), 0);
    EXPECT_TRUE(record(hover, 1)->IsHoverIn());
}

// Scrolling three lines under a still pointer moves row 2's hover from item 2 to item 5. Menu mode
// selects item 5 and reports it in a hover record.
TEST_F(ListBoxMouseTest, AScrollUnderThePointerGivesTheHoverToTheItemNowShown)
{
    RCPtr<LListBox> const list = MakeMenuList(20);
    // In menu mode the list resizes to fit its twenty items. Setting the height back to 100 brings
    // back scrolling for the test.
    list->SetHeight(100);  // menu mode would fit the twenty items
    ASSERT_TRUE(!!list);
    Move(InRow(list, 2));
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    RCPtr<SpyNotificationClient> const hover = Spy(list, Notify::kItemHoverConditionChange);
    list->ScrollToLine(3, TQ::LScrollbar::kVertical);
    EXPECT_TRUE(list->GetListBoxItemControlAt(2)->IsHovered());
    EXPECT_EQ(list->GetSelectedIndex(), 5);  // hovering selects in menu mode
    ASSERT_FALSE(hover->received.empty());
    EXPECT_EQ(RCPtr<LItemConditionsParam>::Downcast(hover->received.back().data)->GetItemIndex(), 5);
}

// InRow's default offset is (5, 5), so moving to (5, 6) is a single pixel down. That is already
// enough to turn a draggable row into a dragging one.
TEST_F(ListBoxMouseTest, AHeldButtonMovedByOnePixelStartsADragOnARow)
{
    RCPtr<LListBox> const list = MakeList(TemplateRow());
    Fill(list, 3);
    RCPtr<LListBoxItem> const row = list->GetListBoxItemControlAt(0);
    Press(InRow(list, 0));
    EXPECT_TRUE(row->IsLeftMouseDragable());
    Move(InRow(list, 0, 5, 6));
    EXPECT_TRUE(row->IsLeftMouseDragging());
    Release(InRow(list, 0, 5, 6));
}

}  // namespace
}  // namespace TQTest
