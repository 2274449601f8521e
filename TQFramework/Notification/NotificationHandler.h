// A per-owner table from (distributor, notification id) to a member function of the owner.
//
// Registering through the handler registers the owner as a client of the distributor and
// records which member function answers; the owner's HandleNotification asks the handler first.
// Lookups compare addresses only. User-interface thread only.
//
// The handler attaches itself to its owner as a registration map: a distributor that forces
// the owner off takes its entries with it, and an owner that dies leaves the handler without
// an owner (registering then fails, and nothing is called), also while a disabler still
// holds the handler.
#pragma once

#include <map>

#include "TQFramework/Notification/NotificationClient.h"
#include "TQFramework/Notification/NotificationDistributor.h"
#include "TQFramework/Notification/Receivable.h"

namespace TQ {

template <class T>
class LNotificationHandler : public virtual LRefCountedObject, private LNotificationClient::IRegistrationMap {
public:
    using DeliveryFlags = LNotificationDistributor::DeliveryFlags;
    using MemberFunction = NotificationHandlerResultCode (T::*)(RCPtr<LNotificationDistributor> const&,
                                                                ConstRCPtr<LNotification> const&);

    // The handler keeps a plain pointer back to its owner, which holds the handler.
    static RCPtr<LNotificationHandler> Create(T* owner) { return RCPtr<LNotificationHandler>(new LNotificationHandler(owner)); }

    ~LNotificationHandler() override
    {
        if (mOwner)
            OwnerClient().DetachRegistrationMap(this);
        mOwner = nullptr;
        mMap.clear();
    }

    // Registers the owner with the distributor for the id and maps the pair; a pair already
    // mapped keeps its member function (the flags are still updated). Result::InvalidArgument
    // for a null distributor, Result::Fail for an id that interns to null or when the owner
    // is gone, else 0.
    TQResult RegisterForNotification(MemberFunction function, RCPtr<LNotificationDistributor> const& distributor,
                                     NotificationIDText id, DeliveryFlags flags)
    {
        if (!distributor)
            return Result::InvalidArgument;
        if (!mOwner)
            return Result::Fail;
        NotificationID const interned = OwnerClient().RegisterForNotification(distributor, id, flags);
        if (!interned)
            return Result::Fail;
        mMap.emplace(Receivable::ForInternedID(distributor, interned), function);
        return Result::OK;
    }
    // Maps the id for synchronous sends; Result::Fail for an id that interns to null.
    TQResult RegisterForNotification(MemberFunction function, NotificationIDText id)
    {
        Receivable const key(RCPtr<LNotificationDistributor>::Null, id);
        if (!key.GetID())
            return Result::Fail;
        mMap.emplace(key, function);
        return Result::OK;
    }

    // Unregisters the owner and removes the mapping: the unregistration's result, or
    // Result::Fail when nothing was mapped or the owner is gone.
    TQResult UnregisterNotification(RCPtr<LNotificationDistributor> const& distributor, NotificationIDText id)
    {
        TQResult const result = mOwner ? OwnerClient().UnregisterNotification(distributor, id) : Result::Fail;
        return UnmapNotification(distributor, id) ? result : Result::Fail;
    }
    // Removes the mapping for synchronous sends: 0, or Result::Fail when there was none.
    TQResult UnregisterNotification(NotificationIDText id)
    {
        return UnmapNotification(RCPtr<LNotificationDistributor>::Null, id) ? Result::OK : Result::Fail;
    }
    // Removes the mapping only; true when there was one.
    bool UnmapNotification(RCPtr<LNotificationDistributor> const& distributor, NotificationIDText id)
    {
        return mMap.erase(Receivable(distributor, id)) > 0;
    }
    bool IsRegistered(RCPtr<LNotificationDistributor> const& distributor, NotificationIDText id) const
    {
        return mMap.count(Receivable(distributor, id)) > 0;
    }
    // How many (distributor, id) pairs are mapped.
    std::size_t GetMappingCount() const { return mMap.size(); }

    // The mapped member function and the owner's delivery flags at the distributor: the flag
    // query's result, Result::Fail when nothing is mapped, Result::InvalidArgument for a null
    // distributor (synchronous mappings have no flags), Result::Fail when the owner is gone.
    TQResult GetRegistrationParams(RCPtr<LNotificationDistributor> const& distributor, NotificationIDText id,
                                   MemberFunction& function, DeliveryFlags& flags) const
    {
        if (!distributor)
            return Result::InvalidArgument;
        if (!mOwner)
            return Result::Fail;
        auto const entry = mMap.find(Receivable(distributor, id));
        if (entry == mMap.end())
            return Result::Fail;
        function = entry->second;
        return distributor->GetDeliveryFlags(RCPtr<LNotificationClient>(mOwner), id, flags);
    }

    // The mapped member function's result, or kNotificationNotHandled when nothing is mapped.
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification)
    {
        if (!notification || !mOwner)
            return kNotificationNotHandled;
        auto const entry = mMap.find(Receivable::ForInternedID(distributor, notification->GetID()));
        if (entry == mMap.end())
            return kNotificationNotHandled;
        return (mOwner->*(entry->second))(distributor, notification);
    }

private:
    explicit LNotificationHandler(T* owner) : mOwner(owner)
    {
        if (mOwner)
            OwnerClient().AttachRegistrationMap(this);
    }

    LNotificationClient& OwnerClient() const { return *mOwner; }

    void RegistrationForced(RCPtr<LNotificationDistributor> const& distributor, NotificationID id) override
    {
        mMap.erase(Receivable::ForInternedID(distributor, id));
    }
    void OwnerDestroyed() override { mOwner = nullptr; }

    T* mOwner;
    std::map<Receivable, MemberFunction> mMap;
};

// What a class's own handler answers, asked first by the class's HandleNotification before its
// base class: kNotificationNotHandled while the owner has no handler, is not ready for
// notifications, or maps nothing for this one.
template <class T>
NotificationHandlerResultCode AskOwnHandler(RCPtr<LNotificationHandler<T>> const& handler, bool ready,
                                            RCPtr<LNotificationDistributor> const& distributor,
                                            ConstRCPtr<LNotification> const& notification)
{
    if (!handler || !ready)
        return kNotificationNotHandled;
    return handler->HandleNotification(distributor, notification);
}

}  // namespace TQ
