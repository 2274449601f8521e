// The receiving interface that distributors call.
#pragma once

#include "TQFramework/Notification/Notification.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"

namespace TQ {

class LNotificationDistributor;

// What a receiver reports for a notification; distributors ignore it.
using NotificationHandlerResultCode = int;
inline constexpr NotificationHandlerResultCode kNotificationNotHandled = 0;
inline constexpr NotificationHandlerResultCode kNotificationHandled = 1;

class LNotificationReceiver : public virtual LRefCountedObject {
public:
    // The distributor is null for a synchronous send.
    virtual NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                             ConstRCPtr<LNotification> const& notification) = 0;
    // Asked by a distributor that wants the receiver to drop its registration for the id.
    virtual TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                 NotificationIDText id) = 0;
    virtual ~LNotificationReceiver() = default;
};

}  // namespace TQ
