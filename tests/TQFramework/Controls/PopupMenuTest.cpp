#include <cmath>
#include <string>

#include "TQFramework/Controls/MenuItemDescriptor.h"
#include "TQFramework/Controls/MenuItemState.h"
#include "TQFramework/Controls/PopupMenu.h"
#include "TQFramework/System/KeyUtils.h"
#include "TQFramework/System/MenuActivationParam.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"
#include "tests/TQFramework/Controls/PopupRowPoint.h"
#include "tests/TQFramework/Controls/PopupSkins.h"
#include "tests/support/SpyNotificationClient.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LMenuDescriptor;
using TQ::LMenuItemDescriptor;
using TQ::LPopupMenu;
using TQ::PointT;
using TQ::RCPtr;
using TQ::Testing::SpyNotificationClient;

// Key codes handed to Key, which sends them to the root window with no modifiers.
constexpr TQ::VirtualKey kReturn = 0x0D;
constexpr TQ::VirtualKey kEscape = 0x1B;
constexpr TQ::VirtualKey kLeft = 0x25;
constexpr TQ::VirtualKey kUp = 0x26;
constexpr TQ::VirtualKey kRight = 0x27;
constexpr TQ::VirtualKey kDown = 0x28;

// A menu bar stand-in: it remembers the control that had the focus before it.
class MenuBarStub : public TestControl, public TQ::IMenuBar {
public:
    MenuBarStub(RCPtr<LControl> const& parent, TQ::StringT<> const& name) : TestControl(parent, name) {}
    // Chosen items under a bar give the focus back to this control; the test sets previous to the
    // field.
    RCPtr<LControl> GetPreviouslyFocusedControl() const override { return previous; }
    RCPtr<LControl> previous;
};

// A 600 by 400 screen with a field at (10, 300) and a 20 px Test.Bar across the top, followed by a
// popup skin with key labels and one without.
std::string const kScreen = R"(<SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen"
    YPositionToControl="Screen" XSizeToControl="Self" XSizeAbs="600" YSizeToControl="Self" YSizeAbs="400">
    <Skin Name="screen" LookList="one"/>
    <SubControl Class="Test.Part" Name="field" XPositionAbs="10" YPositionAbs="300" XSizeToControl="Self"
      XSizeAbs="50" YSizeToControl="Self" YSizeAbs="20"><Skin Name="field" LookList="one"/></SubControl>
    <SubControl Class="Test.Bar" Name="bar" XPositionAbs="0" YPositionAbs="0" XSizeToControl="Self"
      XSizeAbs="600" YSizeToControl="Self" YSizeAbs="20"><Skin Name="bar" LookList="one"/></SubControl>
  </SubControl>)" + PopupSkin("contextMenu") + PopupSkin("plainMenu", false);

// Open, a separator, Save (disabled), Wrap (checked), Recent with a sub-menu of two items.
RCPtr<LMenuDescriptor> SampleMenu()
{
    RCPtr<LMenuDescriptor> const menu = LMenuDescriptor::Create();
    // The third argument enables the item and the fourth checks it, as Save's false and Wrap's
    // second true show in the tests.
    menu->AppendMenuItem("Open", "NID_TEST_OPEN", true, false);
    menu->AppendSeparator();
    menu->AppendMenuItem("Save", "NID_TEST_SAVE", false, false);
    menu->AppendMenuItem("Wrap", "NID_TEST_WRAP", true, true);
    // Recent carries no command id of its own; the two children appended to it carry theirs.
    menu->AppendMenuItem("Recent", "", true, false);
    // Item 4 is Recent, counting the separator, so its children form the sub-menu the popup opens
    // at that row.
    menu->GetItemAt(4)->AppendMenuItem("First", "NID_TEST_FIRST", true, false);
    menu->GetItemAt(4)->AppendMenuItem("Second", "NID_TEST_SECOND", true, false);
    return menu;
}

// "Item 0", "Item 1", ..., each opening.
RCPtr<LMenuDescriptor> LongMenu(unsigned long items)
{
    RCPtr<LMenuDescriptor> const menu = LMenuDescriptor::Create();
    for (unsigned long i = 0; i < items; ++i)
        menu->AppendMenuItem(("Item " + std::to_string(i)).c_str(), "NID_TEST_OPEN", true, false);
    return menu;
}

// The size of the long menu used by the last two tests.
constexpr unsigned long kLongMenuItems = 4000;

class PopupMenuTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        TestControl::Register(*mFactory, {"Test.Screen", "Test.Part"});
        // Test.Bar makes a MenuBarStub, so the screen's bar child can be downcast to one and serve
        // as a popup's menu-bar parent.
        mFactory->RegisterControlClass("Test.Bar", &LControl::Create<MenuBarStub>);
        LoadSkin(kScreen);
        mScreen = CreateTop("screen");
        ASSERT_TRUE(!!mScreen);
        mCommands = SpyNotificationClient::Create();
        // The spy listens on the window for every command id the sample menu uses, so Commands
        // sees each delivered choice.
        for (char const* id : {"NID_TEST_OPEN", "NID_TEST_SAVE", "NID_TEST_WRAP", "NID_TEST_FIRST", "NID_TEST_SECOND"})
            mCommands->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(Window()), id);
    }

    RCPtr<TQ::LRootWindow> Window() const { return mWindow->GetRootWindow(); }

    // A popup under the screen holding the menu (the sample one unless given), routed into the
    // window's queue and opened with its corner at the pointer.
    RCPtr<LPopupMenu> Open(PointT<long> const& at = PointT<long>(100, 100), RCPtr<LControl> parent = RCPtr<LControl>(),
                           char const* skin = "contextMenu", RCPtr<LMenuDescriptor> const& menu = SampleMenu())
    {
        // Built from the named skin's descriptor, under the given parent or under the screen when
        // none is given.
        RCPtr<LPopupMenu> const popup =
            As<LPopupMenu>(mFactory->CreateControl(mFactory->GetControlDescriptor(skin), !parent ? mScreen : parent));
        // A null result is returned as is; each test asserts on it.
        if (!popup)
            return popup;
        // Choices are posted to this queue, which is why tests Tick before reading Commands.
        popup->SetNotificationQueue(RCPtr<TQ::LNotificationQueue>(Window()));
        popup->SetMenuDescriptor(TQ::ConstRCPtr<LMenuDescriptor>(menu));
        // Set before Show, which places the popup from the fake window's pointer position.
        mWindow->mouse = at;
        popup->Show();
        return popup;
    }

    // The popup holds the focus after Show, so a key sent to the window reaches it.
    void Key(TQ::VirtualKey key) { Window()->OnKey(TQ::LKeyParam::Create(TQ::KeyCode(key, 0), false)); }

    // The commands the window delivered, as texts, and the item index each carried.
    std::vector<std::pair<std::string, long>> Commands() const
    {
        std::vector<std::pair<std::string, long>> out;
        for (SpyNotificationClient::Received const& r : mCommands->received) {
            RCPtr<TQ::LMenuActivationParam> const param = RCPtr<TQ::LMenuActivationParam>::Downcast(r.data);
            // A notification without menu-activation data is recorded with index -1.
            out.emplace_back(TQ::StringT<>(r.id).Narrow(), !param ? -1 : static_cast<long>(param->GetItemIndex()));
        }
        return out;
    }

    RCPtr<LControl> mScreen;
    RCPtr<SpyNotificationClient> mCommands;
};

using CommandList = std::vector<std::pair<std::string, long>>;

TEST_F(PopupMenuTest, RowsShowTheItemsSeparatorsDisabledItemsAndChecks)
{
    RCPtr<LPopupMenu> const popup = Open();
    ASSERT_TRUE(!!popup);
    // Five top-level items: the separator counts as one, Recent's two children do not.
    ASSERT_EQ(popup->GetItemCount(), 5u);
    ASSERT_GE(popup->GetItemControlCount(), 5u);
    EXPECT_TRUE(popup->IsVisible(LControl::kScopeSelf));
    EXPECT_TRUE(popup->HasFocus());

    // Expected look index per row: 13 for the separator, 6 for disabled Save, 3 for Recent, and 7
    // on Wrap's check box.
    struct Row {
        char const* text;
        unsigned long look;
        unsigned long checkLook;
    } const rows[] = {
        {"Open", 0, 0}, {"", 13, 0}, {"Save", 6, 0}, {"Wrap", 0, 7}, {"Recent", 3, 0},
    };
    for (unsigned long i = 0; i < 5; ++i) {
        RCPtr<TQ::LMenuListBoxItem> const row = popup->GetMenuListBoxItemControlAt(i);
        EXPECT_EQ(row->GetControlText().Narrow(), rows[i].text) << i;
        EXPECT_EQ(row->GetActiveLookIndex(), static_cast<long>(rows[i].look)) << i;
        EXPECT_EQ(row->GetCheckBox()->GetActiveLookIndex(), static_cast<long>(rows[i].checkLook)) << i;
    }
    double const separatorHeight = popup->GetItemRect(1).height;
    // The separator's row has its own height, so the extent is four item heights plus that one:
    // e.g. 14 px rows and a 6 px separator give 4 × 14 + 6 = 62.
    EXPECT_EQ(popup->GetItemsExtentHeight(), static_cast<int>(4 * popup->GetItemHeight() + separatorHeight));
    // Neither the separator nor the disabled item can be activated; Wrap can.
    EXPECT_FALSE(popup->CanItemActivate(1));
    EXPECT_FALSE(popup->CanItemActivate(2));
    EXPECT_TRUE(popup->CanItemActivate(3));
}

