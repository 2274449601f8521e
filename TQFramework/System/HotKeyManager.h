// A hot-key table: notification ids, each with the keys that send it.
//
// A key occurs at most once in the whole table (keys compare as KeyCode::operator== does, so
// character keys that differ only in Ctrl or Shift are one key). Ids are interned notification
// ids kept in the order of their pointers; an id stays in the table, with an empty key list,
// when its last key is removed. User-interface thread only; no locks.
#pragma once

#include <map>

#include "TQFramework/ControlBase/StringTable.h"
#include "TQFramework/Notification/Notification.h"
#include "TQFramework/System/KeyCode.h"
#include "TQFramework/Utilities/Storage/TQArray.h"

namespace TQ {

class CHotKeyManager {
public:
    // 0 added; Result::InvalidArgument when the key belongs to any id already (this one
    // included) or the id is empty.
    TQResult RegisterHotKey(KeyCode key, NotificationIDText notificationID);
    // Removes the first occurrence (ids in table order, each list from its end): 0; 1 when the
    // table does not hold the key.
    TQResult UnregisterHotKey(KeyCode key);
    // The interned id that holds the key, null when none does.
    NotificationID GetNotificationIDRegisteredTo(KeyCode key) const;

    // Whether the id is in the table, also with no key left; false for an empty id.
    bool HasHotKeys(NotificationIDText notificationID) const;
    // A copy of the id's keys; empty for an empty or unknown id.
    Array<KeyCode> GetHotKeysFor(NotificationIDText notificationID) const;
    // The id's first key; the invalid key code when it has none.
    KeyCode GetHotKeyFor(NotificationIDText notificationID) const;

    unsigned long GetNIDRegistrationCount() const { return static_cast<unsigned long>(mKeys.size()); }
    void Clear() { mKeys.clear(); }

    // Registers every string-table entry "<prefix>.<...>.<id>" whose text is a key string
    // (CKeyUtils::ParseKeyString) for the id after the entry's last "."; invalid keys and
    // refused registrations are skipped, so of two entries naming one key the first keeps it.
    // Result::InvalidArgument for a null table, else 0.
    TQResult ParseStringTableHotKeys(ConstRCPtr<LStringTable> const& table, StringT<> const& prefix);

private:
    // The id's key list, null for an empty or unknown id.
    Array<KeyCode> const* FindKeys(NotificationIDText notificationID) const;

    std::map<NotificationID, Array<KeyCode>> mKeys;
};

}  // namespace TQ
