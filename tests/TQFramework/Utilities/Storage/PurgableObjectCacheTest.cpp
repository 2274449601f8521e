/*
 * Tests for a fixed-capacity cache of reference-counted objects keyed by int. A lookup hands back
 * a reference to a slot, and the caller fills that slot on a miss. The tests check which slot a
 * new key takes: the least recently used one, an emptied one before an older filled one, and the
 * lowest one when ages and counts tie. They also cover purging by key, by age and by an access
 * mark, and the per-entry counters. The Lookup helper does the fill-on-miss, and tests tell slots
 * apart by the address of the returned pointer.
 */
#include "TQFramework/Utilities/Storage/PurgableObjectCache.h"

#include <gtest/gtest.h>

#include <string>

#include "CountedItem.h"

namespace TQ {
namespace {

using Testing::CountedItem;

// Passed to the cache template as a function pointer; with int keys it returns the key unchanged.
int KeyOf(int const& key)
{
    return key;
}
using Cache = PurgableObjectCache<CountedItem, int, int, &KeyOf, 8, &GetBits<8, 4, int>>;

// The slot a lookup landed in (slots are told apart by the address of their object pointer)
// and whether it held an object.
struct Use {
    RCPtr<CountedItem>* mSlot;
    bool mHit;
};

// Looks a key up as the renderers do: a miss is filled with a new object.
Use Lookup(Cache& cache, int key)
{
    // false leaves any cached object in place; passing true empties the slot, as
    // LookupWithPurgeDropsTheCachedObject shows.
    RCPtr<CountedItem>& slot = cache.LookupPurgableObject(key, false);
    bool const hit = !!slot;
    if (!hit)
        slot = RCPtr<CountedItem>(new CountedItem(std::to_string(key)));
    // The slot's address stays usable for as long as the cache lives, and the tests compare these
    // addresses.
    return {&slot, hit};
}

TEST(PurgableObjectCache, FullCacheReusesTheLeastRecentlyUsedSlot)
{
    // Trace: A takes one slot and B the other, then A is touched again, so B is the least recently
    // used and C must land in B's slot.
    Cache cache(2);
    Use const a = Lookup(cache, 0xA0);
    Use const b = Lookup(cache, 0xB0);
    EXPECT_NE(a.mSlot, b.mSlot);
    Use const aAgain = Lookup(cache, 0xA0);
    EXPECT_TRUE(aAgain.mHit);
    EXPECT_EQ(aAgain.mSlot, a.mSlot);
    Use const c = Lookup(cache, 0xC0);
    EXPECT_FALSE(c.mHit);
    EXPECT_EQ(c.mSlot, b.mSlot);
    EXPECT_EQ((*c.mSlot)->GetName(), std::to_string(0xC0));
    EXPECT_FALSE(Lookup(cache, 0xB0).mHit);  // B lost its slot
}

TEST(PurgableObjectCache, EqualAgesAndCountsEvictTheLowestSlot)
{
    Cache cache(2);
    Use const a = Lookup(cache, 1);
    Use const b = Lookup(cache, 2);
    // A purge zeroes both stamps and counts; refilled through the references the caller kept,
    // both slots are equally old and equally used.
    EXPECT_EQ(cache.PurgeObjectsNotAccessedSince(1000), 2);
    *a.mSlot = RCPtr<CountedItem>(new CountedItem("1"));
    *b.mSlot = RCPtr<CountedItem>(new CountedItem("2"));
    // After the purge both slots tie, so key 3 goes to the lower slot, the one A held.
    EXPECT_EQ(Lookup(cache, 3).mSlot, a.mSlot);
    // Key 3 has just used A's old slot, so B's slot is now the least recently used.
    EXPECT_EQ(Lookup(cache, 4).mSlot, b.mSlot);  // now the older one
    EXPECT_TRUE(Lookup(cache, 3).mHit);
}

TEST(PurgableObjectCache, EmptySlotIsTakenBeforeAnOlderFilledOne)
{
    Cache cache(3);
    Lookup(cache, 1);
    Use const b = Lookup(cache, 2);
    Lookup(cache, 3);
    // 0 means the key was found; an absent key gives 1, as PurgedKeyKeepsItsSlot shows.
    EXPECT_EQ(cache.PurgeObject(2), 0);
    Use const d = Lookup(cache, 4);
    // Key 1's slot is older, but the emptied slot of key 2 is still preferred.
    EXPECT_EQ(d.mSlot, b.mSlot);
}

TEST(PurgableObjectCache, PurgedKeyKeepsItsSlot)
{
    Cache cache(4);
    Use const a = Lookup(cache, 7);
    EXPECT_EQ(cache.PurgeObject(7), 0);
    EXPECT_EQ(cache.PurgeObject(8), 1);
    // The purged key still maps to its old slot, which now holds null.
    RCPtr<CountedItem>& slot = cache.LookupPurgableObject(7, false);
    EXPECT_EQ(&slot, a.mSlot);
    EXPECT_TRUE(!slot);
}

TEST(PurgableObjectCache, LookupWithPurgeDropsTheCachedObject)
{
    Cache cache(4);
    Lookup(cache, 7);
    EXPECT_TRUE(!cache.LookupPurgableObject(7, true));
}

TEST(PurgableObjectCache, MarkAndResetPurgesOnlySlotsUnusedSinceTheMark)
{
    Cache cache(4);
    Use const old = Lookup(cache, 1);
    Use const used = Lookup(cache, 2);
    cache.SetAccessCountMark();
    Lookup(cache, 2);
    // Only key 2 was looked up after the mark, so only key 1's object is dropped. The returned
    // value is 3 here, after three lookups.
    int const mark = cache.PurgeObjectsNotAccessedSinceMarkAndReset();
    EXPECT_TRUE(!*old.mSlot);
    EXPECT_FALSE(!*used.mSlot);
    EXPECT_EQ(mark, 3);
}

TEST(PurgableObjectCache, ManyKeysInASmallCache)
{
    // A hundred keys spaced 16 apart pass through 16 slots three times. Every lookup, hit or miss,
    // must yield a filled slot once the cache is full.
    Cache cache(16);
    for (int round = 0; round < 3; ++round) {
        for (int key = 0; key < 100; ++key)
            EXPECT_FALSE(!*Lookup(cache, key * 16).mSlot);
    }
}

TEST(PurgableObjectCache, EntryIndexAndCapacity)
{
    Cache cache(2);
    Cache::Entry* const none = nullptr;
    // A null entry pointer maps to -1.
    EXPECT_EQ(cache.GetEntryIndex(none), -1);
    // A capacity of zero is refused with a logic_error.
    EXPECT_THROW(Cache(0), Exception<std::logic_error>);
}

TEST(PurgableCacheEntry, CountsAndPurges)
{
    PurgableCacheEntry<CountedItem, int> entry;
    EXPECT_TRUE(entry.IsEmpty());
    EXPECT_EQ(entry.GetEntryID(), 0);
    // The argument caps the count: three increments with a cap of 2 leave the count at 2.
    entry.IncUseCount(2);
    entry.IncUseCount(2);
    entry.IncUseCount(2);
    EXPECT_EQ(entry.GetUseCount(), 2u);
    entry.GetObject() = RCPtr<CountedItem>(new CountedItem("x"));
    entry.SetLastUsed(5);
    // Setting the entry ID resets the entry: its object, use count and last-used stamp are all
    // cleared.
    entry.SetEntryID(3);
    EXPECT_TRUE(entry.IsEmpty());
    EXPECT_EQ(entry.GetEntryID(), 3);
    EXPECT_EQ(entry.GetUseCount(), 0u);
    EXPECT_EQ(entry.GetLastUsed(), 0);
}

}  // namespace
}  // namespace TQ
