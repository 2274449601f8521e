// The system menu bar the main menu mirrors into: ids, sections for separators, the Window
// menu last, choices as "TQFM" commands, and item states applied only when they change.
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

#include "TQFramework/Application/MenuBarMirrorUnix.h"
#include "TQFramework/Application/ShellWindowUnix.h"
#include "TQFramework/Application/SystemMenuBarUnix.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "tests/support/DialogDriverUnix.h"
#include "tests/support/PrivateDisplayUnix.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApplication.h"

namespace {

using TQ::MenuBarMirrorUnix;

using Command = std::tuple<unsigned long, int, unsigned short>;

// Asks for the label attribute as a GVariant string, which GLib hands back as a new copy that is
// freed here; an item without a label gives an empty string instead of a null.
std::string Label(GMenuModel* model, int index)
{
    gchar* label = nullptr;
    g_menu_model_get_item_attribute(model, index, G_MENU_ATTRIBUTE_LABEL, "s", &label);
    std::string const text = label ? label : "";
    g_free(label);
    return text;
}

// The returned model carries its own reference, which the caller releases with g_object_unref.
GMenuModel* SubMenu(GMenuModel* model, int index)
{
    return g_menu_model_get_item_link(model, index, G_MENU_LINK_SUBMENU);
}

// Separators are not items of their own: a menu holds one section per run of items, and this
// returns the section at that index with its own reference.
GMenuModel* Section(GMenuModel* menu, int index)
{
    return g_menu_model_get_item_link(menu, index, G_MENU_LINK_SECTION);
}

// The updater's menus: File with a separator, Options with a checked item.
struct ShippedMenus {
    // Each choice the mirror reports, as (command, menu id, place), in the order the actions were
    // activated.
    std::vector<Command> commands;
    // Declared after commands, so the vector already exists when the mirror's callback can first
    // run.
    MenuBarMirrorUnix mirror{
        [this](unsigned long command, int menu, unsigned short item) { commands.emplace_back(command, menu, item); }};
    int file = 0;
    int options = 0;

