// One slot of a purgeable object cache: the key it belongs to, the cached object, and the
// stamps that decide which slot is reused and which is purged.
#pragma once

#include "TQFramework/ObjectBase/RCPtr.h"

namespace TQ {

template <class T, class K>
class PurgableCacheEntry {
public:
    PurgableCacheEntry() : mEntryID() {}
    virtual bool IsEmpty() const { return !mObject; }
    virtual ~PurgableCacheEntry() = default;

    K const& GetEntryID() const { return mEntryID; }
    // The slot changes hands: what it cached for its old key goes.
    void SetEntryID(K const& id)
    {
        Purge();
        mEntryID = id;
    }

    int GetLastUsed() const { return mLastUsed; }
    void SetLastUsed(int lastUsed) { mLastUsed = lastUsed; }

    unsigned long GetUseCount() const { return mUseCount; }
    // Counts one more lookup while the count is below limit.
    void IncUseCount(unsigned long limit)
    {
        if (mUseCount < limit)
            ++mUseCount;
    }

    void Purge()
    {
        mUseCount = 0;
        mLastUsed = 0;
        mObject.SetNull();
    }

    RCPtr<T>& GetObject() { return mObject; }

private:
    K mEntryID;
    RCPtr<T> mObject;
    int mLastUsed = 0;
    unsigned long mUseCount = 0;
};

}  // namespace TQ
