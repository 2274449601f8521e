// The menu model: a menu is a counted list of items; an item is itself a menu whose items are
// its sub-menu. Every item points back to the menu that holds it, and that back-reference is
// counted on the holder as a contained reference, so a tree that nobody else holds frees
// itself (the holder drops its items, and with them their back-references, when only those
// keep it alive).
//
// Menus are written as string-table entries and built by ParseMenuDefinitionStrings (see
// MenuDefinitionStrings.cpp for the key grammar). Indices count from 0. Index errors return
// Result::InvalidArgument and change nothing. Single-threaded: the user-interface thread.
#pragma once

#include <map>

#include "TQFramework/ObjectBase/TaggableObject.h"
#include "TQFramework/Utilities/Storage/Pair.h"
#include "TQFramework/Utilities/Storage/RCPtrArray.h"
#include "TQFramework/Utilities/Storage/StringT.h"
#include "TQFramework/Utilities/Storage/TQArray.h"

namespace TQ {

class LMenuItemDescriptor;
class LMenuItemUpdater;
struct MenuItemState;

class LMenuDescriptor : public virtual LTaggableObject {
public:
    // (key, text) entries of a string table; after parsing, (command, text) pairs of one list.
    using DefinitionStrings = Array<Pair<StringT<>, StringT<>>>;
    // The lists of the sub-menus, by name.
    using NamedDefinitionLists = std::map<StringT<>, DefinitionStrings>;
    // The most items that one definition builds. Sub-menu lists may be opened from several
    // places, so a small table could otherwise describe a tree of exponential size.
    static constexpr unsigned long kMaxDefinitionItems = 10000;

    static RCPtr<LMenuDescriptor> Create();

    ~LMenuDescriptor() override;
    // Drops the items and the parent back-reference (Clear). 0.
    TQResult RemoveContainedReferences() override;

    // A deep copy: every item with its whole sub-menu; the copy has no parent.
    RCPtr<LMenuDescriptor> Clone() const;

    unsigned long GetItemCount() const { return mItems.GetCount(); }
    // The shared null pointer when the index is not below the count.
    RCPtr<LMenuItemDescriptor> const& GetItemAt(unsigned long index);
    ConstRCPtr<LMenuItemDescriptor> GetItemAt(unsigned long index) const;
    // True when the menu has at least one item.
    bool IsParent() const { return GetItemCount() > 0; }

    // Inserts before `index` (the count appends) and becomes the item's parent. Returns the
    // index, or the array's failure (nothing changed); a null item is refused.
    TQResult InsertMenuItem(unsigned long index, RCPtr<LMenuItemDescriptor> const& item);
    TQResult InsertMenuItem(unsigned long index, StringT<> const& text, StringT<> const& command, bool enabled,
                            bool checked);
    TQResult AppendMenuItem(StringT<> const& text, StringT<> const& command, bool enabled, bool checked);
    TQResult InsertSeparator(unsigned long index);
    TQResult AppendSeparator();
    // Detaches the item from this menu and removes it.
    TQResult RemoveMenuItem(unsigned long index);
    // Removes every item, last first, then drops this menu's own parent. 0.
    TQResult Clear();

    // Moves the counted back-reference from the old parent to the new one.
    void SetParentMenu(RCPtr<LMenuDescriptor> const& parent);
    RCPtr<LMenuDescriptor> const& GetParentMenu() const { return mParent; }

    // Clears `state`, then copies the item's flags and text into it. 0.
    TQResult GetMenuItemState(unsigned long index, MenuItemState& state) const;
    // 1 (nothing done) when the state equals the item's; else applies it through the item's
    // setters, whose rules on separators and sub-menu items hold. 0.
    TQResult SetMenuItemState(unsigned long index, MenuItemState const& state);
    // Asks the updater for the state of every plain item, last to first; sub-menus are left to
    // their owners, who update them when they open. A null updater: Result::InvalidArgument.
    TQResult UpdateItems(ConstRCPtr<LMenuItemUpdater> const& updater);

    // Builds a menu tree from string-table entries sorted by key; never null. A tree nested too
    // deep is cut as CreateMenuDescriptor cuts it, and the log says so.
    static RCPtr<LMenuDescriptor> ParseMenuDefinitionStrings(DefinitionStrings const& entries);
    // The context menus of a string table's entries (sorted by key), appended to `menus`: the
    // entries "CONTEXT_MENU.<definition>" make one menu when there are any; otherwise each name
    // "CONTEXT_MENU<n>" before a key's first dot makes one menu, in the names' text order, from
    // the entries "<name>.<definition>".
    static constexpr char const kContextMenuPrefix[] = "CONTEXT_MENU";
    static void ParseContextMenuDefinitions(DefinitionStrings const& entries, RCPtrArray<LMenuDescriptor>& menus);
    // Fills `menu` (made when null, cleared otherwise) from one list of (command, text) pairs;
    // a command ending in '.' opens the named list of that name as a sub-menu. Entries past
    // kMaxDefinitionItems items are dropped. Sub-menus nest at most kMaxDocumentNesting deep:
    // the first one deeper ends the build, what was built stays, and the result is Result::Fail;
    // otherwise 0.
    static TQResult CreateMenuDescriptor(DefinitionStrings const& list, NamedDefinitionLists const& namedLists,
                                         RCPtr<LMenuDescriptor>& menu);

protected:
    LMenuDescriptor() = default;
    // Appends a clone of every item of this menu to `target`.
    void CloneItemsInto(LMenuDescriptor& target) const;

private:
    RCPtrArray<LMenuItemDescriptor> mItems;
    RCPtr<LMenuDescriptor> mParent;
};

}  // namespace TQ

#include "TQFramework/Controls/MenuItemDescriptor.h"
