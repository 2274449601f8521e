/*
 * Drives a main menu bar built from a skin and a string table through the mouse, the keyboard and
 * a fake window, and checks its titles, popups and the commands they send. Make loads a screen
 * whose owner class answers item states, finds the bar, and registers a spy for three commands on
 * the root window; every test calls Make first. The dynamic titles come from MENU_LABEL entries
 * paired with CONTEXT_MENU entries, and they take the template title's place after any fixed
 * titles. Off Windows a second fixture installs a factory for a recording system bar, to check how
 * the menus are mirrored onto it.
 */
#include <memory>
#include <string>
#include <vector>

#include "TQFramework/Controls/MainMenu.h"
#include "TQFramework/Controls/MenuItemDescriptor.h"
#include "TQFramework/System/MenuActivationParam.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"
#include "tests/TQFramework/Controls/MenuTreeText.h"
#include "tests/TQFramework/Controls/PopupRowPoint.h"
#include "tests/TQFramework/Controls/PopupSkins.h"
#include "tests/support/SpyNotificationClient.h"

#if !defined(_WIN32)
#include "TQFramework/Controls/SystemMenuBar.h"
#endif

namespace TQTest {
namespace {

using TQ::ConstRCPtr;
using TQ::LComboMenu;
using TQ::LControl;
using TQ::LMainMenu;
using TQ::LMenuDescriptor;
using TQ::LPopupMenu;
using TQ::PointT;
using TQ::RCPtr;
using TQ::StringT;
using TQ::Testing::SpyNotificationClient;

constexpr TQ::VirtualKey kReturn = 0x0D;
constexpr TQ::VirtualKey kEscape = 0x1B;
constexpr TQ::VirtualKey kDown = 0x28;

// The screen owns the menu's item states: it checks "Allow Downgrade" while `allowDowngrade`.
class OwnerScreen : public TestControl {
public:
    OwnerScreen(RCPtr<LControl> const& parent, StringT<> const& name) : TestControl(parent, name) {}

    // Only the downgrade command's check mark is set, and every other field of the state stays as
    // the caller gave it; the answer is always OK.
    TQ::TQResult UpdateMenuItemState(ConstRCPtr<LMenuDescriptor> const&, unsigned long, StringT<> const& command,
                                     TQ::MenuItemState& state) const override
    {
        if (command == "NID_MENU_OPTIONS_ALLOW_DOWNGRADE")
            state.checked = allowDowngrade;
        return TQ::Result::OK;
    }

    bool allowDowngrade = true;
};

// A title 60 x 24 holding a popup that hangs below it.
std::string Title(char const* name, int x = 0)
{
    // The popup skin is placed at the top of its parent, and that placement is swapped for one
    // offset by the parent's full height, so the popup opens under the title.
    std::string popup = PopupSkin("popupMenu");
    std::string const top = R"(YPositionToControl="Parent" YPositionAbs="0")";
    popup.replace(popup.find(top), top.size(), R"(YPositionToControl="Parent" YPositionRel="1" YPositionAbs="0")");
    // The title's x comes from the caller, so several titles can be laid out side by side; its
    // size is 60 x 24 and TitlePoint relies on that.
    return std::string(R"(<SubControl Class="Framework.ComboMenu" Name=")") + name + R"(" XPositionAbs=")" +
           std::to_string(x) + R"(" XSizeToControl="Self" XSizeAbs="60" YSizeToControl="Self" YSizeAbs="24")" + kClip +
           R"(><Skin Name="title" LookList="fourteen"/>)" + popup + "</SubControl>";
}

std::string Screen(std::string const& menuChildren)
{
    // The bar spans the screen's client width and is 24 high, like a title. The button sits well
    // below it and has a tab stop, so it can hold the focus that a menu later gives back.
    return R"(<SubControl Class="Test.Owner" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
        XSizeToControl="Self" XSizeAbs="432" YSizeToControl="Self" YSizeAbs="295"><Skin Name="screen" LookList="one"/>
        <SubControl Class="Framework.MainMenu" Name="mainMenu" XSizeToControl="Client" XSizeRel="1" XSizeAbs="0"
          YSizeToControl="Self" YSizeAbs="24"><Skin Name="bar" LookList="one"/>)" +
           menuChildren + R"(</SubControl>
        <SubControl Class="Framework.Button" Name="edit" XPositionAbs="10" YPositionAbs="200" XSizeToControl="Self"
          XSizeAbs="80" YSizeToControl="Self" YSizeAbs="20" TabStop="1"><Skin Name="b" LookList="fourteen"/></SubControl>
      </SubControl>)";
}

