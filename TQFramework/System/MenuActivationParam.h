// Notification data of a chosen menu item: the menu and the item's 0-based index. Pooled.
//
// The menu descriptors belong to the control library, a layer above this one: the operations
// that take or give the menu are templates over the descriptor class.
#pragma once

#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/System/RecordPool.h"

namespace TQ {

class LMenuActivationParam : public virtual LRefCountedObject {
public:
    template <class Menu>
    static RCPtr<LMenuActivationParam> Create(ConstRCPtr<Menu> const& menu, unsigned long itemIndex)
    {
        return RCPtr<LMenuActivationParam>(new LMenuActivationParam(ConstRCPtr<LRefCountedObject>(menu), itemIndex));
    }

    // The menu; null when it is no Menu.
    template <class Menu>
    ConstRCPtr<Menu> GetMenu() const
    {
        return ConstRCPtr<Menu>::Downcast(mMenu);
    }
    unsigned long GetItemIndex() const { return mItemIndex; }

    static void* operator new(std::size_t size) { return RecordPool<LMenuActivationParam>::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept
    {
        RecordPool<LMenuActivationParam>::Free(block, size);
    }

private:
    LMenuActivationParam(ConstRCPtr<LRefCountedObject> const& menu, unsigned long itemIndex)
        : mMenu(menu), mItemIndex(itemIndex)
    {}

    friend class RecordPool<LMenuActivationParam>;
    static ReuseAllocator<LMenuActivationParam, 4> sReuseAllocator;

    ConstRCPtr<LRefCountedObject> mMenu;
    unsigned long mItemIndex;
};

}  // namespace TQ