TEST_F(PopupMenuTest, ArrowsSkipSeparatorsAndDisabledItemsAndReturnSendsTheCommandAtTheNextTick)
{
    RCPtr<LPopupMenu> const popup = Open();
    ASSERT_TRUE(!!popup);
    // Nothing is selected on opening, so the first Down lands on the first activatable item, Open.
    Key(kDown);
    EXPECT_EQ(popup->GetSelectedIndex(), 0);
    Key(kDown);
    EXPECT_EQ(popup->GetSelectedIndex(), 3);  // past the separator and the disabled Save
    Key(kUp);
    // Up skips the same two rows on the way back to Open.
    EXPECT_EQ(popup->GetSelectedIndex(), 0);
    Key(kDown);
    Key(kReturn);
    EXPECT_TRUE(Commands().empty());  // posted into the window's queue
    // The popup hides at once, before the queued command is delivered.
    EXPECT_FALSE(popup->IsVisible(LControl::kScopeSelf));
    Tick();
    EXPECT_EQ(Commands(), (CommandList{{"NID_TEST_WRAP", 3}}));
    EXPECT_FALSE(popup->HasParent());  // a context menu removes itself
}

TEST_F(PopupMenuTest, ReturnRightAfterOpeningSendsNothing)
{
    RCPtr<LPopupMenu> const popup = Open();
    ASSERT_TRUE(!!popup);
    // With nothing selected, Return has no item to choose, and the popup stays open.
    Key(kReturn);
    Tick();
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(popup->IsVisible(LControl::kScopeSelf));
}


TEST_F(PopupMenuTest, AClickOnADisabledItemOrASeparatorChoosesNothing)
{
    // Item 1 is the separator and item 2 the disabled Save; each round opens its own popup.
    for (unsigned long item : {1ul, 2ul}) {
        RCPtr<LPopupMenu> const popup = Open();
        ASSERT_TRUE(!!popup);
        MoveMouse(RowPoint(*popup, item));
        if (item == 2) {
            EXPECT_EQ(popup->GetSelectedIndex(), -1);  // a disabled row is not selected by pointing
        }
        // The pointer does not change a separator's or a disabled item's look.
        EXPECT_EQ(popup->GetMenuListBoxItemControlAt(item)->GetActiveLookIndex(), item == 1 ? 13 : 6) << item;
        PressLeft(RowPoint(*popup, item));
        ReleaseLeft(RowPoint(*popup, item));
        Tick();
        EXPECT_TRUE(Commands().empty()) << item;
        // Closing this popup and running a Tick clears it away before the next round opens
        // another.
        popup->SelfDestruct();
        Tick();
    }
}


TEST_F(PopupMenuTest, PressingAndReleasingOnADisabledItemKeepsItsDisabledLook)
{
    // Straight onto the row, and after pointing at Open first, in a popup that closes itself and
    // in one that may not (a menu-bar title's).
    struct Case {
        bool pointAtOpenFirst;
        bool mayClose;
    } const cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    for (Case const& c : cases) {
        RCPtr<LPopupMenu> const popup = Open();
        ASSERT_TRUE(!!popup);
        popup->SetAllowSelfDestruct(c.mayClose);
        if (c.pointAtOpenFirst)
            MoveMouse(RowPoint(*popup, 0));
        RCPtr<TQ::LMenuListBoxItem> const save = popup->GetMenuListBoxItemControlAt(2);
        PointT<long> const point = RowPoint(*popup, 2);
        MoveMouse(point);
        PressLeft(point);
        // Pressing on the disabled row leaves its disabled look 6, the same look checked again
        // after the release.
        EXPECT_EQ(save->GetActiveLookIndex(), 6) << c.pointAtOpenFirst << c.mayClose;
        ReleaseLeft(point);
        Tick();
        EXPECT_EQ(save->GetActiveLookIndex(), 6) << c.pointAtOpenFirst << c.mayClose;
        EXPECT_EQ(save->GetControlText().Narrow(), "Save");
        EXPECT_FALSE(popup->IsSelected(2));
        EXPECT_TRUE(Commands().empty());
        EXPECT_TRUE(popup->IsVisible(LControl::kScopeSelf));
        // Self-destruct is turned back on so even the cases that may not close can be removed
        // before the next case opens a popup.
        popup->SetAllowSelfDestruct(true);
        popup->SelfDestruct();
        Tick();
    }
}

