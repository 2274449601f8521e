// Where notifications come from: a distributor keeps, per notification id, a pool of
// registered clients and delivers to them synchronously, the most recently registered first.
//
// Registrations tie both sides: a pool entry holds its client strongly (counted as a contained
// reference of the client), and the distributor holds one reference on itself per registration
// plus one in the process-wide list while it has any (both counted as its own contained
// references), so either side dies when the outside world lets go of it.
//
// Registration, unregistration and delivery run on the user-interface thread. Posting threads
// only record the latest notification of latest-only clients (RecordLatestNotification); the
// pools are changed, and those records read and written, under the distributor's own mutex,
// which is never held while a client's handler runs.
#pragma once

#include <cstdint>
#include <vector>

#include "TQFramework/Notification/DeliveryFlags.h"
#include "TQFramework/Notification/Notification.h"
#include "TQFramework/Notification/NotificationClient.h"
#include "TQFramework/Notification/NotificationReceiver.h"
#include "TQFramework/Utilities/Storage/RCPtrArray.h"
#include "TQFramework/Utilities/Threading/Mutex.h"

namespace TQ {

class LNotificationDistributor : public virtual LRefCountedObject {
public:
    using DeliveryFlags = NotificationDeliveryFlags;
    // Of the notifications of the id waiting in a queue, only the one posted last is delivered.
    static constexpr DeliveryFlags kDeliverLatestOnly = 1;

    class LNotificationRegisteredClientInfo;
    class LNotificationClientPool;

    LNotificationDistributor() = default;
    ~LNotificationDistributor() override = default;

    // The distributor's identity in notification handler keys. Never reused, unlike an
    // address: an entry left behind for a dead distributor cannot match one made later.
    std::uintptr_t GetHandle() const { return mHandle; }

    // 0 newly registered; 1 already registered (its flags updated) or an id that interns to
    // null; Result::InvalidArgument for a null client.
    TQResult RegisterNotificationClient(RCPtr<LNotificationClient> const& client, NotificationIDText id,
                                        DeliveryFlags flags);
    // 0 removed; 1 no pool for the id or the client not in it; Result::InvalidArgument for a
    // null client or an id that interns to null.
    TQResult UnregisterNotificationClient(RCPtr<LNotificationClient> const& client, NotificationIDText id);
    // Unregisters the client from every pool; returns how many registrations were removed.
    TQResult UnregisterNotificationClient(RCPtr<LNotificationClient> const& client);
    bool IsClientRegistered(RCPtr<LNotificationClient> const& client) const;
    // Result::Fail when the id interns to null, has no pool, or the client is not in it.
    TQResult GetDeliveryFlags(RCPtr<LNotificationClient> const& client, NotificationIDText id,
                              DeliveryFlags& flags) const;
    RCPtr<LNotificationClientPool> GetNotificationClientPool(NotificationID id) const;
    // Asks every registered client to drop its registrations here; returns 0.
    TQResult ForceAllRegisteredClientsToUnregister();

    // Delivers to the clients registered for the notification's id at this moment: 0 when
    // there were any, 1 when none, Result::InvalidArgument for a null notification. A handler
    // that throws ends the delivery with its exception.
    TQResult DeliverNotificationAllClients(RCPtr<LNotification> const& notification);
    // Calls the client's handler with this distributor; the handler's result is not used.
    void DeliverNotification(RCPtr<LNotificationClient> const& client, RCPtr<LNotification> const& notification);

    // Hands a new notification straight to one receiver, with a null distributor.
    static void SendSynchronous(RCPtr<LNotificationReceiver> const& receiver, NotificationIDText id,
                                RCPtr<LRefCountedObject> const& data);
    static void SendSynchronous(RCPtr<LNotificationReceiver> const& receiver,
                                RCPtr<LNotification> const& notification);

    // Any thread: records a notification posted for this distributor as the latest one of
    // every latest-only client of its id. Returns the records it replaced, for the caller to
    // release once it holds no lock: one may hold a notification's last reference.
    std::vector<ConstRCPtr<LNotification>> RecordLatestNotification(RCPtr<LNotification> const& notification);
    // Holding it keeps the latest records unchanged; a queue holds it from recording a post
    // until the post is queued, so the latest record follows the queue's order.
    Mutex& GetLatestRecordMutex() const { return mPoolsMutex; }

private:
    TQResult AddToPool(NotificationID id, RCPtr<LNotificationClient> const& client, DeliveryFlags flags);
    void RegistrationAdded();
    void RegistrationRemoved();
    // The clients registered for the id from the last registered on; see the .cpp.
    void WalkPool(LNotificationClientPool& pool, RCPtr<LNotification> const& notification);

    static std::uintptr_t NewHandle();

    std::uintptr_t const mHandle = NewHandle();
    RCPtrArray<LNotificationClientPool> mClientPools;
    unsigned long mRegistrationCount = 0;
    mutable Mutex mPoolsMutex;
};

// One registration: the client, its flags and, for a latest-only client, the notification of
// the id posted most recently and not yet delivered to it.
class LNotificationDistributor::LNotificationRegisteredClientInfo : public virtual LRefCountedObject {
public:
    LNotificationRegisteredClientInfo(RCPtr<LNotificationClient> const& client, DeliveryFlags flags)
        : mClient(client), mFlags(flags)
    {
    }

    RCPtr<LNotificationClient> const& GetClient() const { return mClient; }
    DeliveryFlags GetFlags() const { return mFlags; }
    void SetFlags(DeliveryFlags flags) { mFlags = flags; }
    bool IsLatestOnly() const { return (mFlags & kDeliverLatestOnly) != 0; }
    ConstRCPtr<LNotification>& Latest() { return mLatest; }

private:
    RCPtr<LNotificationClient> mClient;
    ConstRCPtr<LNotification> mLatest;
    DeliveryFlags mFlags;
};

// The clients registered for one id, in registration order.
class LNotificationDistributor::LNotificationClientPool : public virtual LRefCountedObject {
public:
    explicit LNotificationClientPool(NotificationID id) : mID(id) {}

    NotificationID GetID() const { return mID; }
    // The OR of the flags of every client that was ever in the pool.
    DeliveryFlags GetFlags() const { return mFlags; }
    unsigned long GetCount() const { return mClients.GetCount(); }
    RCPtr<LNotificationRegisteredClientInfo> const& GetEntry(unsigned long index) const { return mClients[index]; }
    // The client's index, searched from the last; -1 when it is not in the pool.
    long IndexOf(LNotificationClient const* client) const;

    // A client already in the pool keeps its place and takes the new flags. Returns true when
    // the client was added.
    bool Add(RCPtr<LNotificationClient> const& client, DeliveryFlags flags);
    // Moves the client's entry out into removed; returns its index, or -1 when not in the pool.
    long Remove(LNotificationClient const* client, RCPtr<LNotificationRegisteredClientInfo>& removed);

    unsigned long GetDeliveryCursor() const { return mDeliveryCursor; }
    void SetDeliveryCursor(unsigned long index) { mDeliveryCursor = index; }

private:
    DeliveryFlags mFlags = 0;
    NotificationID mID;
    RCPtrArray<LNotificationRegisteredClientInfo> mClients;
    unsigned long mDeliveryCursor = 0;
};

}  // namespace TQ
