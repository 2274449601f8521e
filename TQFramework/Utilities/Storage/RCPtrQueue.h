// A first-in, first-out queue of counted references in a ring of slots.
//
// Any number of threads may enqueue while one thread dequeues, under the owner's recursive
// mutex, which the queue borrows and never frees. The ring never refuses an object: when it
// is full it grows by one slot. One slot always stays free, so the ring is full at one object
// less than its slot count and empty when the two indexes are equal.
#pragma once

#include <cstdint>

#include "TQFramework/Utilities/Storage/OptionalLock.h"
#include "TQFramework/Utilities/Storage/RCPtrArray.h"

namespace TQ {

// N is the growth step and shrink slack of the slot storage, not the initial slot count.
template <class T, unsigned int N>
class RCPtrQueue {
public:
    // count null slots. A ring of one slot would be full and empty at once, so it gets two.
    RCPtrQueue(Mutex* mutex, unsigned int count)
        : mSlots(count == 1 ? 2 : count, count == 1 ? 2 : count), mMutex(mutex)
    {
    }
    RCPtrQueue(RCPtrQueue const&) = delete;
    RCPtrQueue& operator=(RCPtrQueue const&) = delete;

    TQResult Enqueue(RCPtr<T> const& object)
    {
        OptionalLock lock(mMutex);
        if (mSlots.GetCount() == 0) {
            mSlots.SetCount(2);
            mReadIndex = 0;
            mWriteIndex = 0;
        }
        if (IsFull())
            Grow();
        std::uint32_t const slot = mWriteIndex;
        mWriteIndex = Next(slot);
        mSlots[slot] = object;
        return 0;
    }

    // Only one thread may dequeue: the emptiness test runs before the mutex is taken, and
    // producers meanwhile only add objects.
    RCPtr<T> Dequeue()
    {
        if (GetQueuedObjectsCount() == 0)
            TQ_THROW_NO_MESSAGE(RuntimeError);
        OptionalLock lock(mMutex);
        RCPtr<T> const object = mSlots[mReadIndex];
        mSlots[mReadIndex] = RCPtr<T>::Null;
        mReadIndex = Next(mReadIndex);
        return object;
    }

    // The slot count grows under producers, so it too is read only under the mutex.
    unsigned long GetQueuedObjectsCount() const
    {
        OptionalLock lock(mMutex);
        unsigned long const slots = mSlots.GetCount();
        if (slots == 0)
            return 0;
        std::int32_t distance = static_cast<std::int32_t>(mWriteIndex - mReadIndex);
        if (distance < 0)
            distance += static_cast<std::int32_t>(slots);
        return static_cast<unsigned long>(distance);
    }

    bool IsFull() const
    {
        OptionalLock lock(mMutex);
        unsigned long const queued = GetQueuedObjectsCount();
        unsigned long const slots = mSlots.GetCount();
        return slots != 0 && queued == slots - 1;
    }

    unsigned long GetSlotCount() const
    {
        OptionalLock lock(mMutex);
        return mSlots.GetCount();
    }

private:
    // Inserts a null slot at the read index; the queued objects keep their order.
    void Grow()
    {
        if (mWriteIndex > mReadIndex)
            ++mWriteIndex;
        mSlots.InsertItem(mReadIndex, RCPtr<T>::Null);
        mReadIndex = Next(mReadIndex);
    }

    std::uint32_t Next(std::uint32_t index) const
    {
        return static_cast<std::uint32_t>((index + 1) % mSlots.GetCount());
    }

    RCPtrArray<T, N, N> mSlots;
    std::uint32_t mWriteIndex = 0;
    std::uint32_t mReadIndex = 0;
    Mutex* mMutex;
};

}  // namespace TQ