    ShippedMenus()
    {
        // Places in File count from 1 and the separator takes place 2, so Exit is place 3 (see the
        // choice test).
        file = mirror.AddTitle(0, "File");
        mirror.AppendItem(file, "Select Firmware File...", false);
        mirror.AppendSeparator(file);
        mirror.AppendItem(file, "Exit", false);
        options = mirror.AddTitle(1, "Options");
        // The true marks the item as checked, which gives its action a boolean state; the
        // unchecked items get stateless actions.
        mirror.AppendItem(options, "Allow Downgrade", true);
        // Added after every title, so Window is the bar's last entry.
        mirror.AddWindowMenu("Window", "Minimize", {});
    }
};

TEST(MenuBarMirror, ShippedMenusShowTitlesSectionsAndTheWindowMenuLast)
{
    ShippedMenus menus;
    // Titles take ids 200 and 201 in the order they are added.
    EXPECT_EQ(menus.file, 200);
    EXPECT_EQ(menus.options, 201);
    GMenuModel* const bar = menus.mirror.GetModel();
    // File, Options and Window.
    ASSERT_EQ(g_menu_model_get_n_items(bar), 3);
    EXPECT_EQ(Label(bar, 0), "File");
    EXPECT_EQ(Label(bar, 1), "Options");
    EXPECT_EQ(Label(bar, 2), "Window");
    GMenuModel* const file = SubMenu(bar, 0);
    ASSERT_EQ(g_menu_model_get_n_items(file), 2);  // the separator parts two sections
    EXPECT_EQ(Label(Section(file, 0), 0), "Select Firmware File...");
    EXPECT_EQ(Label(Section(file, 1), 0), "Exit");
    GActionGroup* const actions = menus.mirror.GetActions();
    // The checked item's action reports a boolean state of true.
    GVariant* const state = g_action_group_get_action_state(actions, MenuBarMirrorUnix::ActionName(201, 1).c_str());
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(g_variant_get_boolean(state));
    g_variant_unref(state);
    // An unchecked item's action has no state at all, so the query gives null rather than false.
    EXPECT_EQ(g_action_group_get_action_state(actions, MenuBarMirrorUnix::ActionName(200, 1).c_str()), nullptr);
    g_object_unref(file);
}

TEST(MenuBarMirror, ChoiceIsTheFrameworkMenuCommandWithMenuAndPlace)
{
    ShippedMenus menus;
    // Exit is place 3 because the separator holds place 2.
    g_action_group_activate_action(menus.mirror.GetActions(), MenuBarMirrorUnix::ActionName(200, 3).c_str(), nullptr);
    g_action_group_activate_action(menus.mirror.GetActions(), MenuBarMirrorUnix::ActionName(201, 1).c_str(), nullptr);
    // Both choices carry the same command value; only the menu id and the place tell them apart.
    EXPECT_EQ(menus.commands, (std::vector<Command>{{0x5451464D, 200, 3}, {0x5451464D, 201, 1}}));
    // The separator's place has no item.
    EXPECT_FALSE(g_action_group_has_action(menus.mirror.GetActions(), MenuBarMirrorUnix::ActionName(200, 2).c_str()));
}

TEST(MenuBarMirror, SubMenusTakeIdsFromARunLongCounter)
{
    // No callback, since nothing is activated here.
    MenuBarMirrorUnix mirror({});
    int const title = mirror.AddTitle(0, "File");
    int const first = mirror.AppendSubMenu(title, "Recent");
    int const second = mirror.AppendSubMenu(first, "Older");
    // Submenu ids come from a counter above 400, apart from the title ids, and follow one another.
    EXPECT_GT(first, 400);
    EXPECT_EQ(second, first + 1);
    // AppendItem returns the item's place in its menu, 1 for the first.
    unsigned short const place = mirror.AppendItem(second, "a.bin", false);
    EXPECT_EQ(place, 1);
    // Clear empties the bar and starts title ids again at 200, but the submenu counter keeps
    // running: the next submenu gets second + 1, not first again.
    mirror.Clear();
    EXPECT_EQ(g_menu_model_get_n_items(mirror.GetModel()), 0);
    EXPECT_EQ(mirror.AddTitle(0, "File"), 200);
    EXPECT_EQ(mirror.AppendSubMenu(200, "Recent"), second + 1);
}

TEST(MenuBarMirror, ItemStatesChangeGtkOnlyWhenTheyDiffer)
{
    ShippedMenus menus;
    GActionGroup* const actions = menus.mirror.GetActions();
    GMenuModel* const options = SubMenu(menus.mirror.GetModel(), 1);
    GMenuModel* const section = Section(options, 0);
    int changes = 0;
    // Counts the section's items-changed signals. The unary + turns the lambda into a function
    // pointer for G_CALLBACK, and the swapped connect passes &changes as the only argument used.
    g_signal_connect_swapped(section, "items-changed", G_CALLBACK(+[](int* count) { ++*count; }), &changes);
    std::string const downgrade = MenuBarMirrorUnix::ActionName(201, 1);

    // Same label, checked and enabled as before: reported true, and the model is not touched.
    EXPECT_TRUE(menus.mirror.SetItemState(201, 1, "Allow Downgrade", true, true));
    EXPECT_EQ(changes, 0);

    // Unchecking removes the action's state and disabling turns it off; neither touches the menu
    // model, so no items-changed signal fires.
    EXPECT_TRUE(menus.mirror.SetItemState(201, 1, "Allow Downgrade", false, false));
    EXPECT_EQ(g_action_group_get_action_state(actions, downgrade.c_str()), nullptr);
    EXPECT_FALSE(g_action_group_get_action_enabled(actions, downgrade.c_str()));
    EXPECT_EQ(changes, 0);

    // A new label rewrites the item in the section, which is what emits items-changed.
    EXPECT_TRUE(menus.mirror.SetItemState(201, 1, "Allow Older Firmware", false, true));
    EXPECT_TRUE(g_action_group_get_action_enabled(actions, downgrade.c_str()));
    EXPECT_EQ(Label(section, 0), "Allow Older Firmware");
    EXPECT_GT(changes, 0);

    // Each of these returns false: Options has no place 2, File's place 2 is the separator, and
    // menu 999 was never added.
    EXPECT_FALSE(menus.mirror.SetItemState(201, 2, "none", false, true));
    EXPECT_FALSE(menus.mirror.SetItemState(200, 2, "separator", false, true));
    EXPECT_FALSE(menus.mirror.SetItemState(999, 1, "none", false, true));
    g_object_unref(section);
    g_object_unref(options);
}

// Gives the shell window the client it requires while ignoring every event.
class NullClient : public TQ::ShellWindowUnix::Client {
    void OnShellKey(TQ::KeyCode const&) override {}
    void OnShellMouseButton(TQ::MouseType, TQ::MouseButton, TQ::KeyboardModifiers, TQ::PointT<long> const&) override {}
    void OnShellMouseMove(TQ::PointT<long> const&, TQ::KeyboardModifiers) override {}
    void OnShellMouseWheel(TQ::PointT<long> const&, TQ::KeyboardModifiers, TQ::MouseWheelDirection) override {}
    void OnShellPaint() override {}
    void OnShellResized() override {}
    void OnShellCloseRequest() override {}
    void OnShellActivated() override {}
    void OnShellDeactivated() override {}
    void OnShellGrabBroken() override {}
};

// The menu item of that label among a menu shell's items; null when none.
GtkWidget* ItemLabelled(GtkWidget* shell, std::string const& label)
{
    // The list is a new one that must be freed (done below); the widgets in it are not owned.
    GList* const children = gtk_container_get_children(GTK_CONTAINER(shell));
    GtkWidget* found = nullptr;
    for (GList* child = children; child && !found; child = child->next) {
        // Items without a text label give a null label, so that is checked before comparing.
        if (GTK_IS_MENU_ITEM(child->data) && gtk_menu_item_get_label(GTK_MENU_ITEM(child->data)) &&
            label == gtk_menu_item_get_label(GTK_MENU_ITEM(child->data)))
            found = GTK_WIDGET(child->data);
    }
    g_list_free(children);
    return found;
}

TEST(MenuBarMirror, ShownInTheWindowItsMenuItemsReachTheCommand)
{
    // Needs the test's own X server; without one the test is skipped, not failed.
    if (!PrivateDisplay::Start() || !DialogDriver::OpenDisplay())
        GTEST_SKIP() << "no X server";
    ShippedMenus menus;
    NullClient client;
    // The client area asked for: 432 by 295 at (100, 100).
    TQ::RectT<long> const area(100, 100, 432, 295);
    TQ::ShellWindowUnix window(client, {}, "Mirror", area);
    GtkWidget* const bar = menus.mirror.CreateMenuBar();
    window.SetMenuBar(bar);
    window.Show();
    // The frame keeps its place, the client area its size below the bar.
    ASSERT_TRUE(PrivateDisplay::PumpUntil([&] {
        // The bar takes room from the frame, not from the client area: the same size, pushed below
        // y = 100.
        return window.GetClientRect().GetSize() == area.GetSize() && window.GetClientRect().y > area.y;
    }));

    // Open "Options" as a user would, for the picture.
    GtkWidget* const options = ItemLabelled(bar, "Options");
    ASSERT_NE(options, nullptr);
    GtkAllocation place{};
    gtk_widget_get_allocation(options, &place);
    TQ::RectT<long> const frame = window.GetFrameRect();
    // Screen point of the item's centre: the frame's origin plus the item's allocation in the
    // window.
    ASSERT_TRUE(PrivateDisplay::Xdotool("mousemove " + std::to_string(frame.x + place.x + place.width / 2) + " " +
                                        std::to_string(frame.y + place.y + place.height / 2) + " click 1"));
    GtkWidget* const optionsMenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(options));
    ASSERT_NE(optionsMenu, nullptr);
    // Not asserted; the wait only lets the menu open before the screenshot.
    PrivateDisplay::PumpUntil([&] { return gtk_widget_get_mapped(optionsMenu); });
    DialogDriver::ScreenshotIfAsked("menu-bar-mirror");
    // Closes the menu again so it doesn't stay open for the next steps.
    PrivateDisplay::Xdotool("key Escape");

