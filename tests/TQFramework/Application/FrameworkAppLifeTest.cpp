/*
 * Tests the application object's life cycle: control-class registration at start-up, choosing a
 * skin and storing its index, the exit request, the periodic tick over root windows, the wait
 * cursor and the mouse queries. Each test gets a fresh TestApplication from the fixture. Its
 * factory is named "TestApp" and its wait cursor maps to handle 7. The tests expect each
 * FakeWindowServices they create to count as a root window while it lives. WindowQueueClient hooks
 * a lambda onto one window's queue, so a test can run code, such as closing a window, in the
 * middle of a tick or of a wait cursor's pass. Tests that need skins or a settings file call
 * UseTwoSkinsAndSettings first, and TearDown closes that file.
 */
#include <gtest/gtest.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TQFramework/Application/AutoWaitCursor.h"
#include "TQFramework/Application/Cursors.h"
#include "TQFramework/Application/FrameworkControlClasses.h"
#include "TQFramework/Controls/ControlLibrary.h"
#include "TQFramework/Controls/ListBox.h"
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

// On registers for this id and posts it on the same window, so each post that the window delivers
// runs that client's action once.
char const* const kTestTickID = "NID_TEST_TICK";

// Runs an action for each notification it receives from the queue of one window.
class WindowQueueClient : public TQ::LNotificationClient {
public:
    // The returned pointer is what keeps the client alive. The action runs only when the host
    // window's queue is next delivered, for example inside PerformPeriodicOperations or a wait
    // cursor's periodic pass, not during this call. Tests call UnregisterAllNotifications before
    // the windows go.
    static RCPtr<WindowQueueClient> On(FakeWindowServices const& host, std::function<void()> action)
    {
        RCPtr<WindowQueueClient> const client(new WindowQueueClient);
        client->mAction = std::move(action);
        client->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(host.GetRootWindow().Get()), kTestTickID);
        // The post carries a null payload, and HandleNotification ignores both of its arguments,
        // so the payload does not matter.
        host.GetRootWindow()->PostForBroadcast(kTestTickID, RCPtr<TQ::LRefCountedObject>());
        return client;
    }

    TQ::NotificationHandlerResultCode HandleNotification(RCPtr<TQ::LNotificationDistributor> const&,
                                                         TQ::ConstRCPtr<TQ::LNotification> const&) override
    {
        // The action may destroy the host window (some tests reset its unique_ptr), so nothing
        // after this call touches the distributor.
        mAction();
        return TQ::kNotificationHandled;
    }

private:
    std::function<void()> mAction;
};

// A skin file with two application skins that hold no controls.
std::string const kTwoSkins = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zelvo_Skin_Definitions>"
                              "<Application Name=\"TestApp\"><Skins><Skin Name=\"Light\"/><Skin Name=\"Dark\"/>"
                              "</Skins></Application></Zelvo_Skin_Definitions>\n";

class FrameworkAppLife : public ::testing::Test {
protected:
    // The factory name must match the Application Name in kTwoSkins, or LoadSkins would find no
    // application skins for this program.
    void SetUp() override
    {
        TestApplication::Setup setup;
        setup.controlFactory = TQ::LControlFactory::Create("TestApp");
        mApp = TestApplication::Create(setup);
        // Handle 7 is what the tests compare against when they check that a window shows the wait
        // cursor.
        mApp->cursorHandles[TQ::Cursors::WAIT.Narrow()] = 7;
    }

    // Two application skins, and the per-user settings in a file of the test's folder.
    void UseTwoSkinsAndSettings()
    {
        // Writes kTwoSkins to a file in the test's folder and loads it. The count of 2 then
        // confirms that both Skin elements were read.
        ASSERT_EQ(mApp->GetControlFactory()->LoadSkins(
                      mFolder.Write("Skins.xml", std::vector<std::uint8_t>(kTwoSkins.begin(), kTwoSkins.end()))),
                  Result::OK);
        ASSERT_EQ(mApp->GetControlFactory()->GetApplicationSkinCount(), 2u);
        ASSERT_EQ(mApp->GetTheIniFileManager().Initialize(StringT<>()), Result::OK);
        ASSERT_EQ(mApp->GetTheIniFileManager().OpenIniFile(mFolder.PathOf("User.plist"), "1.0.0", "Test Product",
                                                           mSettings),
                  Result::OK);
        // Registering the handle as the user settings file is what lets GetCurrentSkinIndex and
        // SetSkin read and write "CurrentSkinIndex" in that file.
        mApp->iniFileHandles[TQ::kUserSettingsIniFile] = mSettings;
    }

