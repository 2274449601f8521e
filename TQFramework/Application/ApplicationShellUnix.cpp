#include "TQFramework/Application/ApplicationShellUnix.h"

#include "TQFramework/Application/ShellEventLoopUnix.h"
#include "TQFramework/Notification/Notification.h"

namespace TQ {

LApplicationShellUnix::LApplicationShellUnix(RCPtr<LControlFactory> const& controlFactory,
                                             RCPtr<LStringTable> const& frameworkStrings, StringT<> const& commandLine)
    : LApplicationServicesUnix(controlFactory, frameworkStrings, commandLine)
{}

LApplicationShellUnix::~LApplicationShellUnix() = default;

TQResult LApplicationShellUnix::RunApplicationStartup()
{
    RegisterForNotification(GetDefaultNotificationCenter(), kExitRequestID);
    return Result::OK;
}

void LApplicationShellUnix::RunApplicationEventLoop()
{
    ShellEventLoopUnix loop([this](bool idleStart) { return PerformPeriodicTick(idleStart); },
                            [this] { return IsQuitting(); }, [this] { PostExitRequest(); });
    mLoop = &loop;
    try {
        loop.Run();
    } catch (...) {
        mLoop = nullptr;
        throw;
    }
    mLoop = nullptr;
}

NotificationHandlerResultCode LApplicationShellUnix::HandleNotification(
    RCPtr<LNotificationDistributor> const& distributor, ConstRCPtr<LNotification> const& notification)
{
    if (!notification || notification->GetID() != LNotification::GetNotificationID(kExitRequestID))
        return LApplicationServicesUnix::HandleNotification(distributor, notification);
    if (!AllowApplicationExit())
        return kNotificationHandled;
    LApplicationServicesUnix::HandleNotification(distributor, notification);
    if (mLoop)
        mLoop->Quit();
    return kNotificationHandled;
}

void LApplicationShellUnix::PostExitRequest()
{
    GetDefaultNotificationCenter()->PostForBroadcast(kExitRequestID, RCPtr<LRefCountedObject>());
}

bool LApplicationShellUnix::PerformPeriodicTick(bool idleStart)
{
    return DeliverPendingNotificationsAllCenters(idleStart);
}

}  // namespace TQ
