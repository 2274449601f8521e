// A notification client for tests that records every notification it handles: the
// distributor (null for a synchronous send), the id and the data, in the order handled.
#pragma once

#include <vector>

#include "TQFramework/Notification/NotificationClient.h"

namespace TQ::Testing {

class SpyNotificationClient : public LNotificationClient {
public:
    struct Received {
        RCPtr<LNotificationDistributor> distributor;
        NotificationID id;
        RCPtr<LRefCountedObject> data;
    };

    static RCPtr<SpyNotificationClient> Create() { return RCPtr<SpyNotificationClient>(new SpyNotificationClient); }

    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override
    {
        received.push_back({distributor, notification->GetID(), notification->GetData()});
        return kNotificationHandled;
    }

    // The ids received, in order.
    std::vector<NotificationID> IDs() const
    {
        std::vector<NotificationID> ids;
        for (Received const& r : received)
            ids.push_back(r.id);
        return ids;
    }

    std::vector<Received> received;

private:
    SpyNotificationClient() = default;
};

}  // namespace TQ::Testing
