/*
 * Tests a hash table of Glyph records keyed by character code, with GlyphCode telling the table
 * how to read the key out of a record. The bucket for a key comes from GetBits, which here takes
 * the key's low 8 bits. Set adds a record or replaces the one with the same key. Get returns the
 * caller's default object when the key is absent, and Delete and Clear remove pairs.
 */
#include "TQFramework/Utilities/Storage/HashedList.h"

#include <gtest/gtest.h>

namespace TQ {
namespace {

// A glyph record keyed by its character code.
struct Glyph {
    wchar_t mCode;
    int mWidth;
};
wchar_t GlyphCode(Glyph const& glyph)
{
    return glyph.mCode;
}
using GlyphTable = HashedList<Glyph, wchar_t, &GlyphCode, 8, &GetBits<8, 0, wchar_t>>;

TEST(GetBits, PicksTheBitsOfTheKey)
{
    // The first argument is the number of bits and the second the shift: 0x1238 shifted right by 4
    // is 0x123, whose low 8 bits are 0x23. -1 gives all ones, 0xFF.
    EXPECT_EQ((GetBits<8, 0, wchar_t>(0x141)), 0x41u);
    EXPECT_EQ((GetBits<8, 4, int>(0x1230)), 0x23u);
    EXPECT_EQ((GetBits<8, 4, int>(0x1238)), 0x23u);
    EXPECT_EQ((GetBits<8, 4, int>(0x1240)), 0x24u);
    EXPECT_EQ((GetBits<8, 4, int>(-1)), 0xFFu);
}

TEST(HashedList, SetReplacesTheValueOfAKey)
{
    GlyphTable table;
    // Returns 1 for a new key and 0 when an existing key's value is replaced.
    EXPECT_EQ(table.Set(Glyph{L'a', 5}), 1);
    EXPECT_EQ(table.Set(Glyph{L'a', 7}), 0);
    EXPECT_EQ(table.GetCount(), 1u);
    Glyph const none{0, -1};
    EXPECT_EQ(table.Get(L'a', none).mWidth, 7);
}

TEST(HashedList, KeysSharingABucketStayApart)
{
    GlyphTable table;
    // 0x41 and 0x141 share their low 8 bits, so they land in one bucket and are still told apart
    // by the full key.
    table.Set(Glyph{0x41, 1});
    table.Set(Glyph{0x141, 2});
    EXPECT_EQ(table.GetBucket(0x41).GetCount(), 2u);
    Glyph const none{0, -1};
    EXPECT_EQ(table.Get(0x41, none).mWidth, 1);
    EXPECT_EQ(table.Get(0x141, none).mWidth, 2);
    EXPECT_EQ(table.Delete(0x41), 1);
    EXPECT_EQ(table.Get(0x41, none).mWidth, -1);
    EXPECT_EQ(table.Get(0x141, none).mWidth, 2);
    EXPECT_EQ(table.GetCount(), 1u);
}

TEST(HashedList, AbsentKeyGivesTheDefaultObjectItself)
{
    GlyphTable table;
    table.Set(Glyph{L'b', 3});
    Glyph const none{0, -1};
    // The very object passed in comes back by reference, not a copy.
    EXPECT_EQ(&table.Get(L'a', none), &none);
    EXPECT_EQ(table.Delete(L'a'), 0);
    EXPECT_EQ(table.GetCount(), 1u);
}

TEST(HashedList, ClearRemovesEveryPair)
{
    GlyphTable table;
    // 600 keys spread over many buckets, so Clear has to empty more than one.
    for (wchar_t code = 0; code < 600; ++code)
        table.Set(Glyph{code, 1});
    EXPECT_EQ(table.GetCount(), 600u);
    table.Clear();
    EXPECT_EQ(table.GetCount(), 0u);
    Glyph const none{0, -1};
    EXPECT_EQ(table.Get(5, none).mWidth, -1);
}

TEST(HashedList, PairTextIsTheKeyTypeName)
{
    RCPtr<GlyphTable::Entry> const pair = GlyphTable::Entry::Create(L'a', Glyph{L'a', 1});
    // The pair's text is the name of its key type, not its contents.
    EXPECT_EQ(pair->ToString().Narrow(), TypeName(typeid(wchar_t)));
    EXPECT_EQ(pair->GetFirst(), L'a');
    pair->SetSecond(Glyph{L'a', 9});
    EXPECT_EQ(pair->GetSecond().mWidth, 9);
}

}  // namespace
}  // namespace TQ
