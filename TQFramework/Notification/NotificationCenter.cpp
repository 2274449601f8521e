#include "TQFramework/Notification/NotificationCenter.h"

namespace TQ {

RCPtr<LNotificationCenter> LNotificationCenter::Create(StringT<> const& name)
{
    RCPtr<LNotificationCenter> const center(new LNotificationCenter(name));
    // The queue's reference to the centre as its distributor is a contained one.
    center->SetDistributor(center);
    center->ModifyNumContainedReferences(1);
    return center;
}

TQResult LNotificationCenter::RemoveContainedReferences()
{
    ForceAllRegisteredClientsToUnregister();
    if (!!GetPostingReceiver()) {
        ModifyNumContainedReferences(-1);  // the distributor role, released next
        ReleaseDistributor();
    }
    return LRefCountedObject::RemoveContainedReferences();
}

}  // namespace TQ