    void TearDown() override
    {
        // mSettings stays 0 in tests that never call UseTwoSkinsAndSettings, so only a file that
        // was actually opened is closed.
        if (mSettings != 0)
            mApp->GetTheIniFileManager().CloseIniFile(mSettings, false);
    }

    TempFolder mFolder;
    int mSettings = 0;
    RCPtr<TestApplication> mApp;
};

// Checks the library's table itself (35 entries, Button first, ProgressBar last). After start-up,
// each name must resolve to exactly the create function that the table lists for it.
TEST_F(FrameworkAppLife, StartupRegistersEveryClassOfTheControlLibrary)
{
    using TQ::ControlLibrary::kClasses;
    ASSERT_EQ(TQ::ControlLibrary::kClassCount, 35u);
    EXPECT_STREQ(kClasses[0].className, "Framework.Button");
    EXPECT_STREQ(kClasses[34].className, "Framework.ProgressBar");
    EXPECT_EQ(mApp->RunApplicationStartup(), Result::OK);
    for (unsigned long index = 0; index < TQ::ControlLibrary::kClassCount; ++index) {
        TQ::LControlFactory::CreateFunction create = nullptr;
        EXPECT_EQ(mApp->GetControlFactory()->GetControlCreateFunction(kClasses[index].className, create), Result::OK)
            << kClasses[index].className;
        EXPECT_EQ(create, kClasses[index].create) << kClasses[index].className;
    }
    // The list boxes are the library's own classes, not stand-ins.
    TQ::LControlFactory::CreateFunction listBox = nullptr;
    mApp->GetControlFactory()->GetControlCreateFunction("Framework.ListBox", listBox);
    // Compared with the framework's own template instantiation, so a different function registered
    // under this name fails the test.
    EXPECT_EQ(listBox, &TQ::LControl::Create<TQ::LListBox>);
}

TEST_F(FrameworkAppLife, AFailedRegistrationEndsTheStartupBeforeTheSkin)
{
    // Terminating first drops the factory and the hot-key manager, so start-up fails at class
    // registration. The font staying null shows that the skin step, which sets a font in the
    // SetSkin test below, never ran.
    mApp->RunApplicationTerminate();  // no factory: no class can be registered
    EXPECT_TRUE(!mApp->GetTheGlobalHotKeyManager());
    EXPECT_EQ(mApp->RunApplicationStartup(), Result::Fail);
    EXPECT_TRUE(!mApp->GetFont());
}

TEST_F(FrameworkAppLife, AnIndexThatNamesNoSkinIsRefusedAndANegativeStoredIndexReadsAsZero)
{
    // This factory has no application skin.
    EXPECT_EQ(mApp->SetSkin(0), Result::InvalidArgument);
    // With no application skins, every index is out of range, including 0. The font stays null
    // because no skin was applied.
    EXPECT_EQ(mApp->SetSkin(-1), Result::InvalidArgument);
    EXPECT_TRUE(!mApp->GetFont());

    TempFolder folder;
    int handle = 0;
    ASSERT_EQ(mApp->GetTheIniFileManager().Initialize(StringT<>()), Result::OK);  // the settings library beside us
    ASSERT_EQ(mApp->GetTheIniFileManager().OpenIniFile(folder.PathOf("User.plist"), "1.0.0", "Test Product", handle),
              Result::OK);
    mApp->iniFileHandles[TQ::kUserSettingsIniFile] = handle;
    mApp->GetTheIniFileManager().SetIniValueInt(handle, "CurrentSkinIndex", -1);
    // The stored -1 reads back as 0, while 5 reads back unchanged because there are no skins to
    // clamp it against.
    EXPECT_EQ(mApp->GetCurrentSkinIndex(), 0);
    mApp->GetTheIniFileManager().SetIniValueInt(handle, "CurrentSkinIndex", 5);
    EXPECT_EQ(mApp->GetCurrentSkinIndex(), 5);
    // Start-up with no skins leaves the settings as they are.
    EXPECT_EQ(mApp->RunApplicationStartup(), Result::OK);
    // With no skins, start-up neither applies nor rewrites the stored index.
    EXPECT_EQ(mApp->GetCurrentSkinIndex(), 5);
    mApp->GetTheIniFileManager().CloseIniFile(handle, false);
}

