/*
 * Each panel routes keys between its children and the panel around it. Initialize subscribes a
 * nested panel to the kSiblingKey notifications its parent sends, and OnSiblingKey hands those
 * keys on to the panel's children. Keys that no child handles move outward through
 * OnUnhandledChildKey and end at the application's global hot keys. The Tab walk uses
 * GetNextActiveSiblingOf, which in a nested panel stops at the ends so that the key leaves for the
 * parent. The last-control trail in each key records which child a key came from.
 */
#include "TQFramework/Controls/Panel.h"

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/System/KeyParams.h"

namespace TQ {

LPanel::~LPanel() = default;

TQResult LPanel::Initialize()
{
    TQResult const result = LScrollView::Initialize();
    // A top-level panel gets no handler, so HandleNotification and ForceUnregisterNotification go
    // straight to the scroll view.
    if (Result::Failed(result) || !HasParent())
        return result;
    mHandler = LNotificationHandler<LPanel>::Create(this);
    // If the handler cannot be created, the scroll view's result is returned and no sibling keys
    // arrive.
    if (!mHandler)
        return result;
    TQResult const registered = mHandler->RegisterForNotification(
        &LPanel::OnSiblingKey, RCPtr<LNotificationDistributor>(GetParent()), ControlNotifications::kSiblingKey, 0);
    return Result::Failed(registered) ? Result::Fail : Result::OK;
}

NotificationHandlerResultCode LPanel::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                         ConstRCPtr<LNotification> const& notification)
{
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LScrollView::HandleNotification(distributor, notification);
}

TQResult LPanel::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                             NotificationIDText id)
{
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LScrollView::ForceUnregisterNotification(distributor, id);
}

NotificationHandlerResultCode LPanel::OnSiblingKey(RCPtr<LNotificationDistributor> const&,
                                                   ConstRCPtr<LNotification> const& notification)
{
    RCPtr<LSiblingKeyParam> const record =
        !!notification ? RCPtr<LSiblingKeyParam>::Downcast(notification->GetData()) : RCPtr<LSiblingKeyParam>();
    // Data that is not a sibling-key record is left for other handlers.
    if (!record)
        return kNotificationNotHandled;
    TQResult const result = SendChildKeyToChildsSiblings(LKeyParam::Create(record->GetKey(), true));
    // The distributor always hears "handled". The record carries the children's answer:
    // kKeyHandled for 0, otherwise 1.
    record->SetResult(result == 0 ? kKeyHandled : 1);
    return kNotificationHandled;
}

TQResult LPanel::OnUnhandledChildKey(RCPtr<LKeyParam> const& key)
{
    TQResult const result = SendChildKeyToChildsSiblings(key);
    // Any answer other than 1, handled or failed, stops here.
    if (result != 1)
        return result;
    if (HasParent()) {
        // The panel is pushed onto the key's trail before the parent is asked, so the parent sees
        // which child the key came from.
        key->PushLastControl(RCPtr<LControl>(this));
        return GetParent()->OnUnhandledChildKey(key);
    }
    LFrameworkApp* const app = GetTheApp();
    // Without an application or a hot key manager the key ends unhandled.
    if (!app || !app->GetTheGlobalHotKeyManager())
        return 1;
    return app->GetTheGlobalHotKeyManager()->ProcessHotKey(key->GetKey());
}

TQResult LPanel::OnChildTabKey(RCPtr<LKeyParam> const& key)
{
    bool const backwards = key->GetKey().HasShiftModifier();
    if (!key->GetKey().HasCtrlModifier()) {
        // The walk starts at the last control on the trail, the child the Tab came from.
        RCPtr<LControl> start = key->PeekLastControl<LControl>();
        RCPtr<LControl> next = GetNextActiveSiblingOf(start, backwards);
        // The loop ends at null, which in a nested panel means past its end. It also ends on
        // returning to the start, which means a full circle in a top-level panel.
        while (!!next && next != start) {
            if (next->CanFocusOrContainFocus()) {
                // A container hands the focus to its first child going forwards, its last going backwards.
                next->SetFocus(!backwards);
                return Result::OK;
            }
            // The walk ends even when the starting child has dropped out of the cycle.
            if (!start->CanAcceptInput())
                start = next;
            next = GetNextActiveSiblingOf(next, backwards);
        }
    }
    // A Tab with Ctrl, or one that found no focusable child, moves to the parent with this panel
    // on the trail.
    key->PushLastControl(RCPtr<LControl>(this));
    return HasParent() ? GetParent()->OnChildTabKey(key) : 1;
}

RCPtr<LControl> LPanel::GetNextActiveSiblingOf(RCPtr<LControl> const& child, bool backwards)
{
    RCPtr<LControl> const candidate = LScrollView::GetNextActiveSiblingOf(child, backwards);
    if (!HasParent() || !candidate)
        return candidate;
    // A wrap is detected by tab-stop order. Example: children with indices 0, 1 and 2, moving
    // forwards from 2. The base returns 0, and since 0 <= 2 the answer is null, so the Tab leaves
    // the panel. Moving backwards, an index at or after the start counts as the wrap.
    long const from = GetIndexOf(ConstRCPtr<LControl>(child), kTabStopOrder);
    long const to = GetIndexOf(ConstRCPtr<LControl>(candidate), kTabStopOrder);
    bool const wrapped = backwards ? to >= from : to <= from;
    return wrapped ? RCPtr<LControl>() : candidate;
}

}  // namespace TQ
