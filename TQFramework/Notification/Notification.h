// The message object of the notification system: an interned id and an optional data object.
//
// Notifications are pooled: while reuse is on, a notification whose last reference goes is
// kept (its data released at once) and handed out again by the next Create. Any thread may
// intern ids and create or release notifications; one recursive mutex guards the id table and
// the pool.
#pragma once

#include <atomic>

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/Notification/NotificationID.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Storage/RCPtrArray.h"
#include "TQFramework/Utilities/Threading/Mutex.h"

namespace TQ {

class LNotification : public virtual LRefCountedObject {
public:
    // The interned id for the text; null for a null or empty text.
    static NotificationID GetNotificationID(NotificationIDText text);
    // A notification that is not queued; null for a text that interns to null.
    static RCPtr<LNotification> Create(NotificationIDText id,
                                       RCPtr<LRefCountedObject> const& data = RCPtr<LRefCountedObject>::Null);
    // Off also destroys every pooled notification.
    static void SetNotificationReuseEnable(bool enable);

    NotificationID GetID() const { return mID; }
    // The id's text, for code that compares it with a literal.
    StringT<> GetName() const { return StringT<>(mID); }
    RCPtr<LRefCountedObject> const& GetData() const { return mData; }
    // Both refuse with Result::Fail while the notification is queued.
    TQResult SetName(NotificationIDText id);
    TQResult SetData(RCPtr<LRefCountedObject> const& data);

    // Queued: waiting in a notification queue.
    bool IsInUse() const { return mQueued; }
    void SetQueued(bool queued) { mQueued = queued; }
    // Marks the notification queued; false when it already was (another post took it first).
    bool TrySetQueued() { return !mQueued.exchange(true); }

    // The last release makes the notification available: its data goes at once, and with
    // reuse on it enters the pool instead of being destroyed.
    std::int32_t RemoveReference() override;

private:
    LNotification(NotificationID id, RCPtr<LRefCountedObject> const& data) : mID(id), mData(data) {}

    static Mutex& GetMutex();
    static RCPtrArray<LNotification, 16, 64>& GetAvailableNotificationsStack();

    NotificationID mID;
    RCPtr<LRefCountedObject> mData;
    std::atomic<bool> mQueued{false};
    // Set while the release hook runs, so the references it takes and drops skip the hook.
    bool mReleasing = false;

    static std::atomic<bool> sIsNotificationReuseEnabled;
};

}  // namespace TQ
