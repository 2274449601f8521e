#include "TQFramework/Notification/NotificationDistributor.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

namespace TQ {
namespace {

// The distributors that hold registrations, each holding itself there. Found by address: a
// distributor leaves it when its last registration goes, in whatever order thousands of them
// (a long list's rows) do. Never destroyed: distributors may be released by other objects'
// destructors during exit, in any order.
std::unordered_map<LNotificationDistributor const*, RCPtr<LNotificationDistributor>>& GetRegisteredDistributors()
{
    static auto* const sNotificationDistributors =
        new std::unordered_map<LNotificationDistributor const*, RCPtr<LNotificationDistributor>>;
    return *sNotificationDistributors;
}

}  // namespace

// Distributors may be created on any thread (a worker may create the default centre). Handles
// start at 1: 0 stands for synchronous sends.
std::uintptr_t LNotificationDistributor::NewHandle()
{
    static std::atomic<std::uintptr_t> sLastHandle{0};
    return ++sLastHandle;
}

long LNotificationDistributor::LNotificationClientPool::IndexOf(LNotificationClient const* client) const
{
    for (unsigned long i = mClients.GetCount(); i-- > 0;) {
        if (mClients[i]->GetClient().Get() == client)
            return static_cast<long>(i);
    }
    return -1;
}

bool LNotificationDistributor::LNotificationClientPool::Add(RCPtr<LNotificationClient> const& client,
                                                            DeliveryFlags flags)
{
    long const index = IndexOf(client.Get());
    if (index < 0) {
        mClients.AppendItem(
            RCPtr<LNotificationRegisteredClientInfo>(new LNotificationRegisteredClientInfo(client, flags)));
        mFlags |= flags;
        return true;
    }
    LNotificationRegisteredClientInfo& entry = *mClients[static_cast<unsigned long>(index)];
    if (entry.GetFlags() != flags) {
        entry.SetFlags(flags);
        mFlags = 0;
        for (unsigned long i = 0; i < mClients.GetCount(); ++i)
            mFlags |= mClients[i]->GetFlags();
    }
    return false;
}

long LNotificationDistributor::LNotificationClientPool::Remove(LNotificationClient const* client,
                                                               RCPtr<LNotificationRegisteredClientInfo>& removed)
{
    long const index = IndexOf(client);
    if (index >= 0)
        mClients.RemoveItem(static_cast<unsigned long>(index), removed);
    return index;
}

TQResult LNotificationDistributor::RegisterNotificationClient(RCPtr<LNotificationClient> const& client,
                                                              NotificationIDText text, DeliveryFlags flags)
{
    if (!client)
        return Result::InvalidArgument;
    NotificationID const id = LNotification::GetNotificationID(text);
    if (!id)
        return 1;
    return AddToPool(id, client, flags);
}

TQResult LNotificationDistributor::AddToPool(NotificationID id, RCPtr<LNotificationClient> const& client,
                                             DeliveryFlags flags)
{
    RCPtr<LNotificationClientPool> pool = GetNotificationClientPool(id);
    bool const alreadyRegistered = !!pool && pool->IndexOf(client.Get()) >= 0;
    if (!alreadyRegistered)
        RegistrationAdded();
    AutoLock lock(mPoolsMutex);
    if (!pool) {
        pool = new LNotificationClientPool(id);
        mClientPools.AppendItem(pool);
    }
    pool->Add(client, flags);
    return alreadyRegistered ? 1 : 0;
}

TQResult LNotificationDistributor::UnregisterNotificationClient(RCPtr<LNotificationClient> const& client,
                                                                NotificationIDText text)
{
    NotificationID const id = LNotification::GetNotificationID(text);
    if (!client || !id)
        return Result::InvalidArgument;
    RCPtr<LNotificationClientPool> const pool = GetNotificationClientPool(id);
    if (!pool)
        return 1;
    // Declared before the lock: the entry, and with it possibly the client, goes after unlocking.
    RCPtr<LNotificationRegisteredClientInfo> removed;
    long index;
    {
        AutoLock lock(mPoolsMutex);
        index = pool->Remove(client.Get(), removed);
    }
    if (index < 0)
        return 1;
    // A walk in progress over this pool goes on with the client that now sits below the removed one.
    if (static_cast<unsigned long>(index) < pool->GetDeliveryCursor())
        pool->SetDeliveryCursor(pool->GetDeliveryCursor() - 1);
    removed.SetNull();
    RegistrationRemoved();
    return 0;
}

TQResult LNotificationDistributor::UnregisterNotificationClient(RCPtr<LNotificationClient> const& client)
{
    if (!client)
        return Result::InvalidArgument;
    RCPtr<LNotificationDistributor> const self(this);
    TQResult removed = 0;
    for (unsigned long i = mClientPools.GetCount(); i-- > 0;) {
        if (UnregisterNotificationClient(client, mClientPools[i]->GetID()) == 0)
            ++removed;
    }
    return removed;
}

void LNotificationDistributor::RegistrationAdded()
{
    AddContainedReference();
    if (mRegistrationCount++ == 0) {
        GetRegisteredDistributors().emplace(this, RCPtr<LNotificationDistributor>(this));
        ModifyNumContainedReferences(1);
    }
}

// May destroy this distributor: nothing may touch it afterwards.
void LNotificationDistributor::RegistrationRemoved()
{
    if (--mRegistrationCount == 0) {
        auto& registered = GetRegisteredDistributors();
        if (auto const listed = registered.find(this); listed != registered.end()) {
            // Released only after the count below: this reference is a contained one until then.
            RCPtr<LNotificationDistributor> held;
            held.SwapReference(listed->second);
            registered.erase(listed);
            ModifyNumContainedReferences(-1);
        }
    }
    ModifyNumContainedReferences(-1);
    RemoveReference();
}

bool LNotificationDistributor::IsClientRegistered(RCPtr<LNotificationClient> const& client) const
{
    for (unsigned long i = 0; i < mClientPools.GetCount(); ++i) {
        if (mClientPools[i]->IndexOf(client.Get()) >= 0)
            return true;
    }
    return false;
}

TQResult LNotificationDistributor::GetDeliveryFlags(RCPtr<LNotificationClient> const& client, NotificationIDText text,
                                                    DeliveryFlags& flags) const
{
    NotificationID const id = LNotification::GetNotificationID(text);
    RCPtr<LNotificationClientPool> const pool = id ? GetNotificationClientPool(id) : RCPtr<LNotificationClientPool>();
    long const index = !!pool ? pool->IndexOf(client.Get()) : -1;
    if (index < 0)
        return Result::Fail;
    flags = pool->GetEntry(static_cast<unsigned long>(index))->GetFlags();
    return Result::OK;
}

RCPtr<LNotificationDistributor::LNotificationClientPool> LNotificationDistributor::GetNotificationClientPool(
    NotificationID id) const
{
    for (unsigned long i = mClientPools.GetCount(); i-- > 0;) {
        if (mClientPools[i]->GetID() == id)
            return mClientPools[i];
    }
    return RCPtr<LNotificationClientPool>::Null;
}

TQResult LNotificationDistributor::ForceAllRegisteredClientsToUnregister()
{
    RCPtr<LNotificationDistributor> const self(this);
    for (unsigned long p = mClientPools.GetCount(); p-- > 0;) {
        RCPtr<LNotificationClientPool> const pool = mClientPools[p];
        // Each client normally removes itself; the walk goes on below it.
        for (unsigned long i = pool->GetCount(); i > 0;) {
            --i;
            RCPtr<LNotificationClient> const client = pool->GetEntry(i)->GetClient();
            client->ForceUnregisterNotification(self, pool->GetID());
            i = std::min(i, pool->GetCount());
        }
    }
    return Result::OK;
}

TQResult LNotificationDistributor::DeliverNotificationAllClients(RCPtr<LNotification> const& notification)
{
    if (!notification)
        return Result::InvalidArgument;
    RCPtr<LNotificationClientPool> const pool = GetNotificationClientPool(notification->GetID());
    if (!pool || pool->GetCount() == 0)
        return 1;
    WalkPool(*pool, notification);
    return Result::OK;
}

// From the last registered client down. After a call the walk goes on below the cursor, which
// unregistrations during the call keep on the called client, so a client that unregisters
// itself or one already called changes nothing, and one below that is unregistered is not
// called. Clients registered during the walk sit above it and wait for the next notification.
void LNotificationDistributor::WalkPool(LNotificationClientPool& pool, RCPtr<LNotification> const& notification)
{
    // A handler may drop the last outside references to this distributor and its pool.
    RCPtr<LNotificationDistributor> const self(this);
    RCPtr<LNotificationClientPool> const poolHold(&pool);
    ConstRCPtr<LNotification> const delivered(notification.Get());
    unsigned long next = pool.GetCount();
    while (next > 0) {
        unsigned long const index = next - 1;
        RCPtr<LNotificationRegisteredClientInfo> const entry = pool.GetEntry(index);
        if (entry->IsLatestOnly()) {
            ConstRCPtr<LNotification> recorded;
            {
                AutoLock lock(mPoolsMutex);
                if (entry->Latest() == delivered)
                    recorded.SwapReference(entry->Latest());
            }
            if (!recorded) {
                next = index;
                continue;
            }
        }
        RCPtr<LNotificationClient> const client = entry->GetClient();
        pool.SetDeliveryCursor(index);
        client->HandleNotification(self, delivered);
        next = std::min(pool.GetDeliveryCursor(), pool.GetCount());
    }
}

void LNotificationDistributor::DeliverNotification(RCPtr<LNotificationClient> const& client,
                                                   RCPtr<LNotification> const& notification)
{
    client->HandleNotification(RCPtr<LNotificationDistributor>(this), ConstRCPtr<LNotification>(notification.Get()));
}

void LNotificationDistributor::SendSynchronous(RCPtr<LNotificationReceiver> const& receiver, NotificationIDText id,
                                               RCPtr<LRefCountedObject> const& data)
{
    RCPtr<LNotification> const notification = LNotification::Create(id, data);
    if (!!notification)
        SendSynchronous(receiver, notification);
}

void LNotificationDistributor::SendSynchronous(RCPtr<LNotificationReceiver> const& receiver,
                                               RCPtr<LNotification> const& notification)
{
    if (!receiver || !notification)
        return;
    receiver->HandleNotification(RCPtr<LNotificationDistributor>::Null, ConstRCPtr<LNotification>(notification.Get()));
}

std::vector<ConstRCPtr<LNotification>> LNotificationDistributor::RecordLatestNotification(
    RCPtr<LNotification> const& notification)
{
    std::vector<ConstRCPtr<LNotification>> replaced;
    AutoLock lock(mPoolsMutex);
    RCPtr<LNotificationClientPool> const pool = GetNotificationClientPool(notification->GetID());
    if (!pool || (pool->GetFlags() & kDeliverLatestOnly) == 0)
        return replaced;
    ConstRCPtr<LNotification> const latest(notification.Get());
    for (unsigned long i = pool->GetCount(); i-- > 0;) {
        LNotificationRegisteredClientInfo& entry = *pool->GetEntry(i);
        if (entry.IsLatestOnly()) {
            replaced.push_back(entry.Latest());
            entry.Latest() = latest;
        }
    }
    return replaced;
}

}  // namespace TQ
