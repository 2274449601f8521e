/*
 * Mirrors a main menu into a GMenu menu bar whose plain items each fire a GSimpleAction, and turns
 * those activations into command callbacks. Each menu is kept in a map under its id, with its
 * current section and its list of items. GMenu reference ownership passes upward: each menu and
 * section is held by its parent once it is appended, so the struct fields are borrowed pointers.
 * The action group owns the actions; every action carries its menu id and place, which OnActivate
 * reads back. Clear must run before the bar and group are released, which the destructor does.
 */
#include "TQFramework/Application/MenuBarMirrorUnix.h"

namespace TQ {

// Pre-incremented in AppendSubMenu, so the first sub-menu gets 401; it is static, shared by every
// mirror, and Clear never resets it.
int MenuBarMirrorUnix::sSubMenuCounter = 400;

namespace {

// Object-data keys holding an action's menu id and place, read back by OnActivate.
constexpr char kMenuIDKey[] = "tq-menu-id";
constexpr char kPlaceKey[] = "tq-item-place";

// For example, "item-201-2" becomes "mirror.item-201-2", the name a menu item must carry to reach
// the group inserted under that prefix.
std::string Detailed(std::string const& action)
{
    return std::string(MenuBarMirrorUnix::kActionPrefix) + "." + action;
}

}  // namespace

MenuBarMirrorUnix::MenuBarMirrorUnix(CommandHandler onCommand)
    : mOnCommand(std::move(onCommand)), mBar(g_menu_new()), mActions(g_simple_action_group_new())
{}

MenuBarMirrorUnix::~MenuBarMirrorUnix()
{
    // Clear runs first so the actions, whose handlers hold this, leave the group while it still
    // exists.
    Clear();
    g_object_unref(mActions);
    g_object_unref(mBar);
}

GtkWidget* MenuBarMirrorUnix::CreateMenuBar() const
{
    GtkWidget* const bar = gtk_menu_bar_new_from_model(GetModel());
    // The widget looks actions up under kActionPrefix; without this the items' detailed names
    // would match nothing and show as insensitive.
    gtk_widget_insert_action_group(bar, kActionPrefix, GetActions());
    return bar;
}

std::string MenuBarMirrorUnix::ActionName(int menuID, unsigned short item)
{
    // For example, menu 203, place 2 gives "item-203-2"; the name is fixed by id and place, so
    // SetItemState can rebuild an item's action under the same name.
    return "item-" + std::to_string(menuID) + "-" + std::to_string(item);
}

MenuBarMirrorUnix::Menu* MenuBarMirrorUnix::Find(int menuID)
{
    auto const found = mMenus.find(menuID);
    return found == mMenus.end() ? nullptr : &found->second;
}

MenuBarMirrorUnix::Menu& MenuBarMirrorUnix::Make(int menuID)
{
    // operator[] reuses an existing entry for that id, and its menu and section are then replaced.
    Menu& menu = mMenus[menuID];
    menu.menu = g_menu_new();
    menu.section = g_menu_new();
    g_menu_append_section(menu.menu, nullptr, G_MENU_MODEL(menu.section));
    // The menu now holds the section, so menu.section is a borrowed pointer from here on.
    g_object_unref(menu.section);
    return menu;
}

int MenuBarMirrorUnix::AddTitle(int place, StringT<> const& title)
{
    // For example, place 3 gives id 203.
    int const id = kFirstTitleID + place;
    Menu& menu = Make(id);
    g_menu_append_submenu(mBar, title.CStr(), G_MENU_MODEL(menu.menu));
    // The bar now owns the title's menu.
    g_object_unref(menu.menu);
    return id;
}

GSimpleAction* MenuBarMirrorUnix::MakeAction(int menuID, unsigned short place, bool checked, bool enabled)
{
    std::string const name = ActionName(menuID, place);
    GSimpleAction* const action = checked
                                      ? g_simple_action_new_stateful(name.c_str(), nullptr, g_variant_new_boolean(TRUE))
                                      : g_simple_action_new(name.c_str(), nullptr);
    g_simple_action_set_enabled(action, enabled);
    g_object_set_data(G_OBJECT(action), kMenuIDKey, GINT_TO_POINTER(menuID));
    g_object_set_data(G_OBJECT(action), kPlaceKey, GINT_TO_POINTER(place));
    g_signal_connect(action, "activate", G_CALLBACK(OnActivate), this);
    g_action_map_add_action(G_ACTION_MAP(mActions), G_ACTION(action));
    // The group keeps the action alive; the returned pointer stays valid only until the action is
    // removed from the group.
    g_object_unref(action);
    return action;
}

unsigned short MenuBarMirrorUnix::AppendItem(int menuID, StringT<> const& text, bool checked)
{
    Menu* const menu = Find(menuID);
    if (!menu)
        return 0;
    // Separators and sub-menu items also occupy places, so the place is always the item's index in
    // items plus 1.
    auto const place = static_cast<unsigned short>(menu->items.size() + 1);
    Item item;
    item.section = menu->section;
    // The index within the menu's current section, which starts again at 0 after a separator;
    // SetItemState reuses it to replace the entry.
    item.position = g_menu_model_get_n_items(G_MENU_MODEL(menu->section));
    item.text = text.CStr();
    item.checked = checked;
    item.action = MakeAction(menuID, place, checked, true);
    g_menu_append(menu->section, item.text.c_str(), Detailed(ActionName(menuID, place)).c_str());
    menu->items.push_back(item);
    return place;
}

void MenuBarMirrorUnix::AppendSeparator(int menuID)
{
    Menu* const menu = Find(menuID);
    if (!menu)
        return;
    // An empty Item keeps the places aligned with the vector's indices.
    menu->items.push_back(Item());
    menu->section = g_menu_new();
    g_menu_append_section(menu->menu, nullptr, G_MENU_MODEL(menu->section));
    g_object_unref(menu->section);
}

int MenuBarMirrorUnix::AppendSubMenu(int menuID, StringT<> const& text)
{
    Menu* const parent = Find(menuID);
    if (!parent)
        return 0;
    // For example, the first sub-menu of the run gets 401, the next 402.
    int const id = ++sSubMenuCounter;
    GMenu* const section = parent->section;
    Item item;
    item.text = text.CStr();
    // This item has no action, so SetItemState returns false for it.
    parent->items.push_back(item);
    Menu& menu = Make(id);
    g_menu_append_submenu(section, text.CStr(), G_MENU_MODEL(menu.menu));
    g_object_unref(menu.menu);
    return id;
}

void MenuBarMirrorUnix::AddWindowMenu(StringT<> const& title, StringT<> const& minimizeText,
                                      std::function<void()> minimize)
{
    mMinimize = std::move(minimize);
    GSimpleAction* const action = g_simple_action_new(kMinimizeAction, nullptr);
    // Unary plus turns the capture-free lambda into a plain function pointer; the swapped
    // connection passes this as the callback's first argument.
    g_signal_connect_swapped(action, "activate", G_CALLBACK(+[](MenuBarMirrorUnix* self) {
                                 if (self->mMinimize)
                                     self->mMinimize();
                             }),
                             this);
    g_action_map_add_action(G_ACTION_MAP(mActions), G_ACTION(action));
    g_object_unref(action);
    GMenu* const window = g_menu_new();
    g_menu_append(window, minimizeText.CStr(), Detailed(kMinimizeAction).c_str());
    g_menu_append_submenu(mBar, title.CStr(), G_MENU_MODEL(window));
    g_object_unref(window);
}

void MenuBarMirrorUnix::Clear()
{
    // The names are a separate array that is freed afterwards, so removing actions does not
    // disturb the walk.
    gchar** const names = g_action_group_list_actions(G_ACTION_GROUP(mActions));
    for (gchar** name = names; name && *name; ++name)
        g_action_map_remove_action(G_ACTION_MAP(mActions), *name);
    g_strfreev(names);
    // This drops the bar's references to the title menus and the Window menu; mMenus holds only
    // borrowed pointers, so clearing it frees nothing more.
    g_menu_remove_all(mBar);
    mMenus.clear();
    mMinimize = nullptr;
}

bool MenuBarMirrorUnix::SetItemState(int menuID, unsigned short place, StringT<> const& text, bool checked,
                                     bool enabled)
{
    Menu* const menu = Find(menuID);
    // Separators and sub-menu items have no action and are refused like unknown places.
    if (!menu || place == 0 || place > menu->items.size() || !menu->items[place - 1].action)
        return false;
    Item& item = menu->items[place - 1];
    std::string const name = ActionName(menuID, place);
    if (checked != item.checked) {
        // A check mark is the state of a stateful action: the action is made again.
        g_action_map_remove_action(G_ACTION_MAP(mActions), name.c_str());
        item.action = MakeAction(menuID, place, checked, enabled);
        item.checked = checked;
        // The enabled state is recorded here because the new action was already made with it, so
        // the next step does nothing.
        item.enabled = enabled;
    }
    if (enabled != item.enabled) {
        g_simple_action_set_enabled(item.action, enabled);
        item.enabled = enabled;
    }
    if (text.CStr() != item.text) {
        item.text = text.CStr();
        // Removing and inserting at the recorded position keeps the entry in order and bound to
        // the same detailed action name.
        g_menu_remove(item.section, item.position);
        g_menu_insert(item.section, item.position, item.text.c_str(), Detailed(name).c_str());
    }
    return true;
}

void MenuBarMirrorUnix::OnActivate(GSimpleAction* action, GVariant*, gpointer self)
{
    auto* const mirror = static_cast<MenuBarMirrorUnix*>(self);
    int const menuID = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(action), kMenuIDKey));
    auto const place = static_cast<unsigned short>(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(action), kPlaceKey)));
    // Without a handler, a choice is dropped.
    if (mirror->mOnCommand)
        mirror->mOnCommand(kCommandID, menuID, place);
}

}  // namespace TQ
