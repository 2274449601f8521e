/*
 * Routes the four edit requests (cut, copy, paste, delete) to the edit target of the focused
 * control. Initialize creates a handler bound to this object and registers each request with it on
 * the application's default centre. HandleNotification forwards to that handler once mInitialized
 * is set, and the handler calls the matching OnEdit...Req, which calls PerformEdit. CanEdit and
 * PerformEdit look the target up again on every call through FindEditTarget, so they follow focus
 * changes. ForceUnregisterNotification keeps the handler's mapping in step with the client's
 * registration.
 */
#include "TQFramework/System/Clipboard.h"

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/Control.h"

namespace TQ {

LClipboard::~LClipboard() = default;

TQResult LClipboard::Initialize()
{
    // Pairs each request id with the member the handler calls for it; the array order is the
    // registration order.
    struct Request {
        LNotificationHandler<LClipboard>::MemberFunction function;
        char const* id;
    };
    static constexpr Request kRequests[] = {
        {&LClipboard::OnEditCutReq, kEditCutRequestID},
        {&LClipboard::OnEditCopyReq, kEditCopyRequestID},
        {&LClipboard::OnEditPasteReq, kEditPasteRequestID},
        {&LClipboard::OnEditDeleteReq, kEditDeleteRequestID},
    };
    // Created before any registration and kept even if one fails; mInitialized then stays false,
    // so HandleNotification answers not handled instead of forwarding.
    mHandler = LNotificationHandler<LClipboard>::Create(this);
    LFrameworkApp* const app = GetTheApp();
    // With no application the centre is null, and each registration is still attempted with it.
    RCPtr<LNotificationDistributor> const centre(app ? app->GetDefaultNotificationCenter() : RCPtr<LNotificationCenter>());
    for (Request const& request : kRequests) {
        if (Result::Failed(mHandler->RegisterForNotification(request.function, centre, request.id, 0)))
            return Result::Fail;
    }
    // Reached only when all four registrations succeeded.
    mInitialized = true;
    return Result::OK;
}

RCPtr<LControl> LClipboard::FindEditTarget()
{
    LFrameworkApp const* const app = GetTheApp();
    if (!app)
        return RCPtr<LControl>();
    RCPtr<LRootWindow> const& window = app->GetActiveRootWindow();
    // Both an active window and a focused control are needed; the focused control is fetched again
    // below rather than kept.
    if (!window || !window->GetFocusedControl())
        return RCPtr<LControl>();
    RCPtr<LControl> const target = window->GetFocusedControl()->GetEditTarget();
    // The focused control names its edit target, possibly another control, and that control must
    // itself report IsEditTarget, or the result is null.
    return !!target && target->IsEditTarget() ? target : RCPtr<LControl>();
}

bool LClipboard::CanEdit(EditOperation operation) const
{
    RCPtr<LControl> const target = FindEditTarget();
    return !!target && target->CanEdit(operation);
}

TQResult LClipboard::PerformEdit(EditOperation operation)
{
    RCPtr<LControl> const target = FindEditTarget();
    // 1 reports that nothing was done, kept apart from a failure the target itself returns.
    if (!target || !target->CanEdit(operation))
        return 1;
    return target->PerformEdit(operation);
}

NotificationHandlerResultCode LClipboard::OnEditCutReq(RCPtr<LNotificationDistributor> const&,
                                                       ConstRCPtr<LNotification> const&)
{
    // The edit's result is dropped: the request counts as handled even when no target could do it.
    PerformEdit(EditCut);
    return kNotificationHandled;
}

NotificationHandlerResultCode LClipboard::OnEditCopyReq(RCPtr<LNotificationDistributor> const&,
                                                        ConstRCPtr<LNotification> const&)
{
    PerformEdit(EditCopy);
    return kNotificationHandled;
}

NotificationHandlerResultCode LClipboard::OnEditPasteReq(RCPtr<LNotificationDistributor> const&,
                                                         ConstRCPtr<LNotification> const&)
{
    PerformEdit(EditPaste);
    return kNotificationHandled;
}

NotificationHandlerResultCode LClipboard::OnEditDeleteReq(RCPtr<LNotificationDistributor> const&,
                                                          ConstRCPtr<LNotification> const&)
{
    PerformEdit(EditDelete);
    return kNotificationHandled;
}

NotificationHandlerResultCode LClipboard::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                             ConstRCPtr<LNotification> const& notification)
{
    if (!mHandler)
        return kNotificationHandled;
    if (!mInitialized)
        return kNotificationNotHandled;
    return mHandler->HandleNotification(distributor, notification);
}

TQResult LClipboard::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                 NotificationIDText id)
{
    // Unmapped first, so the handler no longer calls a member for an id the client has given up.
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LNotificationClient::ForceUnregisterNotification(distributor, id);
}

}  // namespace TQ