TEST_F(PopupMenuTest, EscapeClosesAContextMenuButNotOneThatMayNotCloseItself)
{
    RCPtr<LPopupMenu> const kept = Open();
    ASSERT_TRUE(!!kept);
    // With self-destruct off, Escape neither hides the popup nor takes it off the screen.
    kept->SetAllowSelfDestruct(false);
    Key(kEscape);
    Tick();
    EXPECT_TRUE(kept->IsVisible(LControl::kScopeSelf));
    EXPECT_TRUE(kept->HasParent());
    // Allowed again, the next Escape removes it after the Tick, and no command is sent either way.
    kept->SetAllowSelfDestruct(true);
    Key(kEscape);
    Tick();
    EXPECT_FALSE(kept->HasParent());
    EXPECT_TRUE(Commands().empty());
}

TEST_F(PopupMenuTest, RightOpensTheSubMenuWithItsFirstItemLeftClosesItReturnChoosesInIt)
{
    RCPtr<LPopupMenu> const popup = Open();
    ASSERT_TRUE(!!popup);
    // Selects Recent directly so that Right has a sub-menu item to open.
    popup->SetSelected(4, -1, true);
    Key(kRight);
    RCPtr<LPopupMenu> const sub = popup->GetOpenSubmenu();
    ASSERT_TRUE(!!sub);
    EXPECT_EQ(sub->GetName().Narrow(), "submenu");
    // Opened by key, the sub-menu starts with its first item selected.
    EXPECT_EQ(sub->GetSelectedIndex(), 0);
    EXPECT_TRUE(sub->IsVisible(LControl::kScopeWithAncestors));
    Key(kLeft);
    EXPECT_FALSE(popup->GetOpenSubmenu());
    EXPECT_TRUE(popup->IsVisible(LControl::kScopeSelf));
    // Left closes only the sub-menu; the parent stays open with Recent still selected.
    EXPECT_EQ(popup->GetSelectedIndex(), 4);
    Key(kRight);
    // Right reopens the sub-menu on First, and Down moves to Second, index 1 within the sub-menu,
    // which is the index the command carries.
    Key(kDown);
    Key(kReturn);
    Tick();
    EXPECT_EQ(Commands(), (CommandList{{"NID_TEST_SECOND", 1}}));
    // A choice in the sub-menu removes the parent context menu as well.
    EXPECT_FALSE(popup->HasParent());
}

TEST_F(PopupMenuTest, PointingAtASubMenuItemOpensItOnTheFirstTickAfter250MsAndAPlainItemClosesItAsLate)
{
    RCPtr<LPopupMenu> const popup = Open();
    ASSERT_TRUE(!!popup);
    // Pointing selects Recent at once, but the sub-menu waits for the delay.
    MoveMouse(RowPoint(*popup, 4));
    EXPECT_EQ(popup->GetSelectedIndex(), 4);
    // At exactly 250 ms the sub-menu is still closed; one more millisecond and the next Tick opens
    // it.
    AdvanceMSecs(250);
    Tick();
    EXPECT_FALSE(popup->GetOpenSubmenu());
    AdvanceMSecs(1);
    Tick();
    RCPtr<LPopupMenu> const sub = popup->GetOpenSubmenu();
    ASSERT_TRUE(!!sub);
    EXPECT_TRUE(sub->IsVisible(LControl::kScopeWithAncestors));
    // Beside its item, to the right.
    EXPECT_EQ(sub->GetPositionRootCoordinates().x,
              popup->GetPositionRootCoordinates().x + std::trunc(popup->GetItemRect(4).GetRight()));

    // Into the sub-menu: its item is selected there and the parent keeps the opening item.
    MoveMouse(RowPoint(*sub, 1));
    EXPECT_EQ(sub->GetSelectedIndex(), 1);
    EXPECT_EQ(popup->GetSelectedIndex(), 4);
    // Even a full second later the sub-menu stays open while the pointer is inside it.
    AdvanceMSecs(1000);
    Tick();
    EXPECT_EQ(popup->GetOpenSubmenu(), sub);

    // Back to a plain item: the sub-menu closes after the same delay, not before.
    MoveMouse(RowPoint(*popup, 0));
    EXPECT_EQ(popup->GetSelectedIndex(), 0);
    // Closing follows the same rule: still open at 250 ms, closed at 251.
    AdvanceMSecs(250);
    Tick();
    EXPECT_EQ(popup->GetOpenSubmenu(), sub);
    AdvanceMSecs(1);
    Tick();
    EXPECT_FALSE(popup->GetOpenSubmenu());
    // The closed sub-menu leaves its parent only on a later Tick.
    Tick();
    EXPECT_FALSE(sub->HasParent());
    EXPECT_TRUE(popup->IsVisible(LControl::kScopeSelf));
}

