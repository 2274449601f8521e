/*
 * Keeps a process-wide list of live bars so the shell's tick can refresh each one, and hands menu
 * building to a MenuBarMirrorUnix while recording the ids of titles and submenus. The bar is
 * attached to its window once, on the first AddWindowMenu, and detached in the destructor. A GTK
 * weak pointer to the window's toplevel tells each step whether that window still exists. Item
 * choices go from the mirror to the command callback, and Refresh asks the update callback about
 * each recorded id.
 */
#include "TQFramework/Application/SystemMenuBarUnix.h"

#include <algorithm>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Application/OSWindowUnix.h"

namespace TQ {

namespace {

std::vector<SystemMenuBarUnix*>& LiveBars()
{
    // A function-local static, so the list exists before the first bar registers, whatever the
    // order of static initialisation.
    static std::vector<SystemMenuBarUnix*> bars;
    return bars;
}

StringT<> TextOr(char const* id, char const* english)
{
    StringT<> const text = LFrameworkApp::GetAppStringTableEntry(id);
    // An empty string table entry counts as missing, so the English text is shown.
    return text.IsEmpty() ? StringT<>(english) : text;
}

}  // namespace

std::unique_ptr<ISystemMenuBar> SystemMenuBarUnix::Create(RCPtr<LRootWindow> const& window, Callbacks callbacks)
{
    // A null root window, or one with no platform window, gives no bar.
    OSWindow* const host = !window ? nullptr : OSWindow::Of(window);
    if (!host)
        return nullptr;
    return std::make_unique<SystemMenuBarUnix>(host->GetShellWindow(), std::move(callbacks));
}

void SystemMenuBarUnix::RefreshAll()
{
    // A refresh may end a bar (its main menu rebuilt): walk a copy, skipping bars gone meanwhile.
    std::vector<SystemMenuBarUnix*> const bars = LiveBars();
    for (SystemMenuBarUnix* bar : bars) {
        if (std::find(LiveBars().begin(), LiveBars().end(), bar) != LiveBars().end())
            bar->Refresh();
    }
}

SystemMenuBarUnix::SystemMenuBarUnix(ShellWindowUnix& window, Callbacks callbacks)
    : mWindow(window),
      mToplevel(window.GetToplevel()),
      mCallbacks(std::move(callbacks)),
      mMirror([this](unsigned long, int menuID, unsigned short item) {
          if (mCallbacks.command)
              mCallbacks.command(menuID, item);
      })
{
    // GTK sets mToplevel to null when the toplevel is destroyed, so later steps can tell that the
    // window is gone.
    g_object_add_weak_pointer(G_OBJECT(mToplevel), reinterpret_cast<gpointer*>(&mToplevel));
    LiveBars().push_back(this);
}

SystemMenuBarUnix::~SystemMenuBarUnix()
{
    // Unregistering comes first, so a RefreshAll that is still walking its copy skips this bar.
    LiveBars().erase(std::remove(LiveBars().begin(), LiveBars().end(), this), LiveBars().end());
    if (mToplevel) {
        // The weak pointer is removed only while the toplevel lives; once GTK has nulled it, there
        // is nothing to remove and no window to detach from.
        g_object_remove_weak_pointer(G_OBJECT(mToplevel), reinterpret_cast<gpointer*>(&mToplevel));
        if (mPlaced)
            mWindow.SetMenuBar(nullptr);
    }
}

int SystemMenuBarUnix::AddTitle(int place, StringT<> const& title)
{
    int const id = mMirror.AddTitle(place, title);
    // Only titles and submenus are recorded, because Refresh asks for states menu by menu.
    mMenuIDs.push_back(id);
    return id;
}

unsigned short SystemMenuBarUnix::AppendItem(int menuID, StringT<> const& text, bool checked, bool enabled)
{
    unsigned short const place = mMirror.AppendItem(menuID, text, checked);
    // The mirror appends items enabled, so a disabled item is set afterwards by a state update.
    if (!enabled)
        mMirror.SetItemState(menuID, place, text, checked, enabled);
    return place;
}

void SystemMenuBarUnix::AppendSeparator(int menuID)
{
    mMirror.AppendSeparator(menuID);
}

int SystemMenuBarUnix::AppendSubMenu(int menuID, StringT<> const& text)
{
    int const id = mMirror.AppendSubMenu(menuID, text);
    mMenuIDs.push_back(id);
    return id;
}

void SystemMenuBarUnix::AddWindowMenu()
{
    mMirror.AddWindowMenu(TextOr(kWindowMenuTextID, "Window"), TextOr(kMinimizeTextID, "Minimize"), [this] {
        if (mToplevel)
            gtk_window_iconify(GTK_WINDOW(mToplevel));
    });
    // Placed once it holds its titles, so that the client area keeps its size beside the bar's
    // full height.
    if (!mPlaced && mToplevel) {
        mWindow.SetMenuBar(mMirror.CreateMenuBar());
        mPlaced = true;
    }
}

void SystemMenuBarUnix::Clear()
{
    mMirror.Clear();
    // Once the ids are emptied, Refresh asks nothing until the menus are built again.
    mMenuIDs.clear();
}

void SystemMenuBarUnix::SetItemState(int menuID, unsigned short item, StringT<> const& text, bool checked,
                                     bool enabled)
{
    mMirror.SetItemState(menuID, item, text, checked, enabled);
}

void SystemMenuBarUnix::Refresh()
{
    if (!mCallbacks.update)
        return;
    // The ids are copied because an update may rebuild the menu, and a rebuild clears mMenuIDs
    // while the loop is running.
    std::vector<int> const ids = mMenuIDs;
    for (int id : ids)
        mCallbacks.update(id);
}

}  // namespace TQ
