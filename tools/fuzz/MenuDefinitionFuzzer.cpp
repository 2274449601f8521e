// The menu definition strings on arbitrary bytes: one entry per line, key and text separated by
// the line's first tab, sorted by key as a string table hands them over. The menus are built the
// three ways the framework builds them (whole, as context menus, into a given menu), copied, and
// walked to the deepest item.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "TQFramework/Controls/MenuDescriptor.h"
#include "TQFramework/Controls/MenuItemState.h"

namespace {

using TQ::LMenuDescriptor;
using TQ::StringT;

LMenuDescriptor::DefinitionStrings ReadEntries(std::string_view text)
{
    LMenuDescriptor::DefinitionStrings entries;
    while (!text.empty()) {
        std::size_t const end = std::min(text.find('\n'), text.size());
        std::string const line(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        std::size_t const tab = line.find('\t');
        std::string const key = line.substr(0, tab);
        std::string const value = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        entries.InsertItem(entries.GetCount(),
                           TQ::Pair<StringT<>, StringT<>>(StringT<>(key.c_str()), StringT<>(value.c_str())));
    }
    entries.Sort();
    return entries;
}

void Walk(LMenuDescriptor& menu)
{
    for (unsigned long i = 0; i < menu.GetItemCount(); ++i) {
        TQ::MenuItemState state;
        menu.GetMenuItemState(i, state);
        TQ::RCPtr<TQ::LMenuItemDescriptor> const item = menu.GetItemAt(i);
        item->GetCommand().Narrow();
        item->GetHelpText().Narrow();
        menu.SetMenuItemState(i, state);
        Walk(*item);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    LMenuDescriptor::DefinitionStrings const entries =
        ReadEntries(std::string_view(reinterpret_cast<char const*>(data), size));
    TQ::RCPtr<LMenuDescriptor> const menu = LMenuDescriptor::ParseMenuDefinitionStrings(entries);
    Walk(*menu);
    Walk(*menu->Clone());
    TQ::RCPtrArray<LMenuDescriptor> contextMenus;
    LMenuDescriptor::ParseContextMenuDefinitions(entries, contextMenus);
    for (unsigned long i = 0; i < contextMenus.GetCount(); ++i)
        Walk(*contextMenus[i]);
    // A list of (command, text) pairs filled into a menu that already has items.
    TQ::RCPtr<LMenuDescriptor> refilled = menu;
    LMenuDescriptor::CreateMenuDescriptor(entries, LMenuDescriptor::NamedDefinitionLists(), refilled);
    Walk(*refilled);
    return 0;
}
