#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "TQFramework/Application/AutoWaitCursor.h"
#include "TQFramework/Application/Cursors.h"
#include "TQFramework/Application/FrameworkControlClasses.h"
#include "TQFramework/IniFileManager/IniFileManager.h"
#include "tests/support/FakeWindowServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApplication.h"

namespace TQTest {
namespace {

using TQ::RCPtr;
using TQ::RectT;
using TQ::StringT;
namespace Result = TQ::Result;

class FrameworkAppLife : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication::Setup setup;
        setup.controlFactory = TQ::LControlFactory::Create("TestApp");
        mApp = TestApplication::Create(setup);
        mApp->cursorHandles[TQ::Cursors::WAIT.Narrow()] = 7;
    }

    RCPtr<TestApplication> mApp;
};

TEST_F(FrameworkAppLife, StartupRegistersTheFrameworkClassesInTableOrder)
{
    EXPECT_STREQ(TQ::kFrameworkControlClasses[0].name, "Button");
    EXPECT_STREQ(TQ::kFrameworkControlClasses[34].name, "ProgressBar");
    EXPECT_EQ(mApp->RunApplicationStartup(), Result::OK);
    for (TQ::FrameworkControlClass const& entry : TQ::kFrameworkControlClasses) {
        TQ::LControlFactory::CreateFunction create = nullptr;
        EXPECT_EQ(mApp->GetControlFactory()->GetControlCreateFunction(StringT<>("Framework.") + StringT<>(entry.name),
                                                                      create),
                  Result::OK)
            << entry.name;
        EXPECT_EQ(create, entry.create) << entry.name;
    }
}

TEST_F(FrameworkAppLife, AFailedRegistrationEndsTheStartupBeforeTheSkin)
{
    mApp->RunApplicationTerminate();  // no factory: no class can be registered
    EXPECT_TRUE(!mApp->GetTheGlobalHotKeyManager());
    EXPECT_EQ(mApp->RunApplicationStartup(), Result::Fail);
    EXPECT_TRUE(!mApp->GetFont());
}

TEST_F(FrameworkAppLife, AnIndexThatNamesNoSkinIsRefusedAndANegativeStoredIndexReadsAsZero)
{
    // This factory has no application skin.
    EXPECT_EQ(mApp->SetSkin(0), Result::InvalidArgument);
    EXPECT_EQ(mApp->SetSkin(-1), Result::InvalidArgument);
    EXPECT_TRUE(!mApp->GetFont());

    TempFolder folder;
    int handle = 0;
    ASSERT_EQ(mApp->GetTheIniFileManager().Initialize(StringT<>()), Result::OK);  // the settings library beside us
    ASSERT_EQ(mApp->GetTheIniFileManager().OpenIniFile(folder.PathOf("User.plist"), "1.0.0", "Test Product", handle),
              Result::OK);
    mApp->iniFileHandles[TQ::kUserSettingsIniFile] = handle;
    mApp->GetTheIniFileManager().SetIniValueInt(handle, "CurrentSkinIndex", -1);
    EXPECT_EQ(mApp->GetCurrentSkinIndex(), 0);
    mApp->GetTheIniFileManager().SetIniValueInt(handle, "CurrentSkinIndex", 5);
    EXPECT_EQ(mApp->GetCurrentSkinIndex(), 5);
    // Start-up with no skins leaves the settings as they are.
    EXPECT_EQ(mApp->RunApplicationStartup(), Result::OK);
    EXPECT_EQ(mApp->GetCurrentSkinIndex(), 5);
    mApp->GetTheIniFileManager().CloseIniFile(handle, false);
}

TEST_F(FrameworkAppLife, TheExitRequestClosesEveryWindowButTheMainOneAtTheNextTick)
{
    FakeWindowServices main, second, third;
    ASSERT_EQ(mApp->GetRootWindowCount(), 3u);
    mApp->RegisterForNotification(mApp->GetDefaultNotificationCenter(), TQ::LFrameworkApp::kExitRequestID);
    mApp->GetDefaultNotificationCenter()->PostForBroadcast(TQ::LFrameworkApp::kExitRequestID,
                                                           RCPtr<TQ::LRefCountedObject>());
    mApp->PerformPeriodicOperations(true);
    EXPECT_TRUE(mApp->IsQuitting());
    mApp->PerformPeriodicOperations(true);
    EXPECT_EQ(third.closeResults.size(), 1u);
    EXPECT_EQ(second.closeResults.size(), 1u);
    EXPECT_TRUE(main.closeResults.empty());
    EXPECT_EQ(mApp->GetRootWindowCount(), 1u);
    // Closed windows are skipped by later ticks.
    EXPECT_FALSE(mApp->PerformPeriodicOperations(true));
}

TEST_F(FrameworkAppLife, TheWaitCursorGoesToTheActiveWindowAndNests)
{
    FakeWindowServices main, second;
    main.active = false;
    second.cursor = 3;
    {
        TQ::Cursors::AutoWaitCursor const outer("Busy");
        EXPECT_EQ(second.cursor, 7u);
        {
            TQ::Cursors::AutoWaitCursor const inner("Busier");
            EXPECT_EQ(second.cursor, 7u);
        }
        EXPECT_EQ(second.cursor, 7u);
    }
    EXPECT_EQ(second.cursor, 3u);
    EXPECT_EQ(main.CountOf("OS_SetMouseCursor"), 0u);
}

TEST_F(FrameworkAppLife, TheWaitCursorWithoutWindowsShowsNothingAndFailsNothing)
{
    TQ::Cursors::AutoWaitCursor const wait("Busy");
    EXPECT_EQ(mApp->GetRootWindowCount(), 0u);
}

TEST_F(FrameworkAppLife, CursorNamesDefaultToTheArrow)
{
    EXPECT_EQ(TQ::Cursors::DEFAULT, TQ::Cursors::ARROW);
    EXPECT_EQ(TQ::Cursors::GetCursorHandle(TQ::Cursors::WAIT), 7u);
}

}  // namespace
}  // namespace TQTest
