/*
 * Keeps a map from interned notification id to key list. RegisterHotKey refuses any key an id
 * already holds, so a lookup by key can stop at the first id that has it. Every lookup by key
 * scans all the lists through LastIndexOf; lookups by id go through FindKeys, which interns the
 * text first. ParseStringTableHotKeys passes string-table entries through RegisterHotKey.
 */
#include "TQFramework/System/HotKeyManager.h"

#include "TQFramework/System/KeyUtils.h"

namespace TQ {
namespace {

// The index of the key in the list, searched from the end; -1 when absent.
long LastIndexOf(Array<KeyCode> const& keys, KeyCode key)
{
    // Counting down from the count and indexing with i - 1 keeps the unsigned index from wrapping
    // below zero; an empty list skips the loop.
    for (unsigned long i = keys.GetCount(); i > 0; --i) {
        if (keys[i - 1] == key)
            return static_cast<long>(i - 1);
    }
    return -1;
}

}  // namespace

TQResult CHotKeyManager::RegisterHotKey(KeyCode key, NotificationIDText notificationID)
{
    NotificationID const id = LNotification::GetNotificationID(notificationID);
    // A null id is refused before the map is touched, so operator[] below never creates an entry
    // for it.
    if (!id || GetNotificationIDRegisteredTo(key))
        return Result::InvalidArgument;
    // operator[] creates the id's list on first use; if the append then fails, that empty list
    // stays in the map and HasHotKeys reports the id.
    TQResult const appended = mKeys[id].AppendItem(key);
    return Result::Failed(appended) ? appended : Result::OK;
}

TQResult CHotKeyManager::UnregisterHotKey(KeyCode key)
{
    for (auto& [id, keys] : mKeys) {
        long const index = LastIndexOf(keys, key);
        if (index >= 0) {
            // Registration keeps each key unique in the table, so this first match is the only
            // one.
            keys.Remove(static_cast<unsigned long>(index), 1);
            return Result::OK;
        }
    }
    return 1;
}

NotificationID CHotKeyManager::GetNotificationIDRegisteredTo(KeyCode key) const
{
    for (auto const& [id, keys] : mKeys) {
        if (LastIndexOf(keys, key) >= 0)
            return id;
    }
    return nullptr;
}

Array<KeyCode> const* CHotKeyManager::FindKeys(NotificationIDText notificationID) const
{
    NotificationID const id = LNotification::GetNotificationID(notificationID);
    if (!id)
        return nullptr;
    auto const found = mKeys.find(id);
    return found == mKeys.end() ? nullptr : &found->second;
}

bool CHotKeyManager::HasHotKeys(NotificationIDText notificationID) const
{
    return FindKeys(notificationID) != nullptr;
}

Array<KeyCode> CHotKeyManager::GetHotKeysFor(NotificationIDText notificationID) const
{
    Array<KeyCode> const* const keys = FindKeys(notificationID);
    return keys ? *keys : Array<KeyCode>();
}

KeyCode CHotKeyManager::GetHotKeyFor(NotificationIDText notificationID) const
{
    Array<KeyCode> const* const keys = FindKeys(notificationID);
    return keys && keys->GetCount() > 0 ? (*keys)[0] : KeyCode();
}

TQResult CHotKeyManager::ParseStringTableHotKeys(ConstRCPtr<LStringTable> const& table, StringT<> const& prefix)
{
    if (!table)
        return Result::InvalidArgument;
    LStringTable::StringPairs entries;
    table->GetStrings(entries);
    // The trailing dot stops prefix "Menu" from matching an entry such as "Menus.Open".
    StringT<> const entryPrefix = prefix + StringT<>(".");
    for (unsigned long i = 0; i < entries.GetCount(); ++i) {
        StringT<> const& entryID = entries[i].GetFirst();
        if (entryID.Left(static_cast<long>(entryPrefix.GetLength())) != entryPrefix)
            continue;
        // Example: "Menu.File.Save" with prefix "Menu" passes the test above; its last '.' is at
        // index 9, so the id is "Save".
        StringT<> const notificationID = entryID.GetSubString(entryID.LastIndexOf(StringT<>::CharType('.')) + 1);
        KeyCode const key = CKeyUtils::ParseKeyString(entries[i].GetSecond());
        if (!key.IsInvalidKey())
            RegisterHotKey(key, notificationID);
    }
    return Result::OK;
}

}  // namespace TQ
