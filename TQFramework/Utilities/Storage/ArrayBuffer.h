// The array of plain values held in a private raw buffer.
//
// Elements are moved as bytes and new slots are zero bytes; no element is ever constructed or
// destroyed, so T must be a plain value. The storage grows in chunks of Gn elements and keeps
// its block on a shrink while at most Sn elements would be spare.
#pragma once

#include <cstring>
#include <type_traits>

#include "TQFramework/Utilities/Storage/Buffer.h"
#include "TQFramework/Utilities/Storage/IArray.h"

namespace TQ {

template <class T, unsigned int Gn, unsigned int Sn, bool Z = true, unsigned int A = 8,
          AllocatorFunction Alloc = &GetSystemAllocator>
class ArrayBuffer : public IArray<T>, private BufferT<Gn * sizeof(T), Sn * sizeof(T), A, T*, Alloc> {
    static_assert(std::is_trivially_copyable_v<T>, "ArrayBuffer moves its elements as bytes");
    static_assert(Z, "new slots are always zero-filled");

    using Storage = BufferT<Gn * sizeof(T), Sn * sizeof(T), A, T*, Alloc>;

public:
    ArrayBuffer() : Storage(0, 0, true) {}
    virtual ~ArrayBuffer() = default;

    unsigned long GetCount() const override { return Storage::template GetSize<T>(); }

    T* GetPtr() override { return Storage::template GetPtr<T>(); }
    T const* GetPtr() const override { return Storage::template GetPtr<T>(); }

    // Resizes keeping the elements that remain; fills nothing. The count reached, or a failure.
    virtual TQResult SetCountInternal(unsigned long count)
    {
        if (!this->IsStorableCount(count))
            return Result::Fail;
        return Storage::template Resize<T>(count);
    }

    TQResult SetCount(unsigned long count) override
    {
        unsigned long const oldCount = GetCount();
        TQResult const result = SetCountInternal(count);
        if (Result::Succeeded(result) && count > oldCount)
            ZeroFill(oldCount, -1);
        return result;
    }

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
        T* const first = GetPtr() + index;
        std::memmove(first + count, first, (oldCount - index) * sizeof(T));
        ZeroFill(index, static_cast<int>(count));
        return static_cast<TQResult>(oldCount + count);
    }

    TQResult Remove(unsigned long index, unsigned long count) override
    {
        unsigned long const oldCount = GetCount();
        if (count == 0)
            return static_cast<TQResult>(oldCount);
        if (index > oldCount || count > oldCount - index)
            return Result::InvalidArgument;
        unsigned long const following = oldCount - index - count;
        if (following > 0) {
            T* const first = GetPtr() + index;
            std::memmove(first, first + count, following * sizeof(T));
        }
        return SetCountInternal(oldCount - count);
    }

    // Returns the new count.
    TQResult InsertItem(unsigned long index, T const& item) override
    {
        T const copy = item;  // the item may live in this array, which Insert may move
        TQResult const result = Insert(index, 1);
        if (Result::Failed(result))
            return result;
        (*this)[index] = copy;
        return result;
    }

    TQResult RemoveItem(unsigned long index, T& item) override
    {
        if (index >= GetCount())
            return Result::InvalidArgument;
        item = (*this)[index];
        return Remove(index, 1);
    }

private:
    // Zeroes count elements from index on; a negative count means up to the end.
    void ZeroFill(unsigned long index, int count)
    {
        unsigned long const offset = index * sizeof(T);
        if constexpr (sizeof(T) == 1) {
            Storage::FillN(0, offset, count);
        } else {
            static_assert(sizeof(T) % 2 == 0, "elements are cleared in 16-bit units");
            Storage::FillW(0, offset, count < 0 ? -1 : static_cast<int>(count * sizeof(T) / 2));
        }
    }
};

}  // namespace TQ