TEST_F(PopupMenuTest, ReselectingTheOpenItemCancelsThePendingClose)
{
    RCPtr<LPopupMenu> const popup = Open();
    ASSERT_TRUE(!!popup);
    popup->SetSelected(4, -1, true);
    Key(kRight);
    RCPtr<LPopupMenu> const sub = popup->GetOpenSubmenu();
    ASSERT_TRUE(!!sub);
    // Pointing at Open starts the close delay; returning to Recent after 200 ms, before it ends,
    // cancels it, so the sub-menu is still open 1200 ms later.
    MoveMouse(RowPoint(*popup, 0));
    AdvanceMSecs(200);
    Tick();
    MoveMouse(RowPoint(*popup, 4));
    AdvanceMSecs(1000);
    Tick();
    EXPECT_EQ(popup->GetOpenSubmenu(), sub);
}

TEST_F(PopupMenuTest, ASubMenuWithoutRoomOnTheRightOpensOnTheLeft)
{
    // Opened at x 600, the screen's right edge, so there is no room on the right for the sub-menu.
    RCPtr<LPopupMenu> const popup = Open(PointT<long>(600, 100));
    ASSERT_TRUE(!!popup);
    popup->SetSelected(4, -1, true);
    Key(kRight);
    RCPtr<LPopupMenu> const sub = popup->GetOpenSubmenu();
    ASSERT_TRUE(!!sub);
    // The sub-menu sits flush against the popup's left side, and its top lines up with item 4's
    // top, truncated.
    EXPECT_EQ(sub->GetPositionRootCoordinates().x, popup->GetPositionRootCoordinates().x - sub->GetSize().width);
    EXPECT_EQ(sub->GetPositionRootCoordinates().y,
              popup->GetPositionRootCoordinates().y + std::trunc(popup->GetItemRect(4).GetTop()));
}

TEST_F(PopupMenuTest, AnEqualItemStateChangesNothingAndAnswersOne)
{
    RCPtr<LPopupMenu> const popup = Open();
    ASSERT_TRUE(!!popup);
    TQ::MenuItemState state;
    ASSERT_EQ(popup->GetMenuItemState(0, state), TQ::Result::OK);
    // An unchanged state answers 1; a changed one answers Result::OK below.
    EXPECT_EQ(popup->SetMenuItemState(0, state), 1);
    state.checked = true;
    state.text = "Open all";
    // Item 3 is selected first so that the effect of the rebuild on the selection can be seen.
    popup->SetSelected(3, -1, true);
    EXPECT_EQ(popup->SetMenuItemState(0, state), TQ::Result::OK);
    // The rows were rebuilt with every item unselected: the selected count follows.
    EXPECT_EQ(popup->GetSelectedCount(), 0);
    EXPECT_TRUE(popup->GetSelectedIndices().empty());
    // Repeating the same change now answers 1 again.
    EXPECT_EQ(popup->SetMenuItemState(0, state), 1);
    EXPECT_EQ(popup->GetMenuListBoxItemControlAt(0)->GetControlText().Narrow(), "Open all");
    // The new check shows as look 7 on the check box.
    EXPECT_EQ(popup->GetMenuListBoxItemControlAt(0)->GetCheckBox()->GetActiveLookIndex(), 7);
    // Index 5 is past the five top-level items.
    EXPECT_EQ(popup->SetMenuItemState(5, state), TQ::Result::InvalidArgument);
    // An item with a sub-menu takes no check.
    state.text = "Recent";
    // The state still asks for a check, but Recent stays unchecked.
    EXPECT_EQ(popup->SetMenuItemState(4, state), TQ::Result::OK);
    EXPECT_FALSE(popup->GetMenuDescriptor()->GetItemAt(4)->IsChecked());
}

