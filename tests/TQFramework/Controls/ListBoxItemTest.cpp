/*
 * Tests list box rows. A pure rule, ListBoxItemLook::Choose, is checked case by case as it maps a
 * row's state flags to one of the fourteen look indices. Rows built from a skin under both row
 * class names are then checked for focusability and for look changes driven by value, alternative
 * look, hover and enabled state. Further checks cover presses and drags delivered through the root
 * window, handing the capture to the parent, separator text, tooltips and the default state and
 * copy of ListItemState.
 */
#include <string>

#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Controls/ListBoxItem.h"
#include "TQFramework/Controls/ListBoxItemLook.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LListBoxItem;
using TQ::RCPtr;
namespace Look = TQ::ListBoxItemLook;

// A separator wins over everything else. A disabled row gets kDisabled, or the separator's 13 when
// selected. Otherwise the base is 0 normal, 1 hovered and 2 pressed; 3 is added for the
// alternative look and 7 for selected. For example, selected, alternative and pressed gives 2 + 3
// + 7 = 12.
TEST(ListBoxItemLookRule, TheFourteenLooksFollowTheState)
{
    struct Case {
        bool separator, enabled, selected, altLook, captured, leftDrag, hovered;
        unsigned long look;
    };
    Case const cases[] = {
        // A separator first, whatever else holds.
        {true, true, true, true, true, true, true, Look::kSeparator},
        {true, false, false, false, false, false, false, 13},
        // Disabled: selected shares the separator's look.
        {false, false, false, true, true, true, true, Look::kDisabled},
        {false, false, true, false, false, false, false, 13},
        // Not captured: the hover decides.
        {false, true, false, false, false, false, false, 0},
        {false, true, false, false, false, false, true, 1},
        // Captured with a left drag: pressed while hovered, hover outside.
        {false, true, false, false, true, true, true, 2},
        {false, true, false, false, true, true, false, 1},
        // Captured without a left drag: normal, hovered or not.
        {false, true, false, false, true, false, true, 0},
        // +3 alternative look, +7 selected.
        {false, true, false, true, false, false, false, 3},
        {false, true, false, true, false, false, true, 4},
        {false, true, false, true, true, true, true, 5},
        {false, true, true, false, false, false, false, 7},
        {false, true, true, false, false, false, true, 8},
        {false, true, true, false, true, true, true, 9},
        {false, true, true, true, false, false, false, 10},
        {false, true, true, true, false, false, true, 11},
        {false, true, true, true, true, true, true, 12},
    };
    // Each case builds a fresh State, so no flag carries over from the case before it.
    for (Case const& c : cases) {
        Look::State state;
        state.separator = c.separator;
        state.enabled = c.enabled;
        state.selected = c.selected;
        state.altLook = c.altLook;
        state.captured = c.captured;
        state.leftDrag = c.leftDrag;
        state.hovered = c.hovered;
        // The failure message lists every flag, so a failing case can be identified without its
        // index.
        EXPECT_EQ(Look::Choose(state), c.look)
            << "separator " << c.separator << " enabled " << c.enabled << " selected " << c.selected << " alt "
            << c.altLook << " captured " << c.captured << " drag " << c.leftDrag << " hovered " << c.hovered;
    }
}

// A row of each class name on its own, 100 x 14, with the fourteen looks.
std::string const kScreen = R"(
  <SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
              XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="200"><Skin Name="screen" LookList="one"/>
    <SubControl Class="Framework.OverlayButton" Name="overlay" XSizeToControl="Self" XSizeAbs="100"
                YSizeToControl="Self" YSizeAbs="14" TextOverflowXType="Clip"><Skin Name="r" LookList="fourteen"/>
      <CreateParamList><CreateParam ID="NOT_FOCUSABLE">false</CreateParam></CreateParamList>
    </SubControl>
    <SubControl Class="Framework.ListBoxItem" Name="item" YPositionAbs="20" XSizeToControl="Self" XSizeAbs="100"
                YSizeToControl="Self" YSizeAbs="14"><Skin Name="r" LookList="fourteen"/></SubControl>
  </SubControl>)";

