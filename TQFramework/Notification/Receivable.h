// The key of a notification handler's table: a distributor's identity and a notification id.
#pragma once

#include <cstdint>

#include "TQFramework/Notification/NotificationDistributor.h"

namespace TQ {

class Receivable {
public:
    // A null distributor stands for synchronous sends, which come without one.
    Receivable(RCPtr<LNotificationDistributor> const& distributor, NotificationIDText id)
        : mDistributorHandle(!!distributor ? distributor->GetHandle() : 0), mID(LNotification::GetNotificationID(id))
    {
    }
    // For an id that is interned already: no lookup in the id table.
    static Receivable ForInternedID(RCPtr<LNotificationDistributor> const& distributor, NotificationID id)
    {
        Receivable key(distributor, nullptr);
        key.mID = id;
        return key;
    }
    Receivable(Receivable const&) = default;
    Receivable& operator=(Receivable const&) = default;
    virtual ~Receivable() = default;

    NotificationID GetID() const { return mID; }

    // By distributor first, then by id, both as unsigned addresses.
    bool operator<(Receivable const& other) const
    {
        if (mDistributorHandle != other.mDistributorHandle)
            return mDistributorHandle < other.mDistributorHandle;
        return reinterpret_cast<std::uintptr_t>(mID) < reinterpret_cast<std::uintptr_t>(other.mID);
    }

private:
    std::uintptr_t mDistributorHandle;
    NotificationID mID;
};

}  // namespace TQ