    GtkWidget* const file = ItemLabelled(bar, "File");
    ASSERT_NE(file, nullptr);
    GtkWidget* const exitItem = ItemLabelled(gtk_menu_item_get_submenu(GTK_MENU_ITEM(file)), "Exit");
    ASSERT_NE(exitItem, nullptr);
    // Activating the widget fires its action, which reaches the callback through the main loop,
    // hence the wait.
    gtk_menu_item_activate(GTK_MENU_ITEM(exitItem));
    EXPECT_TRUE(PrivateDisplay::PumpUntil([&] { return !menus.commands.empty(); }));
    // One choice: menu 200, place 3.
    EXPECT_EQ(menus.commands, (std::vector<Command>{{0x5451464D, 200, 3}}));
}

// The bar a main menu mirrors into: placed in the window with the client area kept, items built
// with their states, choices and the tick's refresh reported.
TEST(SystemMenuBar, InTheWindowItReportsChoicesAndRefreshes)
{
    if (!PrivateDisplay::Start() || !DialogDriver::OpenDisplay())
        GTEST_SKIP() << "no X server";
    TestApplication app;
    NullClient client;
    TQ::RectT<long> const area(100, 100, 432, 295);
    TQ::ShellWindowUnix window(client, {}, "Bar", area);
    std::vector<std::string> calls;
    TQ::ISystemMenuBar::Callbacks callbacks;
    // The bar reports choices with the menu id and place only, without the command value the
    // mirror carries.
    callbacks.command = [&](int menu, unsigned short item) {
        calls.push_back("command " + std::to_string(menu) + "/" + std::to_string(item));
    };
    // Called once per menu on each refresh, titles first and then submenus, as the expected calls
    // show.
    callbacks.update = [&](int menu) { calls.push_back("update " + std::to_string(menu)); };
    {
        // Scoped, so the checks after the block see the bar destroyed.
        TQ::SystemMenuBarUnix bar(window, callbacks);
        window.Show();
        int const file = bar.AddTitle(0, "File");
        // The fourth argument enables the item; Exit is added disabled and checked so below.
        bar.AppendItem(file, "Select Firmware File...", false, true);
        bar.AppendSeparator(file);
        bar.AppendItem(file, "Exit", false, false);
        int const options = bar.AddTitle(1, "Options");
        bar.AppendItem(options, "Allow Downgrade", true, true);
        int const recent = bar.AppendSubMenu(options, "Recent");
        bar.AppendItem(recent, "One", false, true);
        bar.AddWindowMenu();
        // Placed in the shown window: the client area keeps its size below the bar. Whether the
        // window was already on the screen when the bar came or got there after, the bar ends
        // up between the frame's top and the client area.
        ASSERT_TRUE(PrivateDisplay::PumpUntil([&] {
            return window.GetClientRect().GetSize() == area.GetSize() &&
                   window.GetClientRect().y > window.GetFrameRect().y;
        }));

        GActionGroup* const actions = bar.GetMirror().GetActions();
        std::string const exitAction = MenuBarMirrorUnix::ActionName(file, 3);
        EXPECT_FALSE(g_action_group_get_action_enabled(actions, exitAction.c_str()));
        g_action_group_activate_action(actions, MenuBarMirrorUnix::ActionName(options, 1).c_str(), nullptr);
        // One refresh asks for an update of every menu: File 200, Options 201, then the Recent
        // submenu.
        TQ::SystemMenuBarUnix::RefreshAll();
        EXPECT_EQ(calls, (std::vector<std::string>{"command 201/1", "update 200", "update 201",
                                                   "update " + std::to_string(recent)}));
    }
    // Gone: the tick asks it nothing more, and the client area keeps its size.
    calls.clear();
    // With the bar destroyed, the refresh reaches no callback.
    TQ::SystemMenuBarUnix::RefreshAll();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(PrivateDisplay::PumpUntil([&] { return window.GetClientRect().GetSize() == area.GetSize(); }));
}