// mRow is the "overlay" row, an OverlayButton reached as an LListBoxItem; it sits at the screen's
// top left, 100 by 14.
class ListBoxItemTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        TestControl::Register(*mFactory, {"Test.Screen"});
        LoadSkin(kScreen);
        mScreen = CreateTop("screen");
        ASSERT_TRUE(!!mScreen);
        mRow = As<LListBoxItem>(mScreen->GetChild("overlay"));
        ASSERT_TRUE(!!mRow);
    }

    RCPtr<LControl> mScreen;
    RCPtr<LListBoxItem> mRow;
};

// Both class names produce an LListBoxItem. Even the "overlay" row, whose skin says NOT_FOCUSABLE
// is false, comes out not focusable, and both start on look 0.
TEST_F(ListBoxItemTest, BothClassNamesMakeARowThatIsNeverFocusable)
{
    for (char const* name : {"overlay", "item"}) {
        RCPtr<LListBoxItem> const row = As<LListBoxItem>(mScreen->GetChild(name));
        ASSERT_TRUE(!!row) << name;
        EXPECT_TRUE(row->IsNotFocusable()) << name;  // whatever its "NOT_FOCUSABLE" says
        EXPECT_EQ(row->GetActiveLookIndex(), 0) << name;
    }
}

TEST_F(ListBoxItemTest, ValueFlagsEnabledStateAndLogicalHoverChooseTheLook)
{
    // Traces the rule: value 1 selects the row for look 7, and the alternative look adds 3 for 10.
    // Hover adds 1 for 11. Disabled while selected falls to 13, and disabled while not selected
    // gives 6, which is kDisabled.
    mRow->SetValue(1.0);
    EXPECT_EQ(mRow->GetActiveLookIndex(), 7);
    mRow->UseAltLook(true);
    EXPECT_EQ(mRow->GetActiveLookIndex(), 10);
    mRow->SetHasLogicalHover(true);  // a selected alternative row, hovered, not captured
    EXPECT_EQ(mRow->GetActiveLookIndex(), 11);
    mRow->SetHasLogicalHover(false);
    mRow->SetEnabled(false);
    EXPECT_EQ(mRow->GetActiveLookIndex(), 13);
    mRow->SetValue(0.0);
    EXPECT_EQ(mRow->GetActiveLookIndex(), 6);
}

// The row lies at window (0, 0) to (100, 14). Hovering shows 1 and pressing shows 2. While the
// capture is held, the look goes back to 1 outside the row and to 2 inside it. After the release
// it shows 1 while hovered and 0 once the pointer has left.
TEST_F(ListBoxItemTest, PressingAndDraggingThroughTheWindowShowThePressedLookWhileThePointerIsOverTheRow)
{
    TQ::RCPtr<TQ::LRootWindow> const window = mWindow->GetRootWindow();
    auto move = [&](TQ::PointT<long> const& point) {
        mWindow->mouse = point;
        window->OnMouseMove(point, 0);
    };
    // Sets the window's button state before the event, so the row reads it as it stands after the
    // press or release.
    auto button = [&](TQ::MouseType type, TQ::PointT<long> const& point) {
        mWindow->mouse = point;
        if (type == TQ::MouseTypeRelease)
            mWindow->buttons &= ~TQ::MouseButtons::Left;
        else
            mWindow->buttons |= TQ::MouseButtons::Left;
        window->OnMouseButton(type, TQ::MouseButtons::Left, 0, point);
    };
    move({10, 5});
    EXPECT_EQ(mRow->GetActiveLookIndex(), 1);
    button(TQ::MouseTypePress, {10, 5});
    EXPECT_EQ(mRow->GetActiveLookIndex(), 2);
    move({30, 6});  // the drag starts inside the row
    EXPECT_TRUE(mRow->IsLeftMouseDragging());
    EXPECT_EQ(mRow->GetActiveLookIndex(), 2);
    move({30, 100});  // out of it, the capture held
    EXPECT_EQ(mRow->GetActiveLookIndex(), 1);
    move({30, 6});
    EXPECT_EQ(mRow->GetActiveLookIndex(), 2);
    button(TQ::MouseTypeRelease, {30, 6});
    EXPECT_EQ(mRow->GetActiveLookIndex(), 1);  // hovered, no longer captured
    move({30, 100});
    EXPECT_EQ(mRow->GetActiveLookIndex(), 0);
}

