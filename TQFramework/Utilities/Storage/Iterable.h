// The one container interface of the framework and the iterator that walks it.
//
// A position in a container is an opaque handle that only the container interprets. The
// begin handle designates the first element, the end handle the position after the last
// one; a moved handle is clamped into that range, so an iterator never leaves it. Walks are
// bounded by a count taken before them; iterators are never compared.
//
// A container is always destroyed through its concrete class, so the interface declares no
// destructor.
#pragma once

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Defs/Types/TQResult.h"

namespace TQ {

template <class T>
class IIterable;

template <class T>
class IteratorT {
public:
    IteratorT(IIterable<T>* container, void* handle) : mContainer(container), mHandle(handle) {}

    void MoveNext() const { mHandle = mContainer->OffsetIteratorHandle(mHandle, 1); }
    T& GetCurrent() { return mContainer->GetCurrent(mHandle); }
    // The element the iterator stood on before the call.
    T& GetCurrentMoveNext()
    {
        void* const current = mHandle;
        MoveNext();
        return mContainer->GetCurrent(current);
    }

    IIterable<T>* GetContainer() const { return mContainer; }
    void* GetHandle() const { return mHandle; }

private:
    IIterable<T>* mContainer;
    mutable void* mHandle;
};

template <class T>
class IIterable {
public:
    IIterable() = default;
    IIterable(IIterable const&) {}

    virtual unsigned long GetCount() const = 0;
    virtual unsigned long GetMaxCount() const { return 0x7FFFFFFF; }

    virtual IteratorT<T> GetBegin() { return IteratorT<T>(this, GetIteratorHandleBegin()); }
    virtual IteratorT<T> GetBegin() const { return const_cast<IIterable*>(this)->GetBegin(); }
    virtual IteratorT<T> GetEnd() { return IteratorT<T>(this, GetIteratorHandleEnd()); }
    virtual IteratorT<T> GetEnd() const { return const_cast<IIterable*>(this)->GetEnd(); }

    virtual T& GetCurrent(void* const& handle) = 0;
    virtual T const& GetCurrent(void* const& handle) const { return const_cast<IIterable*>(this)->GetCurrent(handle); }

    // Walks from the first element; an index at or past the count throws.
    virtual T const& GetAt(unsigned long index) const { return WalkTo(GetBegin(), index); }
    virtual T& GetAt(unsigned long index) { return WalkTo(GetBegin(), index); }

    virtual void* OffsetIteratorHandle(void* const& handle, int offset) const = 0;
    virtual void* GetIteratorHandleBegin() const = 0;
    virtual void* GetIteratorHandleEnd() const = 0;

    // Returns the count reached, or a failure code.
    virtual TQResult SetCount(unsigned long count) = 0;
    // Insert count default elements before index; the new count, or a failure code.
    virtual TQResult Insert(unsigned long index, unsigned long count) = 0;
    virtual TQResult Remove(unsigned long index, unsigned long count) = 0;

    virtual TQResult Clear()
    {
        return SetCount(0) == 0 ? 0 : Result::Fail;
    }

    virtual TQResult InsertItem(unsigned long index, T const& item)
    {
        TQResult const result = Insert(index, 1);
        if (Result::Failed(result))
            return result;
        GetAt(index) = item;
        return result;
    }

    virtual TQResult RemoveItem(unsigned long index, T& item)
    {
        if (index >= GetCount())
            return Result::InvalidArgument;
        item = GetAt(index);
        return Remove(index, 1);
    }

    // Both iterators are taken after the resize, so appending a container to itself doubles it.
    virtual TQResult Append(IIterable const& other)
    {
        unsigned long const oldCount = GetCount();
        unsigned long const added = other.GetCount();
        unsigned long const newCount = oldCount + added;
        if (newCount <= oldCount)
            return static_cast<TQResult>(newCount);
        if (SetCount(newCount) != static_cast<TQResult>(newCount))
            return Result::Fail;
        IteratorT<T> source = other.GetBegin();
        IteratorT<T> target = GetBegin();
        for (unsigned long i = 0; i < oldCount; ++i)
            target.MoveNext();
        for (unsigned long i = 0; i < added; ++i) {
            T const& element = source.GetCurrentMoveNext();
            target.GetCurrentMoveNext() = element;
        }
        return static_cast<TQResult>(newCount);
    }

    virtual TQResult AppendItem(T const& item) { return InsertItem(GetCount(), item); }

    virtual TQResult RemoveLast(T& item) { return RemoveItem(GetCount() - 1, item); }

    // Copying a container onto itself leaves it as it is.
    virtual void Copy(IIterable const& other)
    {
        if (&other == this)
            return;
        SetCount(0);
        Append(other);
    }

    virtual TQResult Swap(unsigned long index1, unsigned long index2)
    {
        unsigned long const count = GetCount();
        if (index1 >= count || index2 >= count)
            return Result::InvalidArgument;
        T const kept = GetAt(index1);
        GetAt(index1) = GetAt(index2);
        GetAt(index2) = kept;
        return 0;
    }

    bool IsEmpty() const { return GetCount() == 0; }

    // The index of the first element equal to item, or -1.
    TQResult GetIndexOf(T const& item) const
    {
        unsigned long const count = GetCount();
        IteratorT<T> iterator = GetBegin();
        for (unsigned long i = 0; i < count; ++i) {
            if (item == iterator.GetCurrentMoveNext())
                return static_cast<TQResult>(i);
        }
        return -1;
    }

private:
    T& WalkTo(IteratorT<T> iterator, unsigned long index) const
    {
        for (unsigned long i = 0; i < index; ++i)
            iterator.MoveNext();
        if (iterator.GetHandle() == GetIteratorHandleEnd())
            TQ_THROW_NO_MESSAGE(OutOfRange);
        return iterator.GetCurrent();
    }
};

}  // namespace TQ