using Entries = std::vector<std::pair<char const*, char const*>>;

// English texts of a table.
std::vector<TQ::Testing::TestString> English(Entries const& entries)
{
    // Each id gets a single text, filed under the language key that the loader reads.
    std::vector<TQ::Testing::TestString> strings;
    for (auto const& [id, text] : entries)
        strings.push_back({id, {{"0x0009", text}}});
    return strings;
}

// MENU_LABEL.nn is a title's caption, and CONTEXT_MENUn.mm.COMMAND is item mm of title n's menu.
// "-" makes a separator, and the text after '|' shows in MenuTreeText after '?'.
Entries const kShippedTable = {
    {"MENU_LABEL.00", "File"},
    {"CONTEXT_MENU0.00.NID_MENU_FILE_SELECT", "Select Firmware File..."},
    {"CONTEXT_MENU0.01.-", "-"},
    {"CONTEXT_MENU0.02.NID_MENU_FILE_EXIT_REQ", "Exit|Exit Firmware Updater"},
    {"MENU_LABEL.01", "Options"},
    {"CONTEXT_MENU1.00.NID_MENU_OPTIONS_ALLOW_DOWNGRADE", "Allow Downgrade"},
};

class MainMenuTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // The screen skin's class Test.Owner has to create an OwnerScreen, or Owner()'s cast would
        // fail.
        TestControl::Register(*mFactory, {"Test.Part"});
        mFactory->RegisterControlClass("Test.Owner", &LControl::Create<OwnerScreen>);
    }

    void Make(std::string const& menuChildren = Title("templateMenu"),
              Entries const& strings = kShippedTable)
    {
        LoadSkin(Screen(menuChildren), English(strings), "Test.Owner|mainMenu");
        mScreen = CreateTop("screen");
        ASSERT_TRUE(!!mScreen);
        mMenu = As<LMainMenu>(mScreen->GetChild("mainMenu"));
        ASSERT_TRUE(!!mMenu);
        // Commands are sent through the root window, so the spy listens there, for the three
        // command ids that the tests use.
        mCommands = SpyNotificationClient::Create();
        for (char const* id : {"NID_MENU_FILE_SELECT", "NID_MENU_FILE_EXIT_REQ", "NID_MENU_OPTIONS_ALLOW_DOWNGRADE"})
            mCommands->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(Window()), id);
    }

    RCPtr<TQ::LRootWindow> Window() const { return mWindow->GetRootWindow(); }
    // The screen's class is Test.Owner, so the cast finds an OwnerScreen for any fixture that has
    // called Make.
    OwnerScreen& Owner() const { return *dynamic_cast<OwnerScreen*>(mScreen.Get()); }

    // The titles as "name:caption" joined by spaces.
    std::string Titles() const
    {
        std::string text;
        // A fixed title has no caption, so it shows as "fixed:".
        for (unsigned long i = 0; i < mMenu->GetMenuCount(); ++i)
            text += (i ? " " : "") + mMenu->GetMenuAt(i)->GetName().Narrow() + ":" +
                    mMenu->GetMenuAt(i)->GetControlText().Narrow();
        return text;
    }
    std::string MenuOf(unsigned long title) const
    {
        ConstRCPtr<LMenuDescriptor> const menu = mMenu->GetMenuAt(title)->GetMenuDescriptor();
        return !menu ? "<none>" : MenuTreeText(*menu);
    }

    PointT<long> TitlePoint(unsigned long title) const
    {
        PointT<double> const at = mMenu->GetMenuAt(title)->GetPositionRootCoordinates();
        // Adds 10 to both coordinates, which lands inside the 60 x 24 title and clear of its
        // edges.
        return PointT<long>(static_cast<long>(at.x) + 10, static_cast<long>(at.y) + 10);
    }

    void Key(TQ::VirtualKey key) { Window()->OnKey(TQ::LKeyParam::Create(TQ::KeyCode(key, 0), false)); }
    void Click(PointT<long> const& point)
    {
        PressLeft(point);
        ReleaseLeft(point);
    }

    std::vector<std::pair<std::string, long>> Commands() const
    {
        std::vector<std::pair<std::string, long>> out;
        for (SpyNotificationClient::Received const& r : mCommands->received) {
            RCPtr<TQ::LMenuActivationParam> const param = RCPtr<TQ::LMenuActivationParam>::Downcast(r.data);
            // A notification without a menu activation parameter is listed with index -1.
            out.emplace_back(StringT<>(r.id).Narrow(), !param ? -1 : static_cast<long>(param->GetItemIndex()));
        }
        return out;
    }

    RCPtr<LControl> mScreen;
    RCPtr<LMainMenu> mMenu;
    RCPtr<SpyNotificationClient> mCommands;
};

