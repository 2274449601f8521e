// The container interface for elements kept in one contiguous block, in index order.
//
// A position handle is the address of an element: the begin handle is the first element's
// address, the end handle the address just past the last one, both null for an empty array.
// Element access is address arithmetic and tests no index: callers stay below GetCount().
#pragma once

#include <cstdint>

#include "TQFramework/Utilities/Storage/Iterable.h"

namespace TQ {

template <class T>
class IArray : public IIterable<T> {
public:
    IArray() = default;
    IArray(IArray const& other) : IIterable<T>(other) {}

    T& GetCurrent(void* const& handle) override { return *static_cast<T*>(handle); }
    using IIterable<T>::GetCurrent;

    T const& GetAt(unsigned long index) const override { return GetPtr()[index]; }
    T& GetAt(unsigned long index) override { return GetPtr()[index]; }

    T& operator[](unsigned long index) { return GetAt(index); }
    T const& operator[](unsigned long index) const { return GetAt(index); }

    void* GetIteratorHandleBegin() const override
    {
        return this->IsEmpty() ? nullptr : const_cast<T*>(GetPtr());
    }
    void* GetIteratorHandleEnd() const override
    {
        return this->IsEmpty() ? nullptr : const_cast<T*>(GetPtr() + this->GetCount());
    }

    // Moves by whole elements and clamps to [begin, end]; works on element positions rather
    // than raw addresses, so no intermediate address can wrap around.
    void* OffsetIteratorHandle(void* const& handle, int offset) const override
    {
        auto const begin = reinterpret_cast<std::uintptr_t>(GetIteratorHandleBegin());
        auto const end = reinterpret_cast<std::uintptr_t>(GetIteratorHandleEnd());
        auto const current = reinterpret_cast<std::uintptr_t>(handle);
        if (current < begin)
            return reinterpret_cast<void*>(begin);
        if (current > end)
            return reinterpret_cast<void*>(end);
        std::int64_t const last = static_cast<std::int64_t>((end - begin) / sizeof(T));
        std::int64_t position = static_cast<std::int64_t>((current - begin) / sizeof(T)) + offset;
        if (position < 0)
            position = 0;
        if (position > last)
            position = last;
        return reinterpret_cast<void*>(begin + static_cast<std::uintptr_t>(position) * sizeof(T));
    }

    // Copies by index into the slots that SetCount made; appending an array to itself doubles it.
    TQResult Append(IIterable<T> const& other) override
    {
        unsigned long const oldCount = this->GetCount();
        unsigned long const newCount = oldCount + other.GetCount();
        if (newCount <= oldCount)
            return static_cast<TQResult>(newCount);
        if (this->SetCount(newCount) != static_cast<TQResult>(newCount))
            return Result::Fail;
        T* target = GetPtr() + oldCount;
        IteratorT<T> source = other.GetBegin();
        for (unsigned long i = oldCount; i < newCount; ++i, ++target)
            *target = source.GetCurrentMoveNext();
        return static_cast<TQResult>(newCount);
    }

    // The address of element 0.
    virtual T* GetPtr() = 0;
    virtual T const* GetPtr() const { return const_cast<IArray*>(this)->GetPtr(); }

protected:
    // Whether an array over a raw buffer can hold count elements: the buffer reports its byte
    // size as a non-negative 32-bit result, so larger counts would wrap.
    static bool IsStorableCount(unsigned long count) { return count <= 0x7FFFFFFFul / sizeof(T); }
    // Whether count more elements can be added to oldCount without passing the largest count.
    bool CanGrowBy(unsigned long oldCount, unsigned long count) const
    {
        return count <= this->GetMaxCount() - oldCount;
    }
};

}  // namespace TQ
