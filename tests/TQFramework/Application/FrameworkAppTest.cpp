/*
 * Tests LFrameworkApp through TestApplication. It covers the global GetTheApp pointer and the
 * "application" notification centre, which lives and dies with the application object. It also
 * covers the framework and application string tables, mouse button bits read from key states,
 * hot-key delivery, posting from a worker thread, and how RunApplication handles exceptions that
 * escape the event loop. The TestApplication tests then check the test double's own recorded
 * services: settings handles, font, clock, folders, cursor handles, message boxes and the system
 * font. ApplicationCentre looks the centre up by name on every call, so a test can see it vanish.
 */
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/Notification/NotificationCenterManager.h"
#include "TQFramework/Utilities/Graphics/FrameworkTexts.h"
#include "tests/support/SpyNotificationClient.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApplication.h"

namespace TQ {
namespace {

// Asks the default manager on every call instead of caching the pointer, so the result turns null
// once no centre of that name is registered.
RCPtr<LNotificationCenter> ApplicationCentre()
{
    return LNotificationCenterManager::GetDefaultManager()->GetNotificationCenter(StringT<>("application"));
}

TEST(FrameworkApp, IsTheAppWhileItLives)
{
    // Outside an application object's lifetime, the global pointer is null; inside, both the free
    // function and the static member return that object.
    EXPECT_EQ(GetTheApp(), nullptr);
    {
        RCPtr<TestApplication> const app = TestApplication::Create();
        EXPECT_EQ(GetTheApp(), app.Get());
        EXPECT_EQ(LFrameworkApp::GetTheApp(), app.Get());
    }
    EXPECT_EQ(GetTheApp(), nullptr);
}

TEST(FrameworkApp, FreshApplicationObject)
{
    RCPtr<LStringTable> const framework = LStringTable::Create({{"STARTUP_ERROR", "Start-up failed"}});
    TestApplication::Setup setup;
    setup.frameworkStrings = framework;
    setup.commandLine = "updater -SILENT";
    RCPtr<TestApplication> const app = TestApplication::Create(setup);

    EXPECT_FALSE(app->IsQuitting());
    EXPECT_TRUE(!app->GetFont());
    // The hot-key manager posts through the application centre's posting receiver. That is why a
    // hot key reaches default-centre clients only at a later delivery.
    EXPECT_TRUE(!!app->GetTheGlobalHotKeyManager());
    EXPECT_EQ(app->GetTheGlobalHotKeyManager()->GetNotificationReceiver().Get(),
              static_cast<LNotificationReceiver*>(ApplicationCentre()->GetPostingReceiver().Get()));
    ASSERT_TRUE(!!ApplicationCentre());
    EXPECT_EQ(app->GetDefaultNotificationCenter().Get(), ApplicationCentre().Get());
    EXPECT_EQ(app->GetFrameworkStringTable().Get(), framework.Get());
    EXPECT_EQ(app->GetCommandLine().Narrow(), "updater -SILENT");
    EXPECT_TRUE(!app->GetControlFactory());
    // The command-line hooks succeed on any input here, including a command line given to a second
    // instance.
    EXPECT_EQ(app->ProcessCommandLinePreStartup(app->GetCommandLine()), Result::OK);
    EXPECT_EQ(app->ProcessCommandLinePostStartup(app->GetCommandLine()), Result::OK);
    EXPECT_EQ(app->ProcessSecondInstanceCommandLine(StringT<>("-X")), Result::OK);
}

TEST(FrameworkApp, DefaultCentreIsReleasedWithTheApp)
{
    {
        RCPtr<TestApplication> const app = TestApplication::Create();
        EXPECT_TRUE(!!ApplicationCentre());
    }
    // Releasing the last reference to the application also releases its default centre, so the
    // lookup by name then finds nothing.
    EXPECT_TRUE(!ApplicationCentre());
}

// Its own registrations on the default centre do not keep the application object alive.
TEST(FrameworkApp, RegisteredApplicationObjectStillDies)
{
    {
        RCPtr<TestApplication> const app = TestApplication::Create();
        app->RegisterForNotification(app->GetDefaultNotificationCenter(), "NID_APP_EXIT_REQ");
    }
    EXPECT_EQ(GetTheApp(), nullptr);
    EXPECT_TRUE(!ApplicationCentre());
}

// Before the factory exists (and in tests) there is no application table: texts are empty.
TEST(FrameworkApp, MissingTablesGiveEmptyTexts)
{
    // The static lookup works even with no application object and returns an empty string.
    EXPECT_EQ(LFrameworkApp::GetAppStringTableEntry("LABEL").Narrow(), "");  // no application
    RCPtr<TestApplication> const app = TestApplication::Create();
    EXPECT_TRUE(!app->GetStringTable());
    EXPECT_TRUE(!app->GetFrameworkStringTable());
    EXPECT_EQ(LFrameworkApp::GetAppStringTableEntry("LABEL").Narrow(), "");
}

TEST(FrameworkApp, FrameworkMessagesComeFromItsFrameworkTableWhileItLives)
{
    char const* const id = "ERRORPNG_OPEN";
    std::string const builtIn = GetFrameworkText(id).Narrow();
    {
        TestApplication::Setup setup;
        setup.frameworkStrings = LStringTable::Create({{id, "Bild %s nicht lesbar"}});
        RCPtr<TestApplication> const app = TestApplication::Create(setup);
        // While the application lives, its framework table overrides the built-in text for the ids
        // that the table holds.
        EXPECT_EQ(GetFrameworkText(id).Narrow(), "Bild %s nicht lesbar");
        // An id the table lacks still has its built-in text.
        EXPECT_NE(GetFrameworkText("ERRORPNG_NOT_PNG").Narrow(), "ERRORPNG_NOT_PNG");
    }
    // After the application is released, the built-in text is back.
    EXPECT_EQ(GetFrameworkText(id).Narrow(), builtIn);
}

// Builds a document with one table holding one string in one locale. The three arguments are
// spliced in unescaped, so they must not contain XML markup characters.
std::vector<std::uint8_t> StringTableFile(std::string const& tableID, std::string const& id, std::string const& text)
{
    std::string const document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zelvo_StringTable_Definitions>"
                                 "<StringTable ID=\"" +
                                 tableID + "\"><String ID=\"" + id + "\"><Locale LCID=\"0x0009\">" + text +
                                 "</Locale></String></StringTable></Zelvo_StringTable_Definitions>\n";
    return std::vector<std::uint8_t>(document.begin(), document.end());
}

TEST(FrameworkApp, ApplicationTableComesFromTheFactory)
{
    TempFolder folder;
    RCPtr<LControlFactory> const factory = LControlFactory::Create(StringT<>("TestApp"));
    // The application table's id is "|TestApp", which ties it to the factory created above. The
    // framework file is a separate table.
    ASSERT_EQ(
        factory->LoadStringTables(folder.Write("StringTables.xml", StringTableFile("|TestApp", "LABEL", "Update")),
                                  folder.Write("FrameworkStrings.xml", StringTableFile("Framework", "OK", "OK")), 9),
        Result::OK);
    TestApplication::Setup setup;
    setup.controlFactory = factory;
    setup.frameworkStrings = factory->GetFrameworkStringTable();
    RCPtr<TestApplication> const app = TestApplication::Create(setup);

    EXPECT_EQ(app->GetControlFactory().Get(), factory.Get());
    ASSERT_TRUE(!!app->GetStringTable());
    EXPECT_EQ(LFrameworkApp::GetAppStringTableEntry("LABEL").Narrow(), "Update");
    EXPECT_EQ(LFrameworkApp::GetAppStringTableEntry("MISSING").Narrow(), "");
    // "OK" exists only in the framework table, so the application lookup does not fall back to it.
    EXPECT_EQ(LFrameworkApp::GetAppStringTableEntry("OK").Narrow(), "");  // a framework text, not the application's
}

TEST(FrameworkApp, TheFrameworkStringsCheckFindsNothingMissing)
{
    EXPECT_TRUE(CheckFrameworkStrings());
}

// Key codes 1, 2 and 4 are set for left, right and middle. The bits are left 1, middle 2, right 4;
// for example, all three pressed give 1 | 2 | 4 = 7.
TEST(FrameworkApp, MouseButtonsFromKeyStatesWithoutActiveWindow)
{
    RCPtr<TestApplication> const app = TestApplication::Create();
    struct Case {
        bool left, right, middle;
        unsigned long bits;
    };
    Case const cases[] = {
        {false, false, false, 0}, {false, true, false, 4}, {true, false, false, 1},
        {false, false, true, 2},  {true, true, true, 7},
    };
    for (Case const& c : cases) {
        app->SetKeyState(1, c.left);
        app->SetKeyState(2, c.right);
        app->SetKeyState(4, c.middle);
        EXPECT_EQ(app->GetMouseButtonsState(), c.bits) << c.bits;
    }
    // A platform that leaves the outputs unwritten reports no button rather than garbage.
    app->keyStateLeavesOutputs = true;
    // With keyStateLeavesOutputs set, the platform writes nothing back, and the expected result is
    // 0.
    EXPECT_EQ(app->GetMouseButtonsState(), 0u);
}

TEST(FrameworkApp, HotKeyReachesDefaultCentreClientsAtTheNextDelivery)
{
    RCPtr<TestApplication> const app = TestApplication::Create();
    RCPtr<Testing::SpyNotificationClient> const spy = Testing::SpyNotificationClient::Create();
    spy->RegisterForNotification(app->GetDefaultNotificationCenter(), "NID_EDIT_COPY_REQ");
    KeyCode const ctrlC(VirtualKey('C'), Modifier::Ctrl);
    ASSERT_EQ(app->GetTheGlobalHotKeyManager()->RegisterHotKey(ctrlC, "NID_EDIT_COPY_REQ"), Result::OK);

    EXPECT_EQ(app->GetTheGlobalHotKeyManager()->ProcessHotKey(ctrlC), Result::OK);
    // ProcessHotKey only posts the notification, so nothing reaches the spy until a delivery pass
    // runs.
    EXPECT_TRUE(spy->received.empty());
    app->DeliverPendingNotificationsAllCenters(false);
    ASSERT_EQ(spy->received.size(), 1u);
    EXPECT_EQ(spy->received[0].id, LNotification::GetNotificationID("NID_EDIT_COPY_REQ"));
}

// A worker (the update engine's, in the program) posts through GetTheApp() and the default centre
// while the user-interface thread delivers; neither takes a lock of the application object's
// (TSan watches this).
TEST(FrameworkApp, WorkerPostsThroughTheApplicationWhileTheUserInterfaceDelivers)
{
    static constexpr char kWorkerProgressId[] = "NID_TEST_WORKER_PROGRESS";
    RCPtr<TestApplication> const app = TestApplication::Create();
    RCPtr<Testing::SpyNotificationClient> const spy = Testing::SpyNotificationClient::Create();
    spy->RegisterForNotification(app->GetDefaultNotificationCenter(), kWorkerProgressId);
    constexpr int kPosts = 200;
    std::atomic<bool> done{false};
    // The worker reaches the centre only through GetTheApp(), while this thread keeps delivering.
    // Both must work together without a lock on the application object.
    std::thread worker([&] {
        for (int i = 0; i < kPosts; ++i)
            GetTheApp()->GetDefaultNotificationCenter()->PostForBroadcast(kWorkerProgressId,
                                                                          RCPtr<LRefCountedObject>::Null);
        // done is atomic, so setting it after the last post is seen by the delivering loop without
        // a data race.
        done = true;
    });
    while (!done)
        app->DeliverPendingNotificationsAllCenters(false);
    worker.join();
    // A final pass after join picks up posts that arrived after the loop's last delivery, so the
    // count comes to exactly 200.
    app->DeliverPendingNotificationsAllCenters(false);
    EXPECT_EQ(spy->received.size(), static_cast<std::size_t>(kPosts));
}

// The const form reaches the manager that the platform base owns.
TEST(FrameworkApp, ConstSettingsManagerIsThePlatformsManager)
{
    RCPtr<TestApplication> const app = TestApplication::Create();
    LFrameworkApp const& constApp = *app;
    // Compares addresses, so the const and non-const overloads must return the same object rather
    // than copies.
    EXPECT_EQ(&constApp.GetTheIniFileManager(), &app->GetTheIniFileManager());
}

// An application whose event loop is the test's.
class LoopApplication : public TestApplication {
public:
    LoopApplication(Setup const& setup, std::function<void()> loop) : TestApplication(setup), mLoop(std::move(loop)) {}
    // Replaces the event loop with the test's function, so RunApplication runs that function in
    // place of a real loop.
    void RunApplicationEventLoop() override { mLoop(); }

private:
    std::function<void()> mLoop;
};

// Whatever escapes the event loop ends in one error box with the framework's texts and an exit
// request, delivered before RunApplication returns; a loop that ends normally shows nothing.
TEST(FrameworkApp, RunApplicationTurnsAnEscapedExceptionIntoOneErrorBoxAndAnExitRequest)
{
    RCPtr<LStringTable> const bothTexts =
        LStringTable::Create({{"STARTUP_ERROR", "Start-up failed"}, {"STARTUP_ERROR_CAPTION", "Updater"}});
    RCPtr<LStringTable> const noTexts = LStringTable::Create({{"OTHER", "other"}});
    // Each case gives a string table, a loop body, whether an error box is expected, and the text
    // and caption it should show.
    struct Case {
        char const* name;
        RCPtr<LStringTable> strings;
        std::function<void()> loop;
        bool failed;
        char const* text;
        char const* caption;
    } const cases[] = {
        {"loop ends", bothTexts, [] {}, false, "", ""},
        {"standard exception", bothTexts, [] { throw std::runtime_error("loop"); }, true, "Start-up failed",
         "Updater"},
        {"any other exception", bothTexts, [] { throw 7; }, true, "Start-up failed", "Updater"},
        {"table without the texts", noTexts, [] { throw std::runtime_error("loop"); }, true, "", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TestApplication::Setup setup;
        setup.frameworkStrings = c.strings;
        RCPtr<LoopApplication> const app(new LoopApplication(setup, c.loop));
        RCPtr<Testing::SpyNotificationClient> const spy = Testing::SpyNotificationClient::Create();
        // The spy registers before RunApplication, because the exit request is delivered before
        // RunApplication returns.
        spy->RegisterForNotification(app->GetDefaultNotificationCenter(), LFrameworkApp::kExitRequestID);

        app->RunApplication();

        ASSERT_EQ(app->messageBoxes.size(), c.failed ? 1u : 0u);
        ASSERT_EQ(spy->received.size(), c.failed ? 1u : 0u);
        if (!c.failed)
            continue;
        EXPECT_EQ(app->messageBoxes[0].text, c.text);
        EXPECT_EQ(app->messageBoxes[0].caption, c.caption);
        EXPECT_EQ(app->messageBoxes[0].type, kMessageBoxErrorOK);
        EXPECT_TRUE(!spy->received[0].data);
    }
}

TEST(TestApplication, SettingsHandlesAndApplicationFont)
{
    RCPtr<TestApplication> const app = TestApplication::Create();
    // Handles read as 0 for any slot that was never set.
    EXPECT_EQ(app->GetIniFileHandle(kUserSettingsIniFile), 0);
    app->iniFileHandles[kUserSettingsIniFile] = 3;
    EXPECT_EQ(app->GetIniFileHandle(kUserSettingsIniFile), 3);
    EXPECT_EQ(app->GetIniFileHandle(kAppSettingsIniFile), 0);

    RCPtr<LFont> const font = LFont::Create(StringT<>("DejaVu Sans"), 12.0f, 0);
    app->SetApplicationFont(font);
    EXPECT_EQ(app->GetFont().Get(), font.Get());
}

TEST(TestApplication, ClocksFoldersAndRecordedServices)
{
    RCPtr<TestApplication> const app = TestApplication::Create();
    app->SetSystemTimeMSecs(0xFFFFFFF0u);
    // The millisecond clock is 32 bits and wraps: 0xFFFFFFF0 + 0x20 = 0x10.
    app->AdvanceClock(0x20);
    EXPECT_EQ(app->GetSystemTimeMSecs(), 0x10u);
    // GetSystemTime is expected to give 0.032 s, which is the 32 ms advanced, not the wrapped 16
    // ms counter.
    EXPECT_DOUBLE_EQ(app->GetSystemTime(), 0.032);

    EXPECT_EQ(app->GetApplicationPath(), app->GetFolder(0));
    EXPECT_NE(app->GetFolder(1), app->GetFolder(3));
    // Indices 0 to 4 are expected to be valid; index 5 throws.
    EXPECT_THROW(app->GetFolder(5), std::out_of_range);

    app->cursorHandles["UI_CURSOR_IBEAM"] = 4;
    EXPECT_EQ(app->GetCursorHandle(StringT<>("UI_CURSOR_IBEAM")), 4u);
    // A name missing from the map gives handle 0.
    EXPECT_EQ(app->GetCursorHandle(StringT<>("UI_CURSOR_OTHER")), 0u);

    app->messageBoxAnswer = 2;
    // MessageBox returns whatever messageBoxAnswer holds and records the text, caption and type of
    // each box.
    EXPECT_EQ(app->MessageBox(StringT<>("text"), StringT<>("caption"), kMessageBoxErrorOK), 2);
    ASSERT_EQ(app->messageBoxes.size(), 1u);
    EXPECT_EQ(app->messageBoxes[0].caption, "caption");

    EXPECT_EQ(app->SetMousePosition(PointT<long>(5, 6)), Result::OK);
    EXPECT_EQ(app->GetMousePosition().x, 5);
}

TEST(TestApplication, SystemFontFailureClearsTheOutputs)
{
    RCPtr<TestApplication> const app = TestApplication::Create();
    StringT<> name;
    float size = 0;
    int style = 0;
    EXPECT_EQ(app->GetSystemFont(name, size, style), Result::OK);
    EXPECT_EQ(name.Narrow(), "DejaVu Sans");
    EXPECT_EQ(size, 13.0f);

    app->systemFontFails = true;
    // style is set to 7 first, so the test can see that a failed call resets every output rather
    // than leaving it alone.
    style = 7;
    EXPECT_TRUE(Result::Failed(app->GetSystemFont(name, size, style)));
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_EQ(size, 0.0f);
    EXPECT_EQ(style, 0);
}

}  // namespace
}  // namespace TQ