using CommandList = std::vector<std::pair<std::string, long>>;

TEST_F(MainMenuTest, TheShippedTableGivesFileAndOptionsFromTheTemplate)
{
    Make();
    EXPECT_EQ(Titles(), "File:File Options:Options");
    // The template title is removed and two dynamic titles replace it, the first at the template's
    // x of 0 and the next at 60, which is one title width further.
    EXPECT_EQ(mMenu->GetFixedMenuCount(), 0u);
    EXPECT_EQ(mMenu->GetDynamicMenuCount(), 2u);
    EXPECT_TRUE(!mMenu->GetChild("templateMenu"));
    EXPECT_EQ(MenuOf(0), "Select Firmware File...=NID_MENU_FILE_SELECT, -, Exit=NID_MENU_FILE_EXIT_REQ "
                         "?Exit Firmware Updater");
    EXPECT_EQ(MenuOf(1), "Allow Downgrade=NID_MENU_OPTIONS_ALLOW_DOWNGRADE");
    // The first keeps the template's place, the next sits right of it.
    EXPECT_EQ(mMenu->GetMenuAt(0)->GetRect().x, 0.0);
    EXPECT_EQ(mMenu->GetMenuAt(1)->GetRect().x, 60.0);
    EXPECT_EQ(mMenu->GetDynamicMenuPosition("Options"), 1);
    EXPECT_EQ(mMenu->GetDynamicMenuName(1).Narrow(), "Options");
    // A place past the last dynamic title gives an empty name, and an unknown name gives index -1.
    EXPECT_EQ(mMenu->GetDynamicMenuName(2).Narrow(), "");
    EXPECT_EQ(mMenu->GetMenuIndex("Help"), -1);
}

TEST_F(MainMenuTest, LabelsAndMenusThatDoNotPairGiveNoDynamicTitles)
{
    struct Case {
        char const* what;
        Entries strings;
    };
    Case const cases[] = {
        {"a gap in the title numbers", {{"MENU_LABEL.00", "File"}, {"MENU_LABEL.02", "Help"},
                                        {"CONTEXT_MENU0.00.NID_A", "A"}, {"CONTEXT_MENU1.00.NID_B", "B"}}},
        {"more titles than menus", {{"MENU_LABEL.00", "File"}, {"MENU_LABEL.01", "Options"},
                                    {"CONTEXT_MENU0.00.NID_A", "A"}}},
        {"a title number past the int range", {{"MENU_LABEL.00", "File"}, {"MENU_LABEL.4294967296", "Far"},
                                               {"CONTEXT_MENU0.00.NID_A", "A"}, {"CONTEXT_MENU1.00.NID_B", "B"}}},
    };
    // In each case no dynamic title is made, the template is still removed, and the fixed title
    // stays as the only one.
    for (Case const& c : cases) {
        Make(Title("fixed") + Title("templateMenu"), c.strings);
        EXPECT_EQ(Titles(), "fixed:") << c.what;
        EXPECT_EQ(mMenu->GetFixedMenuCount(), 1u) << c.what;
    }
}

