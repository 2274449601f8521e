/*
 * Checks the hot key table and the global manager built on it. CHotKeyManager maps each key to one
 * notification id and each id to a list of keys. Registration refuses any key that is already
 * taken, judged by KeyCode equality, so the first registration wins. ParseStringTableHotKeys
 * registers string-table entries under the same rule. LGlobalHotKeyManager's ProcessHotKey looks a
 * key up and sends its id to the receiver it was made with, and a posting receiver holds it until
 * the centre delivers pending notifications.
 */
#include <gtest/gtest.h>

#include "TQFramework/Notification/NotificationCenter.h"
#include "TQFramework/System/GlobalHotKeyManager.h"
#include "TQFramework/System/HotKeyManager.h"
#include "tests/support/SpyNotificationClient.h"

namespace TQ {
namespace {

// A virtual key down with only Ctrl held.
KeyCode CtrlDown(VirtualKey vk)
{
    return KeyCode(vk, Modifier::Ctrl);
}
KeyCode Character(unsigned short c, KeyboardModifiers m = 0)
{
    return KeyCode(c, m);
}

TEST(HotKeyManager, AKeyBelongsToOneIdOnly)
{
    CHotKeyManager table;
    EXPECT_EQ(table.RegisterHotKey(CtrlDown('X'), "NID_EDIT_CUT_REQ"), Result::OK);
    // The same key and id again is refused, not ignored, because the key is already taken.
    EXPECT_EQ(table.RegisterHotKey(CtrlDown('X'), "NID_EDIT_CUT_REQ"), Result::InvalidArgument);
    EXPECT_EQ(table.RegisterHotKey(CtrlDown('X'), "NID_OTHER"), Result::InvalidArgument);
    EXPECT_EQ(table.RegisterHotKey(CtrlDown('C'), "NID_EDIT_CUT_REQ"), Result::OK);  // an id may have several keys
    EXPECT_EQ(table.GetHotKeysFor("NID_EDIT_CUT_REQ").GetCount(), 2u);
    // Counts ids, not keys: two keys under one id give 1.
    EXPECT_EQ(table.GetNIDRegistrationCount(), 1u);
}

TEST(HotKeyManager, CharacterKeysCompareWithoutCtrlAndShift)
{
    CHotKeyManager table;
    ASSERT_EQ(table.RegisterHotKey(Character('X', Modifier::Ctrl), "NID_A"), Result::OK);
    // Refused because character keys compare without Ctrl and Shift, so plain 'X' and Shift+'X'
    // both equal the Ctrl+'X' already stored; Alt still tells them apart.
    EXPECT_EQ(table.RegisterHotKey(Character('X'), "NID_B"), Result::InvalidArgument);
    EXPECT_EQ(table.RegisterHotKey(Character('X', Modifier::Shift), "NID_B"), Result::InvalidArgument);
    EXPECT_EQ(table.RegisterHotKey(Character('X', Modifier::Alt), "NID_B"), Result::OK);
}

TEST(HotKeyManager, EmptyIdIsRefused)
{
    CHotKeyManager table;
    EXPECT_EQ(table.RegisterHotKey(CtrlDown('X'), ""), Result::InvalidArgument);
    EXPECT_EQ(table.RegisterHotKey(CtrlDown('X'), nullptr), Result::InvalidArgument);
    // A refused registration leaves nothing behind, not even an empty entry for the id.
    EXPECT_FALSE(table.HasHotKeys(""));
    EXPECT_EQ(table.GetHotKeysFor("").GetCount(), 0u);
    EXPECT_EQ(table.GetNIDRegistrationCount(), 0u);
}

TEST(HotKeyManager, AnIdKeepsItsEmptyListWhenItsLastKeyGoes)
{
    CHotKeyManager table;
    ASSERT_EQ(table.RegisterHotKey(CtrlDown('X'), "NID_EDIT_CUT_REQ"), Result::OK);
    EXPECT_EQ(table.UnregisterHotKey(CtrlDown('X')), Result::OK);
    // Unregistering removes the key but keeps the id with an empty list, so HasHotKeys stays true
    // and GetHotKeyFor falls back to the invalid key.
    EXPECT_TRUE(table.HasHotKeys("NID_EDIT_CUT_REQ"));
    EXPECT_TRUE(table.GetHotKeyFor("NID_EDIT_CUT_REQ").IsInvalidKey());
    EXPECT_EQ(table.GetNIDRegistrationCount(), 1u);
    // A key no longer in the table gives 1 rather than Result::OK.
    EXPECT_EQ(table.UnregisterHotKey(CtrlDown('X')), 1);
    EXPECT_EQ(table.RegisterHotKey(CtrlDown('X'), "NID_OTHER"), Result::OK);  // the key is free again
}

TEST(HotKeyManager, LookupsOfUnknownKeysAndIds)
{
    CHotKeyManager table;
    EXPECT_EQ(table.UnregisterHotKey(CtrlDown('X')), 1);  // empty table
    ASSERT_EQ(table.RegisterHotKey(CtrlDown('X'), "NID_EDIT_CUT_REQ"), Result::OK);
    // The stored id is the one LNotification::GetNotificationID gives for the same name, so
    // lookups by key and by name agree.
    EXPECT_EQ(table.GetNotificationIDRegisteredTo(CtrlDown('X')), LNotification::GetNotificationID("NID_EDIT_CUT_REQ"));
    EXPECT_EQ(table.GetNotificationIDRegisteredTo(CtrlDown('Y')), nullptr);
    EXPECT_FALSE(table.HasHotKeys("NID_UNKNOWN"));
    EXPECT_TRUE(table.GetHotKeyFor("NID_UNKNOWN").IsInvalidKey());
    EXPECT_EQ(table.GetHotKeyFor("NID_EDIT_CUT_REQ"), CtrlDown('X'));
    // Unlike unregistering, Clear drops the ids as well.
    table.Clear();
    EXPECT_EQ(table.GetNIDRegistrationCount(), 0u);
    EXPECT_FALSE(table.HasHotKeys("NID_EDIT_CUT_REQ"));
}

TEST(HotKeyManager, ParseStringTableHotKeys)
{
    RCPtr<LStringTable> const table = LStringTable::Create({
        {"GHK", "F"},                 // no "." after the prefix
        {"GHK.A.NID_X", "F"},         // the id is what follows the last "."
        {"GHK.NID_EMPTY", ""},        // an empty text is virtual key 0, a key like any other
        {"GHK.NID_LATER", "Ctrl+F"},  // F again: the first entry keeps it
        {"GHK.NID_Z", "Ctrl+Shift+VKEY_F5"},
        {"GHKX.NID_W", "W"},
        {"LHK.NID_Y", "Y"},
        {"ghk.NID_V", "V"},  // the prefix is case-sensitive
    });
    CHotKeyManager hotKeys;
    // Duplicates inside the table do not fail the parse.
    EXPECT_EQ(hotKeys.ParseStringTableHotKeys(table, StringT<>("GHK")), Result::OK);

    EXPECT_EQ(hotKeys.GetHotKeyFor("NID_X"), Character('F'));
    // 116 is the key that VKEY_F5 parses to.
    EXPECT_EQ(hotKeys.GetHotKeyFor("NID_Z"), KeyCode(VirtualKey(116), Modifier::Ctrl | Modifier::Shift));
    EXPECT_EQ(hotKeys.GetHotKeyFor("NID_EMPTY"), KeyCode(VirtualKey(0), KeyboardModifiers(0)));
    // "Ctrl+F" has no VKEY_ name, so it parses to the character 'F' with Ctrl dropped. That equals
    // NID_X's key, so it is refused, and its id is not kept even as an empty entry.
    EXPECT_FALSE(hotKeys.HasHotKeys("NID_LATER"));
    EXPECT_FALSE(hotKeys.HasHotKeys("NID_Y"));
    EXPECT_FALSE(hotKeys.HasHotKeys("NID_W"));
    EXPECT_FALSE(hotKeys.HasHotKeys("NID_V"));
    // Only NID_X, NID_Z and NID_EMPTY were registered.
    EXPECT_EQ(hotKeys.GetNIDRegistrationCount(), 3u);

    EXPECT_EQ(hotKeys.ParseStringTableHotKeys(ConstRCPtr<LStringTable>(), StringT<>("GHK")), Result::InvalidArgument);
}

TEST(GlobalHotKeyManager, ProcessHotKeyQueuesOnAPostingReceiver)
{
    RCPtr<LNotificationCenter> const centre = LNotificationCenter::Create(StringT<>("hot keys"));
    RCPtr<Testing::SpyNotificationClient> const spy = Testing::SpyNotificationClient::Create();
    spy->RegisterForNotification(centre, "NID_EDIT_COPY_REQ");
    // The posting receiver queues notifications instead of delivering them at once.
    RCPtr<LGlobalHotKeyManager> const manager = LGlobalHotKeyManager::Create(centre->GetPostingReceiver());
    ASSERT_EQ(manager->RegisterHotKey(CtrlDown('C'), "NID_EDIT_COPY_REQ"), Result::OK);

    // A key with no registration gives 1 and posts nothing.
    EXPECT_EQ(manager->ProcessHotKey(CtrlDown('V')), 1);
    EXPECT_EQ(manager->ProcessHotKey(CtrlDown('C')), Result::OK);
    EXPECT_TRUE(spy->received.empty());  // queued, not sent at once

    centre->DeliverPendingNotifications(false);
    ASSERT_EQ(spy->received.size(), 1u);
    EXPECT_EQ(spy->received[0].id, LNotification::GetNotificationID("NID_EDIT_COPY_REQ"));
    // The notification arrives with the centre as its distributor and with no data attached.
    EXPECT_EQ(spy->received[0].distributor.Get(), static_cast<LNotificationDistributor*>(centre.Get()));
    EXPECT_TRUE(!spy->received[0].data);
}

}  // namespace
}  // namespace TQ
