/*
 * Checks LStringTable lookups, SetString's return codes, the copy a table makes of its map, and
 * the sorted and prefix listings. MakeTable gives four entries, inserted out of order and one with
 * a lowercase id, so the tests can show that matching and sorting are case-sensitive. Ids turns a
 * listing into narrow strings so a whole order can be compared at once.
 */
#include <gtest/gtest.h>

#include "TQFramework/ControlBase/StringTable.h"

namespace TQ {
namespace {

// "menu_c" is lowercase so that "MENU_" listings and the sort order can show case-sensitivity.
RCPtr<LStringTable> MakeTable()
{
    LStringTable::StringMap strings;
    strings[StringT<>("MENU_B")] = StringT<>("b");
    strings[StringT<>("LABEL")] = StringT<>("Label");
    strings[StringT<>("MENU_A")] = StringT<>("a");
    strings[StringT<>("menu_c")] = StringT<>("c");
    return LStringTable::Create(strings);
}

std::vector<std::string> Ids(LStringTable::StringPairs const& pairs)
{
    std::vector<std::string> ids;
    for (unsigned long i = 0; i < pairs.GetCount(); ++i)
        ids.push_back(pairs[i].GetFirst().Narrow());
    return ids;
}

TEST(LStringTable, GetStringGivesThePresentTextAndLeavesTheOutputOtherwise)
{
    RCPtr<LStringTable> const table = MakeTable();
    StringT<> text("unchanged");
    EXPECT_TRUE(table->GetString("LABEL", text));
    EXPECT_EQ(text, StringT<>("Label"));
    text = StringT<>("unchanged");
    // Lookup is case-sensitive, so "label" misses, and a miss leaves the output's old text in
    // place.
    EXPECT_FALSE(table->GetString("label", text));
    EXPECT_EQ(text, StringT<>("unchanged"));
    EXPECT_TRUE(table->HasString("MENU_A"));
    // HasString needs the whole id, so the prefix "MENU" is not found.
    EXPECT_FALSE(table->HasString("MENU"));
}

TEST(LStringTable, SetStringRefusesAnEmptyIdAndTellsNewFromReplaced)
{
    RCPtr<LStringTable> const table = MakeTable();
    // An empty id is refused with InvalidArgument and stores nothing; a new id returns 0 and a
    // replaced one returns 1.
    EXPECT_EQ(table->SetString("", StringT<>("x")), Result::InvalidArgument);
    EXPECT_FALSE(table->HasString(""));
    EXPECT_EQ(table->SetString("NEW", StringT<>("new")), 0);
    EXPECT_EQ(table->SetString("LABEL", StringT<>("Other")), 1);
    StringT<> text;
    ASSERT_TRUE(table->GetString("LABEL", text));
    EXPECT_EQ(text, StringT<>("Other"));
}

TEST(LStringTable, ATableIsACopyOfTheMapItWasMadeFrom)
{
    LStringTable::StringMap strings;
    strings[StringT<>("ID")] = StringT<>("text");
    RCPtr<LStringTable> const first = LStringTable::Create(strings);
    RCPtr<LStringTable> const second = LStringTable::Create(strings);
    // Each Create copies the map, so changing first leaves both second and the source map at
    // "text".
    first->SetString("ID", StringT<>("changed"));
    StringT<> text;
    ASSERT_TRUE(second->GetString("ID", text));
    EXPECT_EQ(text, StringT<>("text"));
    EXPECT_EQ(strings[StringT<>("ID")], StringT<>("text"));
}

TEST(LStringTable, GetStringsClearsTheOutputAndSortsCaseSensitively)
{
    LStringTable::StringPairs pairs;
    // A stale entry is put in first to show that GetStrings clears the output before filling it.
    pairs.AppendItem(Pair<StringT<>, StringT<>>(StringT<>("stale"), StringT<>("stale")));
    EXPECT_EQ(MakeTable()->GetStrings(pairs), 0);
    // Uppercase letters sort before lowercase ones, 'L' < 'M' < 'm', so "menu_c" comes last.
    EXPECT_EQ(Ids(pairs), (std::vector<std::string>{"LABEL", "MENU_A", "MENU_B", "menu_c"}));
    // Index 1 is MENU_A, and its text "a" shows values stay with their ids through the sort.
    EXPECT_EQ(pairs[1].GetSecond(), StringT<>("a"));
}

TEST(LStringTable, GetStringsThatBeginWithMatchesThePrefixExactly)
{
    LStringTable::StringPairs pairs;
    pairs.AppendItem(Pair<StringT<>, StringT<>>(StringT<>("stale"), StringT<>("stale")));
    // "menu_c" is left out, since the prefix must match in case too.
    EXPECT_EQ(MakeTable()->GetStringsThatBeginWith(StringT<>("MENU_"), pairs), 0);
    EXPECT_EQ(Ids(pairs), (std::vector<std::string>{"MENU_A", "MENU_B"}));
    // A prefix longer than every id matches nothing, yet the earlier two results are still cleared
    // and the call returns 0.
    EXPECT_EQ(MakeTable()->GetStringsThatBeginWith(StringT<>("MENU_ALL"), pairs), 0);
    EXPECT_EQ(pairs.GetCount(), 0u);
}

}  // namespace
}  // namespace TQ
