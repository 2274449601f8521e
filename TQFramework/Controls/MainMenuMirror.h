// The mirror of a main menu in a system menu bar (ISystemMenuBar): every title's menu and every
// sub-menu paired with the id of its system menu. The pairs name the very descriptors that the
// titles' popups hold, so a state changed through a popup and one changed through the system
// bar land in the same descriptor. User-interface thread only.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "TQFramework/Controls/MenuDescriptor.h"
#include "TQFramework/Controls/MenuItemState.h"
#include "TQFramework/Controls/SystemMenuBar.h"

namespace TQ {

class MainMenuMirror {
public:
    // A title: its caption and the menu its popup holds (null for a title without a popup).
    struct Title {
        StringT<> caption;
        ConstRCPtr<LMenuDescriptor> menu;
    };

    // Takes the bar over; a null bar mirrors nothing.
    explicit MainMenuMirror(std::unique_ptr<ISystemMenuBar> bar) : mBar(std::move(bar)) {}
    ~MainMenuMirror();
    MainMenuMirror(MainMenuMirror const&) = delete;
    MainMenuMirror& operator=(MainMenuMirror const&) = delete;

    // Builds the bar: each title at its place with its items (sub-menus recursively), then the
    // platform's own menu. Item states are those the descriptors hold.
    void Build(std::vector<Title> const& titles);
    // Removes the mirrored menus and forgets the pairs.
    void Clear();

    // 0 and the id of the descriptor's system menu; Result::Fail (and 0) when it is not mirrored.
    TQResult GetMenuForDescriptor(ConstRCPtr<LMenuDescriptor> const& menu, int& menuID) const;
    // 0 and the descriptor of a system menu; Result::Fail (and null) when it is not mirrored.
    TQResult GetDescriptorForMenu(int menuID, ConstRCPtr<LMenuDescriptor>& menu) const;
    // Shows an item's new state in its system menu; nothing for a menu that is not mirrored.
    void UpdateItem(ConstRCPtr<LMenuDescriptor> const& menu, unsigned long index, MenuItemState const& state);
    // The ids of the mirrored menus, in the order they were made.
    std::vector<int> GetMenuIDs() const;

private:
    void AddItems(int menuID, ConstRCPtr<LMenuDescriptor> const& menu);

    std::unique_ptr<ISystemMenuBar> mBar;
    std::vector<std::pair<ConstRCPtr<LMenuDescriptor>, int>> mPairs;
    bool mBuilt = false;
};

}  // namespace TQ
