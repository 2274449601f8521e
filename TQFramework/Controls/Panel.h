// The container control: a scroll view that groups child controls and routes keys among them.
// Keys a nested child does not handle travel outwards to the panel's parent; keys the panel's
// siblings offer it go on into its own children; Tab walks the panel's children and, in a
// nested panel, leaves it after the last (Shift+Tab: before the first) instead of wrapping.
// A top-level panel wraps; Ctrl+Tab always goes to the parent.
//
// Skins create it as "Framework.Panel", "Framework.ScrollChannel" (a scroll bar's track) and
// "Framework.ComboSlider.DropDownPanel". User-interface thread only.
#pragma once

#include "TQFramework/Controls/ScrollView.h"

namespace TQ {

class LPanel : public LScrollView {
public:
    LPanel(RCPtr<LControl> const& parent, StringT<> const& name) : LScrollView(parent, name) {}

    // Inside a nested panel the walk ends at the last (first) child: null instead of wrapping.
    RCPtr<LControl> GetNextActiveSiblingOf(RCPtr<LControl> const& child, bool backwards) override;
    // The panel's children, then the parent; a panel without parent asks only the
    // application's global hot keys (0 handled, 1 not).
    TQResult OnUnhandledChildKey(RCPtr<LKeyParam> const& key) override;
    // The next (Shift: previous) child that can take the focus gets it; past the end, or with
    // Ctrl, the key goes to the parent. 0 when the focus moved here, else the parent's answer
    // (1 without parent).
    TQResult OnChildTabKey(RCPtr<LKeyParam> const& key) override;
    ~LPanel() override;
    // The scroll view's failure, or its result for a panel without parent; otherwise the keys
    // the parent offers its children are taken (Result::Fail when that registration fails).
    TQResult Initialize() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;

private:
    // A key the parent offers its children goes on into this panel's children.
    NotificationHandlerResultCode OnSiblingKey(RCPtr<LNotificationDistributor> const& distributor,
                                               ConstRCPtr<LNotification> const& notification);

    RCPtr<LNotificationHandler<LPanel>> mHandler;
};

}  // namespace TQ
