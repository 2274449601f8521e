// The updater's application object on the Linux shell: its answers, its settings files and its
// start-up, with the shipped resources and the simulated devices (none plugged).
#include "Flashwright/Main/LApplication.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "TQFramework/Application/ThemeCursorsUnix.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "tests/Flashwright/Resources/ShippedResources.h"
#include "tests/support/DeviceBench.h"
#include "tests/support/ScopedEnvironmentUnix.h"
#include "tests/support/TempFolder.h"

namespace {

using TQ::RCPtr;
using TQ::StringT;

// Points the XDG data and config folders into a temporary folder, so every settings file the
// application writes lands there.
class LApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The environment has to be set before Make, which creates the application that reads
        // these folders.
        mEnvironment.Set("XDG_DATA_HOME", TempFolder::ToString(mFolder.Path() / "user").Narrow().c_str());
        mEnvironment.Set("XDG_DATA_DIRS", TempFolder::ToString(mFolder.Path() / "shared").Narrow().c_str());
        mEnvironment.Set("XDG_CONFIG_HOME", TempFolder::ToString(mFolder.Path() / "config").Narrow().c_str());
        // The accessibility bridge would look for a session bus the tests do not have.
        mEnvironment.Set("NO_AT_BRIDGE", "1");
    }
    // Loads the shipped resources in language 9 before creating the application. A failed load
    // only marks the test failed; the application is still created and returned.
    RCPtr<LApplication> Make(char const* commandLine = "updater")
    {
        RCPtr<TQ::LControlFactory> const factory = TQ::LControlFactory::Create("Cindrel");
        EXPECT_EQ(factory->LoadResources(TQTest::ShippedResources::Folder(), 9), TQ::Result::OK);
        return LApplication::Create(factory, factory->GetFrameworkStringTable(), commandLine);
    }
    std::filesystem::path UserSettingsPath(LApplication const& app) const
    {
        // Joins UserSettings.ini to the folder the application reports for index 3, the path the
        // user-settings handle opens.
        return std::filesystem::path(app.GetFolder(3).Narrow()) / "UserSettings.ini";
    }

    // Members are destroyed in reverse order, so the environment is restored before the temporary
    // folder is removed.
    TempFolder mFolder;
    ScopedEnvironment mEnvironment;
    // The transport finds the bench's devices, none here.
    DeviceBench mBench;
};

TEST_F(LApplicationTest, NamesItsScreenRendererAndSettingsVersion)
{
    RCPtr<LApplication> const app = Make();
    EXPECT_EQ(app->GetMainControlName(), "mainControl");
    EXPECT_EQ(app->GetIniFileVersion(), "1_0_0");
    EXPECT_EQ(app->GetRendererType(), TQ::LRenderer::OpenGL);
    EXPECT_EQ(app->GetVendorString(), "Telso");
    EXPECT_EQ(app->GetProductString(), "Cindrel");
    EXPECT_EQ(app->GetAppName(), "Cindrel");
    // No engine exists before RunApplicationStartup.
    EXPECT_TRUE(!app->GetTheUpdateProcessorEngine());
    EXPECT_TRUE(app->AllowApplicationExit());
}

// Names compare as text: a name built at run time finds the same answer as the constant.
TEST_F(LApplicationTest, CursorsWithoutPictureAreNoneAndOthersTheFrameworks)
{
    RCPtr<LApplication> const app = Make();
    for (char const* name : {"UI_CURSOR_SPLIT_V", "UI_CURSOR_SPLIT_H", "UI_CURSOR_ROTATE", "UI_CURSOR_MAG",
                             "UI_CURSOR_MAG_PLUS", "UI_CURSOR_MAG_MINUS", "UI_CURSOR_DROP_MOVE",
                             "UI_CURSOR_DROP_COPY"}) {
        // name + 10 skips the ten characters of "UI_CURSOR_", so the same text is rebuilt in a new
        // string and the lookup must compare text.
        StringT<> const built = StringT<>("UI_CURSOR_") + StringT<>(name + 10);
        EXPECT_EQ(app->GetCursorHandle(built), 0u) << name;
    }
    // Checks the framework knows this name, so the zero answers above are the application's own
    // choice and not a lookup miss.
    EXPECT_NE(TQ::ThemeCursors::IdOfName("UI_CURSOR_SPLIT_V"), 0u);
    for (char const* name : {"UI_CURSOR_IBEAM", "UI_CURSOR_SIZE_WE"}) {
        EXPECT_EQ(app->GetCursorHandle(StringT<>(name)), TQ::ThemeCursors::IdOfName(name)) << name;
        EXPECT_NE(app->GetCursorHandle(StringT<>(name)), 0u) << name;
    }
}

TEST_F(LApplicationTest, UserSettingsOpenOnceAndAFailedOpenIsTriedAgain)
{
    RCPtr<LApplication> const app = Make();
    std::filesystem::path const settings = UserSettingsPath(*app);
    // A folder where the file should be cannot be opened as one.
    std::filesystem::create_directories(settings / "in-the-way");
    EXPECT_EQ(app->GetIniFileHandle(TQ::kUserSettingsIniFile), 0);
    // The failure is not remembered, so once the way is clear the next call opens the file.
    std::filesystem::remove_all(settings);
    int const handle = app->GetIniFileHandle(TQ::kUserSettingsIniFile);
    EXPECT_NE(handle, 0);
    // A second request returns the handle already open instead of opening the file again.
    EXPECT_EQ(app->GetIniFileHandle(TQ::kUserSettingsIniFile), handle);
    int const shared = app->GetIniFileHandle(TQ::kAppSettingsIniFile);
    EXPECT_NE(shared, 0);
    EXPECT_NE(shared, handle);
    EXPECT_EQ(app->GetIniFileHandle(TQ::kAppSettingsIniFile), shared);
    // Id 2 names no file, so the answer is 0.
    EXPECT_EQ(app->GetIniFileHandle(static_cast<TQ::IniFileID>(2)), 0);
}

TEST_F(LApplicationTest, SilentStartUpEndsQuietlyAndRegistersTheScreen)
{
    // -SILENT makes startup return QuietExitA020, yet the engine is created and the main control's
    // create function is registered.
    RCPtr<LApplication> const app = Make("updater -SILENT");
    EXPECT_EQ(app->RunApplicationStartup(), TQ::Result::QuietExitA020);
    EXPECT_TRUE(!!app->GetTheUpdateProcessorEngine());
    TQ::LControlFactory::CreateFunction create = nullptr;
    EXPECT_EQ(app->GetControlFactory()->GetControlCreateFunction("Flashwright.MainControl", create), TQ::Result::OK);
    EXPECT_TRUE(create != nullptr);
    app->RunApplicationTerminate();
}

TEST_F(LApplicationTest, AnInteractiveStartWithoutAFileChoosesTheFileMissingState)
{
    RCPtr<LApplication> const app = Make("updater");
    EXPECT_EQ(app->RunApplicationStartup(), TQ::Result::OK);
    // With no firmware file and no device plugged, the engine starts in the file-missing state.
    EXPECT_EQ(app->GetTheUpdateProcessorEngine()->GetUIStartupState(), LUpdateProcessor::FirmwareFileMissingOrCorrupt);
    EXPECT_TRUE(app->AllowApplicationExit());
    app->RunApplicationTerminate();
}

}  // namespace
