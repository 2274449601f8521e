// Posted notifications waiting for delivery on the user-interface thread.
//
// Any thread may post; the user-interface thread delivers, at its next call of
// DeliverPendingNotifications, what was queued when that call began, in posting order, through
// the queue's distributor. The queue has no upper bound: posting never fails for lack of room.
// All queues of the process share one recursive mutex, held only inside each enqueue, dequeue
// and count, never while a handler runs.
#pragma once

#include <cstdint>

#include "TQFramework/Notification/Notification.h"
#include "TQFramework/Notification/NotificationDistributor.h"
#include "TQFramework/Notification/NotificationReceiver.h"
#include "TQFramework/Utilities/Storage/RCPtrQueue.h"
#include "TQFramework/Utilities/Threading/Mutex.h"

namespace TQ {

class LNotificationQueue : public virtual LRefCountedObject {
public:
    class LPostingReceiver;

    LNotificationQueue();
    // Flushes: queued notifications leave with their queued flag cleared.
    ~LNotificationQueue() override;

    // Result::Fail when a distributor is set already or the queue was released.
    TQResult SetDistributor(RCPtr<LNotificationDistributor> const& distributor);
    // Flushes, drops the distributor and detaches the posting receiver; later posts are refused.
    void ReleaseDistributor();

    // Any thread. 0; Result::InvalidArgument for a null or already queued notification (or an
    // id that interns to null); Result::Fail without a distributor.
    TQResult PostForBroadcast(RCPtr<LNotification> const& notification);
    TQResult PostForBroadcast(NotificationIDText id, RCPtr<LRefCountedObject> const& data);

    // User-interface thread: delivers what was queued when the call began, then, when idle is
    // true, "NID_IDLE". A nested call delivers only the idle notification. True when
    // notifications are still queued afterwards.
    // A handler may let go of the last outside reference to the queue (a window closing in a
    // handler): the queue and its distributor then live until the call ends, deliver nothing
    // more, and are released as the call returns.
    bool DeliverPendingNotifications(bool idle);
    // Drops what was queued when the call began; true when notifications are still queued.
    bool FlushPendingNotifications();

    // A receiver that re-posts what it is sent onto this queue; null after release.
    RCPtr<LPostingReceiver> const& GetPostingReceiver() const { return mPostingReceiver; }

private:
    static Mutex& GetQueueMutex();

    RCPtr<LNotificationDistributor> GetDistributor() const;
    unsigned long GetQueuedCount() const;
    // How many notifications were ever queued: those queued before a moment are the ones
    // whose sequence number lies below the total read at that moment.
    std::uint64_t GetPostedTotal() const;
    // The oldest queued notification when it was queued before the total `postedBefore`,
    // else null.
    RCPtr<LNotification> TakeOldestPostedBefore(std::uint64_t postedBefore);
    void DeliverQueued();
    // True when only the references of running deliveries and the queue's own structures hold
    // it: the outside world has let go of it.
    bool IsLeftByOthers() const;

    bool mDelivering = false;
    // Holds of the queue taken by running deliveries, nested ones included.
    int mDeliveryHolds = 0;
    RCPtrQueue<LNotification, 256> mQueue;
    // Counted under the queue mutex; the oldest queued notification is number mTakenTotal.
    std::uint64_t mPostedTotal = 0;
    std::uint64_t mTakenTotal = 0;
    RCPtr<LNotificationDistributor> mDistributor;
    // Guards mDistributor, which posting threads read while the user-interface thread may release it.
    mutable Mutex mDistributorMutex;
    RCPtr<LPostingReceiver> mPostingReceiver;
    RCPtr<LNotification> mIdleNotification;
};

// Turns a synchronous send into a post on its queue: what it is sent is posted again as a new
// notification with the same id and data.
class LNotificationQueue::LPostingReceiver : public LNotificationReceiver {
public:
    static RCPtr<LPostingReceiver> Create(RCPtr<LNotificationQueue> const& queue);

    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    // Refuses with Result::Fail: the receiver holds no registrations of its own.
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;
    // Later sends are dropped.
    void ReleaseQueue() { mQueue.SetNull(); }

private:
    explicit LPostingReceiver(RCPtr<LNotificationQueue> const& queue) : mQueue(queue) {}

    RCPtr<LNotificationQueue> mQueue;
};

}  // namespace TQ
