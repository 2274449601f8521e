// A named object that is a distributor and a queue at once: what is posted on it is delivered
// to its own clients. When the outside world lets go of it, it forces its clients off, drops
// its queued notifications and dies.
#pragma once

#include "TQFramework/Notification/NotificationDistributor.h"
#include "TQFramework/Notification/NotificationQueue.h"

namespace TQ {

class LNotificationCenter : public LNotificationDistributor, public LNotificationQueue {
public:
    static RCPtr<LNotificationCenter> Create(StringT<> const& name);

    StringT<> const& GetCenterName() const { return mName; }

    TQResult RemoveContainedReferences() override;

private:
    explicit LNotificationCenter(StringT<> const& name) : mName(name) {}

    StringT<> mName;
};

}  // namespace TQ
