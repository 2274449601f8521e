// The system menu bar of a Linux window that a main menu mirrors itself into: the GTK menu bar
// of MenuBarMirrorUnix, placed above the window's client area (which keeps its size) when its
// first build ends with the Window menu. That menu holds Minimize only, its texts from the
// application's string table ("WINDOW_MENU", "WINDOW_MENU_MINIMIZE"; English without them).
// A choice reaches the main menu as a command (menu id, item place).
//
// GMenu has no hook before a menu opens, so the shell's tick asks every bar to refresh (Refresh
// All): each mirrored menu's states are asked of the main menu, and GTK is touched only for
// states that changed. The bar leaves its window when it goes; a window that went first takes
// its widgets with it. User-interface thread only.
#pragma once

#include <gtk/gtk.h>
#include <memory>
#include <vector>

#include "TQFramework/Application/MenuBarMirrorUnix.h"
#include "TQFramework/Controls/SystemMenuBar.h"

namespace TQ {

class ShellWindowUnix;

class SystemMenuBarUnix final : public ISystemMenuBar {
public:
    // The ids of the Window menu's texts in the application's string table.
    static constexpr char kWindowMenuTextID[] = "WINDOW_MENU";
    static constexpr char kMinimizeTextID[] = "WINDOW_MENU_MINIMIZE";

    // The bar of the root window's platform window; null when it has none. The factory of
    // ISystemMenuBar in the Linux build.
    static std::unique_ptr<ISystemMenuBar> Create(RCPtr<LRootWindow> const& window, Callbacks callbacks);
    // Every live bar asks for the states of its menus.
    static void RefreshAll();

    SystemMenuBarUnix(ShellWindowUnix& window, Callbacks callbacks);
    ~SystemMenuBarUnix() override;

    int AddTitle(int place, StringT<> const& title) override;
    unsigned short AppendItem(int menuID, StringT<> const& text, bool checked, bool enabled) override;
    void AppendSeparator(int menuID) override;
    int AppendSubMenu(int menuID, StringT<> const& text) override;
    void AddWindowMenu() override;
    void Clear() override;
    void SetItemState(int menuID, unsigned short item, StringT<> const& text, bool checked, bool enabled) override;

    MenuBarMirrorUnix const& GetMirror() const { return mMirror; }

private:
    void Refresh();

    ShellWindowUnix& mWindow;
    // Nulled by GTK when the window's toplevel goes: the window is gone with it.
    GtkWidget* mToplevel;
    Callbacks mCallbacks;
    MenuBarMirrorUnix mMirror;
    std::vector<int> mMenuIDs;
    bool mPlaced = false;
};

}  // namespace TQ
