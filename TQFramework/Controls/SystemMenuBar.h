// The system menu bar that a main menu mirrors its titles and menus into, where the platform has
// one beside the window's own menu bar (the Linux build's GTK menu bar). The platform shell
// makes one for a main menu that turns mirroring on (SetFactory); without a factory nothing is
// mirrored. The Windows build has no mirror.
//
// Menus are named by ids: a title's menu at place k has id 200 + k; a sub-menu takes the next
// number of a counter kept for the whole run. Items are named by their place in their menu,
// from 1. User-interface thread only.
#pragma once

#include <functional>
#include <memory>

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LRootWindow;

class ISystemMenuBar {
public:
    virtual ~ISystemMenuBar() = default;

    // A title's menu at place k of the bar: its id.
    virtual int AddTitle(int place, StringT<> const& title) = 0;
    // A plain item at the end of a menu, showing its check mark and enabled state: its place.
    virtual unsigned short AppendItem(int menuID, StringT<> const& text, bool checked, bool enabled) = 0;
    virtual void AppendSeparator(int menuID) = 0;
    // An item holding a sub-menu: the sub-menu's id.
    virtual int AppendSubMenu(int menuID, StringT<> const& text) = 0;
    // The platform's own menu after the titles.
    virtual void AddWindowMenu() = 0;
    // Everything removed.
    virtual void Clear() = 0;
    // The item's text, check mark and enabled state.
    virtual void SetItemState(int menuID, unsigned short item, StringT<> const& text, bool checked,
                              bool enabled) = 0;

    // What the bar reports to the main menu it mirrors: an item chosen (the menu's id, the
    // item's place), and that the states of a menu should be refreshed (asked before the menu
    // can be seen).
    struct Callbacks {
        std::function<void(int menuID, unsigned short item)> command;
        std::function<void(int menuID)> update;
    };

    // Makes the bar of a root window's platform window; null when it has none.
    using Factory = std::unique_ptr<ISystemMenuBar> (*)(RCPtr<LRootWindow> const& window, Callbacks callbacks);
    static void SetFactory(Factory factory);
    // Null without a factory.
    static std::unique_ptr<ISystemMenuBar> Make(RCPtr<LRootWindow> const& window, Callbacks callbacks);
};

}  // namespace TQ
