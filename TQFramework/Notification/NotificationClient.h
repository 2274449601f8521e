// Anything that listens to notifications: registers with distributors one id at a time.
//
// Classes that listen derive from it and override HandleNotification, usually asking their
// notification handler first and falling back to the base class. When only the registrations
// hold a client any more, it unregisters from everything and dies.
#pragma once

#include <list>
#include <unordered_map>

#include "TQFramework/Notification/DeliveryFlags.h"
#include "TQFramework/Notification/NotificationReceiver.h"
#include "TQFramework/Utilities/Storage/TQArray.h"

namespace TQ {

class LNotificationDistributor;

class LNotificationClient : public LNotificationReceiver {
public:
    using DeliveryFlags = NotificationDeliveryFlags;
    class IRegistrationMap;

    LNotificationClient() = default;
    // Tells the attached registration maps that their owner is gone.
    ~LNotificationClient() override;

    // The interned id (also when already registered); null for a null distributor or an id
    // that interns to null.
    NotificationID RegisterForNotification(RCPtr<LNotificationDistributor> const& distributor, NotificationIDText id,
                                           DeliveryFlags flags = 0);
    // 0 removed; 1 when this client has no registrations or none for the id there;
    // Result::InvalidArgument for a null distributor or id.
    TQResult UnregisterNotification(RCPtr<LNotificationDistributor> const& distributor, NotificationIDText id);
    // Returns the number of registrations removed.
    long UnregisterAllNotifications();
    // Hands a new notification straight to one receiver.
    void SendNotification(RCPtr<LNotificationReceiver> const& receiver, NotificationIDText id,
                          RCPtr<LRefCountedObject> const& data);

    // Handles nothing.
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    // Unregisters as UnregisterNotification does, and has the attached registration maps drop
    // the pair.
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;
    // Unregisters from everything, then the base rule.
    TQResult RemoveContainedReferences() override;

    // A map stays attached until it detaches itself or this client is destroyed; the client
    // does not own it.
    void AttachRegistrationMap(IRegistrationMap* map);
    void DetachRegistrationMap(IRegistrationMap* map);

private:
    void ForgetDistributor(LNotificationDistributor const* distributor);

    Array<IRegistrationMap*> mRegistrationMaps;

    long mRegistrationCount = 0;
    // Each distributor registered with at least once, in the order first registered, and where
    // each sits in that list: a client registered with thousands of distributors (a list's
    // rows) must neither search the list once per registration nor once per distributor left.
    std::list<LNotificationDistributor*> mDistributors;
    std::unordered_map<LNotificationDistributor const*, std::list<LNotificationDistributor*>::iterator>
        mDistributorPlaces;
};

// A table that maps a client's registrations to what answers them (its notification handlers).
// The client tells it about the changes the table did not make itself.
class LNotificationClient::IRegistrationMap {
public:
    // The distributor forced the client off for the id: the pair can never be delivered again,
    // and the distributor may die and another one take its place.
    virtual void RegistrationForced(RCPtr<LNotificationDistributor> const& distributor, NotificationID id) = 0;
    // The client is being destroyed: the table must not reach it any more.
    virtual void OwnerDestroyed() = 0;

protected:
    ~IRegistrationMap() = default;
};

}  // namespace TQ

// Users of a client work with distributors; the distributor needs the complete client first.
#include "TQFramework/Notification/NotificationDistributor.h"
