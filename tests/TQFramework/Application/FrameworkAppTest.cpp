#include "TQFramework/Application/FrameworkApp.h"

#include <gtest/gtest.h>

#include "TQFramework/Notification/NotificationCenterManager.h"

namespace {

class SomeApp : public TQ::LFrameworkApp {
public:
    TQ::StringT<> GetFolder(int folderId) const override
    {
        return folderId == 0 ? TQ::StringT<>("/opt/updater/bin") : TQ::StringT<>("elsewhere");
    }
    unsigned long GetSystemTimeMSecs() override { return 0; }
};

TEST(FrameworkApp, IsTheAppWhileItLives)
{
    EXPECT_EQ(TQ::GetTheApp(), nullptr);
    {
        TQ::RCPtr<SomeApp> app(new SomeApp);
        EXPECT_EQ(TQ::GetTheApp(), app.Get());
        EXPECT_EQ(TQ::LFrameworkApp::GetTheApp(), app.Get());
    }
    EXPECT_EQ(TQ::GetTheApp(), nullptr);
}

TEST(FrameworkApp, ApplicationPathIsFolderZero)
{
    TQ::RCPtr<SomeApp> app(new SomeApp);
    EXPECT_EQ(app->GetApplicationPath().Narrow(), "/opt/updater/bin");
}

TEST(FrameworkApp, DefaultCentreExistsFromConstructionAndIsReleasedWithTheApp)
{
    {
        TQ::RCPtr<SomeApp> app(new SomeApp);
        TQ::RCPtr<TQ::LNotificationCenter> const centre =
            TQ::LNotificationCenterManager::GetDefaultManager()->GetNotificationCenter(TQ::StringT<>("application"));
        ASSERT_TRUE(!!centre);
        EXPECT_EQ(app->GetDefaultNotificationCenter().Get(), centre.Get());
        EXPECT_EQ(centre->GetCenterName().Narrow(), "application");
    }
    EXPECT_TRUE(!TQ::LNotificationCenterManager::GetDefaultManager()->GetNotificationCenter(TQ::StringT<>("application")));
}

}  // namespace
