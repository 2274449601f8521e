/*
 * Switches between pages paired with tab buttons by name. Initialize finds the two holder panels,
 * selects the first tab in tab-stop order, and only then registers OnTabButtonClicked for each
 * button child's left clicks. A click selects the tab of the clicked button's name and sends the
 * selected page to the clients. mSelectedTab holds the current name, and SetSkin uses it to select
 * the same tab again among the new children.
 */
#include "TQFramework/Controls/TabControl.h"

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/Controls/Button.h"

namespace TQ {

LTabControl::~LTabControl() = default;

TQResult LTabControl::Initialize()
{
    // Any failure of the panel is reported as Result::Fail.
    if (Result::Failed(LPanel::Initialize()))
        return Result::Fail;
    mButtonHolder = RCPtr<LPanel>::Downcast(GetChild("buttonHolder"));
    mPageHolder = RCPtr<LPanel>::Downcast(GetChild("pageHolder"));
    // A successful selection proves there is a button holder, which the loop below relies on. On
    // failure, no click is registered.
    TQResult const result = SelectTab(0UL);
    if (Result::Failed(result))
        return result;
    mHandler = LNotificationHandler<LTabControl>::Create(this);
    // Buttons are registered once here, and children that are not buttons are skipped.
    for (unsigned long i = 0; i < mButtonHolder->GetChildCount(); ++i) {
        RCPtr<LButton> const button = RCPtr<LButton>::Downcast(mButtonHolder->GetChildAt(i));
        if (!!button)
            mHandler->RegisterForNotification(&LTabControl::OnTabButtonClicked, RCPtr<LNotificationDistributor>(button),
                                              ControlNotifications::kLeftClick, 0);
    }
    return result;
}

TQResult LTabControl::SetSkin(ConstRCPtr<LControlDescriptor> const& descriptor)
{
    TQResult const result = LPanel::SetSkin(descriptor);
    // Before Initialize there is nothing to select again. The selection's result is ignored, and
    // the panel's result is returned.
    if (IsInitialized())
        SelectTab(mSelectedTab);
    return result;
}

NotificationHandlerResultCode LTabControl::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                              ConstRCPtr<LNotification> const& notification)
{
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LPanel::HandleNotification(distributor, notification);
}

TQResult LTabControl::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                  NotificationIDText id)
{
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LPanel::ForceUnregisterNotification(distributor, id);
}

TQResult LTabControl::SelectTab(StringT<> const& name)
{
    if (!mButtonHolder)
        return Result::Fail;
    for (unsigned long i = mButtonHolder->GetChildCount(); i-- > 0;) {
        RCPtr<LButton> const button = RCPtr<LButton>::Downcast(mButtonHolder->GetChildAt(i));
        if (!!button)
            button->SetValue(button->GetName() == name ? 1.0 : 0.0);
    }
    if (!mPageHolder)
        return Result::Fail;
    for (unsigned long i = mPageHolder->GetChildCount(); i-- > 0;) {
        RCPtr<LControl> const& page = mPageHolder->GetChildAt(i);
        page->SetVisible(page->GetName() == name);
    }
    // The name is stored even when no page has it, and GetSelectedTabPage then gives null.
    mSelectedTab = name;
    return Result::OK;
}

TQResult LTabControl::SelectTab(unsigned long index)
{
    if (!mButtonHolder || index >= mButtonHolder->GetChildCount())
        return Result::Fail;
    // The index is checked against the child count, but the child is fetched in tab-stop order.
    RCPtr<LButton> const button = RCPtr<LButton>::Downcast(mButtonHolder->GetChildAt(index, kTabStopOrder));
    if (!button)
        return Result::Fail;
    return SelectTab(button->GetName());
}

long LTabControl::GetTabPageIndex(StringT<> const& name) const
{
    if (!mPageHolder)
        return -1;
    for (unsigned long i = mPageHolder->GetChildCount(); i-- > 0;) {
        if (mPageHolder->GetChildAt(i)->GetName() == name)
            return static_cast<long>(i);
    }
    return -1;
}

RCPtr<LControl> LTabControl::GetSelectedTabPage()
{
    long const index = GetSelectedTabPageIndex();
    // A non-negative index implies a page holder, because GetTabPageIndex returns -1 without one.
    return index < 0 ? RCPtr<LControl>::Null : mPageHolder->GetChildAt(static_cast<unsigned long>(index));
}

NotificationHandlerResultCode LTabControl::OnTabButtonClicked(RCPtr<LNotificationDistributor> const& distributor,
                                                              ConstRCPtr<LNotification> const&)
{
    RCPtr<LControl> const button = RCPtr<LControl>::Downcast(distributor);
    // A distributor that is not a control is left unhandled.
    if (!button)
        return kNotificationNotHandled;
    SelectTab(button->GetName());
    // This is sent at every click, even when the tab was already selected. The page may be null.
    DeliverNotificationAllClients(LNotification::Create(TabControlNotifications::kTabSelected, GetSelectedTabPage()));
    return kNotificationHandled;
}

}  // namespace TQ
