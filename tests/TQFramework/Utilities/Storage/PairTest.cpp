#include "TQFramework/Utilities/Storage/Pair.h"

#include <gtest/gtest.h>

#include <string>

#include "TQFramework/Utilities/Storage/StringT.h"
#include "TQFramework/Utilities/Storage/TQArray.h"

namespace TQ {
namespace {

TEST(Pair, HoldsBothMembersByValue)
{
    using TextPair = Pair<StringT<>, StringT<>>;
    StringT<> key("key");
    TextPair pair(key, StringT<>("text"));
    key = StringT<>("changed");
    EXPECT_EQ(pair.GetFirst().Narrow(), "key");
    EXPECT_EQ(pair.GetSecond().Narrow(), "text");
    TextPair copy = pair;
    copy.GetSecond() = StringT<>("other");
    EXPECT_EQ(pair.GetSecond().Narrow(), "text");
    TextPair const& constPair = copy;
    EXPECT_EQ(constPair.GetSecond().Narrow(), "other");
}

// The order is the first member's alone; std::string orders bytes as the framework string does.
TEST(Pair, OrdersByTheFirstMemberAlone)
{
    using TextPair = Pair<std::string, std::string>;
    struct Case {
        char const *key1, *text1, *key2, *text2;
        bool less;
    };
    for (Case const& c : {Case{"a", "2", "b", "1", true}, Case{"b", "1", "a", "2", false},
                          Case{"a", "x", "a", "y", false}, Case{"a", "y", "a", "x", false},
                          Case{"B", "", "a", "", true}}) {
        EXPECT_EQ(TextPair(c.key1, c.text1) < TextPair(c.key2, c.text2), c.less) << c.key1 << " < " << c.key2;
    }
}

TEST(Pair, ArrayOfPairsSortsByKey)
{
    using TextPair = Pair<std::string, std::string>;
    Array<TextPair> table;
    table.AppendItem(TextPair("menu", "Menu"));
    table.AppendItem(TextPair("exit", "Exit"));
    table.AppendItem(TextPair("file", "File"));
    EXPECT_EQ(table.Sort(), 0);
    EXPECT_EQ(table[0].GetFirst(), "exit");
    EXPECT_EQ(table[1].GetFirst(), "file");
    EXPECT_EQ(table[2].GetSecond(), "Menu");
}

TEST(Pair, DefaultPairHoldsDefaultMembers)
{
    Pair<StringT<>, unsigned long> pair;
    EXPECT_TRUE(pair.GetFirst().IsEmpty());
    EXPECT_EQ(pair.GetSecond(), 0u);
}

}  // namespace
}  // namespace TQ