// The system menu bar's mirror changes the items in the menu itself; the rows show its state
// when the popup opens again.
TEST_F(PopupMenuTest, OpeningShowsItemStatesChangedInTheMenuMeanwhile)
{
    RCPtr<LPopupMenu> const popup = Open();
    ASSERT_TRUE(!!popup);
    popup->AttachMenuItemUpdater(mScreen->GetOrCreateMenuItemUpdater());
    // Hidden first so that the next Show is a fresh opening.
    popup->SetVisible(false);
    // The popup's own copy of the menu is changed through a const_cast, not through the popup's
    // SetMenuItemState.
    RCPtr<LMenuDescriptor> const menu(const_cast<LMenuDescriptor*>(popup->GetMenuDescriptor().Get()));
    TQ::MenuItemState state;
    ASSERT_EQ(menu->GetMenuItemState(0, state), TQ::Result::OK);
    state.enabled = false;
    ASSERT_EQ(menu->SetMenuItemState(0, state), TQ::Result::OK);

    popup->Show();
    // Row 0 now takes the disabled look 6 and cannot be activated.
    EXPECT_EQ(popup->GetMenuListBoxItemControlAt(0)->GetActiveLookIndex(), 6);
    EXPECT_FALSE(popup->CanItemActivate(0));
}

TEST_F(PopupMenuTest, SetMenuRefusesANullMenuAndKeepsAPrivateCopy)
{
    RCPtr<LPopupMenu> const popup = Open();
    ASSERT_TRUE(!!popup);
    EXPECT_EQ(popup->SetMenuDescriptor(TQ::ConstRCPtr<LMenuDescriptor>()), TQ::Result::InvalidArgument);
    RCPtr<LMenuDescriptor> const menu = SampleMenu();
    // The popup keeps its own copy, so the later SetText on the caller's menu leaves the popup's
    // item as Open.
    popup->SetMenuDescriptor(menu);
    menu->GetItemAt(0)->SetText("Changed");
    EXPECT_EQ(popup->GetMenuDescriptor()->GetItemAt(0)->GetText().Narrow(), "Open");
    // A queue was already set by Open, and setting one again answers Fail; a null queue answers
    // InvalidArgument.
    EXPECT_EQ(popup->SetNotificationQueue(RCPtr<TQ::LNotificationQueue>(Window())), TQ::Result::Fail);
    EXPECT_EQ(popup->SetNotificationQueue(RCPtr<TQ::LNotificationQueue>()), TQ::Result::InvalidArgument);
    // CreateSubmenu on Open, an item without children, answers InvalidArgument.
    EXPECT_EQ(popup->CreateSubmenu(0), TQ::Result::InvalidArgument);
}

TEST_F(PopupMenuTest, ChoosingAnItemUnderAMenuBarGivesTheFocusBackBeforeTheCommandIsSent)
{
    RCPtr<MenuBarStub> const bar = RCPtr<MenuBarStub>::Downcast(mScreen->GetChild("bar"));
    RCPtr<LControl> const field = mScreen->GetChild("field");
    ASSERT_TRUE(!!bar && !!field);
    // The stub reports the field as the control focused before the bar.
    bar->previous = field;
    // The popup's parent is the bar, opened at y 30, below the bar's 20 px height.
    RCPtr<LPopupMenu> const popup = Open(PointT<long>(100, 30), RCPtr<LControl>(bar));
    ASSERT_TRUE(!!popup);
    EXPECT_FALSE(field->HasFocus());
    Key(kDown);
    Key(kReturn);
    // The focus is back on the field right after Return, before the Tick delivers the command.
    EXPECT_TRUE(field->HasFocus());
    Tick();
    EXPECT_EQ(Commands(), (CommandList{{"NID_TEST_OPEN", 0}}));
}

