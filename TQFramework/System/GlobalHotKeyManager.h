// A shared hot-key table with the receiver its hot keys are sent to.
//
// The application's manager targets the posting receiver of the default notification centre,
// a root window's the posting receiver of the window's own queue: a hot key is then queued and
// reaches the registered clients at the next periodic tick. User-interface thread only.
#pragma once

#include "TQFramework/Notification/NotificationReceiver.h"
#include "TQFramework/System/HotKeyManager.h"

namespace TQ {

class LGlobalHotKeyManager : public virtual LRefCountedObject {
public:
    // A manager with an empty table.
    static RCPtr<LGlobalHotKeyManager> Create(RCPtr<LNotificationReceiver> const& target);

    TQResult RegisterHotKey(KeyCode key, NotificationIDText notificationID)
    {
        return mHotKeys.RegisterHotKey(key, notificationID);
    }
    TQResult UnregisterHotKey(KeyCode key) { return mHotKeys.UnregisterHotKey(key); }
    bool HasHotKeys(NotificationIDText notificationID) const { return mHotKeys.HasHotKeys(notificationID); }
    KeyCode GetHotKeyFor(NotificationIDText notificationID) const { return mHotKeys.GetHotKeyFor(notificationID); }
    TQResult ParseStringTableHotKeys(ConstRCPtr<LStringTable> const& table, StringT<> const& prefix)
    {
        return mHotKeys.ParseStringTableHotKeys(table, prefix);
    }
    void Clear() { mHotKeys.Clear(); }

    RCPtr<LNotificationReceiver> const& GetNotificationReceiver() const { return mTarget; }

    // Sends the notification of the id that holds the key, with no data, to the target: 0; 1
    // (not handled) when no id holds the key.
    TQResult ProcessHotKey(KeyCode key);

private:
    explicit LGlobalHotKeyManager(RCPtr<LNotificationReceiver> const& target) : mTarget(target) {}

    CHotKeyManager mHotKeys;
    RCPtr<LNotificationReceiver> mTarget;
};

}  // namespace TQ
