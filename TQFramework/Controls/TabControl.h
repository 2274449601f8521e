// A panel with a row of tab buttons and a stack of pages, one of them shown. Buttons and pages
// pair by name: the button named X shows the page named X and is the only tab button on.
//
// Children: the panel "buttonHolder", whose button children are the tabs, and the panel
// "pageHolder", whose children are the pages. Without a button holder the control fails to
// initialize; without a page holder the buttons still switch. After creation the first button
// in tab-stop order is selected.
//
// To the clients: "NID_TAB_SELECTED" with the selected page (null when no page has the name)
// at each click on a tab button, the selected one included. User-interface thread only.
#pragma once

#include "TQFramework/Controls/Panel.h"

namespace TQ {

namespace TabControlNotifications {
inline constexpr char const kTabSelected[] = "NID_TAB_SELECTED";
}  // namespace TabControlNotifications

class LTabControl : public LPanel {
public:
    LTabControl(RCPtr<LControl> const& parent, StringT<> const& name) : LPanel(parent, name) {}

    // The scroll view's; a live control selects its tab again, so that the new children show it.
    TQResult SetSkin(ConstRCPtr<LControlDescriptor> const& descriptor) override;
    ~LTabControl() override;
    // The panel's failure gives Result::Fail; otherwise the holders are looked up, the first tab
    // selected (its failure returned) and the tab buttons' clicks taken. 0.
    TQResult Initialize() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;

    // Switches the button of that name on and every other off, then shows the page of that
    // name and hides every other. Result::Fail without a button holder, or (after the buttons
    // switched) without a page holder; else 0.
    TQResult SelectTab(StringT<> const& name);
    // The tab of the button at that position in tab-stop order. Result::Fail without a button
    // holder, for an index past its children or a child that is no button.
    TQResult SelectTab(unsigned long index);
    // The insertion index of the last page of that name; -1 when none or without a page holder.
    long GetTabPageIndex(StringT<> const& name) const;
    long GetSelectedTabPageIndex() const { return GetTabPageIndex(mSelectedTab); }
    // The shared null when the selected name has no page.
    RCPtr<LControl> GetSelectedTabPage();
    StringT<> const& GetSelectedTab() const { return mSelectedTab; }

private:
    NotificationHandlerResultCode OnTabButtonClicked(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification);

    RCPtr<LNotificationHandler<LTabControl>> mHandler;
    RCPtr<LPanel> mButtonHolder;
    RCPtr<LPanel> mPageHolder;
    StringT<> mSelectedTab;
};

}  // namespace TQ
