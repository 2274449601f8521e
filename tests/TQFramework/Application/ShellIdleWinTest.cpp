/*
 * Drives the shell's idle handler, the static framework object's OnIdle, directly with idle
 * counts, using an IdleApp set as the static application pointer, and checks when it ticks and
 * what it returns. IdleApp's other operations are stubs that only make the shell complete; the
 * tick records each call and answers with whatever busy holds. TearDown clears the static pointer,
 * so each test starts with no application object.
 */
#include <gtest/gtest.h>
#include <vector>

#include "TQFramework/Application/MFCFrameworkAppWin.h"

namespace TQ {
namespace {

// An application object whose tick reports work as the test says and records its calls. The
// shell's run is not used here; its operations only make the shell complete.
class IdleApp : public LApplicationBase<IdleApp> {
public:
    IdleApp() : LApplicationBase(RCPtr<LControlFactory>(), RCPtr<LStringTable>(), StringT<>()) {}
    static RCPtr<IdleApp> Create(RCPtr<LControlFactory> const&, RCPtr<LStringTable> const&, StringT<> const&)
    {
        return RCPtr<IdleApp>(new IdleApp);
    }
    TQResult RunApplicationStartup() { return Result::QuietExitA020; }
    int GetRendererType() const { return 1; }
    TQResult CreateMainWindow(int) { return Result::Fail; }
    IdleApp* GetRootWindow(int) { return nullptr; }
    TQResult SetRootControl(StringT<> const&) { return Result::Fail; }
    void RunApplication() {}
    TQResult RunApplicationTerminate() { return Result::OK; }

    StringT<> GetIniFileVersion() const override { return "1_0_0"; }
    StringT<> GetMainControlName() const override { return "mainControl"; }
    bool IsQuitting() const override { return quitting; }
    // The handler passes true at idle count 0 and false after that, as the first test's record
    // shows.
    bool PerformPeriodicOperations(bool idleStart)
    {
        ticks.push_back(idleStart);
        return busy;
    }

    bool quitting = false;
    bool busy = true;
    std::vector<bool> ticks;
};

class ShellIdleTest : public ::testing::Test {
protected:
    // The application pointer is static and outlives the test, so it is reset here; without that,
    // the next test would still find this one's object.
    void TearDown() override { LApplicationBase<IdleApp>::sTheAppRCPtr = RCPtr<IdleApp>(); }
    static BOOL Idle(LONG count) { return LApplicationBase<IdleApp>::sMFCFrameworkApp.OnIdle(count); }
};

TEST_F(ShellIdleTest, AWorkingTickIsFollowedByAtMostTwoMore)
{
    RCPtr<IdleApp> const app(new IdleApp);
    LApplicationBase<IdleApp>::sTheAppRCPtr = app;
    // While the tick reports work, the handler asks for more idle time at counts 0 and 1 but stops
    // at 2, so one idle run holds at most three ticks.
    EXPECT_TRUE(Idle(0));
    EXPECT_TRUE(Idle(1));
    EXPECT_FALSE(Idle(2));
    EXPECT_EQ(app->ticks, (std::vector<bool>{true, false, false}));

    app->busy = false;
    // Once the tick reports no work, the handler asks for no more time even at count 0, yet the
    // tick itself is still made, giving the fourth entry.
    EXPECT_FALSE(Idle(0));
    EXPECT_EQ(app->ticks.size(), 4u);
}

TEST_F(ShellIdleTest, NoTickWithoutAnApplicationObjectOrWhileItQuits)
{
    // With no application object set, the handler returns FALSE and there is nothing to tick.
    EXPECT_FALSE(Idle(0));
    RCPtr<IdleApp> const app(new IdleApp);
    LApplicationBase<IdleApp>::sTheAppRCPtr = app;
    app->quitting = true;
    // A quitting application gets no tick either, and the handler returns FALSE.
    EXPECT_FALSE(Idle(0));
    EXPECT_TRUE(app->ticks.empty());
}

}  // namespace
}  // namespace TQ
