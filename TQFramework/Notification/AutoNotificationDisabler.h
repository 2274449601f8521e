// Mutes one registration made through a notification handler for the length of a block: the
// owner is not a client of that distributor for that id until the disabler goes, and then
// registers again with the same member function and delivery flags.
#pragma once

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Notification/NotificationHandler.h"

namespace TQ {

template <class T>
class CAutoNotificationDisabler {
public:
    // Throws the failed-result exception when the owner is not registered for the pair
    // through the handler, or when the unregistration fails.
    CAutoNotificationDisabler(RCPtr<LNotificationHandler<T>> const& handler,
                              RCPtr<LNotificationDistributor> const& distributor, NotificationIDText id)
        : mHandler(handler), mDistributor(distributor), mID(LNotification::GetNotificationID(id))
    {
        TQ_CHECK_NULL(mHandler, "notification handler");
        TQ_CHECK_RESULT(mHandler->GetRegistrationParams(mDistributor, mID, mFunction, mFlags));
        TQ_CHECK_RESULT(mHandler->UnregisterNotification(mDistributor, mID));
    }
    CAutoNotificationDisabler(CAutoNotificationDisabler const&) = delete;
    CAutoNotificationDisabler& operator=(CAutoNotificationDisabler const&) = delete;

    // Cannot fail: distributor and id were valid at construction.
    ~CAutoNotificationDisabler() { mHandler->RegisterForNotification(mFunction, mDistributor, mID, mFlags); }

private:
    RCPtr<LNotificationHandler<T>> mHandler;
    RCPtr<LNotificationDistributor> mDistributor;
    NotificationID mID;
    LNotificationDistributor::DeliveryFlags mFlags = 0;
    typename LNotificationHandler<T>::MemberFunction mFunction = nullptr;
};

}  // namespace TQ
