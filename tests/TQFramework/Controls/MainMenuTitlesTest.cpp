#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TQFramework/Controls/MainMenuTitles.h"

namespace TQTest {
namespace {

using TQ::StringT;
using Entries = std::vector<std::pair<char const*, char const*>>;

TQ::LStringTable::StringPairs Sorted(Entries const& entries)
{
    TQ::LStringTable::StringPairs strings;
    for (auto const& entry : entries)
        strings.InsertItem(strings.GetCount(), TQ::Pair<StringT<>, StringT<>>(StringT<>(entry.first),
                                                                               StringT<>(entry.second)));
    strings.Sort();
    return strings;
}

// The titles joined with '|', or "<none>" when they do not pair up with the menus.
std::string Titles(Entries const& entries, unsigned long menuCount)
{
    TQ::Array<StringT<>> titles;
    if (!TQ::MainMenuTitles::Collect(Sorted(entries), menuCount, titles))
        return titles.GetCount() == 0 ? "<none>" : "<none, but titles left>";
    std::string joined;
    for (unsigned long i = 0; i < titles.GetCount(); ++i)
        joined += (i > 0 ? "|" : "") + titles.GetAt(i).Narrow();
    return joined;
}

TEST(MainMenuTitlesTest, TitlesPairWithTheMenusByNumber)
{
    struct Case {
        char const* what;
        Entries entries;
        unsigned long menus;
        char const* titles;
    };
    Case const cases[] = {
        {"the shipped table", {{"MENU_LABEL.00", "File"}, {"MENU_LABEL.01", "Options"}}, 2, "File|Options"},
        {"numbers place the titles, not the order", {{"MENU_LABEL.01", "Options"}, {"MENU_LABEL.0", "File"}}, 2,
         "File|Options"},
        {"a gap leaves an empty title", {{"MENU_LABEL.00", "File"}, {"MENU_LABEL.02", "Help"}}, 3, "File||Help"},
        {"so a gap and two menus do not pair", {{"MENU_LABEL.00", "File"}, {"MENU_LABEL.02", "Help"}}, 2, "<none>"},
        {"more titles than menus", {{"MENU_LABEL.00", "File"}, {"MENU_LABEL.01", "Options"}}, 1, "<none>"},
        {"fewer titles than menus", {{"MENU_LABEL.00", "File"}}, 2, "<none>"},
        {"no digits read as 0", {{"MENU_LABEL.x", "File"}}, 1, "File"},
        {"the digits end at the first other character", {{"MENU_LABEL.1a", "Options"}, {"MENU_LABEL.0", "File"}}, 2,
         "File|Options"},
        // Two entries make two titles; both name title 0, and the key sorted later wins.
        {"the later of two equal numbers wins", {{"MENU_LABEL.0", "File"}, {"MENU_LABEL.00", "Data"}}, 2, "Data|"},
        {"no entries and no menus", {}, 0, ""},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Titles(c.entries, c.menus), c.titles) << c.what;
}

TEST(MainMenuTitlesTest, AHugeNumberMeansNoTitlesWithoutMakingThem)
{
    // Numbers past the menus, past the int range and past 64 bits: none pairs up, and none
    // grows a list of titles to its size first.
    for (char const* key : {"MENU_LABEL.2", "MENU_LABEL.2147483648", "MENU_LABEL.99999999999999999999999999"})
        EXPECT_EQ(Titles({{"MENU_LABEL.00", "File"}, {key, "Far"}}, 2), "<none>") << key;
}

}  // namespace
}  // namespace TQTest
