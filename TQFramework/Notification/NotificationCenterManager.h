// The notification centres of the application by name, delivered together on each tick.
//
// Centres are created and delivered on the user-interface thread; other threads only look up a
// centre that exists already (the default one, created before any worker starts).
#pragma once

#include "TQFramework/Notification/NotificationCenter.h"
#include "TQFramework/Utilities/Storage/RCPtrArray.h"

namespace TQ {

class LNotificationCenterManager : public virtual LRefCountedObject {
public:
    // The name of the default centre, "application" (the misspelling is the established name).
    static StringT<> const DEFUALT_NOTIFICATION_CENTER_NAME;

    static RCPtr<LNotificationCenterManager> Create();
    // Created on the first call.
    static RCPtr<LNotificationCenterManager> GetDefaultManager();
    static void ReleaseDefaultManager();

    // The first centre of that name, in order of creation; null when none.
    RCPtr<LNotificationCenter> GetNotificationCenter(StringT<> const& name) const;
    // The centre of that name, created when missing; null for an empty name.
    RCPtr<LNotificationCenter> GetOrCreateNotificationCenter(StringT<> const& name);
    // Every centre, the most recently created first; true when any still has notifications queued.
    bool DeliverPendingNotificationsAllCenters(bool idle);

private:
    LNotificationCenterManager() = default;

    RCPtrArray<LNotificationCenter> mCenters;

    static RCPtr<LNotificationCenterManager> smDefaultNotificationCenterManagerRCPtr;
};

}  // namespace TQ
