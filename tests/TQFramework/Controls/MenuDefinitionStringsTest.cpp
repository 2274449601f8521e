/*
 * Turns key and text pairs into a menu tree through LMenuDescriptor::ParseMenuDefinitionStrings
 * and CreateMenuDescriptor, and compares each result with the expected MenuTreeText rendering.
 * Sorted and Parse send the entries through the same key-text sort that a string table applies.
 * Top-level keys read "number.command", keys of named lists read "NAME.number.command", and a
 * trailing dot makes the item open the named list as a sub-menu. The later tests check the caps:
 * the total item count (kMaxDefinitionItems), the nesting depth (kMaxDocumentNesting), and the
 * reuse of a menu that is passed to CreateMenuDescriptor.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "TQFramework/Controls/MenuDescriptor.h"
#include "TQFramework/Defs/Types/DocumentNesting.h"
#include "tests/TQFramework/Controls/MenuTreeText.h"

namespace TQTest {
namespace {

using TQ::LMenuDescriptor;
using TQ::RCPtr;
using TQ::StringT;
using Entries = std::vector<std::pair<char const*, char const*>>;

// The entries sorted by key text, as a string table hands them over.
LMenuDescriptor::DefinitionStrings Sorted(Entries const& entries)
{
    // Entries are appended in the order given and sorted only at the end, so each case may list
    // its keys in any order.
    LMenuDescriptor::DefinitionStrings strings;
    for (auto const& entry : entries)
        strings.InsertItem(strings.GetCount(), TQ::Pair<StringT<>, StringT<>>(StringT<>(entry.first),
                                                                               StringT<>(entry.second)));
    // The parser sees the keys in text order, not in numeric order. For example, "10.C" comes
    // right after "1.C", and that is why the single-digit case keeps only 0 through 9.
    strings.Sort();
    return strings;
}

// "<null>" marks a failed parse. No case expects it, and even no entries render as "".
std::string Parse(Entries const& entries)
{
    RCPtr<LMenuDescriptor> const menu = LMenuDescriptor::ParseMenuDefinitionStrings(Sorted(entries));
    return !!menu ? MenuTreeText(*menu) : std::string("<null>");
}

// menu is the expected rendering: items joined by ", " as "text=command", then " ?help" when there
// is help text, then " {…}" for a sub-menu.
struct Case {
    char const* what;
    Entries entries;
    char const* menu;
};

TEST(MenuDefinitionStringsTest, BuildsTheMenuTheEntriesDescribe)
{
    // Taken together, the cases show that an entry is kept only when its number equals the count
    // of items already kept in its own list. In "00, 02, 03", 02 and 03 are both compared with 1
    // and dropped. In the ten-digit case, "10" is compared with 2 and dropped, and 2 through 9
    // then match.
    Case const cases[] = {
        {"the shipped File menu",
         {{"00.NID_MENU_FILE_SELECT", "Select Firmware File..."},
          {"01.-", "-"},
          {"02.NID_MENU_FILE_EXIT_REQ", "Exit|Exit Firmware Updater"}},
         "Select Firmware File...=NID_MENU_FILE_SELECT, -, Exit=NID_MENU_FILE_EXIT_REQ ?Exit Firmware Updater"},
        {"the shipped Options menu",
         {{"00.NID_MENU_OPTIONS_ALLOW_DOWNGRADE", "Allow Downgrade"}},
         "Allow Downgrade=NID_MENU_OPTIONS_ALLOW_DOWNGRADE"},
        {"no entries", {}, ""},
        {"the command '-' is a separator whatever the text",
         {{"00.A", "a"}, {"01.-", "not shown"}, {"02.CMD", "-"}},
         "a=A, -, -=CMD"},
        {"help text after the first bar", {{"00.A", "label|help|more"}}, "label=A ?help|more"},
        {"a bar with nothing after it", {{"00.A", "label|"}}, "label=A"},
        {"00 and 02: the gap drops 02 and every later number",
         {{"00.A", "a"}, {"02.B", "b"}, {"03.C", "c"}},
         "a=A"},
        {"two 00s: the key that sorts first", {{"00.B", "second"}, {"00.A", "first"}}, "first=A"},
        {"single digits break after ten: 10 sorts before 2",
         {{"0.C", "0"}, {"1.C", "1"}, {"2.C", "2"}, {"3.C", "3"}, {"4.C", "4"}, {"5.C", "5"},
          {"6.C", "6"}, {"7.C", "7"}, {"8.C", "8"}, {"9.C", "9"}, {"10.C", "10"}},
         "0=C, 1=C, 2=C, 3=C, 4=C, 5=C, 6=C, 7=C, 8=C, 9=C"},
        {"a key without a dot is ignored", {{"LABEL", "Menu"}, {"00.A", "a"}}, "a=A"},
        {"a sub-menu after three items",
         {{"00.A", "a"}, {"01.B", "b"}, {"02.C", "c"}, {"03.RECENT.", "Recent"},
          {"RECENT.00.NID_R0", "r0"}, {"RECENT.01.NID_R1", "r1"}},
         "a=A, b=B, c=C, Recent= {r0=NID_R0, r1=NID_R1}"},
        {"a sub-menu item keeps its help text",
         {{"00.SUB.", "Sub|opens more"}, {"SUB.00.X", "x"}},
         "Sub= ?opens more {x=X}"},
        {"sub-menus nest", {{"00.A.", "a"}, {"A.00.B.", "b"}, {"B.00.X", "x"}}, "a= {b= {x=X}}"},
        {"a named list that nothing opens builds nothing", {{"00.A", "a"}, {"OTHER.00.X", "x"}}, "a=A"},
        {"a sub-menu without a list is dropped", {{"00.NONE.", "none"}, {"01.A", "a"}}, "a=A"},
        {"a named list exists from its first mention, even when that entry is dropped",
         {{"00.SUB.", "Sub"}, {"SUB.01.X", "x"}},
         "Sub="},
        {"a named list numbers its own items",
         {{"00.SUB.", "Sub"}, {"SUB.00.X", "x"}, {"SUB.02.Y", "y"}},
         "Sub= {x=X}"},
        {"a named entry without a command", {{"00.SUB.", "Sub"}, {"SUB.00", "x"}}, "Sub= {x=}"},
        {"an empty first part is dropped", {{".00.X", "x"}}, ""},
        {"a number is its leading digits", {{"00.A", "a"}, {"1st.B", "b"}}, "a=A, b=B"},
        {"a number past the int range is not the next one, however it wraps",
         {{"00.A", "a"}, {"4294967297.B", "b"}, {"99999999999999999999999.C", "c"}},
         "a=A"},
        {"a list that opens itself is not followed", {{"00.A.", "a"}, {"A.00.A.", "again"}, {"A.01.X", "x"}},
         "a= {x=X}"},
        {"a list that opens itself through another is not followed",
         {{"00.A.", "a"}, {"A.00.B.", "b"}, {"B.00.A.", "back"}, {"B.01.X", "x"}},
         "a= {b= {x=X}}"},
        {"one list opened twice is built twice", {{"00.S.", "s1"}, {"01.S.", "s2"}, {"S.00.X", "x"}},
         "s1= {x=X}, s2= {x=X}"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Parse(c.entries), c.menu) << c.what;
}

// The item is made from "00.RECENT." and is a parent only. It stays enabled, has an empty command
// and ignores SetChecked. Both it and its child point back to their parents.
TEST(MenuDefinitionStringsTest, AnItemOpeningASubMenuHasNoCommandAndCannotBeChecked)
{
    RCPtr<LMenuDescriptor> const menu =
        LMenuDescriptor::ParseMenuDefinitionStrings(Sorted({{"00.RECENT.", "Recent"}, {"RECENT.00.X", "x"}}));
    RCPtr<TQ::LMenuItemDescriptor> const item = menu->GetItemAt(0);
    ASSERT_TRUE(!!item);
    EXPECT_TRUE(item->IsEnabled());
    EXPECT_TRUE(item->GetCommand().IsEmpty());
    item->SetChecked(true);
    EXPECT_FALSE(item->IsChecked());
    EXPECT_EQ(menu.Get(), item->GetParentMenu().Get());
    EXPECT_EQ(item.Get(), item->GetItemAt(0)->GetParentMenu().Get());
}

// Each item is passed back in as a menu, so the items of every sub-menu are added at each level.
unsigned long CountItems(LMenuDescriptor const& menu)
{
    unsigned long count = menu.GetItemCount();
    for (unsigned long i = 0; i < menu.GetItemCount(); ++i)
        count += CountItems(*menu.GetItemAt(i));
    return count;
}

// Each of 40 lists opens the next one twice: followed to the end, 2^41 items.
TEST(MenuDefinitionStringsTest, ADefinitionBuildsABoundedNumberOfItems)
{
    // Both top items open L00, and each list L00 to L39 holds two items that open the next list.
    // Followed to the end, the expansion would be exponential, so the test expects the total to
    // stop at exactly kMaxDefinitionItems.
    std::vector<std::string> keys = {"00.L00.", "01.L00."};
    for (int level = 0; level < 40; ++level) {
        // Eight chars hold "L", two digits and the terminator. level + 1 goes up to 40, which
        // still has two digits.
        char name[8];
        std::snprintf(name, sizeof name, "L%02d", level);
        char next[8];
        std::snprintf(next, sizeof next, "L%02d", level + 1);
        keys.push_back(std::string(name) + ".00." + next + ".");
        keys.push_back(std::string(name) + ".01." + next + ".");
    }
    Entries entries;
    for (std::string const& key : keys)
        entries.emplace_back(key.c_str(), "item");
    RCPtr<LMenuDescriptor> const menu = LMenuDescriptor::ParseMenuDefinitionStrings(Sorted(entries));
    EXPECT_EQ(CountItems(*menu), LMenuDescriptor::kMaxDefinitionItems);
}

// A chain of `depth` sub-menus, each the only item of the one above; the deepest holds "CMD".
struct SubMenuChain {
    // The lists are built by hand and skip parsing. Each pair is (command, text) with no number
    // prefix, which is the form CreateMenuDescriptor takes.
    LMenuDescriptor::DefinitionStrings top;
    LMenuDescriptor::NamedDefinitionLists named;

    explicit SubMenuChain(int depth)
    {
        // Every item has the text "m". Only its command varies.
        auto add = [](LMenuDescriptor::DefinitionStrings& list, std::string const& command) {
            list.InsertItem(list.GetCount(),
                            TQ::Pair<StringT<>, StringT<>>(StringT<>(command.c_str()), StringT<>("m")));
        };
        add(top, "M0.");
        // For example, depth 3 gives: top holds "M0.", M0 holds "M1.", M1 holds "M2.", and M2
        // holds "CMD". Depth counts three parent levels and then reads "CMD". named[] creates each
        // list the first time it is indexed.
        for (int level = 0; level + 1 < depth; ++level)
            add(named[StringT<>(("M" + std::to_string(level)).c_str())], "M" + std::to_string(level + 1) + ".");
        add(named[StringT<>(("M" + std::to_string(depth - 1)).c_str())], "CMD");
    }
};

// The sub-menu levels below the menu, and the command of the deepest item.
std::pair<int, std::string> Depth(LMenuDescriptor const& menu)
{
    // The walk follows item 0 while it is a parent. It stops at a plain item, or at null when a
    // sub-menu ends empty, and in that case the command comes back empty.
    int levels = 0;
    TQ::ConstRCPtr<TQ::LMenuItemDescriptor> item = menu.GetItemAt(0);
    for (; !!item && item->IsParent(); item = item->GetItemAt(0))
        ++levels;
    return {levels, !!item ? item->GetCommand().Narrow() : std::string()};
}

// Building, walking and freeing a menu recurse once per level: a chain 10,000 deep needed
// megabytes of stack before it was cut.
TEST(MenuDefinitionStringsTest, SubMenusNestedBeyondTheLimitEndTheBuildWithAFailure)
{
    // Exactly kMaxDocumentNesting levels still build completely. One level more fails, and the
    // tree keeps kMaxDocumentNesting - 1 parent levels with nothing below them.
    struct Case {
        int depth;
        TQ::TQResult result;
        int levels;
        char const* deepestCommand;
    } const cases[] = {
        {3, TQ::Result::OK, 3, "CMD"},
        {TQ::kMaxDocumentNesting, TQ::Result::OK, TQ::kMaxDocumentNesting, "CMD"},
        {TQ::kMaxDocumentNesting + 1, TQ::Result::Fail, TQ::kMaxDocumentNesting - 1, ""},
        {10000, TQ::Result::Fail, TQ::kMaxDocumentNesting - 1, ""},
    };
    for (Case const& c : cases) {
        SubMenuChain const chain(c.depth);
        RCPtr<LMenuDescriptor> menu;
        // menu is set even when the result is Fail, so the truncated tree can still be walked
        // afterwards.
        EXPECT_EQ(LMenuDescriptor::CreateMenuDescriptor(chain.top, chain.named, menu), c.result) << c.depth;
        EXPECT_EQ(Depth(*menu), std::make_pair(c.levels, std::string(c.deepestCommand))) << c.depth;
    }
}

TEST(MenuDefinitionStringsTest, DefinitionStringsNestedBeyondTheLimitStillGiveAMenu)
{
    // The parsing path hits the same depth cut, but it still returns a non-null menu rather than
    // failing.
    Entries entries = {{"00.M0.", "m"}};
    std::vector<std::string> keys;
    for (int level = 0; level < 10000; ++level)
        keys.push_back("M" + std::to_string(level) + ".00.M" + std::to_string(level + 1) + ".");
    for (std::string const& key : keys)
        entries.emplace_back(key.c_str(), "m");
    RCPtr<LMenuDescriptor> const menu = LMenuDescriptor::ParseMenuDefinitionStrings(Sorted(entries));
    ASSERT_TRUE(!!menu);
    EXPECT_EQ(Depth(*menu).first, TQ::kMaxDocumentNesting - 1);
}

TEST(MenuDefinitionStringsTest, CreateMenuDescriptorFillsAGivenMenuAfresh)
{
    // menu starts with an "old" item. Passing this non-null pointer makes CreateMenuDescriptor
    // refill the same object, and the old item is gone afterwards.
    RCPtr<LMenuDescriptor> menu = LMenuDescriptor::Create();
    menu->AppendMenuItem(StringT<>("old"), StringT<>("OLD"), true, false);
    LMenuDescriptor::DefinitionStrings list;
    list.InsertItem(0, TQ::Pair<StringT<>, StringT<>>(StringT<>("NEW"), StringT<>("new")));
    RCPtr<LMenuDescriptor> const same = menu;
    EXPECT_EQ(LMenuDescriptor::CreateMenuDescriptor(list, LMenuDescriptor::NamedDefinitionLists(), menu), 0);
    EXPECT_EQ(same.Get(), menu.Get());
    EXPECT_EQ(MenuTreeText(*menu), "new=NEW");

    // A null pointer makes CreateMenuDescriptor create a menu, which stays empty for empty lists.
    RCPtr<LMenuDescriptor> made;
    LMenuDescriptor::CreateMenuDescriptor(LMenuDescriptor::DefinitionStrings(), LMenuDescriptor::NamedDefinitionLists(),
                                          made);
    ASSERT_TRUE(!!made);
    EXPECT_EQ(made->GetItemCount(), 0u);
}

}  // namespace
}  // namespace TQTest