TEST_F(PopupMenuTest, ItemWidthsAreTheLabelAndKeyTextsPlusTheRoomBesideThem)
{
    TQ::KeyCode const ctrlO(static_cast<TQ::VirtualKey>('O'), TQ::Modifier::Ctrl);
    // Registering Ctrl+O for Open's command gives row 0 a key label.
    Window()->GetTheGlobalHotKeyManager()->RegisterHotKey(ctrlO, "NID_TEST_OPEN");
    // The expected label text comes from the same conversion rather than being written out here.
    std::string const keyText = TQ::CKeyUtils::KeyCodeToFriendlyString(ctrlO).Narrow();
    RCPtr<LPopupMenu> const popup = Open();
    ASSERT_TRUE(!!popup);
    // Beside the texts: 15 px right of the key label, the check box's right edge at 15, and 20.
    EXPECT_EQ(popup->GetItemBaseWidth(), 50);
    EXPECT_EQ(popup->GetMenuListBoxItemControlAt(0)->GetHotKeyLabel()->GetControlText().Narrow(), keyText);
    // For example, a 6-character key text gives 10 × (4 + 6) + 50 = 150.
    EXPECT_EQ(popup->GetItemWidth(0), static_cast<int>(10 * (4 + keyText.size())) + 50);  // 10 px a character
    // Recent has six characters, so 60 px, plus the 50 px base.
    EXPECT_EQ(popup->GetItemWidth(4), 60 + 50);
    // Index 5 is past the items and answers a width of 0.
    EXPECT_EQ(popup->GetItemWidth(5), 0);
    EXPECT_EQ(popup->GetMaxItemWidth(), popup->GetItemWidth(0));
    // No key is registered for Wrap's command, so its label stays empty.
    EXPECT_TRUE(popup->GetMenuListBoxItemControlAt(3)->GetHotKeyLabel()->GetControlText().IsEmpty());
}

TEST_F(PopupMenuTest, RowsWithoutAKeyLabelStillShowTheMenu)
{
    RCPtr<LPopupMenu> const popup = Open(PointT<long>(100, 100), RCPtr<LControl>(), "plainMenu");
    ASSERT_TRUE(!!popup);
    RCPtr<TQ::LMenuListBoxItem> const row = popup->GetMenuListBoxItemControlAt(3);
    // The plain skin's rows have no hotKeyLabel child.
    EXPECT_FALSE(row->GetHotKeyLabel());
    // Setting key text or a key-label part on a row without a label still answers OK.
    EXPECT_EQ(row->SetHotKeyText("Ctrl+W"), TQ::Result::OK);
    EXPECT_EQ(row->SetHotKeyLabelTextForegroundPart(TQ::ConstRCPtr<TQ::LVisualPart>()), TQ::Result::OK);
    // Without the key label's 15 px, the base is the check box's 15 plus the 20 beside it.
    EXPECT_EQ(popup->GetItemBaseWidth(), 15 + 20);
    // Wrap's check still shows, with look 7.
    EXPECT_EQ(row->GetCheckBox()->GetActiveLookIndex(), 7);
    Key(kDown);
    Key(kReturn);
    Tick();
    // Keys and Return still choose items in a popup whose rows have no key label.
    EXPECT_EQ(Commands(), (CommandList{{"NID_TEST_OPEN", 0}}));
}

TEST_F(PopupMenuTest, AClickOnAnItemChoosesIt)
{
    RCPtr<LPopupMenu> const popup = Open();
    ASSERT_TRUE(!!popup);
    MoveMouse(RowPoint(*popup, 0));
    // Pointing at an enabled row selects it, and a press and release there chooses it after the
    // Tick.
    EXPECT_EQ(popup->GetSelectedIndex(), 0);
    PressLeft(RowPoint(*popup, 0));
    ReleaseLeft(RowPoint(*popup, 0));
    Tick();
    EXPECT_EQ(Commands(), (CommandList{{"NID_TEST_OPEN", 0}}));
}

// The keys move the selection while the pointer rests on a row: a click there chooses that row,
// not the one the keys selected.
TEST_F(PopupMenuTest, AClickChoosesTheRowUnderThePointerNotTheKeyboardSelection)
{
    struct Case {
        unsigned long pointed;
        TQ::VirtualKey key;
        long keyed;
        char const* command;
    } const cases[] = {
        {0, kDown, 3, "NID_TEST_OPEN"},
        {3, kUp, 0, "NID_TEST_WRAP"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.command);
        // Cleared so that each case's Commands hold only its own choice.
        mCommands->received.clear();
        RCPtr<LPopupMenu> const popup = Open();
        ASSERT_TRUE(!!popup);
        MoveMouse(RowPoint(*popup, c.pointed));
        Key(c.key);
        ASSERT_EQ(popup->GetSelectedIndex(), c.keyed);
        PressLeft(RowPoint(*popup, c.pointed));
        ReleaseLeft(RowPoint(*popup, c.pointed));
        Tick();
        EXPECT_EQ(Commands(), (CommandList{{c.command, static_cast<long>(c.pointed)}}));
    }
}

