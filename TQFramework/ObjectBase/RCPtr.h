// Intrusive counted pointers: ConstRCPtr<T> with read access, RCPtr<T> with write access.
//
// A non-null pointer owns one reference on its target. A pointer that would become a second
// holder of an unshareable object (a string buffer being written) holds a private copy made
// by the object's CreateCopy instead (copy-on-write). A move hands the source's reference over:
// no count changes and the source ends null. The held pointer is the only state, so arrays of
// these pointers may be moved in memory by plain byte copies.
#pragma once

#include <type_traits>
#include <typeinfo>
#include <utility>

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/ObjectBase/ImplicitCast.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/ObjectBase/TypeName.h"
#include "TQFramework/Utilities/Storage/StringFwd.h"

namespace TQ {

template <class T>
class RCPtr;

template <class T>
class ConstRCPtr {
public:
    ConstRCPtr(T const* pointer = nullptr) : mPointer(const_cast<T*>(pointer)) { Init(); }
    ConstRCPtr(ConstRCPtr const& source) : mPointer(source.mPointer) { Init(); }
    ConstRCPtr(ConstRCPtr&& source) noexcept : mPointer(source.mPointer) { source.mPointer = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U const*, T const*>>>
    ConstRCPtr(ConstRCPtr<U> const& source) : mPointer(const_cast<T*>(implicit_cast<T const*>(source.Get())))
    {
        Init();
    }

    ~ConstRCPtr()
    {
        if (mPointer)
            Counted(mPointer)->RemoveReference();
    }

    ConstRCPtr& operator=(ConstRCPtr const& source)
    {
        Assign(source.mPointer);
        return *this;
    }
    ConstRCPtr& operator=(ConstRCPtr&& source)
    {
        Take(source);
        return *this;
    }

    void SetNull()
    {
        if (!mPointer)
            return;
        T* const released = mPointer;
        mPointer = nullptr;  // whatever the release runs already finds this pointer null
        Counted(released)->RemoveReference();
    }

    void SwapReference(ConstRCPtr& other) { std::swap(mPointer, other.mPointer); }

    bool operator!() const { return mPointer == nullptr; }
    T const* operator->() const { return mPointer; }
    T const& operator*() const { return *mPointer; }
    bool operator==(ConstRCPtr const& other) const { return mPointer == other.mPointer; }
    bool operator!=(ConstRCPtr const& other) const { return mPointer != other.mPointer; }

    // The raw pointer, for code that must pass the target on without a new reference.
    T const* Get() const { return mPointer; }

    // The target's own text, or an empty string for a null pointer.
    StringT<> ToString() const;

    template <class U>
    static ConstRCPtr Downcast(ConstRCPtr<U> const& source)
    {
        return ConstRCPtr(source.Get() ? dynamic_cast<T const*>(source.Get()) : nullptr);
    }

protected:
    // Stores the new target first and releases the old one last, so a source that lives
    // inside the old target stays valid until it is no longer read.
    void Assign(T* target)
    {
        if (mPointer == target)
            return;
        T* const old = mPointer;
        mPointer = target;
        try {
            Init();
        } catch (...) {
            if (old)
                Counted(old)->RemoveReference();
            throw;
        }
        if (old)
            Counted(old)->RemoveReference();
    }

    // Takes the source's reference over and releases the old target last, as Assign does; a
    // pointer moved onto itself keeps its target.
    void Take(ConstRCPtr& source)
    {
        if (&source == this)
            return;
        T* const old = mPointer;
        mPointer = source.mPointer;
        source.mPointer = nullptr;
        if (old)
            Counted(old)->RemoveReference();
    }

    T* mPointer;

private:
    template <class>
    friend class ConstRCPtr;

    static LRefCountedObject* Counted(T const* pointer)
    {
        return const_cast<LRefCountedObject*>(static_cast<LRefCountedObject const*>(pointer));
    }

    void Init()
    {
        if (!mPointer)
            return;
        Counted(mPointer)->AddReference();
        if (!Counted(mPointer)->IsShareable())
            Unshare();
    }

    // Replaces a shared, unshareable target by a private copy of it. On every failure the
    // pointer ends null and has given back its reference on the target.
    void Unshare();
};

template <class T>
class RCPtr : public ConstRCPtr<T> {
public:
    static RCPtr const Null;

    RCPtr(T* pointer = nullptr) : ConstRCPtr<T>(pointer) {}
    RCPtr(RCPtr const& source) : ConstRCPtr<T>(source) {}
    RCPtr(RCPtr&& source) noexcept : ConstRCPtr<T>(std::move(source)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RCPtr(RCPtr<U> const& source) : ConstRCPtr<T>(implicit_cast<T*>(source.Get()))
    {
    }

    RCPtr& operator=(RCPtr const& source)
    {
        this->Assign(source.Get());
        return *this;
    }
    RCPtr& operator=(RCPtr&& source)
    {
        this->Take(source);
        return *this;
    }

    // Takes the source's target when it is a T, else becomes null.
    template <class U>
    RCPtr& operator=(RCPtr<U> const& source)
    {
        RCPtr const converted = Downcast(source);
        return *this = converted;
    }

    T* operator->() const { return this->mPointer; }
    T& operator*() const { return *this->mPointer; }
    T* Get() const { return this->mPointer; }

    RCPtr& SwapReference(RCPtr& other)
    {
        ConstRCPtr<T>::SwapReference(other);
        return *this;
    }

    template <class U>
    static RCPtr Downcast(RCPtr<U> const& source)
    {
        return RCPtr(source.Get() ? dynamic_cast<T*>(source.Get()) : nullptr);
    }
};

template <class T>
RCPtr<T> const RCPtr<T>::Null;

// Defined after RCPtr, whose copy it makes.
template <class T>
void ConstRCPtr<T>::Unshare()
{
    if (!mPointer || !Counted(mPointer)->IsShared())
        return;
    RCPtr<LRefCountedObject> created;
    try {
        created = Counted(mPointer)->CreateCopy();
    } catch (...) {
        SetNull();
        throw;
    }
    ConstRCPtr copy = Downcast(ConstRCPtr<LRefCountedObject>(created));
    *this = copy;
    if (!mPointer)
        TQ_THROW(LogicError, TypeName(typeid(T)));
}

}  // namespace TQ