TEST_F(MainMenuTest, APressOnFileHandsThePressToTheMenuAndExitIsSentAtTheNextTickWithTheFocusBack)
{
    Make();
    RCPtr<LControl> const edit = mScreen->GetChild("edit");
    edit->SetFocus(true);
    PressLeft(TitlePoint(0));
    RCPtr<LPopupMenu> const popup = mMenu->GetMenuAt(0)->GetPopupMenu();
    ASSERT_TRUE(mMenu->GetMenuAt(0)->IsPopupMenuOpen());
    EXPECT_EQ(mMenu->GetMenuAt(0)->GetActiveLookIndex(), LComboMenu::kLookOpen);
    // The held press goes on in the menu, so that it can be dragged into it.
    EXPECT_EQ(Window()->GetCaptureControl().Get(), popup.Get());
    EXPECT_TRUE(popup->HasFocus());
    ReleaseLeft(TitlePoint(0));
    EXPECT_TRUE(mMenu->GetMenuAt(0)->IsPopupMenuOpen());

    // From the evidence elsewhere in this file, one Down selects row 0 and the next passes the
    // separator to reach Exit at row 2.
    Key(kDown);
    Key(kDown);
    Key(kReturn);
    EXPECT_FALSE(mMenu->GetMenuAt(0)->IsPopupMenuOpen());
    // The pointer is still over the title.
    EXPECT_EQ(mMenu->GetMenuAt(0)->GetActiveLookIndex(), LComboMenu::kLookHover);
    EXPECT_TRUE(edit->HasFocus());
    EXPECT_EQ(mMenu->GetPreviouslyFocusedControl().Get(), edit.Get());
    // The command is queued, not sent during the key, so the focus is already back on the button
    // when it arrives at the Tick.
    EXPECT_TRUE(Commands().empty());
    Tick();
    EXPECT_EQ(Commands(), (CommandList{{"NID_MENU_FILE_EXIT_REQ", 2}}));
    RCPtr<TQ::LMenuActivationParam> const param =
        RCPtr<TQ::LMenuActivationParam>::Downcast(mCommands->received.at(0).data);
    EXPECT_EQ(param->GetMenu<LMenuDescriptor>().Get(), mMenu->GetMenuAt(0)->GetMenuDescriptor().Get());
}

TEST_F(MainMenuTest, PressOnFileDragToExitAndReleaseChoosesExit)
{
    Make();
    PressLeft(TitlePoint(0));
    RCPtr<LPopupMenu> const popup = mMenu->GetMenuAt(0)->GetPopupMenu();
    ASSERT_TRUE(mMenu->GetMenuAt(0)->IsPopupMenuOpen());
    PointT<long> const exit = RowPoint(*popup, 2);
    // Coming from above the Exit row before reaching it makes a drag within the held press, so the
    // release on the row chooses it.
    MoveMouse(PointT<long>(exit.x, exit.y - 20));
    MoveMouse(exit);
    ReleaseLeft(exit);
    Tick();
    EXPECT_EQ(Commands(), (CommandList{{"NID_MENU_FILE_EXIT_REQ", 2}}));
    EXPECT_FALSE(mMenu->GetMenuAt(0)->IsPopupMenuOpen());
}

TEST_F(MainMenuTest, TheMenusDragStartsWhereThePressOnTheTitleWas)
{
    Make();
    // Options: a title away from the bar's origin.
    PointT<long> const press = TitlePoint(1);
    PressLeft(press);
    RCPtr<LPopupMenu> const popup = mMenu->GetMenuAt(1)->GetPopupMenu();
    ASSERT_TRUE(mMenu->GetMenuAt(1)->IsPopupMenuOpen());
    RCPtr<SpyNotificationClient> const moves = SpyNotificationClient::Create();
    moves->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(popup), TQ::ControlNotifications::kMouseMove);
    MoveMouse(RowPoint(*popup, 0));
    // The menu's drag begins with a move to the press position, in the menu's coordinates.
    ASSERT_FALSE(moves->received.empty());
    auto const* first = dynamic_cast<TQ::LPointWithModifiersParam const*>(moves->received[0].data.Get());
    ASSERT_NE(first, nullptr);
    // The first move the popup sees is the press point in its own coordinates. For Options at x 60
    // the press is at (70, 10) in the root, so that position is minus the popup's root position.
    EXPECT_EQ(first->GetPoint(), press - PointT<long>(popup->GetPositionRootCoordinates()));
    ReleaseLeft(RowPoint(*popup, 0));
}

TEST_F(MainMenuTest, APressOpensASecondClosesAndReturnRightAfterOpeningSendsNothing)
{
    Make();
    Click(TitlePoint(0));
    ASSERT_TRUE(mMenu->GetMenuAt(0)->IsPopupMenuOpen());
    // Return straight after opening, with no row selected, chooses nothing.
    Key(kReturn);
    Tick();
    EXPECT_TRUE(Commands().empty());
    Click(TitlePoint(0));
    EXPECT_FALSE(mMenu->GetMenuAt(0)->IsPopupMenuOpen());
    EXPECT_NE(mMenu->GetMenuAt(0)->GetActiveLookIndex(), LComboMenu::kLookOpen);
}

