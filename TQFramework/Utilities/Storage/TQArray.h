// The value array over a standard vector, for elements that need real construction, copying
// and destruction. The only array whose element access tests the index: GetAt throws the
// standard library's std::out_of_range.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "TQFramework/Utilities/Storage/IArray.h"

namespace TQ {

template <class T>
class Array : public IArray<T> {
public:
    Array() = default;
    Array(Array const& other) : IArray<T>(other), mElements(other.mElements) {}
    Array& operator=(Array const& other)
    {
        mElements = other.mElements;
        return *this;
    }
    virtual ~Array() = default;

    unsigned long GetCount() const override { return static_cast<unsigned long>(mElements.size()); }

    T const& GetAt(unsigned long index) const override { return mElements.at(index); }
    T& GetAt(unsigned long index) override { return mElements.at(index); }

    T* GetPtr() override { return mElements.empty() ? nullptr : mElements.data(); }
    T const* GetPtr() const override { return IArray<T>::GetPtr(); }

    // New elements are value-initialised: 0 for numbers, null for pointers.
    TQResult SetCount(unsigned long count) override
    {
        mElements.resize(count);
        return static_cast<TQResult>(GetCount());
    }

    TQResult Insert(unsigned long index, unsigned long count) override
    {
        if (index > GetCount())
            return Result::InvalidArgument;
        mElements.insert(mElements.begin() + index, count, T());
        return static_cast<TQResult>(GetCount());
    }

    TQResult Remove(unsigned long index, unsigned long count) override
    {
        unsigned long const size = GetCount();
        if (index >= size || count > size - index)
            return Result::InvalidArgument;
        auto const first = mElements.begin() + index;
        mElements.erase(first, first + count);
        return static_cast<TQResult>(GetCount());
    }

    // Returns the index of the new element.
    TQResult InsertItem(unsigned long index, T const& item) override
    {
        if (index > GetCount())
            return Result::InvalidArgument;
        mElements.insert(mElements.begin() + index, item);
        return static_cast<TQResult>(index);
    }

    // The element moves out to item.
    TQResult RemoveItem(unsigned long index, T& item) override
    {
        item = std::move(GetAt(index));
        return Remove(index, 1);
    }

    // Not stable: elements that compare equal end in no defined order.
    TQResult Sort()
    {
        std::sort(mElements.begin(), mElements.end());
        return 0;
    }
    template <class F>
    TQResult Sort(F less)
    {
        std::sort(mElements.begin(), mElements.end(), less);
        return 0;
    }

private:
    std::vector<T> mElements;
};

}  // namespace TQ
