// A small hash map of 2^Bits buckets, each an array of counted key/value pairs.
//
// The caller does not pass the key: it is derived from the value by GetKey, and Hash picks
// the bucket from the key. Each bucket is scanned from its last pair to its first.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "TQFramework/ObjectBase/TypeName.h"
#include "TQFramework/Utilities/Storage/LPair.h"
#include "TQFramework/Utilities/Storage/RCPtrArray.h"

namespace TQ {

template <class V, class K>
class IHashedList {
public:
    virtual unsigned long GetCount() const = 0;
    virtual void Clear() = 0;
    // 0 when a pair with the value's key was replaced, 1 when a pair was added.
    virtual TQResult Set(V const& value) = 0;
    // The stored value, or the default argument itself when the key is absent.
    virtual V const& Get(K const& key, V const& defaultValue) const = 0;
    // 1 when a pair was removed, 0 when the key was absent.
    virtual TQResult Delete(K const& key) = 0;
    virtual ~IHashedList() = default;
};

// The key as an unsigned 32-bit number, shifted right by Shift and masked to its low Bits bits.
template <unsigned int Bits, unsigned int Shift, class K>
unsigned long GetBits(K const& key)
{
    return (static_cast<std::uint32_t>(key) >> Shift) & ((std::uint32_t(1) << Bits) - 1);
}

template <class V, class K, K (*GetKey)(V const&), unsigned int Bits, unsigned long (*Hash)(K const&)>
class HashedList : public IHashedList<V, K> {
public:
    // The text form of a pair: the name of the key type, not the key's value.
    static StringT<> KeyToString(K const&) { return StringT<>(TypeName(typeid(K)).c_str()); }

    using Entry = LPair<K, V, &HashedList::KeyToString>;
    using Bucket = RCPtrArray<Entry>;

    unsigned long GetCount() const override { return mCount; }

    void Clear() override
    {
        for (Bucket& bucket : mBuckets)
            bucket.SetCount(0);
        mCount = 0;
    }

    TQResult Set(V const& value) override
    {
        K const key = GetKey(value);
        Bucket& bucket = GetBucket(key);
        TQResult const index = Find(bucket, key);
        if (index >= 0) {
            bucket[index]->SetSecond(value);
            return 0;
        }
        bucket.AppendItem(Entry::Create(key, value));
        ++mCount;
        return 1;
    }

    V const& Get(K const& key, V const& defaultValue) const override
    {
        Bucket const& bucket = GetBucket(key);
        TQResult const index = Find(bucket, key);
        return index >= 0 ? bucket[index]->GetSecond() : defaultValue;
    }

    TQResult Delete(K const& key) override
    {
        Bucket& bucket = GetBucket(key);
        TQResult const index = Find(bucket, key);
        if (index < 0)
            return 0;
        bucket.Remove(static_cast<unsigned long>(index), 1);
        --mCount;
        return 1;
    }

    Bucket& GetBucket(K const& key) { return mBuckets[Hash(key)]; }
    Bucket const& GetBucket(K const& key) const { return mBuckets[Hash(key)]; }

private:
    static constexpr unsigned long kBucketCount = 1ul << Bits;

    // The index of the last pair with the key, or -1.
    static TQResult Find(Bucket const& bucket, K const& key)
    {
        for (unsigned long i = bucket.GetCount(); i > 0; --i) {
            if (bucket[i - 1]->GetFirst() == key)
                return static_cast<TQResult>(i - 1);
        }
        return -1;
    }

    unsigned long mCount = 0;
    Bucket mBuckets[kBucketCount];
};

}  // namespace TQ
