// Menus written as string-table entries.
//
// Keys, split at every '.':
//   <number>.<command>            item <number> of the top-level list
//   <number>.<name>.              item opening the sub-menu <name> (the key ends with a dot)
//   <name>.<number>.<command>     item <number> of the list <name>
//   <name>.<number>.<name2>.      item of <name> opening the sub-menu <name2>
// A name is a first part that does not begin with a decimal digit. An item is taken only when
// its number is the length of its list so far; entries arrive sorted by key text, so "10"
// comes before "2" and lists number their items with two digits. The command "-" is a
// separator; a text "label|help" carries a help text after its first bar.
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>

#include "TQFramework/Controls/MenuDescriptor.h"
#include "TQFramework/Defs/Debug/Debug.h"
#include "TQFramework/Defs/Types/DocumentNesting.h"

namespace TQ {
namespace {

using DefinitionStrings = LMenuDescriptor::DefinitionStrings;
using NamedDefinitionLists = LMenuDescriptor::NamedDefinitionLists;

// No item can stand at this number; it marks a key whose number is missing or unreadable.
constexpr long kNoItemNumber = -1;

bool IsDecimalDigit(unsigned long unit)
{
    return unit >= '0' && unit <= '9';
}

// The leading decimal digits (none reads as 0). A number past the int range can never be the
// next item of a list, so it reads as no number at all.
long ReadItemNumber(StringT<> const& part)
{
    std::int64_t number = 0;
    for (unsigned long i = 0; i < part.GetLength() && IsDecimalDigit(part.GetCharAt(i)); ++i) {
        number = number * 10 + (part.GetCharAt(i) - '0');
        if (number > std::numeric_limits<int>::max())
            return kNoItemNumber;
    }
    return static_cast<long>(number);
}

StringT<> const& Dot()
{
    static StringT<> const dot(".");
    return dot;
}

struct ParsedKey {
    StringT<> listName;  // empty: the top-level list
    long number = kNoItemNumber;
    StringT<> command;
};

// False for a key that names no item at all (fewer than two parts).
bool ParseKey(StringT<> const& key, ParsedKey& parsed)
{
    StringArrayT parts;
    key.Split(parts, Dot());
    if (parts.GetCount() < 2)
        return false;
    StringT<> const& first = parts.GetAt(0);
    if (!first.IsEmpty()) {
        if (IsDecimalDigit(first.GetCharAt(0))) {
            parsed.number = ReadItemNumber(first);
        } else {
            parsed.listName = first;
            parsed.number = ReadItemNumber(parts.GetAt(1));
        }
    }
    unsigned long const commandPart = parsed.listName.IsEmpty() ? 1 : 2;
    if (commandPart < parts.GetCount())
        parsed.command = parts.GetAt(commandPart);
    if (key.GetCharAt(key.GetLength() - 1) == '.')
        parsed.command += Dot();
    return true;
}

void AppendIfNext(DefinitionStrings& list, long number, StringT<> const& command, StringT<> const& text)
{
    if (number == static_cast<long>(list.GetCount()))
        list.InsertItem(list.GetCount(), Pair<StringT<>, StringT<>>(command, text));
}

// What one definition may still build: the lists on the way down from the top, so that a
// reference back to one of them (a list opening itself, directly or through others) is dropped
// instead of recursing without end, and the count of items it may still make. Their number is
// the depth of the sub-menu being filled: a chain of sub-menus deeper than the documents the
// framework reads stops the whole build, so that building, walking and freeing the tree never
// recurse without bound.
struct BuildLimits {
    std::set<StringT<>> building;
    unsigned long itemsLeft = LMenuDescriptor::kMaxDefinitionItems;
    bool tooDeep = false;