// Escape closes a title's menu as any other close does: the title no longer shows it open,
// and the next click on a title opens its menu.
TEST_F(MainMenuTest, EscapeClosesTheMenuAndOneClickOnATitleOpensItAgain)
{
    Make();
    for (unsigned long title : {0ul, 1ul}) {
        RCPtr<LComboMenu> const combo = mMenu->GetMenuAt(title);
        Click(TitlePoint(title));
        ASSERT_TRUE(combo->IsPopupMenuOpen()) << title;
        // The pointer is moved off the title first, so after Escape the look is Closed rather than
        // Hover.
        MoveMouse(PointT<long>(500, 400));
        Key(kEscape);
        EXPECT_FALSE(combo->IsPopupMenuOpen()) << title;
        EXPECT_EQ(combo->GetActiveLookIndex(), LComboMenu::kLookClosed) << title;
        Click(TitlePoint(title));
        EXPECT_TRUE(combo->IsPopupMenuOpen()) << title;
        Click(TitlePoint(title));
        EXPECT_FALSE(combo->IsPopupMenuOpen()) << title;
    }
}

TEST_F(MainMenuTest, OptionsShowsTheCheckMarkTheOwnersUpdaterGives)
{
    Make();
    // Each opening asks the attached updater, so the check mark follows allowDowngrade through
    // true, false and true. The second click in the loop closes the menu again.
    EXPECT_FALSE(mMenu->AttachMenuItemUpdater(ConstRCPtr<TQ::LMenuItemUpdater>(Owner().GetOrCreateMenuItemUpdater())));
    EXPECT_TRUE(mMenu->AttachMenuItemUpdater(ConstRCPtr<TQ::LMenuItemUpdater>(Owner().GetOrCreateMenuItemUpdater())));
    for (bool allow : {true, false, true}) {
        Owner().allowDowngrade = allow;
        Click(TitlePoint(1));
        ASSERT_TRUE(mMenu->GetMenuAt(1)->IsPopupMenuOpen());
        EXPECT_EQ(mMenu->GetMenuAt(1)->GetMenuDescriptor()->GetItemAt(0)->IsChecked(), allow);
        Click(TitlePoint(1));
    }
}

TEST_F(MainMenuTest, PointingAtAnotherTitleSwitchesMenusButNotToADisabledOne)
{
    Make();
    Click(TitlePoint(0));
    // While a menu is open, hovering another title closes the first and opens the one under the
    // pointer.
    MoveMouse(TitlePoint(1));
    EXPECT_FALSE(mMenu->GetMenuAt(0)->IsPopupMenuOpen());
    EXPECT_TRUE(mMenu->GetMenuAt(1)->IsPopupMenuOpen());
    // Back over the open title's own place: nothing closes and reopens.
    MoveMouse(PointT<long>(TitlePoint(1).x + 5, TitlePoint(1).y));
    EXPECT_TRUE(mMenu->GetMenuAt(1)->IsPopupMenuOpen());

    mMenu->GetMenuAt(0)->SetEnabled(false);
    EXPECT_EQ(mMenu->GetMenuAt(0)->GetActiveLookIndex(), LComboMenu::kLookDisabled);
    // A disabled title does not take over, and the open menu stays where it was.
    MoveMouse(TitlePoint(0));
    EXPECT_TRUE(mMenu->GetMenuAt(1)->IsPopupMenuOpen());
    EXPECT_FALSE(mMenu->GetMenuAt(0)->IsPopupMenuOpen());
}

