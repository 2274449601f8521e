// The menu bar of a window: its children are menu-bar titles (LComboMenu), each with its popup.
//
// Fixed titles are the skin's own "Framework.ComboMenu" children. Dynamic titles are made at
// start-up from the bar's string table, one per "MENU_LABEL.<n>" entry, each a copy of the skin
// child "templateMenu" (or, without one, of a fixed title) holding the menu of the entries
// "CONTEXT_MENU<n>..." (the context-menu rule of the control base); they come after the fixed
// ones, each placed right of the one before. A dynamic title is named and captioned with its
// label. When the labels and the menus do not pair up one to one, no dynamic title is made.
//
// A chosen item reaches the root window's notification queue and is delivered at the next tick
// to the clients registered on the root window, with an LMenuActivationParam; the focus goes
// back to the control that had it before the bar took it. Before a menu opens its items' states
// are asked of the owner's updater (AttachMenuItemUpdater) through UpdateMenuItemState.
//
// Outside the Windows build the bar can also be mirrored into the system menu bar of its window
// (ISystemMenuBar): every title's menu with its items, a choice there sent like one made in the
// popup, and item states that change shown there too. Replacing a title's menu or a new skin
// rebuilds the mirror.
//
// User-interface thread only.
#pragma once

#include <memory>

#include "TQFramework/Controls/ComboMenu.h"
#include "TQFramework/Controls/MenuItemState.h"
#include "TQFramework/Controls/PopupMenu.h"

namespace TQ {

class MainMenuMirror;

class LMainMenu : public LControl, public IMenuBar {
public:
    static constexpr char const TEMPLATE_MENU_NAME[] = "templateMenu";

    LMainMenu(RCPtr<LControl> const& parent, StringT<> const& name);

    // The remembered control when it is an edit target, else the parent's edit target; null
    // without a parent.
    RCPtr<LControl> GetEditTarget() override;
    // Every title's popup sends to the root window's queue (a popup keeps a receiver it has), a
    // mirror that is on is built again in the new window's system menu bar; then the base's.
    void ProcessRootWindowAquired() override;
    // The attached updater's answer (1 without one); a state that changed is shown in the mirror.
    TQResult UpdateMenuItemState(ConstRCPtr<LMenuDescriptor> const& menu, unsigned long index,
                                 StringT<> const& command, MenuItemState& state) const override;
    // A new skin: the dynamic titles are made again from the new template with their menus and
    // captions; mirroring is off meanwhile. The base's result.
    TQResult SetSkin(ConstRCPtr<LControlDescriptor> const& descriptor) override;
    ~LMainMenu() override;
    // The base's result: the template, the fixed titles and the dynamic titles (see above); the
    // bar itself never takes the focus, its titles do.
    TQResult Initialize() override;
    // A child re-skinned stays (the first title seen gives a template when none is known); a
    // child the new skin lacks leaves; the new skin's "templateMenu" becomes the template and is
    // not created. 0 for the last two, else the base's result.
    TQResult SetChildSkin(RCPtr<LControl> child, ConstRCPtr<LControlDescriptor> const& descriptor) override;

    // ---- Titles ----

    unsigned long GetMenuCount() const;
    // Title i in child order; null past the end.
    RCPtr<LComboMenu> GetMenuAt(unsigned long index) const;
    unsigned long GetFixedMenuCount() const { return mFixedMenuCount; }
    unsigned long GetDynamicMenuCount() const { return GetMenuCount() - mFixedMenuCount; }
    // The last title of that name; -1 when none.
    long GetMenuIndex(StringT<> const& name) const;
    // The title's place among the dynamic titles; -1 for none or a fixed title.
    long GetDynamicMenuPosition(StringT<> const& name) const;
    // Empty past the end.
    StringT<> GetDynamicMenuName(unsigned long position) const;
    // A dynamic title of that name at the end, made from the template. Result::InvalidArgument
    // for a name in use, Result::Fail without a template or when the factory made nothing. 0.
    TQResult AppendComboMenu(StringT<> const& name);
    // A dynamic title before the one now at that place (at the end for the count): names,
    // captions and menus of the titles from there on move one place right. Result::InvalidArgument
    // past the count.
    TQResult InsertDynamicMenu(unsigned long position, StringT<> const& name, StringT<> const& label,
                               ConstRCPtr<LMenuDescriptor> const& menu);
    // The same before the named dynamic title (at the end for an empty name): the new title's
    // dynamic position; Result::InvalidArgument for a name that is no dynamic title, or
    // AppendComboMenu's failure, with nothing changed.
    TQResult InsertDynamicMenu(StringT<> const& beforeName, StringT<> const& name, StringT<> const& label,
                               ConstRCPtr<LMenuDescriptor> const& menu);

    // ---- Owner, focus ----

    // Stores the owner's updater; true when it was the attached one already.
    bool AttachMenuItemUpdater(ConstRCPtr<LMenuItemUpdater> const& updater);
    // The control that had the focus when the bar took it.
    RCPtr<LControl> GetPreviouslyFocusedControl() const override { return mPreviouslyFocusedControl; }

#if !defined(_WIN32)
    // ---- The system menu bar's mirror ----

    // 1 when the state does not change; else the mirror is built from the titles (on) or
    // removed (off). 0.
    TQResult SetSyncToMacMenuBar(bool on);
    bool GetSyncToMacMenuBar() const { return mSyncToMenuBar; }
    // 0 and the system menu mirroring a descriptor, or the descriptor a system menu mirrors;
    // Result::Fail (0, null) when none.
    TQResult GetMacMenuForDescriptor(ConstRCPtr<LMenuDescriptor> const& menu, int& menuID) const;
    TQResult GetDescriptorForMacMenu(int menuID, ConstRCPtr<LMenuDescriptor>& menu) const;
    // A choice in the system menu bar (item from 1): the item's command with an
    // LMenuActivationParam to the root window's queue; the focus stays. Nothing without a root
    // window, for a menu that is not mirrored or an item past its items.
    void HandleMacMenuCommand(int menuID, unsigned short item);
    // Asks the states of a mirrored menu's plain items (through UpdateMenuItemState).
    void HandleMacMenuUpdate(int menuID);
#endif

protected:
    // Taking the focus remembers the control the window had focused before.
    void ProcessConditionChange(RCPtr<LConditionsParam> const& conditions) override;

private:
    // What a dynamic title carries across a re-skin.
    struct DynamicTitle {
        ConstRCPtr<LMenuDescriptor> menu;
        StringT<> caption;
        StringT<> name;
    };

    void CollectDynamicTitles();
    RCPtr<LLayoutDescriptor> NewTitleLayout() const;
    // The bar's own updater: the titles' popups reach UpdateMenuItemState through it.
    ConstRCPtr<LMenuItemUpdater> OwnUpdater();
    // Turns mirroring off and on again when it is on.
    void RebuildMirror();

    RCPtr<LControl> mPreviouslyFocusedControl;
    ConstRCPtr<LControlDescriptor> mTemplate;
    ConstRCPtr<LMenuItemUpdater> mAttachedUpdater;
    unsigned long mFixedMenuCount = 0;
    bool mHasTemplateChild = false;
#if !defined(_WIN32)
    bool mSyncToMenuBar = false;
    std::unique_ptr<MainMenuMirror> mMirror;
#endif
};

}  // namespace TQ