// Three windows are created in the order main, second, third. Only the ones created after main are
// expected to close.
TEST_F(FrameworkAppLife, TheExitRequestClosesEveryWindowButTheMainOneAtTheNextTick)
{
    FakeWindowServices main, second, third;
    ASSERT_EQ(mApp->GetRootWindowCount(), 3u);
    mApp->RegisterForNotification(mApp->GetDefaultNotificationCenter(), TQ::LFrameworkApp::kExitRequestID);
    mApp->GetDefaultNotificationCenter()->PostForBroadcast(TQ::LFrameworkApp::kExitRequestID,
                                                           RCPtr<TQ::LRefCountedObject>());
    // The first tick delivers the exit request and marks the application as quitting. The windows
    // close only on the next tick.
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

// The main window is inactive and the second one is active with cursor 3. Both nested wait cursors
// show handle 7 on the second window. The inner one ends without restoring, and the cursor goes
// back to 3 only when the outer one ends. The inactive main window never receives a cursor call.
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
    // With no root windows, the wait cursor has nowhere to show; constructing and destroying it
    // must simply not fail.
    TQ::Cursors::AutoWaitCursor const wait("Busy");
    EXPECT_EQ(mApp->GetRootWindowCount(), 0u);
}

TEST_F(FrameworkAppLife, CursorNamesDefaultToTheArrow)
{
    EXPECT_EQ(TQ::Cursors::DEFAULT, TQ::Cursors::ARROW);
    // The handle comes from the cursorHandles map that SetUp filled.
    EXPECT_EQ(TQ::Cursors::GetCursorHandle(TQ::Cursors::WAIT), 7u);
}

TEST_F(FrameworkAppLife, TheMouseIsAskedOfTheActiveWindowElseOfTheSystem)
{
    // The rectangles are given as (left, top, width, height). Example: the second window starts at
    // (600, 40), so its local mouse point (10, 20) becomes (610, 60) on the screen.
    FakeWindowServices main(RectT<long>(100, 50, 400, 300)), second(RectT<long>(600, 40, 200, 100));
    main.active = false;
    main.mouse = TQ::PointT<long>(1, 2);
    main.buttons = TQ::MouseButtons::Right;
    second.mouse = TQ::PointT<long>(10, 20);
    second.buttons = TQ::MouseButtons::Left | TQ::MouseButtons::Middle;
    mApp->SetKeyState(2, true);  // the right button, as the system reports it
    // The position through the application object's own operation, which this test application overrides.
    auto const position = [this] { return mApp->TQ::LFrameworkApp::GetMousePosition(); };

    EXPECT_EQ(position(), TQ::PointT<long>(610, 60)) << "the active window's point on the screen";
    EXPECT_EQ(mApp->GetMouseButtonsState(), TQ::MouseButtons::Left | TQ::MouseButtons::Middle);
    second.active = false;
    // Once no window is active, the buttons come from the key state set above, where code 2 stands
    // for the right button.
    EXPECT_EQ(mApp->GetMouseButtonsState(), TQ::MouseButtons::Right) << "no window active: the system";
}

TEST_F(FrameworkAppLife, TheTickRunsEveryWindowFromTheLastAndSkipsWindowsClosedOnTheWay)
{
    FakeWindowServices first, second, third;
    std::vector<std::string> ticked;
    std::vector<RCPtr<WindowQueueClient>> clients = {
        WindowQueueClient::On(first, [&] { ticked.push_back("first"); }),
        WindowQueueClient::On(second, [&] { ticked.push_back("second"); }),
        WindowQueueClient::On(third, [&] { ticked.push_back("third"); })};
    mApp->PerformPeriodicOperations(true);
    // The tick visits root windows from the most recently created one back to the first.
    EXPECT_EQ(ticked, (std::vector<std::string>{"third", "second", "first"}));

    // The last window's step closes the middle one: the tick goes on to the first.
    for (RCPtr<WindowQueueClient> const& client : clients)
        client->UnregisterAllNotifications();
    ticked.clear();
    clients = {WindowQueueClient::On(first, [&] { ticked.push_back("first"); }),
               WindowQueueClient::On(second, [&] { ticked.push_back("second"); }),
               WindowQueueClient::On(third, [&] {
                   ticked.push_back("third");
                   // Closes the second window while the tick is on the third, so the tick must
                   // skip it. The value 3 is recorded as the close result.
                   second.OS_CloseWindow(3);
               })};
    mApp->PerformPeriodicOperations(true);
    EXPECT_EQ(ticked, (std::vector<std::string>{"third", "first"}));
    EXPECT_EQ(second.closeResults, std::vector<int>{3});
    EXPECT_EQ(mApp->GetRootWindowCount(), 2u);
    for (RCPtr<WindowQueueClient> const& client : clients)
        client->UnregisterAllNotifications();
}