TEST_F(PopupMenuTest, PressOnOneItemDragToAnotherAndReleaseChoosesTheOther)
{
    RCPtr<LPopupMenu> const popup = Open();
    ASSERT_TRUE(!!popup);
    MoveMouse(RowPoint(*popup, 0));
    PressLeft(RowPoint(*popup, 0));
    // Passing over the separator leaves no selection on it; ending on Wrap selects 3.
    MoveMouse(RowPoint(*popup, 1));
    MoveMouse(RowPoint(*popup, 3));
    EXPECT_EQ(popup->GetSelectedIndex(), 3);
    ReleaseLeft(RowPoint(*popup, 3));
    Tick();
    EXPECT_EQ(Commands(), (CommandList{{"NID_TEST_WRAP", 3}}));
}


TEST_F(PopupMenuTest, OnePressDraggedIntoASubMenuAndReleasedOnItsItemChoosesIt)
{
    RCPtr<LPopupMenu> const popup = Open();
    ASSERT_TRUE(!!popup);
    MoveMouse(RowPoint(*popup, 0));
    PressLeft(RowPoint(*popup, 0));
    MoveMouse(RowPoint(*popup, 4));
    // 251 ms, just past the delay, opens Recent's sub-menu while the button is still held.
    AdvanceMSecs(251);
    Tick();
    RCPtr<LPopupMenu> const sub = popup->GetOpenSubmenu();
    ASSERT_TRUE(!!sub);
    MoveMouse(RowPoint(*sub, 0));
    // The sub-menu takes the mouse capture, so the drag continues inside it.
    EXPECT_TRUE(sub->IsMouseCaptured());
    MoveMouse(RowPoint(*sub, 1));
    EXPECT_EQ(sub->GetSelectedIndex(), 1);
    // The parent keeps Recent selected while the sub-menu's item changes.
    EXPECT_EQ(popup->GetSelectedIndex(), 4);
    ReleaseLeft(RowPoint(*sub, 1));
    Tick();
    EXPECT_EQ(Commands(), (CommandList{{"NID_TEST_SECOND", 1}}));
    EXPECT_FALSE(popup->HasParent());
}

// Each row is placed after the one before it: a long menu lays them out one after the other,
// not each from inside the previous one's layout (which ran out of stack).
TEST_F(PopupMenuTest, AMenuOfFourThousandItemsOpensWithEveryRowBelowThePreviousOne)
{
    RCPtr<LPopupMenu> const popup =
        Open(PointT<long>(100, 100), RCPtr<LControl>(), "contextMenu", LongMenu(kLongMenuItems));
    ASSERT_TRUE(!!popup);
    EXPECT_TRUE(popup->IsVisible(LControl::kScopeSelf));
    ASSERT_EQ(popup->GetItemControlCount(), kLongMenuItems);
    double const top = popup->GetItemRect(0).y;
    double const height = popup->GetItemHeight();
    // Checks the second row, the middle one and the last: row 2000, for example, must start at top
    // + 2000 × height.
    for (unsigned long row : {1ul, kLongMenuItems / 2, kLongMenuItems - 1})
        EXPECT_EQ(popup->GetItemRect(row).y, top + height * static_cast<double>(row)) << row;
}

// Closing leaves every row: the popup unregisters from each and its child list lets each go.
// A row held here outlives the popup, and nothing of the popup may stay registered with it.
TEST_F(PopupMenuTest, AMenuOfFourThousandItemsClosesAndLetsGoOfEveryRow)
{
    RCPtr<LPopupMenu> popup = Open(PointT<long>(100, 100), RCPtr<LControl>(), "contextMenu", LongMenu(kLongMenuItems));
    ASSERT_TRUE(!!popup);
    ASSERT_EQ(popup->GetItemControlCount(), kLongMenuItems);
    // A row from the middle is held here, past the popup's lifetime.
    RCPtr<TQ::LMenuListBoxItem> const kept = popup->GetMenuListBoxItemControlAt(kLongMenuItems / 2);
    ASSERT_TRUE(!!kept);
    Key(kEscape);
    Tick();
    EXPECT_FALSE(popup->HasParent());
    // Drops the test's own reference to the closed popup.
    popup.SetNull();
    EXPECT_FALSE(kept->HasParent());
    // No hover-condition client may remain registered on the held row; a missing pool counts as
    // none.
    RCPtr<TQ::LNotificationDistributor::LNotificationClientPool> const hover = kept->GetNotificationClientPool(
        TQ::LNotification::GetNotificationID(TQ::ControlNotifications::kHoverConditionChange));
    EXPECT_TRUE(!hover || hover->GetCount() == 0);
}
}  // namespace
}  // namespace TQTest
