// Keys on their way from the focused control: its own local hot keys, its subclass, its
// siblings' local hot keys (asked in an order that starts after it in tab order), the window's
// and the application's hot keys; Tab keys move the focus through the tab order instead.
//
// Key results: 0 handled, 1 not handled, or the failure code of a step that failed.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/Control.h"

namespace TQ {

namespace {

constexpr VirtualKey kTabKey = 9;

// A key release of Tab travels as any other key: only the press moves the focus, once.
bool IsTabPress(KeyCode const& key)
{
    return key.GetVirtualKey() == kTabKey && key.IsVirtualKeyDown();
}

// One client of the sibling-key pool, placed by its tab order; clients that are not children
// of the distributing control take numbers below every tab position.
struct SiblingKeyOrderRecord {
    unsigned long clientIndex;
    long tabKey;
    bool focusable;
};

int TabOrderSortCallback(SiblingKeyOrderRecord const& a, SiblingKeyOrderRecord const& b)
{
    if (a.tabKey < b.tabKey)
        return -1;
    return a.tabKey > b.tabKey ? 1 : 0;
}

}  // namespace

// ---- Registration ----

void LControl::RegisterForSiblingKeys()
{
    if (!mParent || mLocalHotKeys.GetNIDRegistrationCount() == 0)
        return;
    auto const handler = static_cast<LNotificationHandler<LControl>::MemberFunction>(&LControl::OnSiblingKey);
    // From the parent, which offers its children's unhandled keys; and sent to the control
    // itself, which asks its own hot keys first.
    mNotificationHandler->RegisterForNotification(handler, RCPtr<LNotificationDistributor>(mParent.Get()),
                                                  kSiblingKeyID, 0);
    mNotificationHandler->RegisterForNotification(handler, kSiblingKeyID);
}

bool LControl::HasHotKeys(char const* id) const
{
    return mLocalHotKeys.HasHotKeys(id);
}

KeyCode LControl::GetHotKeyFor(char const* id) const
{
    return mLocalHotKeys.GetHotKeyFor(id);
}

// ---- The focused control's key ----

TQResult LControl::OnKey(RCPtr<LKeyParam> const& key)
{
    if (!key || !CanAcceptInput())
        return 1;
    RCPtr<LControl> const self = Self();
    RCPtr<LSiblingKeyParam> const ownKey = LSiblingKeyParam::Create(key->GetKey(), self);
    LNotificationDistributor::SendSynchronous(RCPtr<LNotificationReceiver>(self.Get()), kSiblingKeyID,
                                              RCPtr<LRefCountedObject>(ownKey.Get()));
    if (ownKey->GetResult() == kKeyHandled)
        return Result::OK;

    TQResult const processed = ProcessKey(key);
    if (processed != 1)
        return processed;
    key->PushLastControl(self);
    if (IsTabPress(key->GetKey()))
        return mWantsTab ? 1 : PassTabKeyUp(key);
    if (!!mParent)
        return RCPtr<LControl>(mParent)->OnUnhandledChildKey(key);
    return OfferToGlobalHotKeys(key->GetKey());
}

NotificationHandlerResultCode LControl::OnSiblingKey(RCPtr<LNotificationDistributor> const&,
                                                     ConstRCPtr<LNotification> const& notification)
{
    RCPtr<LSiblingKeyParam> const record =
        !!notification ? RCPtr<LSiblingKeyParam>::Downcast(notification->GetData()) : RCPtr<LSiblingKeyParam>();
    if (!record || !CanAcceptInput())
        return kNotificationHandled;
    NotificationID const command = mLocalHotKeys.GetNotificationIDRegisteredTo(record->GetKey());
    if (!command)
        return kNotificationHandled;
    record->SetResult(kKeyHandled);
    LNotificationDistributor::SendSynchronous(RCPtr<LNotificationReceiver>(this), command,
                                              RCPtr<LRefCountedObject>(record.Get()));
    return kNotificationHandled;
}

// ---- Keys a child did not handle ----

TQResult LControl::OnUnhandledChildKey(RCPtr<LKeyParam> const& key)
{
    TQResult const result = SendChildKeyToChildsSiblings(key);
    if (result != 1)
        return result;
    return OfferToGlobalHotKeys(key->GetKey());
}

TQResult LControl::OfferToGlobalHotKeys(KeyCode const& key)
{
    if (RCPtr<LRootWindow> const window = GetRootWindow(); !!window && !!window->GetTheGlobalHotKeyManager()) {
        if (window->GetTheGlobalHotKeyManager()->ProcessHotKey(key) != 1)
            return Result::OK;
    }
    LFrameworkApp* const app = GetTheApp();
    if (!app || !app->GetTheGlobalHotKeyManager())
        return 1;
    return app->GetTheGlobalHotKeyManager()->ProcessHotKey(key);
}

TQResult LControl::SendChildKeyToChildsSiblings(RCPtr<LKeyParam> const& key)
{
    RCPtr<LNotificationClientPool> const pool =
        GetNotificationClientPool(LNotification::GetNotificationID(kSiblingKeyID));
    if (!pool || pool->GetCount() == 0)
        return 1;
    RCPtrArray<LNotificationRegisteredClientInfo> clients;
    for (unsigned long i = 0; i < pool->GetCount(); ++i)
        clients.AppendItem(pool->GetEntry(i));
    Array<unsigned long> order;
    SortSiblingKeyControlOrder(key, clients, order);

    RCPtr<LControl> const self = Self();
    RCPtr<LControl> const source = key->PeekLastControl<LControl>();
    LNotificationClient const* const sourceClient = source.Get();
    RCPtr<LSiblingKeyParam> const record = LSiblingKeyParam::Create(key->GetKey(), source);
    RCPtr<LNotification> const notification =
        LNotification::Create(kSiblingKeyID, RCPtr<LRefCountedObject>(record.Get()));
    for (unsigned long i = order.GetCount(); i > 0; --i) {
        unsigned long const index = order[i - 1];
        // A client may leave the pool while another one handles the key.
        if (index >= pool->GetCount())
            continue;
        RCPtr<LNotificationClient> const client = pool->GetEntry(index)->GetClient();
        if (client.Get() == sourceClient)
            continue;
        DeliverNotification(client, notification);
        if (record->GetResult() == kKeyHandled)
            return Result::OK;
    }
    return 1;
}

TQResult LControl::SortSiblingKeyControlOrder(RCPtr<LKeyParam> const& key,
                                              RCPtrArray<LNotificationRegisteredClientInfo> const& clients,
                                              Array<unsigned long>& order)
{
    order.SetCount(0);
    std::vector<SiblingKeyOrderRecord> records;
    long notChildKey = std::numeric_limits<std::int32_t>::min();
    for (unsigned long i = 0; i < clients.GetCount(); ++i) {
        LControl const* const control = dynamic_cast<LControl const*>(clients[i]->GetClient().Get());
        bool const isChild = control && control->mParent.Get() == this;
        long const tabKey = isChild ? GetIndexOf(ConstRCPtr<LControl>(control), kTabStopOrder) : notChildKey++;
        records.push_back({i, tabKey, control && !control->IsNotFocusable(kScopeSelf)});
    }
    std::stable_sort(records.begin(), records.end(), [](SiblingKeyOrderRecord const& a, SiblingKeyOrderRecord const& b) {
        return TabOrderSortCallback(a, b) < 0;
    });

    auto const firstFocusable = std::find_if(records.begin(), records.end(),
                                             [](SiblingKeyOrderRecord const& record) { return record.focusable; });
    for (auto record = records.begin(); record != firstFocusable; ++record)
        order.AppendItem(record->clientIndex);
    // The rotation starts after the sender, so that the sibling after it in tab order is
    // asked last.
    RCPtr<LControl> const sender = key->PeekLastControl<LControl>();
    long const senderKey = !!sender ? GetIndexOf(ConstRCPtr<LControl>(sender), kTabStopOrder) : -1;
    auto const after = std::find_if(firstFocusable, records.end(),
                                    [senderKey](SiblingKeyOrderRecord const& record) { return record.tabKey > senderKey; });
    for (auto record = after; record != records.end(); ++record)
        order.AppendItem(record->clientIndex);
    for (auto record = firstFocusable; record != after; ++record)
        order.AppendItem(record->clientIndex);
    return Result::OK;
}

// ---- Tab keys ----

TQResult LControl::PassTabKeyUp(RCPtr<LKeyParam> const& key)
{
    if (!!mParent)
        return RCPtr<LControl>(mParent)->OnChildTabKey(key);
    RCPtr<LRootWindow> const window = GetRootWindow();
    return !!window && window->OnChildTabKey(key) ? Result::OK : 1;
}

TQResult LControl::OnChildTabKey(RCPtr<LKeyParam> const& key)
{
    if (!key)
        return 1;
    bool const shift = key->GetKey().HasShiftModifier();
    RCPtr<LControl> const self = Self();
    if (key->GetKey().HasCtrlModifier()) {
        // The focus leaves this container for the next one.
        RCPtr<LKeyParam> const leaving = LKeyParam::Create(KeyCode(kTabKey, shift ? Modifier::Shift : 0), false);
        leaving->PushLastControl(self);
        return PassTabKeyUp(leaving);
    }

    RCPtr<LControl> last = key->PeekLastControl<LControl>();
    RCPtr<LControl> next = GetNextActiveSiblingOf(last, shift);
    for (;;) {
        bool const noOther = !next || next.Get() == last.Get();
        if (noOther && key->ShouldFocusWrap())
            return Result::OK;
        if (noOther || (!key->ShouldFocusWrap() && WentRoundTabOrder(last, next, shift))) {
            key->PushLastControl(self);
            return PassTabKeyUp(key);
        }
        if (next->CanFocusOrContainFocus()) {
            TQResult const result = next->SetFocus(!shift);
            return Result::Failed(result) ? result : Result::OK;
        }
        if (!last->CanAcceptInput())
            last = next;
        next = GetNextActiveSiblingOf(next, shift);
    }
}

bool LControl::WentRoundTabOrder(RCPtr<LControl> const& from, RCPtr<LControl> const& to, bool backwards) const
{
    long const fromPosition = GetIndexOf(ConstRCPtr<LControl>(from), kTabStopOrder);
    long const toPosition = GetIndexOf(ConstRCPtr<LControl>(to), kTabStopOrder);
    return backwards ? toPosition >= fromPosition : toPosition <= fromPosition;
}

}  // namespace TQ