// Only the button events are sent, with no move. Each press is released before the next one, so
// the second capture starts from nothing held.
TEST_F(ListBoxItemTest, TheCaptureGoesToTheParentOnlyWhileTheParentHandlesTheMouse)
{
    mRow->SetParentHandlesMouse(true);  // the screen takes it
    mWindow->mouse = TQ::PointT<long>(10, 5);
    mWindow->buttons = TQ::MouseButtons::Left;
    mWindow->GetRootWindow()->OnMouseButton(TQ::MouseTypePress, TQ::MouseButtons::Left, 0, mWindow->mouse);
    EXPECT_EQ(mWindow->GetRootWindow()->GetCaptureControl().Get(), mScreen.Get());
    EXPECT_FALSE(mRow->IsMouseCaptured());
    mWindow->buttons = 0;
    mWindow->GetRootWindow()->OnMouseButton(TQ::MouseTypeRelease, TQ::MouseButtons::Left, 0, mWindow->mouse);
    mRow->SetParentHandlesMouse(false);
    mWindow->buttons = TQ::MouseButtons::Left;
    mWindow->GetRootWindow()->OnMouseButton(TQ::MouseTypePress, TQ::MouseButtons::Left, 0, mWindow->mouse);
    EXPECT_EQ(mWindow->GetRootWindow()->GetCaptureControl().Get(), mRow.Get());
    mWindow->buttons = 0;
    mWindow->GetRootWindow()->OnMouseButton(TQ::MouseTypeRelease, TQ::MouseButtons::Left, 0, mWindow->mouse);
}

// Clearing the text is one way: SetIsSeparator(false) brings back look 0 but not "Open".
TEST_F(ListBoxItemTest, BecomingASeparatorClearsTheTextAndTurningBackDoesNotRestoreIt)
{
    mRow->SetControlText("Open");
    mRow->SetIsSeparator(true);
    EXPECT_TRUE(mRow->IsSeparator());
    EXPECT_EQ(mRow->GetControlText().Narrow(), "");
    EXPECT_EQ(mRow->GetActiveLookIndex(), 13);
    mRow->SetIsSeparator(false);
    EXPECT_EQ(mRow->GetControlText().Narrow(), "");
    EXPECT_EQ(mRow->GetActiveLookIndex(), 0);
}

// Going by the test's own widths, 10 px per character against the 100 px row, the full text
// becomes the tooltip only when it is wider than the row.
TEST_F(ListBoxItemTest, TheToolTipIsTheFullTextOnlyWhileItIsCropped)
{
    mRow->SetControlText("Short");  // 50 px of 100
    EXPECT_EQ(mRow->GetToolTipText().Narrow(), "");
    mRow->SetControlText("A rather long item");  // 180 px
    EXPECT_EQ(mRow->GetToolTipText().Narrow(), "A rather long item");
}

// Checks the defaults of no data, value 0, no alternative look and no separator. Changing the
// original after the copy does not change the copy.
TEST(ListItemState, DefaultsAndAPlainCopy)
{
    LListBoxItem::ListItemState state;
    EXPECT_FALSE(!!state.GetItemData());
    EXPECT_EQ(state.GetValue(), 0.0);
    EXPECT_FALSE(state.GetUseAltLook());
    EXPECT_FALSE(state.IsSeparator());
    state.SetValue(1.0);
    state.SetIsSeparator(true);
    LListBoxItem::ListItemState copy = state;
    state.SetValue(0.0);
    EXPECT_EQ(copy.GetValue(), 1.0);
    EXPECT_TRUE(copy.IsSeparator());
}

}  // namespace
}  // namespace TQTest