// The Window menu holds Minimize alone, its texts from the application's string table in the
// user's language, English where the table has none.
TEST(SystemMenuBar, TheWindowMenuHoldsMinimizeInTheApplicationsLanguage)
{
    if (!PrivateDisplay::Start() || !DialogDriver::OpenDisplay())
        GTEST_SKIP() << "no X server";
    struct Case {
        char const* name;
        std::string table;
        std::string title;
        std::string minimize;
    };
    // Locale 0x0004 matches the language passed to LoadStringTables below. The second case has no
    // entries, so the English defaults apply.
    Case const cases[] = {
        {"Simplified Chinese",
         "<String ID=\"WINDOW_MENU\"><Locale LCID=\"0x0004\">\xE7\xAA\x97\xE5\x8F\xA3</Locale></String>"
         "<String ID=\"WINDOW_MENU_MINIMIZE\"><Locale LCID=\"0x0004\">\xE6\x9C\x80\xE5\xB0\x8F\xE5\x8C\x96"
         "</Locale></String>",
         "\xE7\xAA\x97\xE5\x8F\xA3", "\xE6\x9C\x80\xE5\xB0\x8F\xE5\x8C\x96"},
        {"without the texts", "", "Window", "Minimize"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder const folder;
        // The texts go in the application "Bar" under the string table ID "|Bar".
        std::string const strings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Zelvo_StringTable_Definitions>"
                                    "<Application Name=\"Bar\"><StringTable ID=\"|Bar\">" +
                                    c.table + "</StringTable></Application></Zelvo_StringTable_Definitions>";
        std::string const empty = "<Zelvo_StringTable_Definitions/>";
        TestApplication::Setup setup;
        setup.controlFactory = TQ::LControlFactory::Create("Bar");
        // LoadStringTables returns 0 when both files load.
        ASSERT_EQ(setup.controlFactory->LoadStringTables(
                      folder.Write("Strings.xml", std::vector<std::uint8_t>(strings.begin(), strings.end())),
                      folder.Write("Framework.xml", std::vector<std::uint8_t>(empty.begin(), empty.end())), 0x0004),
                  0);
        TestApplication app(setup);
        NullClient client;
        TQ::ShellWindowUnix window(client, {}, "Bar", TQ::RectT<long>(100, 100, 200, 100));
        // Empty callbacks: only the model is inspected.
        TQ::SystemMenuBarUnix bar(window, {});
        // One title first puts the Window menu at index 1.
        bar.AddTitle(0, "File");
        bar.AddWindowMenu();
        GMenuModel* const model = bar.GetMirror().GetModel();
        ASSERT_EQ(g_menu_model_get_n_items(model), 2);
        EXPECT_EQ(Label(model, 1), c.title);
        GMenuModel* const windowMenu = SubMenu(model, 1);
        // The Window menu holds the single Minimize item.
        ASSERT_EQ(g_menu_model_get_n_items(windowMenu), 1);
        EXPECT_EQ(Label(windowMenu, 0), c.minimize);
        g_object_unref(windowMenu);
    }
}

}  // namespace
