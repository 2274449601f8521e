/*
 * Keeps a client's registrations in step with the distributors that hold them. Each new
 * registration adds one contained reference and one to the count, and each distributor is recorded
 * once: in a list, plus an address-keyed map of list positions. Unregistering reverses both. The
 * distributor leaves the list once none of its pools still holds the client. Attached registration
 * maps hear of forced unregistrations and of the client's destruction.
 */
#include "TQFramework/Notification/NotificationClient.h"

#include "TQFramework/Notification/NotificationDistributor.h"

namespace TQ {

LNotificationClient::~LNotificationClient()
{
    for (unsigned long i = 0; i < mRegistrationMaps.GetCount(); ++i)
        mRegistrationMaps[i]->OwnerDestroyed();
}

NotificationID LNotificationClient::RegisterForNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                            NotificationIDText text, DeliveryFlags flags)
{
    NotificationID const id = LNotification::GetNotificationID(text);
    if (!distributor || !id)
        return nullptr;
    // RegisterNotificationClient returns 1 for a client already in the pool. A repeat registration
    // therefore only updates flags and adds no second reference or count.
    if (distributor->RegisterNotificationClient(RCPtr<LNotificationClient>(this), id, flags) == 0) {
        ModifyNumContainedReferences(1);
        ++mRegistrationCount;
    }
    // Checked before emplace because emplace's argument already inserts into the list. A duplicate
    // key would leave an extra list entry with no map entry.
    if (mDistributorPlaces.count(distributor.Get()) == 0)
        mDistributorPlaces.emplace(distributor.Get(), mDistributors.insert(mDistributors.end(), distributor.Get()));
    return id;
}

TQResult LNotificationClient::UnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     NotificationIDText id)
{
    // Tested before the arguments, so a client with no registrations gets 1 even for a null
    // distributor.
    if (mRegistrationCount == 0)
        return 1;
    if (!distributor || !id.Get())
        return Result::InvalidArgument;
    RCPtr<LNotificationClient> const self(this);
    // The contained reference goes before the distributor releases the entry's reference, so
    // that release never looks like the last outside one.
    ModifyNumContainedReferences(-1);
    TQResult const result = distributor->UnregisterNotificationClient(self, id);
    if (result != 0) {
        ModifyNumContainedReferences(1);
        return result;
    }
    --mRegistrationCount;
    // Registered there for two ids and removing one keeps the distributor listed. Only removing
    // the second one forgets it.
    if (!distributor->IsClientRegistered(self))
        ForgetDistributor(distributor.Get());
    return result;
}

long LNotificationClient::UnregisterAllNotifications()
{
    if (mRegistrationCount < 1)
        return 0;
    // Zero first: a distributor that forces this client off while it is being unregistered
    // then finds nothing left to remove.
    ModifyNumContainedReferences(-static_cast<int>(mRegistrationCount));
    mRegistrationCount = 0;
    RCPtr<LNotificationClient> const self(this);
    long removed = 0;
    // Each distributor leaves both list and map before its call. A ForgetDistributor reached
    // during the call then finds nothing. The distributors are visited from the most recently
    // first-registered one.
    while (!mDistributors.empty()) {
        LNotificationDistributor* const distributor = mDistributors.back();
        mDistributors.pop_back();
        mDistributorPlaces.erase(distributor);
        removed += distributor->UnregisterNotificationClient(self);
    }
    return removed;
}

void LNotificationClient::SendNotification(RCPtr<LNotificationReceiver> const& receiver, NotificationIDText id,
                                           RCPtr<LRefCountedObject> const& data)
{
    LNotificationDistributor::SendSynchronous(receiver, id, data);
}

NotificationHandlerResultCode LNotificationClient::HandleNotification(RCPtr<LNotificationDistributor> const&,
                                                                      ConstRCPtr<LNotification> const&)
{
    return kNotificationNotHandled;
}

TQResult LNotificationClient::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                          NotificationIDText text)
{
    TQResult const result = UnregisterNotification(distributor, text);
    NotificationID const id = LNotification::GetNotificationID(text);
    // The maps are told even when the unregistration returned 1, so they drop the pair whenever
    // the id interns.
    if (!!distributor && id) {
        for (unsigned long i = 0; i < mRegistrationMaps.GetCount(); ++i)
            mRegistrationMaps[i]->RegistrationForced(distributor, id);
    }
    return result;
}

TQResult LNotificationClient::RemoveContainedReferences()
{
    // Removing the registrations drops the pool entries' strong references to this client before
    // the base rule runs.
    UnregisterAllNotifications();
    return LRefCountedObject::RemoveContainedReferences();
}

void LNotificationClient::AttachRegistrationMap(IRegistrationMap* map)
{
    mRegistrationMaps.AppendItem(map);
}

void LNotificationClient::DetachRegistrationMap(IRegistrationMap* map)
{
    long const index = mRegistrationMaps.GetIndexOf(map);
    if (index >= 0)
        mRegistrationMaps.Remove(static_cast<unsigned long>(index), 1);
}

void LNotificationClient::ForgetDistributor(LNotificationDistributor const* distributor)
{
    auto const place = mDistributorPlaces.find(distributor);
    if (place == mDistributorPlaces.end())
        return;
    mDistributors.erase(place->second);
    mDistributorPlaces.erase(place);
}

}  // namespace TQ
