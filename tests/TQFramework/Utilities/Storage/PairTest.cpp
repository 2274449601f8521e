/*
 * Tests Pair. It keeps its own copies of both members and compares pairs by the first member
 * alone. That ordering lets Array::Sort order a table of pairs by key, and a default pair holds an
 * empty string and zero.
 */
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
    // Changing the source after construction leaves the pair's copy untouched.
    key = StringT<>("changed");
    EXPECT_EQ(pair.GetFirst().Narrow(), "key");
    EXPECT_EQ(pair.GetSecond().Narrow(), "text");
    TextPair copy = pair;
    // Writing through the copy's accessor leaves the original pair alone.
    copy.GetSecond() = StringT<>("other");
    EXPECT_EQ(pair.GetSecond().Narrow(), "text");
    TextPair const& constPair = copy;
    EXPECT_EQ(constPair.GetSecond().Narrow(), "other");
}

TEST(Pair, OrdersByTheFirstMemberAloneInByteOrder)
{
    using TextPair = Pair<StringT<>, StringT<>>;
    struct Case {
        char const *key1, *text1, *key2, *text2;
        bool less;
    };
    // Equal keys are never less in either direction, whatever the second members. "B" sorts before
    // "a" because uppercase letters come before lowercase in byte order.
    for (Case const& c : {Case{"a", "2", "b", "1", true}, Case{"b", "1", "a", "2", false},
                          Case{"a", "x", "a", "y", false}, Case{"a", "y", "a", "x", false},
                          Case{"B", "", "a", "", true}}) {
        TextPair const first(StringT<>(c.key1), StringT<>(c.text1));
        TextPair const second(StringT<>(c.key2), StringT<>(c.text2));
        EXPECT_EQ(first < second, c.less) << c.key1 << " < " << c.key2;
    }
}

TEST(Pair, ArrayOfPairsSortsByKey)
{
    using TextPair = Pair<StringT<>, StringT<>>;
    Array<TextPair> table;
    for (char const* key : {"menu", "exit", "file"})
        table.AppendItem(TextPair(StringT<>(key), StringT<>(std::string(key).substr(0, 1).c_str())));
    EXPECT_EQ(table.Sort(), 0);
    EXPECT_EQ(table[0].GetFirst().Narrow(), "exit");
    EXPECT_EQ(table[1].GetFirst().Narrow(), "file");
    EXPECT_EQ(table[2].GetSecond().Narrow(), "m");
}

TEST(Pair, DefaultPairHoldsDefaultMembers)
{
    Pair<StringT<>, unsigned long> pair;
    EXPECT_TRUE(pair.GetFirst().IsEmpty());
    EXPECT_EQ(pair.GetSecond(), 0u);
}

}  // namespace
}  // namespace TQ
