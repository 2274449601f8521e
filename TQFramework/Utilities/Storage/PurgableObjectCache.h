// A fixed number of expensive derived objects (display lists, textures, glyph atlases), each
// in the slot of a key taken from its source object.
//
// A lookup returns the key's slot; the caller finds the cached object there or creates one
// and stores it. Each lookup stamps the slot with a running access count. When every slot is
// taken, a new key reuses the slot unused for the longest time. A periodic purge empties the
// slots not used since the previous purge; a purged key keeps its slot.
#pragma once

#include <vector>

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Utilities/Storage/HashedList.h"
#include "TQFramework/Utilities/Storage/PurgableCacheEntry.h"

namespace TQ {

template <class T, class KeyObj, class K, K (*GetKey)(KeyObj const&), unsigned int Bits,
          unsigned long (*Hash)(K const&)>
class PurgableObjectCache {
public:
    using Entry = PurgableCacheEntry<T, K>;

    // The key function of the key list.
    static K GetEntryID(Entry* const& entry) { return entry->GetEntryID(); }

    explicit PurgableObjectCache(int capacity) : mCapacity(capacity)
    {
        if (capacity < 1)
            TQ_THROW(LogicError, "A cache needs at least one slot");
        mEntries.resize(static_cast<unsigned long>(capacity));
    }
    PurgableObjectCache(PurgableObjectCache const&) = delete;
    PurgableObjectCache& operator=(PurgableObjectCache const&) = delete;
    virtual ~PurgableObjectCache() = default;

    // The key's slot; a null object there means the caller creates it. With purge true an
    // object cached for the key is dropped first (its source changed since).
    RCPtr<T>& LookupPurgableObject(KeyObj const& keyObject, bool purge)
    {
        K const key = GetKey(keyObject);
        Entry* entry = FindEntry(key);
        if (entry && purge)
            entry->Purge();
        if (!entry)
            entry = &TakeSlot(key);
        entry->IncUseCount(0xFFFFFFFF);
        ++mAccessCount;
        entry->SetLastUsed(static_cast<int>(mAccessCount));
        return entry->GetObject();
    }

    // 0 when the key has a slot, whose object is dropped; 1 when it has none.
    TQResult PurgeObject(KeyObj const& keyObject)
    {
        Entry* const entry = FindEntry(GetKey(keyObject));
        if (!entry)
            return 1;
        entry->Purge();
        return 0;
    }

    // Purges every slot stamped before mark; the comparison survives a wrap of the counter.
    int PurgeObjectsNotAccessedSince(int mark)
    {
        int purged = 0;
        for (Entry& entry : mEntries) {
            if (static_cast<int>(static_cast<unsigned>(entry.GetLastUsed()) - static_cast<unsigned>(mark)) < 0) {
                entry.Purge();
                ++purged;
            }
        }
        return purged;
    }

    int SetAccessCountMark()
    {
        mAccessMark = mAccessCount;
        return static_cast<int>(mAccessMark);
    }

    int PurgeObjectsNotAccessedSinceMarkAndReset()
    {
        PurgeObjectsNotAccessedSince(static_cast<int>(mAccessMark));
        return SetAccessCountMark();
    }

    // The slot's index, or -1 for null.
    TQResult GetEntryIndex(Entry* const& entry) const
    {
        return entry ? static_cast<TQResult>(entry - mEntries.data()) : -1;
    }

private:
    Entry* FindEntry(K const& key) const
    {
        Entry* const none = nullptr;
        return mKeyList.Get(key, none);
    }

    // Hands a slot to a new key: the next unused one while there are any, else the first
    // empty one, else the least recently used.
    Entry& TakeSlot(K const& key)
    {
        Entry* entry = nullptr;
        if (mKeyList.GetCount() < static_cast<unsigned long>(mCapacity)) {
            entry = &mEntries[mKeyList.GetCount()];
        } else {
            entry = &mEntries[EvictionIndex()];
            mKeyList.Delete(entry->GetEntryID());
        }
        entry->SetEntryID(key);
        mKeyList.Set(entry);
        return *entry;
    }

    // Among filled slots: the largest age, then the smaller use count, then the lowest index.
    unsigned long EvictionIndex() const
    {
        unsigned long best = 0;
        unsigned bestAge = 0;
        unsigned long bestUseCount = 0xFFFFFFFF;
        for (unsigned long i = 0; i < mEntries.size(); ++i) {
            Entry const& entry = mEntries[i];
            if (entry.IsEmpty())
                return i;
            unsigned const age = mAccessCount - static_cast<unsigned>(entry.GetLastUsed());
            if (age > bestAge || (age == bestAge && entry.GetUseCount() < bestUseCount)) {
                best = i;
                bestAge = age;
                bestUseCount = entry.GetUseCount();
            }
        }
        return best;
    }

    int mCapacity;
    unsigned mAccessCount = 0;
    unsigned mAccessMark = 0;
    std::vector<Entry> mEntries;
    HashedList<Entry*, K, &PurgableObjectCache::GetEntryID, Bits, Hash> mKeyList;
};

}  // namespace TQ
