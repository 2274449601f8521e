/*
 * Checks context menus: the parsing of menu definitions from string-table keys, the opening of a
 * popup menu from a right click on an owner control, and the commands that the items send back.
 * MenuOwner stands in for the owning control. It answers item states from the command names and
 * records each command handed to it directly, and it can open a new menu from inside that command.
 * The fixture places the owner on a screen with the popup skin loaded. It registers a spy on the
 * window for "NID_TEST_FIND" and drives the window with keys and right clicks. A subclass drops
 * the popup skin to exercise the failures.
 */
#include <string>
#include <vector>

#include "TQFramework/ControlBase/StringTable.h"
#include "TQFramework/Controls/MenuItemDescriptor.h"
#include "TQFramework/Controls/MenuItemState.h"
#include "TQFramework/Controls/PopupMenu.h"
#include "TQFramework/System/KeyUtils.h"
#include "TQFramework/System/MenuActivationParam.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"
#include "tests/TQFramework/Controls/MenuTreeText.h"
#include "tests/TQFramework/Controls/PopupSkins.h"
#include "tests/support/SpyNotificationClient.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LMenuDescriptor;
using TQ::LPopupMenu;
using TQ::PointT;
using TQ::RCPtr;
using TQ::Testing::SpyNotificationClient;

constexpr TQ::VirtualKey kReturn = 0x0D;
constexpr TQ::VirtualKey kRight = 0x27;
constexpr TQ::VirtualKey kDown = 0x28;

// A control that owns a context menu: it records the commands sent to it at once (no
// distributor) and answers item states from a table of commands.
class MenuOwner : public TestControl {
public:
    MenuOwner(RCPtr<LControl> const& parent, TQ::StringT<> const& name) : TestControl(parent, name) {}

    TQ::NotificationHandlerResultCode HandleNotification(RCPtr<TQ::LNotificationDistributor> const& distributor,
                                                         TQ::ConstRCPtr<TQ::LNotification> const& notification) override
    {
        // A null distributor marks a notification handed straight to the owner, and only those are
        // recorded. Each record keeps the command ID and the item index when the data is a menu
        // activation parameter, or -1 otherwise.
        if (!distributor) {
            RCPtr<TQ::LMenuActivationParam> const param =
                RCPtr<TQ::LMenuActivationParam>::Downcast(notification->GetData());
            commands.emplace_back(TQ::StringT<>(notification->GetID()).Narrow(),
                                  !param ? -1 : static_cast<long>(param->GetItemIndex()));
            // Opening a menu here, while a command of the open menu is still being handled, is the
            // case the replacing test checks.
            if (!!menuOnCommand)
                reopened = ShowContextMenu(menuOnCommand);
        }
        // The base handling runs for every notification, whether recorded or not.
        return TestControl::HandleNotification(distributor, notification);
    }

    TQ::TQResult UpdateMenuItemState(TQ::ConstRCPtr<LMenuDescriptor> const&, unsigned long, TQ::StringT<> const& command,
                                     TQ::MenuItemState& state) const override
    {
        // Each item query is logged in call order; the right-click test expects exactly Wrap, then
        // Open.
        asked.push_back(command.Narrow());
        // Open is reported disabled and Wrap checked; any other item keeps the state it came with.
        if (command == "NID_TEST_OPEN")
            state.enabled = false;
        if (command == "NID_TEST_WRAP")
            state.checked = true;
        return TQ::Result::OK;
    }

    std::vector<std::pair<std::string, long>> commands;
    mutable std::vector<std::string> asked;
    // A menu opened from every command, and what ShowContextMenu answered.
    TQ::ConstRCPtr<LMenuDescriptor> menuOnCommand;
    // Stays 1 until a command makes the owner open menuOnCommand.
    TQ::TQResult reopened = 1;
};

// The owner starts at (100, 50) and is 540 x 430, so it reaches (640, 480), the window's corner,
// beyond the 600 x 400 screen. A right click near that corner therefore still lands on it.
std::string const kScreen = R"(<SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen"
    YPositionToControl="Screen" XSizeToControl="Self" XSizeAbs="600" YSizeToControl="Self" YSizeAbs="400">
    <Skin Name="screen" LookList="one"/>
    <SubControl Class="Test.Owner" Name="owner" XPositionAbs="100" YPositionAbs="50" XSizeToControl="Self"
      XSizeAbs="540" YSizeToControl="Self" YSizeAbs="430"><Skin Name="owner" LookList="one"/></SubControl>
  </SubControl>)" + PopupSkin("contextMenu");

