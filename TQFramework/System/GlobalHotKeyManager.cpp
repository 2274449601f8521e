/*
 * Turns a key into its hot-key notification: the table gives the id registered to the key, and
 * that notification is sent synchronously, with no data, to the target.
 */
#include "TQFramework/System/GlobalHotKeyManager.h"

#include "TQFramework/Notification/NotificationDistributor.h"

namespace TQ {

RCPtr<LGlobalHotKeyManager> LGlobalHotKeyManager::Create(RCPtr<LNotificationReceiver> const& target)
{
    return RCPtr<LGlobalHotKeyManager>(new LGlobalHotKeyManager(target));
}

TQResult LGlobalHotKeyManager::ProcessHotKey(KeyCode key)
{
    NotificationID const id = mHotKeys.GetNotificationIDRegisteredTo(key);
    if (!id)
        return 1;
    LNotificationDistributor::SendSynchronous(mTarget, id, RCPtr<LRefCountedObject>::Null);
    return Result::OK;
}

}  // namespace TQ