TEST_F(MainMenuTest, APopupPastTheWindowsRightEdgeIsShiftedBackButNeverPastItsLeftEdge)
{
    // A fixed title near the right edge of the 640 px window (the screen fills it), its popup
    // 70 px wide.
    Make(Title("right", 600) + Title("templateMenu"));
    RCPtr<LComboMenu> const title = mMenu->GetMenuAt(0);
    ASSERT_EQ(title->GetName().Narrow(), "right");
    Click(TitlePoint(0));
    RCPtr<LPopupMenu> const popup = title->GetPopupMenu();
    ASSERT_TRUE(title->IsPopupMenuOpen());
    // The title starts at 600 and the popup is 70 wide, so it would end at 670. It is shifted left
    // by 30 to end at the 640 px edge.
    EXPECT_EQ(popup->GetPositionRootCoordinates().x + popup->GetSize().width, 640.0);
    Click(TitlePoint(0));
    // A title at the left edge keeps the skin's place.
    Click(TitlePoint(1));
    ASSERT_TRUE(mMenu->GetMenuAt(1)->IsPopupMenuOpen());
    EXPECT_EQ(mMenu->GetMenuAt(1)->GetPopupMenu()->GetPositionRootCoordinates().x,
              mMenu->GetMenuAt(1)->GetPositionRootCoordinates().x);
}

TEST_F(MainMenuTest, InsertingBeforeTheFirstDynamicTitleMovesNamesCaptionsAndMenusRight)
{
    Make(Title("fixed") + Title("templateMenu"));
    RCPtr<LMenuDescriptor> const help = LMenuDescriptor::Create();
    help->AppendMenuItem("About", "NID_MENU_HELP_ABOUT_REQ", true, false);
    // Place 0 counts among the dynamic titles only; the fixed title keeps index 0, so Help becomes
    // menu 1 and File and Options move one to the right.
    EXPECT_EQ(mMenu->InsertDynamicMenu(0, "Help", "Help", ConstRCPtr<LMenuDescriptor>(help)), 0);
    EXPECT_EQ(Titles(), "fixed: Help:Help File:File Options:Options");
    EXPECT_EQ(MenuOf(1), "About=NID_MENU_HELP_ABOUT_REQ");
    EXPECT_EQ(MenuOf(3), "Allow Downgrade=NID_MENU_OPTIONS_ALLOW_DOWNGRADE");
    EXPECT_LT(mMenu->GetMenuAt(1)->GetRect().x, mMenu->GetMenuAt(2)->GetRect().x);
    EXPECT_LT(mMenu->GetMenuAt(2)->GetRect().x, mMenu->GetMenuAt(3)->GetRect().x);

    // An empty before-name appends after the last dynamic title and returns its place, 3 here.
    EXPECT_EQ(mMenu->InsertDynamicMenu(StringT<>(), "Tools", "Tools", ConstRCPtr<LMenuDescriptor>(help)), 3);
    // Refused: a name in use, a place past the end, a before-name that is no dynamic title.
    EXPECT_EQ(mMenu->InsertDynamicMenu(0, "File", "File", ConstRCPtr<LMenuDescriptor>(help)),
              TQ::Result::InvalidArgument);
    EXPECT_EQ(mMenu->InsertDynamicMenu(9, "More", "More", ConstRCPtr<LMenuDescriptor>(help)),
              TQ::Result::InvalidArgument);
    EXPECT_EQ(mMenu->InsertDynamicMenu(StringT<>("fixed"), "More", "More", ConstRCPtr<LMenuDescriptor>(help)),
              TQ::Result::InvalidArgument);
    // None of the refused inserts added a title.
    EXPECT_EQ(Titles(), "fixed: Help:Help File:File Options:Options Tools:Tools");
}

TEST_F(MainMenuTest, ANewSkinMakesTheDynamicTitlesAgainWithTheirMenusAndCaptions)
{
    Make();
    // The renamed caption is expected to survive the re-skin below.
    mMenu->GetMenuAt(1)->SetControlText("Choices");
    TQ::LControlDescriptor::Children const& children = mFactory->GetControlDescriptor("screen")->GetChildren();
    ConstRCPtr<TQ::LControlDescriptor> skin;
    // The bar's own descriptor is found among the screen's children by name, and the bar is
    // re-skinned with the same skin it was built from.
    for (unsigned long i = 0; i < children.GetCount(); ++i)
        if (children[i]->GetControlName() == "mainMenu")
            skin = children[i];
    ASSERT_TRUE(!!skin);
    EXPECT_EQ(mMenu->SetSkin(skin), TQ::Result::OK);
    EXPECT_EQ(Titles(), "File:File Options:Choices");
    EXPECT_EQ(MenuOf(0), "Select Firmware File...=NID_MENU_FILE_SELECT, -, Exit=NID_MENU_FILE_EXIT_REQ "
                         "?Exit Firmware Updater");
    EXPECT_EQ(mMenu->GetMenuAt(1)->GetRect().x, 60.0);
    // The new titles still send into the window's queue.
    Click(TitlePoint(1));
    Key(kDown);
    Key(kReturn);
    Tick();
    // Options' first row is chosen with index 0, which shows the rebuilt titles are wired to the
    // window's commands.
    EXPECT_EQ(Commands(), (CommandList{{"NID_MENU_OPTIONS_ALLOW_DOWNGRADE", 0}}));
}

