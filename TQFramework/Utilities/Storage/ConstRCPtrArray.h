// The array of counted references, seen as ConstRCPtr<T> items.
//
// Each slot is one counted pointer stored in place in a raw buffer; a non-null slot owns one
// reference on its object. Slots move as raw pointers, which carries their references with
// them, and every opened slot is zeroed (null) before anything reads it, so no reference is
// ever counted twice or released twice. Items leave either released or handed, with the
// array's own reference, to a caller's counted pointer.
#pragma once

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Utilities/Storage/Buffer.h"
#include "TQFramework/Utilities/Storage/IArray.h"

namespace TQ {

template <class T, unsigned int Gn = 1, unsigned int Sn = 0>
class ConstRCPtrArray : public IArray<ConstRCPtr<T>>,
                        protected BufferT<Gn * sizeof(T*), Sn * sizeof(T*), 8, T**, &GetSystemAllocator> {
    static_assert(sizeof(ConstRCPtr<T>) == sizeof(T*) && sizeof(RCPtr<T>) == sizeof(T*),
                  "a slot is exactly one counted pointer");

    using Storage = BufferT<Gn * sizeof(T*), Sn * sizeof(T*), 8, T**, &GetSystemAllocator>;
    using Slot = ConstRCPtr<T>;

public:
    ConstRCPtrArray() : ConstRCPtrArray(0, 0) {}
    // count null items, and room for reserve items as far as the buffer's slack keeps it.
    ConstRCPtrArray(unsigned int count, unsigned int reserve)
        : Storage(count * sizeof(T*), reserve * sizeof(T*), true)
    {
    }
    ConstRCPtrArray(ConstRCPtrArray const&) = delete;
    ConstRCPtrArray& operator=(ConstRCPtrArray const&) = delete;

    // Releases every item, lowest index first, as clearing does. The loop calls nothing
    // virtual, so it runs the same whichever part of a derived array is being destroyed.
    virtual ~ConstRCPtrArray() { ReleaseFrom(0); }

    unsigned long GetCount() const override { return SlotCount(); }

    Slot* GetPtr() override { return Slots<Slot>(); }
    Slot const* GetPtr() const override { return const_cast<ConstRCPtrArray*>(this)->GetPtr(); }

    // Grows with null items, or removes and releases the items past count.
    TQResult SetCount(unsigned long count) override
    {
        unsigned long const oldCount = GetCount();
        if (count < oldCount) {
            ReleaseFrom(count);
            return static_cast<TQResult>(GetCount());
        }
        if (count > oldCount) {
            TQResult const result = SetCountInternal(count);
            if (Result::Failed(result))
                return result;
            ClearSlots(oldCount, count - oldCount);
        }
        return static_cast<TQResult>(count);
    }

    // Opens count null slots before index.
    TQResult Insert(unsigned long index, unsigned long count) override
    {
        unsigned long const oldCount = GetCount();
        if (count == 0)
            return static_cast<TQResult>(oldCount);
        if (index > oldCount)
            return Result::InvalidArgument;
        if (!this->CanGrowBy(oldCount, count))
            return Result::Fail;
        if (index == oldCount)
            return SetCount(oldCount + count);
        TQResult const result = SetCountInternal(oldCount + count);
        if (Result::Failed(result))
            return result;
        T** const first = Slots<T*>() + index;
        std::memmove(first + count, first, (oldCount - index) * sizeof(T*));
        ClearSlots(index, count);
        return static_cast<TQResult>(oldCount + count);
    }

    // Takes the count items out with one move of the later ones, then releases them, lowest
    // index first, with the array already whole. A range past the end removes the items up to
    // the end and then throws, as RemoveItem does.
    TQResult Remove(unsigned long index, unsigned long count) override
    {
        if (count == 0)
            return static_cast<TQResult>(GetCount());
        if (index >= GetCount())
            TQ_THROW_NO_MESSAGE(OutOfRange);
        unsigned long const present = std::min(count, GetCount() - index);
        for (Slot& item : TakeRange(index, present))
            item.SetNull();
        if (present < count)
            TQ_THROW_NO_MESSAGE(OutOfRange);
        return static_cast<TQResult>(GetCount());
    }

    // Returns the index of the new item.
    TQResult InsertItem(unsigned long index, Slot const& item) override { return StoreAt(index, item); }

    // The caller's pointer first drops what it held, then receives the array's reference.
    TQResult RemoveItem(unsigned long index, Slot& item) override
    {
        if (index >= GetCount())
            TQ_THROW_NO_MESSAGE(OutOfRange);
        return TakeAt(index, item);
    }

    // Returns the new count, or a failure on an empty array; item ends null then.
    TQResult RemoveLast(Slot& item) override { return TakeLast(item); }

    // Exchanges the two slots' pointers; no reference count changes.
    TQResult Swap(unsigned long index1, unsigned long index2) override
    {
        unsigned long const count = GetCount();
        if (index1 >= count || index2 >= count)
            return Result::InvalidArgument;
        Slots<Slot>()[index1].SwapReference(Slots<Slot>()[index2]);
        return 0;
    }

protected:
    // Resizes the slot block keeping its contents; new slots are not cleared here.
    TQResult SetCountInternal(unsigned long count)
    {
        if (!this->IsStorableCount(count))
            return Result::Fail;
        return Storage::template Resize<T*>(count);
    }

    // Closes a gap of count slots at index without touching a reference.
    TQResult RemoveInternal(unsigned long index, unsigned long count)
    {
        unsigned long const oldCount = SlotCount();
        if (count == 0)
            return static_cast<TQResult>(oldCount);
        if (index > oldCount || count > oldCount - index)
            return Result::InvalidArgument;
        unsigned long const following = oldCount - index - count;
        if (following > 0) {
            T** const first = Slots<T*>() + index;
            std::memmove(first, first + count, following * sizeof(T*));
        }
        return SetCountInternal(oldCount - count);
    }

    // The slots typed as one of the two counted pointers.
    template <class P>
    P* Slots()
    {
        return reinterpret_cast<P*>(Storage::template GetPtr<T*>());
    }

    // Stores a copy of item in a new slot at index. The copy is taken first: the item may be
    // a slot of this array, which the insertion moves.
    template <class P>
    TQResult StoreAt(unsigned long index, P const& item)
    {
        P held(item);
        TQResult const result = Insert(index, 1);
        if (Result::Failed(result))
            return result;
        Slots<P>()[index] = std::move(held);
        return static_cast<TQResult>(index);
    }

    template <class P>
    TQResult TakeAt(unsigned long index, P& item)
    {
        item.SetNull();
        item.SwapReference(Slots<P>()[index]);
        RemoveInternal(index, 1);
        return static_cast<TQResult>(SlotCount());
    }

    // The items [index, index + count) with the array's references, the gap closed.
    std::vector<Slot> TakeRange(unsigned long index, unsigned long count)
    {
        Slot* const first = Slots<Slot>() + index;
        std::vector<Slot> taken(std::make_move_iterator(first), std::make_move_iterator(first + count));
        RemoveInternal(index, count);
        return taken;
    }

    template <class P>
    TQResult TakeLast(P& item)
    {
        item.SetNull();
        unsigned long const count = GetCount();
        if (count == 0)
            return Result::Fail;
        item.SwapReference(Slots<P>()[count - 1]);
        return SetCount(count - 1);
    }

private:
    unsigned long SlotCount() const { return Storage::template GetSize<T*>(); }

    // Removes and releases the items from index on, lowest first, each one as the next removal
    // begins. A release may take further items out of this array (an item whose teardown
    // removes its siblings), so the count is read again after each one.
    void ReleaseFrom(unsigned long index)
    {
        Slot holding;
        for (;;) {
            holding.SetNull();
            if (SlotCount() <= index)
                return;
            TakeAt(index, holding);
        }
    }

    void ClearSlots(unsigned long index, unsigned long count)
    {
        std::memset(static_cast<void*>(Slots<T*>() + index), 0, count * sizeof(T*));
    }
};

}  // namespace TQ