// Holds three items, Open, Wrap and More; More has no command of its own and holds a submenu with
// Find at index 0.
RCPtr<LMenuDescriptor> OwnerMenu()
{
    RCPtr<LMenuDescriptor> const menu = LMenuDescriptor::Create();
    menu->AppendMenuItem("Open", "NID_TEST_OPEN", true, false);
    menu->AppendMenuItem("Wrap", "NID_TEST_WRAP", true, false);
    menu->AppendMenuItem("More", "", true, false);
    menu->GetItemAt(2)->AppendMenuItem("Find", "NID_TEST_FIND", true, false);
    return menu;
}

class ContextMenuTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        TestControl::Register(*mFactory, {"Test.Screen", "Test.Part"});
        mFactory->RegisterControlClass("Test.Owner", &LControl::Create<MenuOwner>);
        LoadSkin(mSkin);
        mScreen = CreateTop("screen");
        ASSERT_TRUE(!!mScreen);
        mOwner = RCPtr<MenuOwner>::Downcast(mScreen->GetChild("owner"));
        ASSERT_TRUE(!!mOwner);
        mWindowSpy = SpyNotificationClient::Create();
        mWindowSpy->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(Window()), "NID_TEST_FIND");
    }

    RCPtr<TQ::LRootWindow> Window() const { return mWindow->GetRootWindow(); }
    RCPtr<LPopupMenu> Popup() const { return As<LPopupMenu>(mOwner->GetChild("contextMenu")); }
    void Key(TQ::VirtualKey key) { Window()->OnKey(TQ::LKeyParam::Create(TQ::KeyCode(key, 0), false)); }
    void RightClick(PointT<long> const& point)
    {
        // Follows the platform window's order: the pointer moves first, the right button is set
        // before the press event and cleared before the release event.
        mWindow->mouse = point;
        Window()->OnMouseMove(point, 0);
        mWindow->buttons |= TQ::MouseButtons::Right;
        Window()->OnMouseButton(TQ::MouseTypePress, TQ::MouseButtons::Right, 0, point);
        mWindow->buttons &= ~TQ::MouseButtons::Right;
        Window()->OnMouseButton(TQ::MouseTypeRelease, TQ::MouseButtons::Right, 0, point);
    }

    std::string mSkin = kScreen;
    RCPtr<LControl> mScreen;
    RCPtr<MenuOwner> mOwner;
    RCPtr<SpyNotificationClient> mWindowSpy;
};

using CommandList = std::vector<std::pair<std::string, long>>;

std::vector<std::string> MenuTexts(TQ::RCPtrArray<LMenuDescriptor> const& menus)
{
    std::vector<std::string> texts;
    for (unsigned long i = 0; i < menus.GetCount(); ++i)
        texts.push_back(MenuTreeText(*menus.GetAt(i)));
    return texts;
}

TEST(ContextMenuDefinitions, OneUnnamedMenuOrOneMenuPerNameInTextOrder)
{
    struct Case {
        char const* what;
        TQ::LStringTable::StringMap strings;
        std::vector<std::string> menus;
    } const cases[] = {
        {"unnamed keys win over named ones",
         {{"CONTEXT_MENU.00.NID_A", "A"}, {"CONTEXT_MENU.01.NID_B", "B"}, {"CONTEXT_MENU0.00.NID_C", "C"}, {"LABEL", "x"}},
         {"A=NID_A, B=NID_B"}},
        {"names in text order, each taking only its own keys",
         {{"CONTEXT_MENU1.00.NID_B", "B"}, {"CONTEXT_MENU0.00.NID_A", "A"}, {"CONTEXT_MENU10.00.NID_C", "C"},
          {"CONTEXT_MENU10.01.NID_D", "D"}},
         {"A=NID_A", "B=NID_B", "C=NID_C, D=NID_D"}},
        {"a name without a dot makes no menu; other keys are not menus",
         {{"CONTEXT_MENU2", "x"}, {"MENU_LABEL.00", "File"}, {"TOOLTIP", "t"}},
         {}},
    };
    for (Case const& c : cases) {
        TQ::RCPtrArray<LMenuDescriptor> menus;
        // The parse returns 1 for each of these tables, including the one that yields no menus.
        // Each resulting menu is compared as its tree text, in the order the parse emits them.
        EXPECT_EQ(LControl::ParseContextMenuDefinitionStrings(*TQ::LStringTable::Create(c.strings), menus), 1) << c.what;
        EXPECT_EQ(MenuTexts(menus), c.menus) << c.what;
    }
}

