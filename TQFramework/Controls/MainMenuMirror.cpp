/*
 * Builds and tears down the system menu bar through a process-wide factory, and keeps a list of
 * pairs linking each mirrored descriptor to its system menu id. Build adds each title and walks
 * its items recursively, and every title menu or sub-menu it meets becomes a pair. Lookups in both
 * directions, and UpdateItem, use those pairs. Clear undoes Build and also runs on destruction.
 */
#include "TQFramework/Controls/MainMenuMirror.h"

namespace TQ {

namespace {

// Null until SetFactory is called; Make then returns null, and a mirror holding a null bar does
// nothing.
ISystemMenuBar::Factory gFactory = nullptr;

}  // namespace

void ISystemMenuBar::SetFactory(Factory factory)
{
    gFactory = factory;
}

std::unique_ptr<ISystemMenuBar> ISystemMenuBar::Make(RCPtr<LRootWindow> const& window, Callbacks callbacks)
{
    return gFactory ? gFactory(window, std::move(callbacks)) : nullptr;
}

MainMenuMirror::~MainMenuMirror()
{
    Clear();
}

void MainMenuMirror::Build(std::vector<Title> const& titles)
{
    if (!mBar)
        return;
    // Marks the bar as filled, so that Clear only asks the bar to clear after a Build.
    mBuilt = true;
    for (std::size_t place = 0; place < titles.size(); ++place) {
        int const menuID = mBar->AddTitle(static_cast<int>(place), titles[place].caption);
        // A title without a popup is also paired, with a null descriptor; lookups never match a
        // null descriptor.
        mPairs.emplace_back(titles[place].menu, menuID);
        AddItems(menuID, titles[place].menu);
    }
    mBar->AddWindowMenu();
}

void MainMenuMirror::AddItems(int menuID, ConstRCPtr<LMenuDescriptor> const& menu)
{
    unsigned long const count = !menu ? 0 : menu->GetItemCount();
    for (unsigned long i = 0; i < count; ++i) {
        ConstRCPtr<LMenuItemDescriptor> const item = menu->GetItemAt(i);
        if (!item)
            continue;
        if (item->IsSeparator()) {
            mBar->AppendSeparator(menuID);
        } else if (item->IsParent()) {
            int const subMenuID = mBar->AppendSubMenu(menuID, item->GetText());
            // The parent item is itself the sub-menu's descriptor, so the pair names the same
            // object the popup holds.
            mPairs.emplace_back(ConstRCPtr<LMenuDescriptor>(item), subMenuID);
            AddItems(subMenuID, ConstRCPtr<LMenuDescriptor>(item));
        } else {
            mBar->AppendItem(menuID, item->GetText(), item->IsChecked(), item->IsEnabled());
        }
    }
}

void MainMenuMirror::Clear()
{
    if (mBar && mBuilt)
        mBar->Clear();
    mBuilt = false;
    mPairs.clear();
}

TQResult MainMenuMirror::GetMenuForDescriptor(ConstRCPtr<LMenuDescriptor> const& menu, int& menuID) const
{
    // Searching from the back means the newest pair for a descriptor wins.
    for (auto pair = mPairs.rbegin(); pair != mPairs.rend(); ++pair) {
        if (pair->first.Get() == menu.Get() && !!menu) {
            menuID = pair->second;
            return Result::OK;
        }
    }
    menuID = 0;
    return Result::Fail;
}

TQResult MainMenuMirror::GetDescriptorForMenu(int menuID, ConstRCPtr<LMenuDescriptor>& menu) const
{
    for (auto pair = mPairs.rbegin(); pair != mPairs.rend(); ++pair) {
        if (pair->second == menuID) {
            menu = pair->first;
            return Result::OK;
        }
    }
    menu = ConstRCPtr<LMenuDescriptor>();
    return Result::Fail;
}

void MainMenuMirror::UpdateItem(ConstRCPtr<LMenuDescriptor> const& menu, unsigned long index,
                                MenuItemState const& state)
{
    int menuID = 0;
    if (!mBar || Result::Failed(GetMenuForDescriptor(menu, menuID)))
        return;
    // Descriptor items count from 0 and system items from 1, so index 2 becomes item 3.
    mBar->SetItemState(menuID, static_cast<unsigned short>(index + 1), state.text, state.checked, state.enabled);
}

std::vector<int> MainMenuMirror::GetMenuIDs() const
{
    std::vector<int> ids;
    for (auto const& pair : mPairs)
        ids.push_back(pair.second);
    return ids;
}

}  // namespace TQ
