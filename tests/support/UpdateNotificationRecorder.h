// Listens on the application's default notification centre for the engine's progress,
// completion and failure notifications and records them, as the main screen would receive them.
#pragma once

#include <string>
#include <vector>

#include "TQFramework/Notification/NotificationClient.h"

class UpdateNotificationRecorder : public TQ::LNotificationClient {
public:
    // Registers with the running application's default centre.
    static TQ::RCPtr<UpdateNotificationRecorder> Create();

    // Delivers what is queued on the default centre, as the user-interface thread's tick does.
    void Deliver();
    // "progress <value>", "complete" or "failed", in the order delivered.
    std::vector<std::string> const& Events() const { return mEvents; }
    // The progress values delivered, in order.
    std::vector<double> ProgressValues() const;
    // How many "complete" and "failed" were delivered.
    int Endings() const;

    TQ::NotificationHandlerResultCode HandleNotification(TQ::RCPtr<TQ::LNotificationDistributor> const& distributor,
                                                         TQ::ConstRCPtr<TQ::LNotification> const& notification) override;

private:
    UpdateNotificationRecorder() = default;

    std::vector<std::string> mEvents;
    std::vector<double> mProgress;
};