    bool MayBuild() const { return itemsLeft > 0 && !tooDeep; }
    bool MayOpenSubMenu()
    {
        tooDeep = tooDeep || building.size() >= static_cast<std::size_t>(kMaxDocumentNesting);
        return !tooDeep;
    }
};

void FillMenu(DefinitionStrings const& list, NamedDefinitionLists const& namedLists, LMenuDescriptor& menu,
              BuildLimits& limits)
{
    static StringT<> const separatorCommand("-");
    static StringT<> const helpSeparator("|");
    for (unsigned long i = 0; i < list.GetCount() && limits.MayBuild(); ++i) {
        StringT<> const& command = list.GetAt(i).GetFirst();
        StringT<> text = list.GetAt(i).GetSecond();
        StringT<> helpText;
        long const bar = text.IndexOf(helpSeparator);
        if (bar >= 0) {
            helpText = text.GetSubString(bar + 1);
            text = text.Left(bar);
        }
        if (!command.IsEmpty() && command.GetCharAt(command.GetLength() - 1) == '.') {
            StringT<> const name = command.TrimEnd(Dot());
            auto const named = namedLists.find(name);
            if (named == namedLists.end() || limits.building.count(name) != 0)
                continue;
            if (!limits.MayOpenSubMenu())
                return;
            RCPtr<LMenuItemDescriptor> const item = LMenuItemDescriptor::Create(text, StringT<>(), true, false);
            if (!helpText.IsEmpty())
                item->SetHelpText(helpText);
            menu.InsertMenuItem(menu.GetItemCount(), item);
            --limits.itemsLeft;
            limits.building.insert(name);
            FillMenu(named->second, namedLists, *item, limits);
            limits.building.erase(name);
        } else if (command == separatorCommand) {
            menu.AppendSeparator();
            --limits.itemsLeft;
        } else {
            RCPtr<LMenuItemDescriptor> const item = LMenuItemDescriptor::Create(text, command, true, false);
            item->SetHelpText(helpText);
            menu.InsertMenuItem(menu.GetItemCount(), item);
            --limits.itemsLeft;
        }
    }
}

}  // namespace

RCPtr<LMenuDescriptor> LMenuDescriptor::ParseMenuDefinitionStrings(DefinitionStrings const& entries)
{
    DefinitionStrings topLevel;
    NamedDefinitionLists namedLists;
    for (unsigned long i = 0; i < entries.GetCount(); ++i) {
        ParsedKey key;
        if (!ParseKey(entries.GetAt(i).GetFirst(), key))
            continue;
        // A named list exists from its first mention, even when this entry is then dropped.
        DefinitionStrings& list = key.listName.IsEmpty() ? topLevel : namedLists[key.listName];
        AppendIfNext(list, key.number, key.command, entries.GetAt(i).GetSecond());
    }
    RCPtr<LMenuDescriptor> menu;
    if (Result::Failed(CreateMenuDescriptor(topLevel, namedLists, menu)))
        gDebugTracer.Narrow() << "Menu definitions: sub-menus nested more than " << kMaxDocumentNesting
                              << " deep; the menu ends where they begin" << std::endl;
    return menu;
}

TQResult LMenuDescriptor::CreateMenuDescriptor(DefinitionStrings const& list, NamedDefinitionLists const& namedLists,
                                               RCPtr<LMenuDescriptor>& menu)
{
    if (!menu)
        menu = Create();
    else
        menu->Clear();
    BuildLimits limits;
    FillMenu(list, namedLists, *menu, limits);
    return limits.tooDeep ? Result::Fail : Result::OK;
}

namespace {

// The entries whose key begins with the prefix, that prefix cut off.
DefinitionStrings EntriesUnder(DefinitionStrings const& entries, StringT<> const& prefix)
{
    DefinitionStrings taken;
    for (unsigned long i = 0; i < entries.GetCount(); ++i) {
        StringT<> const& key = entries.GetAt(i).GetFirst();
        if (key.GetLength() > prefix.GetLength() && key.Left(static_cast<long>(prefix.GetLength())) == prefix)
            taken.InsertItem(taken.GetCount(), Pair<StringT<>, StringT<>>(
                                                   key.GetSubString(static_cast<long>(prefix.GetLength())),
                                                   entries.GetAt(i).GetSecond()));
    }
    return taken;
}

}  // namespace

void LMenuDescriptor::ParseContextMenuDefinitions(DefinitionStrings const& entries, RCPtrArray<LMenuDescriptor>& menus)
{
    StringT<> const single = StringT<>(kContextMenuPrefix) + Dot();
    DefinitionStrings const singleMenu = EntriesUnder(entries, single);
    if (singleMenu.GetCount() > 0) {
        menus.AppendItem(ParseMenuDefinitionStrings(singleMenu));
        return;
    }
    // The names before the first dot, in text order; a menu takes the entries of its name
    // followed by a dot, so that "CONTEXT_MENU1" does not take those of "CONTEXT_MENU10".
    std::set<StringT<>> names;
    for (unsigned long i = 0; i < entries.GetCount(); ++i) {
        StringT<> const& key = entries.GetAt(i).GetFirst();
        long const dot = key.IndexOf('.');
        if (dot > 0 && key.Left(static_cast<long>(std::strlen(kContextMenuPrefix))) == StringT<>(kContextMenuPrefix))
            names.insert(key.Left(dot));
    }
    for (StringT<> const& name : names)
        menus.AppendItem(ParseMenuDefinitionStrings(EntriesUnder(entries, name + Dot())));
}

}  // namespace TQ