TEST_F(ContextMenuTest, AControlWithoutTableOrMenuKeysGetsNoMenus)
{
    TQ::RCPtrArray<LMenuDescriptor> menus;
    // The owner has no table with menu keys, so the parse still returns 1 but adds nothing.
    EXPECT_EQ(mOwner->ParseContextMenuDefinitionStrings(menus), 1);
    EXPECT_EQ(menus.GetCount(), 0u);
}

TEST_F(ContextMenuTest, ARightClickOpensTheMenuAtThePointerAndTheChosenCommandComesBackAtOnce)
{
    mOwner->SetContextMenuDescriptor(OwnerMenu());
    RightClick(PointT<long>(150, 80));
    RCPtr<LPopupMenu> const popup = Popup();
    ASSERT_TRUE(!!popup);
    EXPECT_TRUE(popup->IsVisible(LControl::kScopeWithAncestors));
    EXPECT_TRUE(popup->HasFocus());
    // The popup's top-left corner lands on the pointer, in root coordinates.
    EXPECT_EQ(popup->GetPositionRootCoordinates(), (PointT<double>(150, 80)));
    EXPECT_EQ(MenuTreeText(*popup->GetMenuDescriptor()), MenuTreeText(*OwnerMenu()));
    // The owner's states: Open disabled, Wrap checked.
    EXPECT_EQ(mOwner->asked, (std::vector<std::string>{"NID_TEST_WRAP", "NID_TEST_OPEN"}));
    EXPECT_FALSE(popup->CanItemActivate(0));
    EXPECT_EQ(popup->GetMenuListBoxItemControlAt(1)->GetCheckBox()->GetActiveLookIndex(), 7);

    Key(kDown);
    // One Down selects index 1, which is Wrap.
    EXPECT_EQ(popup->GetSelectedIndex(), 1);
    Key(kReturn);
    // The command reaches the owner during the key itself, before any tick, carrying the item's
    // index 1.
    EXPECT_EQ(mOwner->commands, (CommandList{{"NID_TEST_WRAP", 1}}));
    Tick();
    // The popup is gone from the owner after the next idle tick.
    EXPECT_FALSE(Popup());
}

TEST_F(ContextMenuTest, NearTheWindowsEdgeTheMenuOpensShiftedBackInside)
{
    mOwner->SetContextMenuDescriptor(OwnerMenu());
    RightClick(PointT<long>(630, 470));
    RCPtr<LPopupMenu> const popup = Popup();
    ASSERT_TRUE(!!popup);
    TQ::SizeT<double> const size = popup->GetSize();
    // Opened at (630, 470), the popup would pass the 640 x 480 window, so it is moved back until
    // its lower-right corner meets the window's.
    EXPECT_EQ(popup->GetPositionRootCoordinates(), (PointT<double>(640 - size.width, 480 - size.height)));
}