TEST_F(MainMenuTest, EditCommandsGoToTheControlThatHadTheFocus)
{
    Make();
    RCPtr<LControl> const edit = mScreen->GetChild("edit");
    edit->SetFocus(true);
    Click(TitlePoint(0));
    EXPECT_TRUE(mMenu->ContainsFocus());
    // While the bar holds the focus, edit commands go to the screen's edit target, and the focus
    // it took from the button is remembered.
    EXPECT_EQ(mMenu->GetEditTarget().Get(), mScreen->GetEditTarget().Get());
    TestControl::Of(mScreen);
    // A button is no edit target: the bar asks its parent.
    EXPECT_FALSE(edit->IsEditTarget());
    EXPECT_EQ(mMenu->GetPreviouslyFocusedControl().Get(), edit.Get());
}

#if !defined(_WIN32)

// A system menu bar that records its calls in a shared list.
std::vector<std::string> gBarCalls;
// The callbacks the mirror gave the factory, kept so the tests can choose and update items as the
// platform would.
TQ::ISystemMenuBar::Callbacks gBarCallbacks;

class RecordingBar : public TQ::ISystemMenuBar {
public:
    int AddTitle(int place, StringT<> const& title) override
    {
        gBarCalls.push_back("title " + title.Narrow());
        // Titles get 200 plus their place; each item answers place 1 and a sub-menu answers 401,
        // which is enough for the one-item menus used here.
        return 200 + place;
    }
    unsigned short AppendItem(int menuID, StringT<> const& text, bool checked, bool enabled) override
    {
        gBarCalls.push_back("item " + std::to_string(menuID) + " " + text.Narrow() + (checked ? " checked" : "") +
                            (enabled ? "" : " disabled"));
        return 1;
    }
    void AppendSeparator(int) override { gBarCalls.push_back("separator"); }
    int AppendSubMenu(int, StringT<> const&) override { return 401; }
    void AddWindowMenu() override { gBarCalls.push_back("window menu"); }
    void Clear() override { gBarCalls.push_back("clear"); }
    void SetItemState(int menuID, unsigned short item, StringT<> const& text, bool checked, bool enabled) override
    {
        gBarCalls.push_back("state " + std::to_string(menuID) + "/" + std::to_string(item) + " " + text.Narrow() +
                            (checked ? " checked" : "") + (enabled ? "" : " disabled"));
    }
};

class MainMenuMirroringTest : public MainMenuTest {
protected:
    void SetUp() override
    {
        MainMenuTest::SetUp();
        gBarCalls.clear();
        // Like the platform's: no bar for a menu without a window.
        TQ::ISystemMenuBar::SetFactory([](RCPtr<TQ::LRootWindow> const& window, TQ::ISystemMenuBar::Callbacks callbacks) {
            gBarCallbacks = callbacks;
            return std::unique_ptr<TQ::ISystemMenuBar>(!window ? nullptr : new RecordingBar);
        });
    }
    void TearDown() override
    {
        // Restores the default factory and drops the kept callbacks, so later tests neither use
        // this bar nor call into a menu that no longer exists.
        TQ::ISystemMenuBar::SetFactory(nullptr);
        gBarCallbacks = TQ::ISystemMenuBar::Callbacks();
        MainMenuTest::TearDown();
    }
};

TEST_F(MainMenuMirroringTest, TurningTheMirrorOnBuildsTheTitlesOnceAndOffRemovesThem)
{
    Make();
    EXPECT_EQ(mMenu->SetSyncToMacMenuBar(true), TQ::Result::OK);
    // A second turn-on returns 1 and builds nothing more; the recorded list holds only one build.
    EXPECT_EQ(mMenu->SetSyncToMacMenuBar(true), 1);
    EXPECT_EQ(gBarCalls, (std::vector<std::string>{"title File", "item 200 Select Firmware File...", "separator",
                                                   "item 200 Exit", "title Options", "item 201 Allow Downgrade",
                                                   "window menu"}));
    int id = 0;
    EXPECT_EQ(mMenu->GetMacMenuForDescriptor(mMenu->GetMenuAt(1)->GetMenuDescriptor(), id), TQ::Result::OK);
    EXPECT_EQ(id, 201);
    gBarCalls.clear();
    EXPECT_EQ(mMenu->SetSyncToMacMenuBar(false), TQ::Result::OK);
    EXPECT_EQ(gBarCalls, (std::vector<std::string>{"clear"}));
    EXPECT_FALSE(mMenu->GetSyncToMacMenuBar());
}

