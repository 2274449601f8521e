// The system menu bar of the Linux build, which the main menu mirrors its titles and menus
// into: a GMenu menu bar shown above the main window's client area, one action per plain
// item. The main menu builds it from its menu descriptors and keeps the item states in step;
// a choice reaches it as the framework's menu command "TQFM" with the menu's id and the
// item's place (from 1).
//
// Ids: the title at place k among the main menu's titles has menu id 200 + k; each sub-menu
// takes the next number of a counter kept for the whole run, from 401 on, never reset. The
// Window menu comes last. A separator starts a new section of its menu, as GMenu draws
// separators between sections. Item states are applied to GTK only when they change.
// User-interface thread only.
#pragma once

#include <functional>
#include <gio/gio.h>
#include <gtk/gtk.h>
#include <map>
#include <string>
#include <vector>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class MenuBarMirrorUnix {
public:
    static constexpr unsigned long kCommandID = 0x5451464D;  // 'TQFM'
    static constexpr int kFirstTitleID = 200;

    // Called with the command, the menu's id and the item's place (from 1).
    using CommandHandler = std::function<void(unsigned long command, int menuID, unsigned short item)>;

    explicit MenuBarMirrorUnix(CommandHandler onCommand);
    ~MenuBarMirrorUnix();
    MenuBarMirrorUnix(MenuBarMirrorUnix const&) = delete;
    MenuBarMirrorUnix& operator=(MenuBarMirrorUnix const&) = delete;

    // A title's menu at place k of the bar: its id, 200 + k.
    int AddTitle(int place, StringT<> const& title);
    // A plain item at the end of a menu; its place (from 1). A checked item shows a check
    // mark (a boolean state).
    unsigned short AppendItem(int menuID, StringT<> const& text, bool checked);
    void AppendSeparator(int menuID);
    // An item holding a sub-menu: the sub-menu's id, the next of the run's counter.
    int AppendSubMenu(int menuID, StringT<> const& text);
    // The Window menu of that title, after the titles: its one item, of that text, calls
    // `minimize`.
    void AddWindowMenu(StringT<> const& title, StringT<> const& minimizeText, std::function<void()> minimize);
    // Everything removed (the ids of the sub-menus are not given again).
    void Clear();

    // The item's text, check mark and enabled state; GTK is touched only for what changed.
    // False for an item that is not mirrored.
    bool SetItemState(int menuID, unsigned short item, StringT<> const& text, bool checked, bool enabled);

    // A menu bar widget showing the mirror, its actions attached; for ShellWindowUnix::SetMenuBar.
    GtkWidget* CreateMenuBar() const;
    // The bar's model and the actions its items name ("mirror.<name>").
    GMenuModel* GetModel() const { return G_MENU_MODEL(mBar); }
    GActionGroup* GetActions() const { return G_ACTION_GROUP(mActions); }
    static constexpr char kActionPrefix[] = "mirror";
    // The action of an item, for tests and for the window that shows the bar.
    static std::string ActionName(int menuID, unsigned short item);

    // The action of the Window menu's Minimize item.
    static constexpr char kMinimizeAction[] = "window-minimize";

private:
    // A place of a menu: a plain item has an action; a separator or a sub-menu's item none.
    struct Item {
        GMenu* section = nullptr;
        int position = 0;
        std::string text;
        bool checked = false;
        bool enabled = true;
        GSimpleAction* action = nullptr;
    };
    struct Menu {
        GMenu* menu;
        GMenu* section;
        std::vector<Item> items;
    };

    Menu* Find(int menuID);
    // A new menu (and its first section) under that id.
    Menu& Make(int menuID);
    // An action for the item at that place, with a check state only while checked.
    GSimpleAction* MakeAction(int menuID, unsigned short place, bool checked, bool enabled);
    static void OnActivate(GSimpleAction* action, GVariant*, gpointer self);

    CommandHandler mOnCommand;
    GMenu* mBar;
    GSimpleActionGroup* mActions;
    std::map<int, Menu> mMenus;
    std::function<void()> mMinimize;
    static int sSubMenuCounter;
};

}  // namespace TQ
