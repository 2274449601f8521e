// The array of counted references that also presents its slots as RCPtr<T> items, so that
// callers get non-const objects back. Both views act on the same slots; called directly on
// the array, a name means the RCPtr<T> view.
//
// LRCPtrArray is such an array that is itself a counted, taggable object, so that one array
// can be shared through counted pointers.
#pragma once

#include "TQFramework/ObjectBase/TaggableObject.h"
#include "TQFramework/Utilities/Storage/ConstRCPtrArray.h"

namespace TQ {

template <class T, unsigned int Gn = 1, unsigned int Sn = 0>
class RCPtrArray : public IArray<RCPtr<T>>, public ConstRCPtrArray<T, Gn, Sn> {
    using View = IArray<RCPtr<T>>;
    using ConstView = ConstRCPtrArray<T, Gn, Sn>;
    using Slot = RCPtr<T>;

public:
    RCPtrArray() = default;
    RCPtrArray(unsigned int count, unsigned int reserve) : ConstView(count, reserve) {}
    // Every item gains one reference.
    RCPtrArray(RCPtrArray const& other) : View(), ConstView(0, 0) { View::Copy(other); }
    RCPtrArray& operator=(RCPtrArray const& other)
    {
        View::Copy(other);
        return *this;
    }
    // The reference array part releases every item.
    ~RCPtrArray() override = default;

    using View::Append;
    using View::Clear;
    using View::Copy;
    using View::GetBegin;
    using View::GetCurrent;
    using View::GetEnd;
    using View::GetIteratorHandleBegin;
    using View::GetIteratorHandleEnd;
    using View::GetMaxCount;
    using View::IsEmpty;
    using View::OffsetIteratorHandle;
    using View::operator[];
    using View::Swap;
    using View::GetIndexOf;
    using ConstView::GetIndexOf;
    using ConstView::AppendItem;
    using ConstView::InsertItem;
    using ConstView::RemoveItem;
    using ConstView::RemoveLast;

    unsigned long GetCount() const override { return ConstView::GetCount(); }

    Slot& GetCurrent(void* const& handle) override { return *static_cast<Slot*>(handle); }
    Slot const& GetAt(unsigned long index) const override { return GetPtr()[index]; }
    Slot& GetAt(unsigned long index) override { return GetPtr()[index]; }

    Slot* GetPtr() override { return this->template Slots<Slot>(); }
    Slot const* GetPtr() const override { return const_cast<RCPtrArray*>(this)->GetPtr(); }

    TQResult SetCount(unsigned long count) override { return ConstView::SetCount(count); }
    TQResult Insert(unsigned long index, unsigned long count) override { return ConstView::Insert(index, count); }
    TQResult Remove(unsigned long index, unsigned long count) override { return ConstView::Remove(index, count); }

    TQResult InsertItem(unsigned long index, Slot const& item) override { return this->StoreAt(index, item); }

    TQResult RemoveItem(unsigned long index, Slot& item) override
    {
        if (index >= GetCount())
            TQ_THROW_NO_MESSAGE(OutOfRange);
        return this->TakeAt(index, item);
    }

    // Returns the index of the new item.
    TQResult AppendItem(Slot const& item) override { return InsertItem(GetCount(), item); }

    TQResult RemoveLast(Slot& item) override { return this->TakeLast(item); }
};

// Asking such an array for a copy fails: it keeps the counted object's CreateCopy, which throws.
template <class T, unsigned int Gn = 1, unsigned int Sn = 0>
class LRCPtrArray : public RCPtrArray<T, Gn, Sn>, public virtual LTaggableObject {
public:
    static RCPtr<LRCPtrArray> Create(unsigned int count, unsigned int reserve)
    {
        return RCPtr<LRCPtrArray>(new LRCPtrArray(count, reserve));
    }

protected:
    LRCPtrArray(unsigned int count, unsigned int reserve) : RCPtrArray<T, Gn, Sn>(count, reserve) {}
    ~LRCPtrArray() override = default;
};

}  // namespace TQ
