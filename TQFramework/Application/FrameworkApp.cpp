#include "TQFramework/Application/FrameworkApp.h"

#include "TQFramework/Notification/NotificationCenterManager.h"
#include "TQFramework/Renderer/MeasurementRenderer.h"

namespace TQ {

LFrameworkApp::LFrameworkApp()
{
    sTheAppPtr = this;
    GetDefaultNotificationCenter();
}

LFrameworkApp::~LFrameworkApp()
{
    LNotificationCenterManager::ReleaseDefaultManager();
    sTheAppPtr = nullptr;
}

RCPtr<LNotificationCenter> LFrameworkApp::GetDefaultNotificationCenter()
{
    return LNotificationCenterManager::GetDefaultManager()->GetOrCreateNotificationCenter(
        LNotificationCenterManager::DEFUALT_NOTIFICATION_CENTER_NAME);
}

TQResult LFrameworkApp::GetSystemFont(StringT<>&, float&, int&) const
{
    return Result::NotImplemented;
}

ConstRCPtr<LMeasurementRenderer> LFrameworkApp::GetMeasurementRenderer() const
{
    return ConstRCPtr<LMeasurementRenderer>();
}

}  // namespace TQ
