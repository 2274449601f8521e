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

// Counts one hold of a queue by a running delivery, also when a handler throws.
class HoldCount {
public:
    explicit HoldCount(int& holds) : mHolds(holds) { ++mHolds; }
    HoldCount(HoldCount const&) = delete;
    HoldCount& operator=(HoldCount const&) = delete;
    ~HoldCount() { --mHolds; }

private:
    int& mHolds;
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
        ++mPostedTotal;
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

std::uint64_t LNotificationQueue::GetPostedTotal() const
{
    AutoLock lock(GetQueueMutex());
    return mPostedTotal;
}

RCPtr<LNotification> LNotificationQueue::TakeOldestPostedBefore(std::uint64_t postedBefore)
{
    AutoLock lock(GetQueueMutex());
    if (mTakenTotal >= postedBefore || mQueue.GetQueuedObjectsCount() == 0)
        return RCPtr<LNotification>::Null;
    ++mTakenTotal;
    return mQueue.Dequeue();
}

bool LNotificationQueue::IsLeftByOthers() const
{
    return GetReferenceCount() - GetNumContainedReferences() <= mDeliveryHolds;
}

bool LNotificationQueue::DeliverPendingNotifications(bool idle)
{
    // Released last, when nothing of the queue is touched any more.
    RCPtr<LNotificationQueue> const self(this);
    HoldCount const hold(mDeliveryHolds);
    if (!mDelivering)
        DeliverQueued();
    if (idle && !IsLeftByOthers()) {
        RCPtr<LNotificationDistributor> const distributor = GetDistributor();
        if (!!distributor)
            distributor->DeliverNotificationAllClients(mIdleNotification);
    }
    return !IsLeftByOthers() && GetQueuedCount() > 0;
}

// Notifications posted meanwhile, by handlers or other threads, wait for the next call, so
// one call always ends; a handler that flushes and posts again cannot make it deliver those.
void LNotificationQueue::DeliverQueued()
{
    DeliveringScope const delivering(mDelivering);
    std::uint64_t const postedBefore = GetPostedTotal();
    while (!IsLeftByOthers()) {
        RCPtr<LNotification> const notification = TakeOldestPostedBefore(postedBefore);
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
    std::uint64_t const postedBefore = GetPostedTotal();
    for (RCPtr<LNotification> notification = TakeOldestPostedBefore(postedBefore); !!notification;
         notification = TakeOldestPostedBefore(postedBefore))
        notification->SetQueued(false);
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
