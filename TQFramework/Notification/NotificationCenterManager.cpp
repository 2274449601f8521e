/*
 * Keeps a list of named notification centres, each created on first request, together with a
 * process default manager that is created on first use and dropped by ReleaseDefaultManager.
 * Lookups scan the list by name, and delivery goes through the centres from the last created to
 * the first.
 */
#include "TQFramework/Notification/NotificationCenterManager.h"

namespace TQ {

StringT<> const LNotificationCenterManager::DEFUALT_NOTIFICATION_CENTER_NAME("application");
RCPtr<LNotificationCenterManager> LNotificationCenterManager::smDefaultNotificationCenterManagerRCPtr;

RCPtr<LNotificationCenterManager> LNotificationCenterManager::Create()
{
    return RCPtr<LNotificationCenterManager>(new LNotificationCenterManager);
}

RCPtr<LNotificationCenterManager> LNotificationCenterManager::GetDefaultManager()
{
    if (!smDefaultNotificationCenterManagerRCPtr)
        smDefaultNotificationCenterManagerRCPtr = Create();
    return smDefaultNotificationCenterManagerRCPtr;
}

void LNotificationCenterManager::ReleaseDefaultManager()
{
    smDefaultNotificationCenterManagerRCPtr.SetNull();
}

RCPtr<LNotificationCenter> LNotificationCenterManager::GetNotificationCenter(StringT<> const& name) const
{
    // A linear scan that returns the first centre with an equal name.
    for (unsigned long i = 0; i < mCenters.GetCount(); ++i) {
        if (mCenters[i]->GetCenterName() == name)
            return mCenters[i];
    }
    return RCPtr<LNotificationCenter>::Null;
}

RCPtr<LNotificationCenter> LNotificationCenterManager::GetOrCreateNotificationCenter(StringT<> const& name)
{
    // An empty name gives null, and no centre is created for it.
    if (name.IsEmpty())
        return RCPtr<LNotificationCenter>::Null;
    RCPtr<LNotificationCenter> center = GetNotificationCenter(name);
    if (!center) {
        center = LNotificationCenter::Create(name);
        mCenters.AppendItem(center);
    }
    return center;
}

bool LNotificationCenterManager::DeliverPendingNotificationsAllCenters(bool idle)
{
    bool pending = false;
    // The unsigned count is tested before it is decremented: a count of 3 visits 2, 1 and 0, and a
    // count of 0 runs the body no times.
    for (unsigned long i = mCenters.GetCount(); i-- > 0;) {
        RCPtr<LNotificationCenter> const center = mCenters[i];
        // The call comes before `|| pending`, so every centre still delivers after an earlier one
        // has reported that notifications are pending.
        pending = center->DeliverPendingNotifications(idle) || pending;
    }
    return pending;
}

}  // namespace TQ
