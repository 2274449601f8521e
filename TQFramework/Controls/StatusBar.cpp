/*
 * Shows status texts in a child label, and lets posted texts reach it through the bar's own
 * notification queue. Initialize registers OnSetStatusText for the set-status notification with
 * the bar as distributor, makes the bar its queue's distributor, requests idle and finds the
 * label. ProcessIdle then delivers the queued notifications each tick, and HandleNotification
 * tries the bar's own handler before the base's. RemoveContainedReferences undoes the distributor
 * hold and the contained-reference count that Initialize added.
 */
#include "TQFramework/Controls/StatusBar.h"

#include "TQFramework/Notification/NotificationHandler.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"

namespace TQ {

LStatusBar::~LStatusBar() = default;

TQResult LStatusBar::ParseCreateParameters()
{
    TQResult const result = LControl::ParseCreateParameters();
    // This is set after the base parsed its parameters, so it holds whatever those parameters say.
    SetNotFocusable(true);
    return result;
}

TQResult LStatusBar::Initialize()
{
    TQResult const baseResult = LControl::Initialize();
    RCPtr<LNotificationDistributor> const self(static_cast<LControl*>(this));
    mHandler = LNotificationHandler<LStatusBar>::Create(this);
    // kDeliverLatestOnly is passed, so that only the newest queued text is delivered.
    mHandler->RegisterForNotification(&LStatusBar::OnSetStatusText, self, StatusBarNotifications::kSetStatusText,
                                      LNotificationDistributor::kDeliverLatestOnly);
    // The flag keeps a second Initialize from holding the distributor and adding a contained
    // reference twice. The +1 here is matched by the -1 in RemoveContainedReferences.
    if (!mDistributorHeld && Result::Succeeded(SetDistributor(self))) {
        mDistributorHeld = true;
        ModifyNumContainedReferences(1);
    }
    RequestIdle();
    // The label is looked up even when the base failed, and the base's failure is reported before
    // a missing label.
    mLabel = RCPtr<LLabel>::Downcast(GetChild("label1"));
    if (Result::Failed(baseResult))
        return baseResult;
    return !mLabel ? Result::Fail : Result::OK;
}

TQResult LStatusBar::RemoveContainedReferences()
{
    if (mDistributorHeld) {
        mDistributorHeld = false;
        ReleaseDistributor();
        ModifyNumContainedReferences(-1);
    }
    return LControl::RemoveContainedReferences();
}

NotificationHandlerResultCode LStatusBar::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                             ConstRCPtr<LNotification> const& notification)
{
    // The bar's own handler is asked first. The base sees only notifications that handler did not
    // take.
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LControl::HandleNotification(distributor, notification);
}

TQResult LStatusBar::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                 NotificationIDText id)
{
    // The handler is null before Initialize.
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LControl::ForceUnregisterNotification(distributor, id);
}

void LStatusBar::ProcessIdle()
{
    DeliverPendingNotifications(false);
}

TQResult LStatusBar::SetStatusTextDirect(StringT<> const& text)
{
    // Pending texts are delivered first, so an older queued text is shown and then overwritten by
    // this one.
    DeliverPendingNotifications(false);
    ShowText(text);
    if (RCPtr<LRootWindow> const window = GetRootWindow(); !!window)
        window->RedrawWindow();
    return Result::OK;
}

TQResult LStatusBar::SetStatusTextIndirect(StringT<> const& text)
{
    return PostForBroadcast(StatusBarNotifications::kSetStatusText,
                            RCPtr<LRefCountedObject>(LStringWrapper::Create(text).Get()));
}

StringT<> LStatusBar::GetDefaultStatusText() const
{
    return !mLabel ? StringT<>() : mLabel->GetStringTableEntry("LABEL");
}

NotificationHandlerResultCode LStatusBar::OnSetStatusText(RCPtr<LNotificationDistributor> const&,
                                                          ConstRCPtr<LNotification> const& notification)
{
    RCPtr<LStringWrapper> const text =
        !!notification ? RCPtr<LStringWrapper>::Downcast(notification->GetData()) : RCPtr<LStringWrapper>();
    if (!!text)
        ShowText(*text);
    return kNotificationHandled;
}

void LStatusBar::ShowText(StringT<> const& text)
{
    if (!!mLabel)
        mLabel->SetControlText(text);
}

}  // namespace TQ
