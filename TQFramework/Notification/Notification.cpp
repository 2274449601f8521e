#include "TQFramework/Notification/Notification.h"

#include "TQFramework/Utilities/Storage/StringArrayT.h"

namespace TQ {
namespace {

// Only grows; an entry's text buffer never moves, so its address is the id for good.
StringArrayT& GetIDTable()
{
    static StringArrayT* const sTable = new StringArrayT;  // never destroyed: see GetMutex
    return *sTable;
}

}  // namespace

std::atomic<bool> LNotification::sIsNotificationReuseEnabled{false};

// The process-wide state is never destroyed: notifications may be released by other objects'
// destructors during exit, in any order, and must still find the mutex and the pool.
Mutex& LNotification::GetMutex()
{
    static Mutex* const sMutex = new Mutex;
    return *sMutex;
}

RCPtrArray<LNotification, 16, 64>& LNotification::GetAvailableNotificationsStack()
{
    static auto* const sStack = new RCPtrArray<LNotification, 16, 64>;
    return *sStack;
}

NotificationID LNotification::GetNotificationID(NotificationIDText id)
{
    StringT<>::CharType const* const text = id.Get();
    if (!text || text[0] == 0)
        return nullptr;
    AutoLock lock(GetMutex());
    StringArrayT& table = GetIDTable();
    // An id that is already interned costs a pointer scan, no text comparison.
    if (table.FindContained(text) >= 0)
        return text;
    unsigned long const count = table.GetCount();
    for (unsigned long i = 0; i < count; ++i) {
        if (table.GetAt(i) == text)
            return table.GetAt(i).CStr();
    }
    table.AppendItem(StringT<>(text));
    return table.GetAt(count).CStr();
}

RCPtr<LNotification> LNotification::Create(NotificationIDText text, RCPtr<LRefCountedObject> const& data)
{
    NotificationID const id = GetNotificationID(text);
    if (!id)
        return RCPtr<LNotification>::Null;
    {
        AutoLock lock(GetMutex());
        auto& stack = GetAvailableNotificationsStack();
        if (sIsNotificationReuseEnabled && !stack.IsEmpty()) {
            RCPtr<LNotification> reused;
            stack.RemoveLast(reused);
            reused->mID = id;
            reused->mData = data;
            return reused;
        }
    }
    return RCPtr<LNotification>(new LNotification(id, data));
}

void LNotification::SetNotificationReuseEnable(bool enable)
{
    sIsNotificationReuseEnabled = enable;
    if (enable)
        return;
    AutoLock lock(GetMutex());
    GetAvailableNotificationsStack().Clear();
}

TQResult LNotification::SetName(NotificationIDText text)
{
    if (IsInUse())
        return Result::Fail;
    NotificationID const id = GetNotificationID(text);
    if (!id)
        return Result::InvalidArgument;
    mID = id;
    return Result::OK;
}

TQResult LNotification::SetData(RCPtr<LRefCountedObject> const& data)
{
    if (IsInUse())
        return Result::Fail;
    mData = data;
    return Result::OK;
}

std::int32_t LNotification::RemoveReference()
{
    // Two threads dropping the last two references at once may both see a count of 2; the
    // notification is then destroyed instead of pooled, which is harmless.
    if (!mReleasing && GetReferenceCount() == 1) {
        mReleasing = true;
        mData.SetNull();
        AutoLock lock(GetMutex());
        if (sIsNotificationReuseEnabled)
            GetAvailableNotificationsStack().AppendItem(RCPtr<LNotification>(this));
        // Cleared under the lock, before another thread can take the notification out of the pool.
        mReleasing = false;
    }
    return LRefCountedObject::RemoveReference();
}

}  // namespace TQ