TEST_F(MainMenuMirroringTest, AChoiceInTheSystemBarIsSentAtTheNextTickAndStatesThatChangeAreMirrored)
{
    Make();
    mMenu->AttachMenuItemUpdater(ConstRCPtr<TQ::LMenuItemUpdater>(Owner().GetOrCreateMenuItemUpdater()));
    mMenu->SetSyncToMacMenuBar(true);
    gBarCalls.clear();
    // Place 1 of Options (id 201) is its item 0, which is sent with index 0 at the next Tick.
    gBarCallbacks.command(201, 1);
    // Not mirrored, or past the items: ignored.
    gBarCallbacks.command(999, 1);
    gBarCallbacks.command(201, 2);
    EXPECT_TRUE(Commands().empty());
    Tick();
    EXPECT_EQ(Commands(), (CommandList{{"NID_MENU_OPTIONS_ALLOW_DOWNGRADE", 0}}));

    // The update asks the owner; only a changed state reaches the bar.
    gBarCallbacks.update(201);
    gBarCallbacks.update(201);
    Owner().allowDowngrade = false;
    gBarCallbacks.update(201);
    EXPECT_EQ(gBarCalls, (std::vector<std::string>{"state 201/1 Allow Downgrade checked", "state 201/1 Allow Downgrade"}));
    // The popup shows the same descriptor.
    EXPECT_FALSE(mMenu->GetMenuAt(1)->GetMenuDescriptor()->GetItemAt(0)->IsChecked());
}

TEST_F(MainMenuMirroringTest, AMirrorTurnedOnBeforeTheWindowIsBuiltWhenTheWindowComes)
{
    // The screen's controls initialise before the factory gives the top control its window.
    Make();
    RCPtr<LControl> const top = mFactory->CreateControl(mFactory->GetControlDescriptor("screen"),
                                                        RCPtr<LControl>());
    ASSERT_TRUE(!!top);
    mTops.push_back(top);
    RCPtr<LMainMenu> const menu = As<LMainMenu>(top->GetChild("mainMenu"));
    gBarCalls.clear();
    // The top control has no window yet, so the factory gives no bar and turning the mirror on
    // calls nothing.
    menu->SetSyncToMacMenuBar(true);
    EXPECT_TRUE(gBarCalls.empty());
    TQTest::FakeWindowServices other;
    // Giving the control a window builds the whole mirror, from the first title to the platform
    // menu.
    top->SetRootWindow(other.GetRootWindow());
    ASSERT_FALSE(gBarCalls.empty());
    EXPECT_EQ(gBarCalls.front(), "title File");
    EXPECT_EQ(gBarCalls.back(), "window menu");
    // The window is taken away before `other` goes out of scope.
    top->SetRootWindow(RCPtr<TQ::LRootWindow>());
}

TEST_F(MainMenuMirroringTest, ReplacingATitlesMenuRebuildsTheMirror)
{
    Make();
    mMenu->SetSyncToMacMenuBar(true);
    gBarCalls.clear();
    RCPtr<LMenuDescriptor> const help = LMenuDescriptor::Create();
    help->AppendMenuItem("About", "NID_MENU_HELP_ABOUT_REQ", true, false);
    // Adding a title while mirrored clears the bar and builds it again. Help's title is third from
    // last because its one item and the platform menu follow it.
    mMenu->InsertDynamicMenu(StringT<>(), "Help", "Help", ConstRCPtr<LMenuDescriptor>(help));
    ASSERT_FALSE(gBarCalls.empty());
    EXPECT_EQ(gBarCalls.front(), "clear");
    EXPECT_EQ(gBarCalls.at(gBarCalls.size() - 3), "title Help");
    EXPECT_EQ(gBarCalls.back(), "window menu");
}

#endif

}  // namespace
}  // namespace TQTest