TEST_F(ContextMenuTest, ACommandWithAGlobalHotKeyShowsItsKeyAndReachesTheKeysReceiverFromASubMenu)
{
    TQ::KeyCode const ctrlF(static_cast<TQ::VirtualKey>('F'), TQ::Modifier::Ctrl);
    // Ctrl+F becomes the global hot key of Find, the command the window spy listens for.
    Window()->GetTheGlobalHotKeyManager()->RegisterHotKey(ctrlF, "NID_TEST_FIND");
    mOwner->SetContextMenuDescriptor(OwnerMenu());
    RightClick(PointT<long>(150, 80));
    RCPtr<LPopupMenu> const popup = Popup();
    ASSERT_TRUE(!!popup);
    // Selecting More and pressing Right opens its submenu.
    popup->SetSelected(2, -1, true);
    Key(kRight);
    RCPtr<LPopupMenu> const sub = popup->GetOpenSubmenu();
    ASSERT_TRUE(!!sub);
    // The submenu's Find row shows the hot key as its friendly string. Wrap has no hot key, so its
    // label is empty.
    EXPECT_EQ(sub->GetMenuListBoxItemControlAt(0)->GetHotKeyLabel()->GetControlText().Narrow(),
              TQ::CKeyUtils::KeyCodeToFriendlyString(ctrlF).Narrow());
    EXPECT_TRUE(popup->GetMenuListBoxItemControlAt(1)->GetHotKeyLabel()->GetControlText().IsEmpty());
    Key(kReturn);
    // Return on Find hands the owner the command at once, with index 0 within the submenu. The
    // window receives it only at the next tick, with no data.
    EXPECT_EQ(mOwner->commands, (CommandList{{"NID_TEST_FIND", 0}}));
    EXPECT_TRUE(mWindowSpy->received.empty());
    Tick();
    ASSERT_EQ(mWindowSpy->received.size(), 1u);
    EXPECT_FALSE(mWindowSpy->received[0].data);

    // Without the menu the command is no longer forwarded.
    mOwner->SetContextMenuDescriptor(RCPtr<LMenuDescriptor>());
    // With no context menu set, the same command sent to the owner leaves the window spy's count
    // at 1 after the tick.
    TQ::LNotificationDistributor::SendSynchronous(RCPtr<TQ::LNotificationReceiver>(mOwner), "NID_TEST_FIND",
                                                  RCPtr<TQ::LRefCountedObject>());
    Tick();
    EXPECT_EQ(mWindowSpy->received.size(), 1u);
}

class ContextMenuWithoutPopupTest : public ContextMenuTest {
protected:
    // The skin keeps only what precedes the popup menu's element, so no popup skin is loaded. If
    // that element were absent, find would give npos and the whole skin would remain.
    ContextMenuWithoutPopupTest() { mSkin = kScreen.substr(0, kScreen.find("<SubControl Class=\"Framework.PopupMenu\"")); }
};

TEST_F(ContextMenuWithoutPopupTest, NothingOpens)
{
    mOwner->SetContextMenuDescriptor(OwnerMenu());
    RightClick(PointT<long>(150, 80));
    EXPECT_FALSE(Popup());
    // Without the popup skin, ShowContextMenu fails for a real menu and rejects a null one as an
    // invalid argument.
    EXPECT_EQ(mOwner->ShowContextMenu(OwnerMenu()), TQ::Result::Fail);
    EXPECT_EQ(mOwner->ShowContextMenu(TQ::ConstRCPtr<LMenuDescriptor>()), TQ::Result::InvalidArgument);
    EXPECT_FALSE(Popup());
}

TEST_F(ContextMenuTest, AMenuOpenedFromACommandOfTheOpenMenuReplacesIt)
{
    mOwner->SetContextMenuDescriptor(OwnerMenu());
    // Every command the owner receives now opens another copy of the menu from inside its handler.
    mOwner->menuOnCommand = TQ::ConstRCPtr<LMenuDescriptor>(OwnerMenu());
    RightClick(PointT<long>(150, 80));
    RCPtr<LPopupMenu> const first = Popup();
    ASSERT_TRUE(!!first);
    Key(kDown);
    Key(kReturn);
    ASSERT_EQ(mOwner->commands, (CommandList{{"NID_TEST_WRAP", 1}}));
    EXPECT_EQ(mOwner->reopened, TQ::Result::OK);
    RCPtr<LPopupMenu> const second = Popup();
    ASSERT_TRUE(!!second);
    // The menu opened from the command is a new popup, and the first one is detached from the
    // owner.
    EXPECT_NE(second.Get(), first.Get());
    EXPECT_FALSE(first->HasParent());
    EXPECT_TRUE(second->IsVisible(LControl::kScopeWithAncestors));
    EXPECT_TRUE(second->HasFocus());
    Tick();
    // The tick that clears a closed menu leaves the new one in place.
    EXPECT_EQ(Popup().Get(), second.Get());
}

TEST_F(ContextMenuTest, AMenuThatCannotShowIsReportedAsAFailure)
{
    // Once detached from the screen, the owner cannot show a menu: ShowContextMenu reports Fail
    // and no popup is created.
    mOwner->SetParent(RCPtr<LControl>());
    EXPECT_EQ(mOwner->ShowContextMenu(TQ::ConstRCPtr<LMenuDescriptor>(OwnerMenu())), TQ::Result::Fail);
    EXPECT_FALSE(Popup());
}

}  // namespace
}  // namespace TQTest
