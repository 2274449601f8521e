// A notification client for tests: logs its name for every notification it handles and runs
// an optional action inside the handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TQFramework/Notification/NotificationClient.h"

namespace TQ {
namespace Testing {

class RecordingClient : public LNotificationClient {
public:
    using Action = std::function<void(RCPtr<LNotificationDistributor> const&, ConstRCPtr<LNotification> const&)>;

    RecordingClient(std::string name, std::vector<std::string>& log, bool* destroyed = nullptr)
        : mName(std::move(name)), mLog(log), mDestroyed(destroyed)
    {
    }
    ~RecordingClient() override
    {
        if (mDestroyed)
            *mDestroyed = true;
    }

    static RCPtr<RecordingClient> Create(std::string name, std::vector<std::string>& log, bool* destroyed = nullptr)
    {
        return RCPtr<RecordingClient>(new RecordingClient(std::move(name), log, destroyed));
    }

    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override
    {
        mLog.push_back(mName);
        received.push_back(notification);
        if (action)
            action(distributor, notification);
        return kNotificationHandled;
    }

    Action action;
    // Held, so tests may look at them after delivery.
    std::vector<ConstRCPtr<LNotification>> received;

private:
    std::string mName;
    std::vector<std::string>& mLog;
    bool* mDestroyed;
};

inline RCPtr<LNotificationDistributor> NewDistributor()
{
    return RCPtr<LNotificationDistributor>(new LNotificationDistributor);
}

}  // namespace Testing
}  // namespace TQ
