#include "TQFramework/Notification/NotificationQueue.h"

namespace TQ {
namespace {

// Clears a notification's queued flag when its delivery ends, also by an exception.
class QueuedFlagClearer {
public:
    explicit QueuedFlagClearer(LNotification& notification) : mNotification(notification) {}
    QueuedFlagClearer(QueuedFlagClearer const&) = delete;
    QueuedFlagClearer& operator=(QueuedFlagClearer const&) = delete;
    ~QueuedFlagClearer() { mNotification.SetQueued(false); }

private:
    LNotification& mNotification;
};

// Keeps the delivering flag set for one delivery, also when a handler throws.
class DeliveringScope {
public:
    explicit DeliveringScope(bool& delivering) : mDelivering(delivering) { mDelivering = true; }
    DeliveringScope(DeliveringScope const&) = delete;
    DeliveringScope& operator=(DeliveringScope const&) = delete;
    ~DeliveringScope() { mDelivering = false; }

private:
    bool& mDelivering;
};

}  // namespace

// Never destroyed: queues may be released by other objects' destructors during exit.
Mutex& LNotificationQueue::GetQueueMutex()
{
    static Mutex* const sMutex = new Mutex;
    return *sMutex;
}

LNotificationQueue::LNotificationQueue()
    : mQueue(&GetQueueMutex(), 0), mIdleNotification(LNotification::Create("NID_IDLE"))
{
    // The receiver's reference back to this queue is a contained one.
    mPostingReceiver = LPostingReceiver::Create(RCPtr<LNotificationQueue>(this));
    ModifyNumContainedReferences(1);
}

LNotificationQueue::~LNotificationQueue()
{
    FlushPendingNotifications();
}

TQResult LNotificationQueue::SetDistributor(RCPtr<LNotificationDistributor> const& distributor)
{
    AutoLock lock(mDistributorMutex);
    if (!!mDistributor || !mPostingReceiver)
        return Result::Fail;
    mDistributor = distributor;
    return Result::OK;
}

void LNotificationQueue::ReleaseDistributor()
{
    FlushPendingNotifications();
    RCPtr<LNotificationDistributor> released;
    {
        AutoLock lock(mDistributorMutex);
        released.SwapReference(mDistributor);
    }
    released.SetNull();
    if (!mPostingReceiver)
        return;
    RCPtr<LPostingReceiver> receiver;
    receiver.SwapReference(mPostingReceiver);
    ModifyNumContainedReferences(-1);
    receiver->ReleaseQueue();
}

RCPtr<LNotificationDistributor> LNotificationQueue::GetDistributor() const
{
    AutoLock lock(mDistributorMutex);
    return mDistributor;
}

TQResult LNotificationQueue::PostForBroadcast(RCPtr<LNotification> const& notification)
{
    if (!notification || notification->IsInUse())
        return Result::InvalidArgument;
    RCPtr<LNotificationDistributor> const distributor = GetDistributor();
    if (!distributor)
        return Result::Fail;
    if (!notification->TrySetQueued())
        return Result::InvalidArgument;  // posted by another thread meanwhile
    std::vector<ConstRCPtr<LNotification>> replaced;  // released after unlocking
    {
        // Recording and queueing form one step for other posters, so the latest record is
        // always the notification of the id queued last.
        AutoLock const recordLock(distributor->GetLatestRecordMutex());
        replaced = distributor->RecordLatestNotification(notification);
        AutoLock const lock(GetQueueMutex());
        mQueue.Enqueue(notification);
    }
    return Result::OK;
}

TQResult LNotificationQueue::PostForBroadcast(NotificationIDText id, RCPtr<LRefCountedObject> const& data)
{
    return PostForBroadcast(LNotification::Create(id, data));
}

unsigned long LNotificationQueue::GetQueuedCount() const
{
    AutoLock lock(GetQueueMutex());
    return mQueue.GetQueuedObjectsCount();
}

RCPtr<LNotification> LNotificationQueue::TakeOldest()
{
    AutoLock lock(GetQueueMutex());
    if (mQueue.GetQueuedObjectsCount() == 0)
        return RCPtr<LNotification>::Null;
    return mQueue.Dequeue();
}

bool LNotificationQueue::DeliverPendingNotifications(bool idle)
{
    if (!mDelivering)
        DeliverQueued();
    if (idle) {
        RCPtr<LNotificationDistributor> const distributor = GetDistributor();
        if (!!distributor)
            distributor->DeliverNotificationAllClients(mIdleNotification);
    }
    return GetQueuedCount() > 0;
}

// Bounded by the count at entry, so notifications posted meanwhile wait for the next call and
// one call always ends.
void LNotificationQueue::DeliverQueued()
{
    DeliveringScope const delivering(mDelivering);
    for (unsigned long count = GetQueuedCount(); count > 0; --count) {
        RCPtr<LNotification> const notification = TakeOldest();
        if (!notification)
            return;
        QueuedFlagClearer const clearer(*notification);
        RCPtr<LNotificationDistributor> const distributor = GetDistributor();
        if (!distributor)
            return;
        distributor->DeliverNotificationAllClients(notification);
    }
}

bool LNotificationQueue::FlushPendingNotifications()
{
    for (unsigned long count = GetQueuedCount(); count > 0; --count) {
        RCPtr<LNotification> const notification = TakeOldest();
        if (!notification)
            break;
        notification->SetQueued(false);
    }
    return GetQueuedCount() > 0;
}

RCPtr<LNotificationQueue::LPostingReceiver> LNotificationQueue::LPostingReceiver::Create(
    RCPtr<LNotificationQueue> const& queue)
{
    return RCPtr<LPostingReceiver>(new LPostingReceiver(queue));
}

NotificationHandlerResultCode LNotificationQueue::LPostingReceiver::HandleNotification(
    RCPtr<LNotificationDistributor> const&, ConstRCPtr<LNotification> const& notification)
{
    if (!mQueue || !notification)
        return kNotificationNotHandled;
    mQueue->PostForBroadcast(notification->GetID(), notification->GetData());
    return kNotificationHandled;
}

TQResult LNotificationQueue::LPostingReceiver::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const&,
                                                                         NotificationIDText)
{
    return Result::Fail;
}

}  // namespace TQ