// The platform window goes (and its memory with it) inside the wait cursor's own periodic
// pass: the cursor is not given back to a window that no longer exists.
TEST_F(FrameworkAppLife, AWindowClosedUnderTheWaitCursorIsNotReachedAfterwards)
{
    FakeWindowServices main;
    auto dialog = std::make_unique<FakeWindowServices>();
    main.active = false;
    dialog->cursor = 3;
    // The action destroys the dialog, which is both the platform window and its memory, when the
    // wait cursor's pass delivers that window's queue.
    RCPtr<WindowQueueClient> const closer = WindowQueueClient::On(*dialog, [&] { dialog.reset(); });
    {
        TQ::Cursors::AutoWaitCursor const wait("Busy");
        EXPECT_TRUE(!dialog);
        EXPECT_EQ(mApp->GetRootWindowCount(), 1u);
    }
    // At the end of the scope the cursor is not restored anywhere: the dialog is gone, and main
    // never showed the wait cursor.
    EXPECT_EQ(main.CountOf("OS_SetMouseCursor"), 0u);
    // A later wait cursor finds the main window.
    TQ::Cursors::AutoWaitCursor const later("Busy");
    // With the dialog gone, a new wait cursor shows on main even though main is marked inactive.
    EXPECT_EQ(main.cursor, 7u);
    closer->UnregisterAllNotifications();
}

TEST_F(FrameworkAppLife, SetSkinReskinsEveryWindowUnderTheWaitCursorAndRemembersTheChoice)
{
    UseTwoSkinsAndSettings();
    FakeWindowServices main, second;
    main.active = false;
    second.cursor = 3;
    // Baselines are taken after the windows exist, so only the invalidations that SetSkin causes
    // are counted.
    unsigned const mainInvalidations = main.CountOf("OS_InvalidateRect");
    unsigned const secondInvalidations = second.CountOf("OS_InvalidateRect");
    EXPECT_EQ(mApp->SetSkin(1), Result::OK);
    EXPECT_EQ(mApp->GetControlFactory()->GetActiveApplicationSkin(), 1u);
    EXPECT_EQ(main.CountOf("OS_InvalidateRect"), mainInvalidations + 1);
    EXPECT_EQ(second.CountOf("OS_InvalidateRect"), secondInvalidations + 1);
    // One wait cursor per window, each shown on the active window and given back.
    EXPECT_EQ(second.CallsStartingWith("OS_SetMouseCursor"),
              (std::vector<std::string>{"OS_SetMouseCursor(7)", "OS_SetMouseCursor(3)", "OS_SetMouseCursor(7)",
                                        "OS_SetMouseCursor(3)"}));
    EXPECT_EQ(main.CountOf("OS_SetMouseCursor"), 0u);
    EXPECT_TRUE(!!mApp->GetFont());
    EXPECT_EQ(mApp->GetCurrentSkinIndex(), 1);
}

// The second window goes during the first window's re-skin (the wait cursor's periodic pass
// delivers its queue): SetSkin skips it and finishes.
TEST_F(FrameworkAppLife, AWindowClosedDuringSetSkinIsSkipped)
{
    UseTwoSkinsAndSettings();
    FakeWindowServices main;
    auto second = std::make_unique<FakeWindowServices>();
    // Runs when the first window's re-skin delivers the second window's queue, so SetSkin meets a
    // window that has already gone.
    RCPtr<WindowQueueClient> const closer = WindowQueueClient::On(*second, [&] { second.reset(); });
    unsigned const mainInvalidations = main.CountOf("OS_InvalidateRect");
    EXPECT_EQ(mApp->SetSkin(1), Result::OK);
    EXPECT_TRUE(!second);
    EXPECT_EQ(mApp->GetRootWindowCount(), 1u);
    EXPECT_EQ(main.CountOf("OS_InvalidateRect"), mainInvalidations + 1);
    EXPECT_EQ(mApp->GetCurrentSkinIndex(), 1);
    closer->UnregisterAllNotifications();
}

TEST_F(FrameworkAppLife, AStoredSkinPastTheLastOneStartsWithTheLastOne)
{
    UseTwoSkinsAndSettings();
    // An index of 5 is past the last of the two skins (0 and 1).
    mApp->GetTheIniFileManager().SetIniValueInt(mSettings, "CurrentSkinIndex", 5);
    EXPECT_EQ(mApp->RunApplicationStartup(), Result::OK);
    // Start-up clamps the index to the last skin, 1, and writes the clamped value back to the
    // settings.
    EXPECT_EQ(mApp->GetControlFactory()->GetActiveApplicationSkin(), 1u);
    EXPECT_EQ(mApp->GetCurrentSkinIndex(), 1);
}

}  // namespace
}  // namespace TQTest
